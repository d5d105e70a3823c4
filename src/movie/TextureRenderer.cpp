#include "movie/TextureRenderer.h"

#include <algorithm>

#include "engine/Config.h"
#include "movie/MovieControl.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"

namespace movie {

std::mutex MovieFrameLock;
uint8_t MovieTexture[MovieTextureWidth * MovieTextureHeight * 4]{};

bool CTextureRenderer::BeginFrame(int videoWidth, int videoHeight, platform::MovieFrameTarget& target) {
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
    target.width = std::min(videoWidth, MovieTextureWidth);
    target.height = std::min(videoHeight, MovieTextureHeight);
    target.stride = MovieTextureWidth * 4;
    target.format = platform::MoviePixels::Bgra32TopDown;
  }
  return true;
}

void CTextureRenderer::EndFrame() { MovieFrameLock.unlock(); }

}  // namespace movie
