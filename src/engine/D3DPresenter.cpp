// The presenter's device, its textures and each frame's present.
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "movie/TextureRenderer.h"
#include "movie/WindowMovie.h"
#include "platform/Presenter.h"
#include "render/EffectRecords.h"
#include "render/Scene.h"
#include "screens/OptionSettings.h"

namespace engine {

D3DPresenterRecord D3DPresenter;

namespace {

constexpr int kFallbackTextureSide = 1024;
constexpr int kMovieSourceWidth = 320;
constexpr int kMovieSourceHeight = 240;
constexpr int32_t kMovieTextureOverlay = 1;

std::vector<uint8_t> conversionBuffer;

bool InFullScreen() { return screens::OptionSettings.FullScreenFlag != 0; }

void ForgetTextures() {
  D3DPresenter.frameTextureWidth = 0;
  D3DPresenter.frameTextureHeight = 0;
  D3DPresenter.movieTexture = false;
  D3DPresenter.windowMovieTexture = false;
}

// Presenting thread: the frame texture at the frame's size, else at 1024 x 1024 with the wide mode
// off for the run, the movie texture and the child-window movie's. False when the frame texture is
// refused at both sizes.
bool MakeTextures() {
  D3DPresenter.resourcesPending = false;
  ForgetTextures();
  const int w = FrameWidth();
  const int h = FrameHeight();
  if (platform::CreateFrameTexture(w, h)) {
    D3DPresenter.frameTextureWidth = w;
    D3DPresenter.frameTextureHeight = h;
  } else {
    ForceDesktop4By3();
    if (w > kFallbackTextureSide || h > kFallbackTextureSide ||
        !platform::CreateFrameTexture(kFallbackTextureSide, kFallbackTextureSide))
      return false;
    D3DPresenter.frameTextureWidth = kFallbackTextureSide;
    D3DPresenter.frameTextureHeight = kFallbackTextureSide;
  }
  D3DPresenter.movieTexture = platform::CreateOverlayTexture(
      platform::OverlaySlot::Movie, D3DPresenter.movieTextureWidth, D3DPresenter.movieTextureHeight);
  D3DPresenter.windowMovieTexture = platform::CreateOverlayTexture(
      platform::OverlaySlot::WindowMovie, movie::WindowMovieWidth, movie::WindowMovieHeight);
  return true;
}

// The re-creation: the device made anew, its textures gone. Off the presenting thread the device is
// left for the next frame to make.
bool Recreate() {
  ForgetTextures();
  D3DPresenter.device = DeviceState::None;
  if (!platform::OnPresentingThread()) return true;
  if (!platform::CreatePresenterDevice()) return false;
  D3DPresenter.device = DeviceState::Operational;
  return true;
}

// The resources: the textures (at the next frame when another thread asks) and, in full screen, the
// mode re-applied.
bool CreateResources() {
  if (platform::OnPresentingThread() && D3DPresenter.device == DeviceState::Operational) {
    if (!MakeTextures()) return false;
  } else {
    D3DPresenter.resourcesPending = true;
  }
  return !InFullScreen() || SwitchToFullScreen();
}

bool DeviceUsable() {
  return D3DPresenter.device == DeviceState::Operational && !platform::PresenterDeviceLost();
}

// A picture's width x height at (x, y) of the frame, clipped to the frame, onto the screen: false
// when nothing of it lies on the frame. A script may put the movie anywhere; it never covers the
// black around the picture.
bool PlaceOverlay(platform::OverlaySlot slot, int32_t x, int32_t y, int width, int height,
                  platform::OverlayDraw& out) {
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + width, FrameWidth());
  const int64_t bottom = std::min<int64_t>(int64_t{y} + height, FrameHeight());
  if (right <= left || bottom <= top) return false;
  const float scale = D3DPresenter.PresentScale;
  out = {slot,
         {static_cast<int>(right - left), static_cast<int>(bottom - top), scale,
          static_cast<float>(left) * scale + D3DPresenter.PresentOffsetX,
          static_cast<float>(top) * scale + D3DPresenter.PresentOffsetY, static_cast<int>(left - x),
          static_cast<int>(top - y)}};
  return true;
}

// The movie pictures' latest pixels onto the device and where they go: the movie texture while
// OverlayFlags bit 0 is set, then the child-window movie while it is shown. The count placed.
size_t MovieOverlays(platform::OverlayDraw (&out)[platform::kOverlaySlots]) {
  size_t count = 0;
  std::lock_guard guard(movie::MovieFrameLock);
  if ((render::OverlayFlags & kMovieTextureOverlay) != 0 && D3DPresenter.movieTexture &&
      platform::UploadOverlayTexture(platform::OverlaySlot::Movie, movie::MovieTexture, D3DPresenter.movieTextureWidth,
                                     D3DPresenter.movieTextureHeight, movie::MovieTextureWidth * 4)) {
    const render::EffectRecord& record = render::EffectRecords[render::MovieOverlay];
    const int w = std::min(kMovieSourceWidth, D3DPresenter.movieTextureWidth);
    const int h = std::min(kMovieSourceHeight, D3DPresenter.movieTextureHeight);
    count += PlaceOverlay(platform::OverlaySlot::Movie, record.x, record.y, w, h, out[count]);
  }
  const movie::WindowMoviePictureRecord& window = movie::WindowMoviePicture;
  if (window.shown && D3DPresenter.windowMovieTexture &&
      platform::UploadOverlayTexture(platform::OverlaySlot::WindowMovie, window.pixels, movie::WindowMovieWidth,
                                     movie::WindowMovieHeight, movie::WindowMovieWidth * 4)) {
    count += PlaceOverlay(platform::OverlaySlot::WindowMovie, window.x, window.y, movie::WindowMovieWidth,
                          movie::WindowMovieHeight, out[count]);
  }
  return count;
}

}  // namespace

