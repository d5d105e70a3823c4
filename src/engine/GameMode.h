#pragma once
// The engine's mode number: it picks the render thread's composer and the hover, click and
// right-click handlers. The render thread reads it outside the engine lock, hence atomic.
#include <atomic>

namespace engine {

extern std::atomic<int> GameMode;
// The mode to go back to when an overlaid state ends.
extern std::atomic<int> ReturnMode;

// GameMode 0 or 1: the story screen, where Ctrl, auto-skip and the fast-forward act.
bool InStoryMode();
// The choice modes: 2-4 strings (9-11, and 33-35 entered from another mode) and the one-row 28, 29.
bool IsChoiceMode(int mode);

}  // namespace engine
