/*
 * Sends screen and device calls to the SDL backend or, when headless, to a device in memory that
 * keeps its textures as byte arrays. Headless use runs in order: make the device, create textures,
 * upload, present. A present copies the textures and their placements, and the two LastPresented
 * functions compose pictures from those copies on demand, so later uploads do not alter them. One
 * mutex guards the screen mode and another the headless device; the code here never holds both at
 * once, so there is no lock order to keep.
 */
#include "platform/Presenter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/Backend.h"
#include "platform/SdlBackend.h"

namespace platform {
namespace {

constexpr int kMaxScreenSide = 8192;
constexpr int kMaxTextureSide = 4096;
constexpr int kFallbackTextureSide = 1024;

std::mutex modeMutex;
ScreenMode mode;

// A headless texture: rows of width pixels, 4 bytes each, top row first.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

const std::vector<DisplaySize> kDefaultModes{{800, 600}, {1280, 720}, {1920, 1080}};

// Holds the live textures and, apart from them, the copies made by the last present. Releasing or
// losing the device clears or blocks only the live side, so the last present stays readable.
struct HeadlessDevice {
  bool exists = false;
  bool lost = false;
  Texture frame;
  Texture overlays[kOverlaySlots];
  HeadlessDeviceFaults faults;
  std::optional<std::vector<DisplaySize>> modes = kDefaultModes;
  // The last present: what the textures held and where they were drawn.
  ScreenMode shownMode;
  Texture shownFrame;
  // A slot that took no part in the last present may still hold an older copy; overlayDraws tells
  // which slots count.
  Texture shownOverlays[kOverlaySlots];
  SpriteDraw frameDraw;
  std::vector<OverlayDraw> overlayDraws;
  uint64_t presents = 0;
};

std::mutex deviceMutex;
HeadlessDevice headless;

bool TextureSizeOk(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxTextureSide && height <= kMaxTextureSide;
}

// A refused size leaves the old texture in place. A new one starts as zero bytes, which is
// transparent black. The side limit caps a texture at 4096 * 4096 * 4 bytes, or 64 MiB.
bool MakeTexture(Texture& t, int width, int height) {
  if (!headless.exists || !TextureSizeOk(width, height)) return false;
  t.width = width;
  t.height = height;
  t.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  return true;
}

bool Upload(Texture& t, const uint8_t* pixels, int width, int height, ptrdiff_t stride) {
  // Uploading to a texture that was never created counts as a failed lock and marks the device
  // lost. With no device at all, the flag stays false, as there is nothing to lose.
  if (!headless.exists || headless.lost || t.pixels.empty()) {
    headless.lost = headless.exists;
    return false;
  }
  // Bad arguments fail without marking the device lost. A negative stride is refused here too, so
  // source rows run top down.
  if (!pixels || width <= 0 || height <= 0 || stride < ptrdiff_t{width} * 4) return false;
  // The copy is clipped to the texture: a 640 x 480 picture sent to a 512 x 512 texture copies 480
  // rows of 2048 bytes, and the rows below keep their old pixels.
  const int rows = std::min(height, t.height);
  const size_t rowBytes = static_cast<size_t>(std::min(width, t.width)) * 4;
  for (int r = 0; r < rows; ++r) {
    std::memcpy(&t.pixels[static_cast<size_t>(r) * t.width * 4], pixels + r * stride, rowBytes);
  }
  return true;
}

// Blends the texture pixel over the BGR pixel by its alpha, as source alpha over inverse source alpha.
void BlendOver(uint8_t* bgr, const uint8_t* bgra) {
  // Adding 127 rounds the division to the nearest level: 255 at alpha 128 over 0 gives (32640 +
  // 127) / 255 = 128. Alpha 0 keeps the screen byte and 255 replaces it exactly.
  const int a = bgra[3];
  for (int i = 0; i < 3; ++i) bgr[i] = static_cast<uint8_t>((bgra[i] * a + bgr[i] * (255 - a) + 127) / 255);
}

// The texture pixel a sprite shows at screen pixel (x, y), sampled at the pixel's centre as a
// renderer fills it, or null outside the sprite.
const uint8_t* SpritePixel(const Texture& t, const SpriteDraw& d, int x, int y) {
  if (d.scale <= 0.0f) return nullptr;
  // With x 10 and scale 2, screen pixel 13 maps to floor(3.5 / 2) = 1. The floor matters at the
  // left and top edges: a cast would turn -0.25 into 0 and draw a pixel outside the sprite.
  const double u = std::floor((x + 0.5 - d.x) / d.scale);
  const double v = std::floor((y + 0.5 - d.y) / d.scale);
  // The source area is cut to what the texture holds. An empty texture gives a size of zero or
  // less, so the test below turns down each pixel before an index is formed.
  const int w = std::min(d.sourceWidth, t.width - d.sourceX);
  const int h = std::min(d.sourceHeight, t.height - d.sourceY);
  if (d.sourceX < 0 || d.sourceY < 0 || u < 0 || v < 0 || u >= w || v >= h) return nullptr;
  return &t.pixels[((static_cast<size_t>(v) + d.sourceY) * t.width + static_cast<size_t>(u) + d.sourceX) * 4];
}

}  // namespace

bool RequestDisplayMode(bool windowed, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxScreenSide || height > kMaxScreenSide) return false;
  if (IsHeadless()) {
    std::lock_guard device(deviceMutex);
    if (!windowed && headless.faults.refuseFullScreen) return false;
  }
  ScreenMode before;
  {
    // The mode is stored before the backend acts, so CurrentScreenMode already gives the new one
    // meanwhile. The lock is let go first because the mutex is not recursive. If the backend
    // refuses, the old mode is put back.
    std::lock_guard guard(modeMutex);
    before = mode;
    mode = {windowed, width, height};
  }
  if (IsHeadless() || sdl::ApplyDisplayModeRequest()) return true;
  std::lock_guard guard(modeMutex);
  mode = before;
  return false;
}

