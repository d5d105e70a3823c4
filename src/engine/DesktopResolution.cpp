/*
 * Keeps the desktop size as last queried, with a flag that rules out wide full screen, set from
 * the measured shape or forced. The query has to come before CheckWideModeSupport, because a
 * record still at its defaults counts as not 4:3.
 */
#include <algorithm>

#include "engine/DisplayModes.h"
#include "platform/Presenter.h"
#include "platform/Window.h"

namespace engine {

DesktopResolutionRecord DesktopResolution;

void CurrentDesktopSize(int& width, int& height) {
  const platform::DesktopSize desktop = platform::QueryDesktopSize();
  // One missing dimension discards both: 0 x 1080 becomes 800 x 600, not 800 x 1080.
  const bool known = desktop.width > 0 && desktop.height > 0;
  width = known ? desktop.width : 800;
  height = known ? desktop.height : 600;
}

// 1280 x 1024 passes the second test (256 on both sides); 1920 x 1080 fails both, 480 against 360
// and 384 against 270.
bool QueryDesktopResolution() {
  int width = 0;
  int height = 0;
  CurrentDesktopSize(width, height);
  DesktopResolution.width = width;
  DesktopResolution.height = height;
  // In whole quarters and fifths, as integer division gives them.
  DesktopResolution.fourByThree = width / 4 == height / 3 || width / 5 == height / 4;
  return true;
}

bool IsDesktop4By3() { return DesktopResolution.fourByThree; }

void ForceDesktop4By3() { DesktopResolution.fourByThree = true; }

int GetDesktopWidth() { return DesktopResolution.width; }

int GetDesktopHeight() { return DesktopResolution.height; }

bool HasWideAdapterMode(int height) {
  const auto modes = platform::ListDisplayModes();
  return modes && std::find(modes->begin(), modes->end(), platform::DisplaySize{WideScreenWidth, height}) != modes->end();
}

// Can only turn the wide mode off, never back on.
void CheckWideModeSupport() {
  if (IsDesktop4By3()) return;
  // An unreadable list answers no to both.
  if (!HasWideAdapterMode(WideScreenHeight) && !HasWideAdapterMode(WideTallScreenHeight)) ForceDesktop4By3();
}

}  // namespace engine
