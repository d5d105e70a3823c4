#include "engine/DisplayModes.h"
#include "platform/Window.h"

namespace engine {

DesktopResolutionRecord DesktopResolution;

bool QueryDesktopResolution() {
  const platform::DesktopSize desktop = platform::QueryDesktopSize();
  DesktopResolution.width = desktop.width;
  DesktopResolution.height = desktop.height;
  // In whole quarters and fifths, as integer division gives them.
  DesktopResolution.fourByThree =
      desktop.width / 4 == desktop.height / 3 || desktop.width / 5 == desktop.height / 4;
  return true;
}

bool IsDesktop4By3() { return DesktopResolution.fourByThree; }

}  // namespace engine
