#include "engine/DisplayModes.h"

namespace engine {

DesktopResolutionRecord DesktopResolution;

bool IsDesktop4By3() { return DesktopResolution.fourByThree; }

}  // namespace engine
