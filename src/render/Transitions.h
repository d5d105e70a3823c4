#pragma once
// Screen transitions: the slide of a new background into the frame, the rule-picture fades and
// wipes, and the fades and wipes of the system-menu screens.
#include <cstdint>

namespace render {

// One composed frame of the slide (render thread, under EngineLock): draws into frame.
void SlideTransitionStep(uint8_t* frame);
bool RuleFadeStep();
bool RuleWipeStep();
void UpdateTransition();

}  // namespace render
