#include "engine/EngineLock.h"

namespace engine {

std::recursive_mutex EngineLock;

}  // namespace engine
