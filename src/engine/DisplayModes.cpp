// The display modes and the mapping of pointer positions between the screen and the game.
#include "engine/DisplayModes.h"

#include "engine/Shell.h"
#include "platform/Dialog.h"
#include "platform/Presenter.h"
#include "platform/Window.h"
#include "screens/OptionSettings.h"

namespace engine {

namespace {

constexpr float kWideTallOffsetY = 24.0f;

// A refused mode is tried once more through RecreateDevice, which applies it again: no deeper.
bool recreating = false;

int PictureHeight() { return static_cast<int>(D3DPresenter.ReferenceHeight * D3DPresenter.PresentScale); }

}  // namespace

bool ResetDeviceForMode(int width, int height, bool windowed) {
  if (windowed) {
    ResetPresentScaling();
  } else if (D3DPresenter.PresentScaled) {
    // Without a 1280 x 720 mode the wide screen is the 1280 x 768 one, the picture 24 rows lower.
    if (HasWideAdapterMode(WideScreenHeight)) {
      D3DPresenter.PresentOffsetY = 0.0f;
    } else {
      D3DPresenter.PresentOffsetY = kWideTallOffsetY;
      height = WideTallScreenHeight;
    }
  }
  D3DPresenter.backBufferWidth = width;
  D3DPresenter.backBufferHeight = height;
  D3DPresenter.windowed = windowed;
  if (platform::RequestDisplayMode(windowed, width, height)) return true;
  if (recreating) return false;
  recreating = true;
  const bool ok = RecreateDevice();
  recreating = false;
  return ok && platform::CurrentScreenMode().windowed == windowed;
}

bool SwitchPresentMode(int windowed, int wide, int width, int height) {
  if (windowed) return ResetDeviceForMode(width, height, true);
  if (wide) {
    D3DPresenter.ReferenceHeight = FrameHeight();
    D3DPresenter.PresentScale = static_cast<float>(height) / D3DPresenter.ReferenceHeight;
    D3DPresenter.PictureWidth = static_cast<int>(FrameWidth() * D3DPresenter.PresentScale);
    D3DPresenter.PresentScaled = 1;
    D3DPresenter.PresentOffsetX = (width - D3DPresenter.PictureWidth) * 0.5f;
  } else {
    ResetPresentScaling();
  }
  if (ResetDeviceForMode(width, height, false)) return true;
  // Refused: the game goes on in its window, and the stored setting says so.
  screens::OptionSettings.FullScreenFlag = 0;
  ResetDeviceForMode(FrameWidth(), FrameHeight(), true);
  return false;
}

bool SwitchToFullScreen() {
  if (screens::OptionSettings.WideOption && !IsDesktop4By3()) return SwitchPresentMode(0, 1, WideScreenWidth, WideScreenHeight);
  return SwitchPresentMode(0, 0, FrameWidth(), FrameHeight());
}

void DropToWindow() {
  screens::OptionSettings.FullScreenFlag = 0;
  SwitchPresentMode(1, 0, FrameWidth(), FrameHeight());
  platform::PlaceMainWindow(SavedWindowRect.x, SavedWindowRect.y);
  platform::ShowMainWindow();
  platform::FocusMainWindow();
}

void SaveOtherWindowPlacements() {}
void RestoreOtherWindowPlacements() {}

bool WindowToGamePoint(int& x, int& y) {
  if (!D3DPresenter.PresentScaled) return true;
  const D3DPresenterRecord& p = D3DPresenter;
  const int pictureHeight = PictureHeight();
  if (pictureHeight <= 0) return false;
  // The picture's own height bounds y, so a mapped point always lies inside the frame.
  if (x < p.PresentOffsetX || x > p.backBufferWidth - p.PresentOffsetX || y < p.PresentOffsetY ||
      y > p.PresentOffsetY + pictureHeight)
    return false;
  // One over the scale cut to seven decimals (0.8333333 at 1.2): the far edge still maps inside.
  const double factor = static_cast<double>(10'000'000LL * p.ReferenceHeight / pictureHeight) / 1e7;
  x = static_cast<int>((x - p.PresentOffsetX) * factor);
  y = static_cast<int>((y - p.PresentOffsetY) * factor);
  return true;
}

void GameToWindowPoint(int& x, int& y) {
  if (!D3DPresenter.PresentScaled) return;
  x = static_cast<int>(x * D3DPresenter.PresentScale + D3DPresenter.PresentOffsetX);
  y = static_cast<int>(y * D3DPresenter.PresentScale + D3DPresenter.PresentOffsetY);
}

}  // namespace engine
