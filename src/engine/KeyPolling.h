#pragma once
// Key polling state.
namespace engine {

// The choice row the arrow keys moved the pointer to last, -1 for none.
extern int KeyCursorIndex;

}  // namespace engine
