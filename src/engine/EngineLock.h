#pragma once
// The one process-wide lock over the game state. Recursive: the fast-forward loop reaches picture
// loaders that take it again. Always taken through EngineLockGuard so every path releases it.
#include <mutex>

namespace engine {

extern std::recursive_mutex EngineLock;
using EngineLockGuard = std::lock_guard<std::recursive_mutex>;

}  // namespace engine
