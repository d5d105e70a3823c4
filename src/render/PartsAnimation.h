#pragma once
// Parts animations: frames defined by the layout sections, stepped and drawn by the compositor.
#include <cstddef>
#include <cstdint>

#include "savedata/SaveLayout.h"

namespace render {

struct EffectRecord;

// Animation n: resets its tick counter, sets its ticks per frame and stores frame `frame`.
bool DefineAnimationFrame(int n, int sprite, int frame, int ticksPerFrame, int x, int y, int srcX, int srcY,
                          int width, int height);

// One composed-frame step of animation n drawn for the slot record from its picture and mask.
void AdvanceAnimation(EffectRecord& slot, int n, uint8_t* picture, uint8_t* mask);

// Runs layout section `section` so that its frame lines define animation n's frames.
bool LoadPartsAnimation(int n, int section);

// The saved state: for each of the three animations its tick counter, frame count, ticks per
// frame and reserved number. Written at the save's position / read from the checked save.
constexpr size_t SavedAnimationStateBytes = 48;
bool SaveAnimationState(savedata::SaveLayoutWriter& file);
bool LoadAnimationState(savedata::SaveLayoutReader& file);

}  // namespace render
