#include "engine/Hover.h"

namespace engine {

int HoveredItem = -1;

}  // namespace engine
