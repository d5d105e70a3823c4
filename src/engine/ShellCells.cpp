/*
 * Holds the shell's shared variables, each zero until something writes it.
 */
#include "engine/Shell.h"

namespace engine {

WindowRect SavedWindowRect;
uint8_t EngineStarted = 0;
std::atomic<uint8_t> EnterKeyLatch{0};
PointerStateRecord PointerState;

}  // namespace engine
