/*
 * Draws the parts of a save slot entry as masked copies into the frame, turning screen rows
 * counted from the top into the frame's bottom-first rows. DrawSlotTitle sends each cell of a line
 * to DrawItemIcon or DrawMaskCell, DrawSlotLabel lays out its cells with DrawMaskCell, and
 * DrawSlotNumber cuts digits from a parts picture. The layout comes in two sets of numbers, chosen
 * by engine::IsNarrowScreen().
 */
#include "render/SlotList.h"

#include "engine/Config.h"
#include "render/InlineIcons.h"
#include "render/ScenePictures.h"

namespace render {

namespace {

constexpr int kCellsPerLine = 26;
constexpr int kItemCells = 18;
constexpr int kIconRows = 24;
constexpr int kCell = 32;
constexpr int kNarrowCell = 24;
constexpr int kDigit = 16;

}  // namespace

void DrawMaskCell(const Plane& mask, int64_t maskX, int64_t row0, const RowWalk& colour, int64_t x, int64_t top,
                  int64_t w, int64_t rows) {
  const Target frame = FrameTarget();
  // The mask walks by +1 because it is stored top-down, while the frame row falls by 1 for each
  // row drawn.
  const RowWalk m{mask, maskX, row0, 1};
  DrawRows(frame, x, frame.height - 1 - top, -1, colour, &m, w, rows, 255);
}

void DrawItemIcon(char mark, uint8_t c, int64_t x, int64_t top) {
  const int e = mark == '&' ? 0 : 24;
  // The sheet is stored bottom first, so the walk goes down from row0. With IconOffsetY 0, '&'
  // reads rows 198 to 175 and the other marks 174 to 151.
  const int64_t row0 = int64_t{198} - e - IconOffsetY;
  const int64_t column = int64_t{IconOffsetX} + 24 * int64_t{IconDigit(c)};
  const RowWalk src{PicturePlane(IconSheet, false), column, row0, -1};
  const RowWalk mask{PicturePlane(IconSheet, true), column, row0, -1};
  const Target frame = FrameTarget();
  DrawRows(frame, x, frame.height - 1 - top, -1, src, &mask, IconWidth(mark), kIconRows, 255);
}

void DrawSlotNumber(const uint8_t* parts, const uint8_t* mask, int64_t y, int number) {
  if (!parts || !mask) return;
  const bool narrow = engine::IsNarrowScreen();
  const int64_t top = y + (narrow ? 1 : 4);
  const int64_t digitRow = narrow ? 42 : engine::GetScreenHeight() - kDigit;
  auto digit = [&](int d, int64_t x) {
    DrawRect(FrameTarget(), parts, mask, x, top, kDigit, kDigit, (narrow ? 480 : 640) + int64_t{kDigit} * d, digitRow,
             255);
  };
  // On the narrow screen 42 puts the 4 at x 12, from source column 480 + 64 = 544, and the 2 at x
  // 26. A lone digit goes to x 21.
  if (number >= 10) digit(number / 10 % 10, narrow ? 12 : 16);
  digit(number % 10, number >= 10 ? (narrow ? 26 : 30) : (narrow ? 21 : 25));
}

void DrawSlotTitle(const char* line, const Plane& strip, int64_t stripRow, const RowWalk& colour, int64_t x,
                   int64_t y, int64_t rows) {
  const bool narrow = engine::IsNarrowScreen();
  for (int j = 0; j < kItemCells; ++j) {
    // Each cell takes two bytes of the line, so 36 bytes must be readable when all 18 cells are
    // walked.
    const char mark = line[2 * j];
    const int64_t cellX = x + 24 * j;
    if (IconWidth(mark) != 0) {
      DrawItemIcon(mark, static_cast<uint8_t>(line[2 * j + 1]), cellX, y);
    } else if (narrow) {
      // The narrow strips hold a title as one run of 288 pixels.
      DrawMaskCell(strip, 0, stripRow, colour, cellX, y - 1, 288, 21);
      // The single run covers the text in one draw, so the loop ends at the first cell that isn't
      // an icon; only icons before it are drawn.
      return;
    } else {
      // Cells are 32 pixels wide but advance by 24, so neighbours overlap by 8. The strip column
      // counts icon cells too.
      DrawMaskCell(strip, int64_t{j} * kCell, stripRow, colour, cellX, y - 1, kCell, rows);
    }
  }
}

void DrawSlotLabel(const Plane& mask, const RowWalk& colour, int cells) {
  const bool narrow = engine::IsNarrowScreen();
  const int cw = narrow ? kNarrowCell : kCell;
  for (int i = 0; i < cells; ++i) {
    const int line = i / kCellsPerLine, column = i % kCellsPerLine;
    const int64_t width = column == kCellsPerLine - 1 ? (narrow ? 32 : 48) : cw;
    const int64_t x = narrow ? 410 + 20 * column : 540 + 19 * column;
    const int64_t top = narrow ? 259 + 24 * line : 337 + 35 * line;
    // A line's own strip rows only: one more would be the top row of the line under it.
    DrawMaskCell(mask, int64_t{column} * cw, int64_t{line} * cw, colour, x, top, width, narrow ? 21 : kCell);
  }
}

int64_t SlotThumbnailX() { return engine::IsNarrowScreen() ? 365 : 518; }
int64_t SlotThumbnailY() { return engine::IsNarrowScreen() ? 48 : 128; }

}  // namespace render
