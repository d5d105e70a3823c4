#include "story/RevealCopy.h"

#include <cstring>

#include "render/MessageLayoutWalk.h"

namespace story {

char RevealCopy[RevealCopyBytes]{};

// Two bytes a cell in the walk's numbering: a glyph's bytes, "/s" for a space and the further
// cells of an icon, "/r" at the cell where a line ends early and the rest of that line blank.
void BuildRevealCopy(const char* text) {
  std::memset(RevealCopy, 0, sizeof RevealCopy);
  auto put = [](int cell, char first, char second) {
    if (cell < 0 || cell >= RevealCopyCells) return;
    RevealCopy[cell * 2] = first;
    RevealCopy[cell * 2 + 1] = second;
  };
  render::WalkMessageLayout(text, [&](const render::LayoutStep& step) {
    const char* unit = text + step.offset;
    switch (step.unit) {
      case render::LayoutUnit::Glyph:
        put(step.cell, unit[0], unit[1]);
        break;
      case render::LayoutUnit::Space:
        put(step.cell, '/', 's');
        break;
      case render::LayoutUnit::LineEnd:
        put(step.cell, '/', 'r');
        for (int k = 1; k < step.cells; ++k) put(step.cell + k, ' ', ' ');
        break;
      case render::LayoutUnit::Icon:
        put(step.cell, unit[0], unit[1]);
        for (int k = 1; k < step.cells; ++k) put(step.cell + k, '/', 's');
        break;
      case render::LayoutUnit::HangingGlyph:
      case render::LayoutUnit::Wait:
        break;
    }
  });
}

}  // namespace story