ScreenMode CurrentScreenMode() {
  std::lock_guard guard(modeMutex);
  return mode;
}

std::optional<std::vector<DisplaySize>> ListDisplayModes() {
  if (!IsHeadless()) return sdl::ListDisplayModes();
  std::lock_guard guard(deviceMutex);
  return headless.modes;
}

bool CreatePresenterDevice() {
  if (!IsHeadless()) return sdl::CreatePresenterDevice();
  std::lock_guard guard(deviceMutex);
  // The textures go even when the noDevice fault then refuses the device, so they must be created
  // again before the next upload.
  headless.frame = {};
  for (Texture& t : headless.overlays) t = {};
  headless.exists = !headless.faults.noDevice;
  headless.lost = false;
  return headless.exists;
}

void ReleasePresenterDevice() {
  if (!IsHeadless()) return sdl::ReleasePresenterDevice();
  std::lock_guard guard(deviceMutex);
  headless.frame = {};
  for (Texture& t : headless.overlays) t = {};
  headless.exists = false;
  headless.lost = false;
}

void BecomePresentingThread() {
  if (!IsHeadless()) sdl::BecomePresentingThread();
}

bool OnPresentingThread() { return IsHeadless() || sdl::OnPresentingThread(); }

bool PresenterDeviceLost() {
  if (!IsHeadless()) return sdl::PresenterDeviceLost();
  std::lock_guard guard(deviceMutex);
  return headless.exists && headless.lost;
}

bool CreateFrameTexture(int width, int height) {
  if (!IsHeadless()) return sdl::CreateFrameTexture(width, height);
  std::lock_guard guard(deviceMutex);
  if (headless.faults.frameOnlyAt1024 && (width != kFallbackTextureSide || height != kFallbackTextureSide))
    return false;
  return MakeTexture(headless.frame, width, height);
}

bool CreateOverlayTexture(OverlaySlot slot, int width, int height) {
  if (!IsHeadless()) return sdl::CreateOverlayTexture(slot, width, height);
  std::lock_guard guard(deviceMutex);
  return MakeTexture(headless.overlays[static_cast<int>(slot)], width, height);
}

bool UploadFrameTexture(const uint8_t* pixels, int width, int height, ptrdiff_t stride) {
  if (!IsHeadless()) return sdl::UploadFrameTexture(pixels, width, height, stride);
  std::lock_guard guard(deviceMutex);
  return Upload(headless.frame, pixels, width, height, stride);
}

bool UploadOverlayTexture(OverlaySlot slot, const uint8_t* pixels, int width, int height, ptrdiff_t stride) {
  if (!IsHeadless()) return sdl::UploadOverlayTexture(slot, pixels, width, height, stride);
  std::lock_guard guard(deviceMutex);
  return Upload(headless.overlays[static_cast<int>(slot)], pixels, width, height, stride);
}

