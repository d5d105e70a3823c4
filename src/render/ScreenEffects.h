#pragma once
// Screen effects and still frames as other parts of the renderer call them.
#include <cstdint>

namespace render {

// Blends the first n layer records from SystemPartsPicture into the screen-sized picture buffer.
bool DrawLayerRecords(uint8_t* buffer, int n);

}  // namespace render
