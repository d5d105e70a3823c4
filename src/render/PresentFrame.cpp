/*
 * Gathers the frame and up to two movie pictures and hands them to the presenter. Each movie
 * picture that is showing is copied into a static buffer under MovieFrameLock and listed as an
 * overlay with its position. The presenter is called after the lock is released, with pointers to
 * the copies.
 */
#include <cstring>

#include "engine/Config.h"
#include "movie/TextureRenderer.h"
#include "movie/WindowMovie.h"
#include "platform/Presenter.h"
#include "render/Scene.h"

namespace render {
namespace {

constexpr int32_t kMovieTextureDrawn = 1;
// The movie texture's area that is drawn.
constexpr int kMovieSourceWidth = 320;
constexpr int kMovieSourceHeight = 240;

// Copies of the movie pictures, taken under MovieFrameLock so that the present never holds it.
uint8_t movieCopy[kMovieSourceWidth * kMovieSourceHeight * 4];
uint8_t windowMovieCopy[sizeof movie::WindowMoviePicture.pixels];

}  // namespace

bool PresentFrame(const uint8_t* frame) {
  if (!frame) return false;
  platform::FrameOverlay overlays[platform::kOverlaySlots];
  size_t count = 0;
  {
    std::lock_guard pictures(movie::MovieFrameLock);
    if (GetOverlayFlags() & kMovieTextureDrawn) {
      // Copied row by row, because a texture row is MovieTextureWidth pixels long and only its
      // first 320 are wanted.
      for (int r = 0; r < kMovieSourceHeight; ++r)
        std::memcpy(movieCopy + r * kMovieSourceWidth * 4, movie::MovieTexture + r * movie::MovieTextureWidth * 4,
                    kMovieSourceWidth * 4);
      const EffectRecord& at = EffectRecords[MovieOverlay];
      overlays[count++] = {platform::OverlaySlot::Movie, movieCopy, kMovieSourceWidth, kMovieSourceHeight,
                           kMovieSourceWidth * 4, at.x, at.y};
    }
    const movie::WindowMoviePictureRecord& window = movie::WindowMoviePicture;
    if (window.shown) {
      std::memcpy(windowMovieCopy, window.pixels, sizeof windowMovieCopy);
      // count moves on only for pictures that show, so this one takes entry 0 when no movie
      // texture is drawn.
      overlays[count++] = {platform::OverlaySlot::WindowMovie, windowMovieCopy, movie::WindowMovieWidth,
                           movie::WindowMovieHeight, movie::WindowMovieWidth * 4, window.x, window.y};
    }
  }
  return platform::Present(frame, engine::GetScreenWidth(), engine::GetScreenHeight(), {overlays, count});
}

}  // namespace render
