#pragma once
// Key polling state: the keys are read once a tick, Enter and Ctrl become clicks.
#include <cstdint>

namespace engine {

// Ticks until a held Enter clicks again.
extern int KeyRepeatCount;
// 1 while no one-press key has acted since every polled key was last up.
extern uint8_t KeyLatch;
// The choice row the arrow keys moved the pointer to last, -1 for none.
extern int KeyCursorIndex;

// The pointer target of a choice row for the arrow keys (game coordinates).
struct ChoiceRowPoint {
  int x = 0;
  int y = 0;
};
ChoiceRowPoint KeyChoiceRowPoint(int row);

}  // namespace engine
