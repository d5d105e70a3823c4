/*
 * Gives the decoder somewhere to put each frame and keeps readers out until it is written.
 * BeginFrame picks the target from the current mode and returns true with MovieFrameLock held;
 * EndFrame lets it go. The two must therefore be paired on one thread, and EndFrame must not
 * follow a false return.
 */
#include "movie/TextureRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/Config.h"
#include "movie/MovieControl.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"

namespace movie {

std::mutex MovieFrameLock;
uint8_t MovieTexture[MovieTextureWidth * MovieTextureHeight * 4]{};

void CTextureRenderer::SetMediaType(int width, int height) {
  videoWidth = width;
  videoHeight = height < 0 ? -height : height;
  // Three bytes a pixel, rounded up to a multiple of 4: a width of 5 gives 15, then 18 & ~3 = 16.
  pitch = (videoWidth * 3 + 3) & ~3;
  MovieControlState.textureFormat = MovieTextureFormat;
}

bool CTextureRenderer::BeginFrame(int, int, platform::MovieFrameTarget& target) {
  // Tested before locking, so this refusal has nothing to unlock.
  if (render::GetOverlayFlags() == 0) return false;
  MovieFrameLock.lock();
  if (MovieControlState.frameBufferMode) {
    target.pixels = render::FrameBuffers.BackgroundBuffer;
    target.width = engine::GetScreenWidth();
    target.height = engine::GetScreenHeight();
    target.stride = static_cast<ptrdiff_t>(target.width) * 3;
    target.format = platform::MoviePixels::Bgr24BottomUp;
    if (!target.pixels) {
      MovieFrameLock.unlock();
      return false;
    }
  } else {
    target.pixels = MovieTexture;
    target.width = MovieTextureWidth;
    target.height = MovieTextureHeight;
    target.stride = MovieTextureWidth * 4;
    target.format = platform::MoviePixels::Bgra32TopDown;
    target.clip = true;
  }
  return true;
}

void CTextureRenderer::EndFrame() { MovieFrameLock.unlock(); }

void ClearMovieTexture(int width, int height) {
  const int w = std::clamp(width, 0, MovieTextureWidth);
  const int h = std::clamp(height, 0, MovieTextureHeight);
  std::lock_guard frame(MovieFrameLock);
  // Rows are stepped by the full texture width: for a 100-texel clear, row 1 starts at byte 2048
  // and 400 bytes are zeroed. A negative size was clamped to 0 and clears nothing.
  for (int r = 0; r < h; ++r) std::memset(MovieTexture + static_cast<size_t>(r) * MovieTextureWidth * 4, 0, static_cast<size_t>(w) * 4);
}

}  // namespace movie
