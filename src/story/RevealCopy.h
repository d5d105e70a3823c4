#pragma once
// A copy of the shown message, two bytes a cell in the cell numbering of the text layout (26 cells
// a line): a cell holding "/r" is where a line ends early, so the typewriter passes over the rest.
#include <cstddef>

namespace story {

constexpr size_t RevealCopyBytes = 512;
constexpr int RevealCopyCells = static_cast<int>(RevealCopyBytes / 2);
extern char RevealCopy[RevealCopyBytes];

// Rebuilds the copy from the text as the message layout walks it.
void BuildRevealCopy(const char* text);

}  // namespace story
