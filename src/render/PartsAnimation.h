#pragma once
// Parts animations: frames defined by the layout sections, stepped and drawn by the compositor.
namespace render {

// Animation n: resets its tick counter, sets its ticks per frame and stores frame `frame`.
bool DefineAnimationFrame(int n, int sprite, int frame, int ticksPerFrame, int x, int y, int srcX, int srcY,
                          int width, int height);

}  // namespace render