bool PresentScreen(const SpriteDraw& frame, std::span<const OverlayDraw> overlays) {
  if (!IsHeadless()) return sdl::PresentScreen(frame, overlays);
  const ScreenMode screen = CurrentScreenMode();
  std::lock_guard guard(deviceMutex);
  // A refused present leaves the previous copies and the count untouched.
  if (!headless.exists || headless.lost || headless.frame.pixels.empty()) return false;
  headless.shownMode = screen;
  headless.shownFrame = headless.frame;
  headless.frameDraw = frame;
  headless.overlayDraws.clear();
  for (const OverlayDraw& o : overlays) {
    const int slot = static_cast<int>(o.slot);
    // An overlay without a texture is skipped, not an error. Leaving it off the draw list keeps
    // the readers below from blending an older copy of that slot.
    if (headless.overlays[slot].pixels.empty()) continue;
    headless.shownOverlays[slot] = headless.overlays[slot];
    headless.overlayDraws.push_back(o);
  }
  ++headless.presents;
  return true;
}

PresentedFrame LastPresentedFrame() {
  std::lock_guard guard(deviceMutex);
  const Texture& t = headless.shownFrame;
  const SpriteDraw& d = headless.frameDraw;
  const int w = std::min(d.sourceWidth, t.width);
  const int h = std::min(d.sourceHeight, t.height);
  // After a reset the count may be above zero while the shown texture is empty, so the sizes are
  // tested as well.
  if (headless.presents == 0 || w <= 0 || h <= 0) return {};
  PresentedFrame out{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
  for (int r = 0; r < h; ++r) {
    const uint8_t* src = &t.pixels[static_cast<size_t>(r) * t.width * 4];
    // Row 0 of the texture lands in the last row of the output, and the alpha byte is dropped
    // because the frame is drawn opaque.
    uint8_t* dst = &out.bgrBottomUp[static_cast<size_t>(h - 1 - r) * w * 3];
    for (int c = 0; c < w; ++c) std::memcpy(dst + c * 3, src + c * 4, 3);
  }
  for (const OverlayDraw& overlay : headless.overlayDraws) {
    // Without a positive scale the division below has no meaning, so the frame is returned without
    // overlays.
    if (d.scale <= 0.0f) break;
    // The overlay in frame units: where the presenter put it, undone by the frame's own scale.
    const SpriteDraw& o = overlay.draw;
    // With the frame at x 100 and scale 2, an overlay at x 300 and scale 1 lands at (300 - 100) /
    // 2 = 100 with scale 0.5.
    const SpriteDraw inFrame{o.sourceWidth, o.sourceHeight, o.scale / d.scale, (o.x - d.x) / d.scale,
                             (o.y - d.y) / d.scale, o.sourceX, o.sourceY};
    const Texture& texture = headless.shownOverlays[static_cast<int>(overlay.slot)];
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        if (const uint8_t* p = SpritePixel(texture, inFrame, c, r))
          BlendOver(&out.bgrBottomUp[(static_cast<size_t>(h - 1 - r) * w + c) * 3], p);
      }
    }
  }
  return out;
}

PresentedFrame LastPresentedScreen() {
  std::lock_guard guard(deviceMutex);
  if (headless.presents == 0) return {};
  // The size is the mode at the time of the present, so a later mode request does not change this
  // picture.
  const int w = headless.shownMode.width;
  const int h = headless.shownMode.height;
  PresentedFrame out{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 0)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* dst = &out.bgrBottomUp[(static_cast<size_t>(h - 1 - y) * w + x) * 3];
      if (const uint8_t* p = SpritePixel(headless.shownFrame, headless.frameDraw, x, y)) std::memcpy(dst, p, 3);
      // Overlays blend in list order, so a later one lies on top of an earlier one.
      for (const OverlayDraw& o : headless.overlayDraws) {
        if (const uint8_t* p = SpritePixel(headless.shownOverlays[static_cast<int>(o.slot)], o.draw, x, y))
          BlendOver(dst, p);
      }
    }
  }
  return out;
}

uint64_t PresentCount() {
  std::lock_guard guard(deviceMutex);
  return headless.presents;
}

void SetHeadlessDeviceFaults(const HeadlessDeviceFaults& faults) {
  // New faults act on later calls only: a device that already exists stays when noDevice is set.
  std::lock_guard guard(deviceMutex);
  headless.faults = faults;
}

void SimulateDeviceLoss() {
  std::lock_guard guard(deviceMutex);
  headless.lost = headless.exists;
}

void SetHeadlessDisplayModes(std::optional<std::vector<DisplaySize>> modes) {
  std::lock_guard guard(deviceMutex);
  headless.modes = std::move(modes);
}

void ResetHeadlessPresenter() {
  {
    std::lock_guard guard(modeMutex);
    mode = {};
  }
  std::lock_guard guard(deviceMutex);
  const uint64_t presents = headless.presents;
  headless = {};
  // The count only grows: tests measure presents as differences.
  headless.presents = presents;
}

}  // namespace platform
