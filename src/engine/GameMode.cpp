#include "engine/GameMode.h"

namespace engine {

std::atomic<int> GameMode{0};
std::atomic<int> ReturnMode{0};

}  // namespace engine
