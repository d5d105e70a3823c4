#include "engine/DisplayModes.h"

namespace engine {

DesktopResolutionRecord DesktopResolution;

}  // namespace engine
