/*
 * Turns a text into two-byte cells from which the drawing passes read where icons stand. FillLines
 * clears the target and stores each step of the shared layout walk at its cell; the entry points
 * differ only in the buffer they fill.
 */
#include "render/LineBuffers.h"

#include <cstring>

#include "render/MessageLayoutWalk.h"
#include "render/MessageText.h"

namespace render {

char MessageLineBuffer[kLineBufferBytes]{};
char MenuLineBuffer[kLineBufferBytes]{};
ItemLineRecord ItemLineBuffers[kItemLineBufferCount]{};

namespace {

void PutCell(char* lines, int cell, char first, char second) {
  // Cell 255 fills bytes 510 and 511, the last pair; later cells are dropped, so a long text is
  // cut at the buffer's end.
  if (cell < 0 || static_cast<size_t>(cell) * 2 + 1 >= kLineBufferBytes) return;
  lines[cell * 2] = first;
  lines[cell * 2 + 1] = second;
}

// The cells of the layout walk: a glyph keeps its bytes, a hanging mark and "/w" take no cell.
void FillLines(const char* text, char* lines) {
  std::memset(lines, 0, kLineBufferBytes);
  WalkMessageLayout(text, [&](const LayoutStep& step) {
    const char* unit = text + step.offset;
    switch (step.unit) {
      case LayoutUnit::Glyph:
        PutCell(lines, step.cell, unit[0], unit[1]);
        break;
      case LayoutUnit::Space:
        PutCell(lines, step.cell, '/', 's');
        break;
      case LayoutUnit::LineEnd:
        for (int k = 0; k < step.cells; ++k) PutCell(lines, step.cell + k, ' ', ' ');
        break;
      case LayoutUnit::Icon:
        PutCell(lines, step.cell, unit[0], unit[1]);
        for (int k = 1; k < step.cells; ++k) PutCell(lines, step.cell + k, '/', 's');
        break;
      case LayoutUnit::HangingGlyph:
      case LayoutUnit::Wait:
        break;
    }
  });
}

}  // namespace

void PrepareMessageLines(const char* text) { FillLines(text, MessageLineBuffer); }

void PrepareMenuLines(const char* text) { FillLines(text, MenuLineBuffer); }

// An n outside 0 to 19 changes nothing, and the record's ScreenData is left alone.
void PrepareItemText(const char* text, int n) {
  if (n < 0 || n >= kItemLineBufferCount) return;
  FillLines(text, ItemLineBuffers[n].Lines);
}

}  // namespace render
