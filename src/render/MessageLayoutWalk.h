#pragma once
// The cell walk of the message-text layout, shared by the renderer and the line rewriters so that
// the line buffers always agree with the glyph mask.
#include <cstddef>
#include <cstdint>

#include "render/TextLayout.h"

namespace render {

enum class LayoutUnit {
  Glyph,         // a character in its cell
  HangingGlyph,  // a closing mark drawn right of the previous line; takes no cell
  Space,         // "/s", or a full-width space at the start of a unit
  LineEnd,       // "/r": the cells to the end of the line
  Wait,          // "/w": takes no cell
  Icon,          // a mark and its letter, 1 to 4 cells
};

struct LayoutStep {
  LayoutUnit unit;
  int cell;       // first cell it stands at (a hanging glyph: the cell it leaves to the next unit)
  int cells;      // cells it takes
  size_t offset;  // of its two bytes in the text
};

inline bool IsFullWidthSpace(const uint8_t* u) { return u[0] == 0x81 && u[1] == 0x40; }

inline bool IsLayoutMark(uint8_t b) {
  return b == '/' || b == '&' || b == '@' || b == '-' || b == '+' || b == '*';
}

// 、。？！）」』 hang at the start of a line; all but ）』 stay in their cell before a 0x81 character.
inline bool HangsAtLineStart(const uint8_t* u) {
  if (u[0] != 0x81) return false;
  switch (u[1]) {
    case 0x6A:
    case 0x78:
      return true;
    case 0x41:
    case 0x42:
    case 0x48:
    case 0x49:
    case 0x76:
      return u[2] != 0x81;
    default:
      return false;
  }
}

// Walks the two-byte units of the NUL-terminated text and hands visit(const LayoutStep&) every
// unit that counts. A NUL in either byte of a unit ends the walk, so an odd byte count never
// steps over the terminator. Returns the cells used; 0 before SetTextGrid.
template <typename Visit>
int WalkMessageLayout(const char* text, Visit&& visit) {
  const int perLine = TextLayout.CellsPerLine;
  if (!text || perLine <= 0) return 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  int c = 0;
  size_t i = 0;
  for (;;) {
    const uint8_t* u = bytes + i;
    if (u[0] == 0 || u[1] == 0) return c;
    if (IsFullWidthSpace(u)) {
      visit(LayoutStep{LayoutUnit::Space, c, 1, i});
      ++c;
      i += 2;
      continue;
    }
    // A run of marks; a full-width space right after one is drawn as a glyph.
    while (IsLayoutMark(u[0])) {
      if (u[1] == 0) return c;
      int width = 0;
      switch (u[0]) {
        case '/':
          if (u[1] == 'r') {
            if (c % perLine != 0 || c == 0) {
              const int next = (c / perLine + 1) * perLine;
              visit(LayoutStep{LayoutUnit::LineEnd, c, next - c, i});
              c = next;
            }
          } else if (u[1] == 's') {
            visit(LayoutStep{LayoutUnit::Space, c, 1, i});
            ++c;
          } else if (u[1] == 'w') {
            visit(LayoutStep{LayoutUnit::Wait, c, 0, i});
          }
          break;
        case '-':
          width = 2;
          break;
        case '+':
          width = 3;
          break;
        case '*':
          width = 4;
          break;
        default:
          width = 1;
          break;
      }
      if (width > 0) {
        visit(LayoutStep{LayoutUnit::Icon, c, width, i});
        c += width;
      }
      i += 2;
      u = bytes + i;
      if (u[0] == 0 || u[1] == 0) return c;
    }
    if (c % perLine == 0 && HangsAtLineStart(u)) {
      visit(LayoutStep{LayoutUnit::HangingGlyph, c, 0, i});
    } else {
      visit(LayoutStep{LayoutUnit::Glyph, c, 1, i});
      ++c;
    }
    i += 2;
  }
}

}  // namespace render