int FrameWidth() {
  const int w = GetScreenWidth();
  return w > 0 ? w : 800;
}

int FrameHeight() {
  const int h = GetScreenHeight();
  return h > 0 ? h : 600;
}

void ResetPresentScaling() {
  D3DPresenter.PresentScaled = 0;
  D3DPresenter.PresentScale = 1.0f;
  D3DPresenter.PresentOffsetX = 0.0f;
  D3DPresenter.PresentOffsetY = 0.0f;
  D3DPresenter.PictureWidth = FrameWidth();
  D3DPresenter.ReferenceHeight = FrameHeight();
}

void CreateDirect3D(int width, int height, bool windowed) {
  D3DPresenter.backBufferWidth = width;
  D3DPresenter.backBufferHeight = height;
  D3DPresenter.windowed = windowed;
  if (Recreate() && D3DPresenter.device == DeviceState::Operational) MakeTextures();
  conversionBuffer.resize(static_cast<size_t>(FrameWidth()) * FrameHeight() * 4);
  ResetPresentScaling();
  CheckWideModeSupport();
}

bool PresentFrame(const uint8_t* frame) {
  if (!frame) return false;
  // No device, or a lost one: made again now; a device that can't be made is tried at the next frame.
  if (!DeviceUsable() && (!RestoreDevice() || D3DPresenter.device != DeviceState::Operational)) return false;
  const int w = FrameWidth();
  const int h = FrameHeight();
  if (D3DPresenter.resourcesPending || D3DPresenter.frameTextureWidth < w || D3DPresenter.frameTextureHeight < h) {
    const bool wasWide = !IsDesktop4By3();
    if (!MakeTextures()) return false;
    // A refused frame texture turned the wide mode off: the full screen follows.
    if (wasWide && IsDesktop4By3() && InFullScreen()) SwitchToFullScreen();
  }
  conversionBuffer.resize(static_cast<size_t>(w) * h * 4);
  ConvertFrame(frame, w, h, conversionBuffer.data());
  if (!platform::UploadFrameTexture(conversionBuffer.data(), w, h, static_cast<ptrdiff_t>(w) * 4)) {
    D3DPresenter.device = DeviceState::Lost;
    return false;
  }
  const platform::SpriteDraw picture{w, h, D3DPresenter.PresentScale, D3DPresenter.PresentOffsetX,
                                     D3DPresenter.PresentOffsetY};
  platform::OverlayDraw overlays[platform::kOverlaySlots];
  const size_t count = MovieOverlays(overlays);
  if (!platform::PresentScreen(picture, {overlays, count})) {
    D3DPresenter.device = DeviceState::Lost;
    return false;
  }
  return true;
}

bool RestoreDevice() {
  const bool lost = D3DPresenter.device == DeviceState::Lost || platform::PresenterDeviceLost();
  if (D3DPresenter.device == DeviceState::Operational && !lost) return !InFullScreen() || CreateResources();
  return Recreate() && CreateResources();
}

bool RecreateDevice() { return Recreate() && CreateResources(); }

void ReleaseDirect3D() {
  conversionBuffer = {};
  if (platform::OnPresentingThread()) platform::ReleasePresenterDevice();
  D3DPresenter.device = DeviceState::None;
  D3DPresenter.resourcesPending = false;
  ForgetTextures();
}

void CreateMovieTexture(int width, int height) {
  // Its pixels come from the movie's buffer: no larger than that.
  if (width <= 0 || height <= 0) return;
  D3DPresenter.movieTextureWidth = std::min(width, movie::MovieTextureWidth);
  D3DPresenter.movieTextureHeight = std::min(height, movie::MovieTextureHeight);
  movie::ClearMovieTexture(D3DPresenter.movieTextureWidth, D3DPresenter.movieTextureHeight);
  D3DPresenter.movieTexture = false;
  if (platform::OnPresentingThread() && DeviceUsable()) {
    D3DPresenter.movieTexture = platform::CreateOverlayTexture(
        platform::OverlaySlot::Movie, D3DPresenter.movieTextureWidth, D3DPresenter.movieTextureHeight);
  } else {
    D3DPresenter.resourcesPending = true;
  }
}

}  // namespace engine
