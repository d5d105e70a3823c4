#pragma once
// Parts animations: frames defined by the layout sections, stepped and drawn by the compositor.
#include <cstdint>

namespace render {

struct EffectRecord;

// Animation n: resets its tick counter, sets its ticks per frame and stores frame `frame`.
bool DefineAnimationFrame(int n, int sprite, int frame, int ticksPerFrame, int x, int y, int srcX, int srcY,
                          int width, int height);

// One composed-frame step of animation n drawn for the slot record from its picture and mask.
void AdvanceAnimation(EffectRecord& slot, int n, uint8_t* picture, uint8_t* mask);

}  // namespace render
