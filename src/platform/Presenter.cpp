#include "platform/Presenter.h"

#include <algorithm>
#include <mutex>

#include "platform/Backend.h"
#include "platform/SdlBackend.h"

namespace platform {
namespace {

std::mutex modeMutex;
DisplayMode mode;

std::mutex frameMutex;
PresentedFrame lastFrame;
uint64_t presents = 0;

constexpr int kMaxScreenSide = 8192;

bool OverlayUsable(const FrameOverlay& o) {
  return o.bgraTopDown && o.width > 0 && o.height > 0 && o.width <= kMaxScreenSide && o.height <= kMaxScreenSide &&
         o.stride >= static_cast<ptrdiff_t>(o.width) * 4;
}

// Script coordinates may lie anywhere: the bounds are worked out wide.
void BlendOverlay(uint8_t* bgrBottomUp, int width, int height, const FrameOverlay& o) {
  const int64_t fromX = std::max<int64_t>(0, -int64_t{o.x});
  const int64_t toX = std::min<int64_t>(o.width, int64_t{width} - o.x);
  const int64_t fromY = std::max<int64_t>(0, -int64_t{o.y});
  const int64_t toY = std::min<int64_t>(o.height, int64_t{height} - o.y);
  for (int64_t r = fromY; r < toY; ++r) {
    const uint8_t* src = o.bgraTopDown + r * o.stride + fromX * 4;
    uint8_t* dst = bgrBottomUp + ((height - 1 - (o.y + r)) * width + (o.x + fromX)) * 3;
    for (int64_t c = fromX; c < toX; ++c, src += 4, dst += 3) {
      const int a = src[3];
      for (int i = 0; i < 3; ++i) dst[i] = static_cast<uint8_t>((src[i] * a + dst[i] * (255 - a) + 127) / 255);
    }
  }
}

}  // namespace

bool Present(const uint8_t* bgrBottomUp, int width, int height, std::span<const FrameOverlay> overlays) {
  if (!bgrBottomUp || width <= 0 || height <= 0 || width > kMaxScreenSide || height > kMaxScreenSide) return false;
  FrameOverlay usable[kOverlaySlots];
  size_t count = 0;
  for (const FrameOverlay& o : overlays)
    if (count < kOverlaySlots && OverlayUsable(o)) usable[count++] = o;
  const std::span<const FrameOverlay> drawn(usable, count);
  if (!IsHeadless()) return sdl::Present(bgrBottomUp, width, height, drawn);
  std::lock_guard guard(frameMutex);
  lastFrame.width = width;
  lastFrame.height = height;
  lastFrame.bgrBottomUp.assign(bgrBottomUp, bgrBottomUp + static_cast<size_t>(width) * height * 3);
  for (const FrameOverlay& o : drawn) BlendOverlay(lastFrame.bgrBottomUp.data(), width, height, o);
  ++presents;
  return true;
}

void RequestDisplayMode(bool windowed, bool wide, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxScreenSide || height > kMaxScreenSide) return;
  DisplayMode next{.windowed = windowed, .screenWidth = width, .screenHeight = height};
  if (!windowed && wide) {
    next.scaled = true;
    next.scale = height / 600.0f;
    int pictureWidth = static_cast<int>(800 * next.scale);
    next.offsetX = (width - pictureWidth) * 0.5f;
  }
  {
    std::lock_guard guard(modeMutex);
    mode = next;
  }
  if (!IsHeadless()) sdl::NoteDisplayModeRequest();
}

DisplayMode CurrentDisplayMode() {
  std::lock_guard guard(modeMutex);
  return mode;
}

bool WindowToGamePoint(int& x, int& y) {
  DisplayMode m = CurrentDisplayMode();
  if (!m.scaled) return true;
  // The picture's own height bounds y, so a mapped point always lies inside the 800 x 600 frame.
  if (x < m.offsetX || x > m.screenWidth - m.offsetX || y < m.offsetY || y > m.offsetY + 600 * m.scale) return false;
  x = static_cast<int>((x - m.offsetX) * 0.8333333);
  y = static_cast<int>((y - m.offsetY) * 0.8333333);
  return true;
}

void GameToWindowPoint(int& x, int& y) {
  DisplayMode m = CurrentDisplayMode();
  if (!m.scaled) return;
  x = static_cast<int>(x * m.scale + m.offsetX);
  y = static_cast<int>(y * m.scale + m.offsetY);
}

void ReleasePresenter() {
  if (!IsHeadless()) sdl::ReleasePresenter();
}

PresentedFrame LastPresentedFrame() {
  std::lock_guard guard(frameMutex);
  return lastFrame;
}

uint64_t PresentCount() {
  std::lock_guard guard(frameMutex);
  return presents;
}

}  // namespace platform
