#pragma once
// The glyph masks of the choice texts (a text strip's size: 880 pixels a row, one answer a line).
// Kept apart from WorkBuffer, which the frame animations overwrite every tick.
#include <cstdint>

namespace render {

uint8_t* ChoiceTextMask();

}  // namespace render
