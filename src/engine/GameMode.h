#pragma once
// The engine's mode number: it picks the render thread's composer and the hover, click and
// right-click handlers. The render thread reads it outside the engine lock, hence atomic.
#include <atomic>

namespace engine {

extern std::atomic<int> GameMode;
// The mode to go back to when an overlaid state ends.
extern std::atomic<int> ReturnMode;

}  // namespace engine
