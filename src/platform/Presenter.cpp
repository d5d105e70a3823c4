#include "platform/Presenter.h"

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

}  // namespace

bool Present(const uint8_t* bgrBottomUp, int width, int height) {
  if (!bgrBottomUp || width <= 0 || height <= 0 || width > kMaxScreenSide || height > kMaxScreenSide) return false;
  if (!IsHeadless()) return sdl::Present(bgrBottomUp, width, height);
  std::lock_guard guard(frameMutex);
  lastFrame.width = width;
  lastFrame.height = height;
  lastFrame.bgrBottomUp.assign(bgrBottomUp, bgrBottomUp + static_cast<size_t>(width) * height * 3);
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
