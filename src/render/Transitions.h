#pragma once
// Screen transitions drawn by the compositor.
#include <cstdint>

namespace render {

// Builds the frame of a sliding transition and moves it one step.
void SlideTransitionStep(uint8_t* frame);

}  // namespace render
