// The compositor's text passes: the message text with shadows and inline icons, and the caption.
#include <algorithm>
#include <cstring>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "platform/Input.h"
#include "render/Compositor.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/InlineIcons.h"
#include "render/MessageText.h"
#include "render/ScenePictures.h"
#include "render/TextLayout.h"
#include "screens/OptionSettings.h"

namespace render {
namespace {

constexpr int kCellsPerLine = 26;
constexpr int kLastColumn = kCellsPerLine - 1;
constexpr int kIconRows = 24;
constexpr int kIconCell = 24;
constexpr int kIconSheetTop = 199;
// Cells the caption and the text strips can hold at most; larger counts come from damaged saves.
constexpr int kMaxCells = static_cast<int>(kLineBufferBytes / 2);

// The text strips have their own size, so ScreenPlane would give wrong row offsets for them.
Plane StripPlane(const uint8_t* pixels) { return {pixels, TextStripWidth, TextStripHeight}; }

void DrawIcon(const Target& frame, char mark, uint8_t c, int64_t column, int64_t topRow, int alpha) {
  // The sheet holds two bands of 24 rows: '&' icons start at stored row 199 and the other marks at
  // 175, each less IconOffsetY and walked downward.
  const int e = mark == '&' ? 0 : 24;
  const int64_t sheetRow = int64_t{kIconSheetTop} - e - IconOffsetY;
  // Icons lie 24 pixels apart by digit, so digit 3 starts 72 columns after IconOffsetX, whatever
  // width is then drawn.
  const int64_t sheetColumn = int64_t{IconOffsetX} + int64_t{kIconCell} * IconDigit(c);
  const RowWalk src{PicturePlane(IconSheet, false), sheetColumn, sheetRow, -1};
  const RowWalk mask{PicturePlane(IconSheet, true), sheetColumn, sheetRow, -1};
  DrawRows(frame, column, topRow, -1, src, &mask, IconWidth(mark), kIconRows, alpha);
}

// The glyph of cell (line, column) of the strip: gr mask rows from the top, drawn with the buffer
// row falling from topRow; colour from the strip's colour layer or, with swatch, one fixed row.
void DrawGlyph(const Target& frame, int line, int column, int64_t x, int64_t topRow, const RowWalk* swatch,
               int alpha) {
  const int cw = TextLayout.GlyphCellWidth;
  // The last column takes two cells' width from the strip, so a glyph there can run on past the
  // 26th cell.
  const int64_t width = column == kLastColumn ? 2 * int64_t{cw} : cw;
  // The strip is read with step 1 and the frame written with step -1, since the strip stores its
  // top row first and the frame its bottom row first. Strip cells are cw apart in both directions,
  // unlike the pitch on screen.
  const RowWalk mask{StripPlane(FrameBuffers.TextStripMask), int64_t{column} * cw, int64_t{line} * cw, 1};
  const RowWalk colour{StripPlane(FrameBuffers.TextStripColor), int64_t{column} * cw, int64_t{line} * cw, 1};
  DrawRows(frame, x, topRow, -1, swatch ? *swatch : colour, &mask, width, TextLayout.GlyphRows, alpha);
}

void DrawCaptionCell(const Target& frame, int i, int alpha) {
  const EffectRecord& text = EffectRecords[MessageTextRecord];
  const EffectRecord& caption = EffectRecords[CaptionRecord];
  const int line = i / kCellsPerLine, column = i % kCellsPerLine;
  // Here the caption record's width and height are the cell pitch and the line pitch, not the size
  // of a rectangle.
  const int64_t x = int64_t{text.x} + int64_t{column} * caption.width - 1;
  // The caption measures text.y down from the top of the screen, while DrawMessageText uses the
  // same field as a stored row counted up from the bottom.
  const int64_t topRow = int64_t{frame.height} + TextLayout.GlyphRows - text.y - int64_t{line} * caption.height;
  DrawGlyph(frame, line, column, x, topRow, nullptr, alpha);
}

}  // namespace

RowWalk TextShadowSwatch(const Target& frame) {
  constexpr int kSwatchRow = 31;
  constexpr int kSwatchFromRight = 64;
  // Step 0 makes DrawRows read this one row for the whole glyph. Starting 64 columns from the
  // right edge, it gives at most 64 columns of colour; wider glyphs are clipped.
  return {ScreenPlane(FrameBuffers.SystemPartsPicture), frame.width - kSwatchFromRight, frame.height - 1 - kSwatchRow, 0};
}

void DrawMessageText() {
  const EffectRecord& text = EffectRecords[MessageTextRecord];
  // While a caption is active, DrawCaptionText draws from this same text record, so the message
  // pass must stay out.
  if (text.kind == 0 || engine::GameMode == 5 || EffectRecords[CaptionRecord].kind != 0) return;
  const Target frame = FrameTarget();
  const int cw = TextLayout.GlyphCellWidth, g = TextLayout.LineGap, gr = TextLayout.GlyphRows;
  const int p = TextLayout.CellPitch;
  const bool shadow = screens::OptionSettings.FontShadow == 1 && !platform::IsKeyDown(platform::Key::Ctrl);
  const RowWalk swatch = TextShadowSwatch(frame);
  // The speed field holds the count of revealed cells. The clamp keeps 2 * i + 1 inside the line
  // buffer, which has two bytes a cell.
  const int revealed = std::clamp(text.speed, 0, kMaxCells);
  for (int i = 0; i < revealed; ++i) {
    const int line = i / kCellsPerLine, column = i % kCellsPerLine;
    // Columns advance by CellPitch on screen, though the strip spaces them by GlyphCellWidth.
    const int64_t x = int64_t{text.x} + int64_t{column} * p;
    const int64_t lineDrop = int64_t{line} * (cw + g);
    const char mark = MessageLineBuffer[2 * i];
    if (IconWidth(mark) != 0) {
      DrawIcon(frame, mark, static_cast<uint8_t>(MessageLineBuffer[2 * i + 1]), x - 1,
               int64_t{text.y} + 10 + kIconRows - lineDrop, text.alpha);
      // An icon replaces its cell's glyph, except in the last column: the glyph draw there spans
      // two cells and still has to show what lies beyond the icon's cell.
      if (column != kLastColumn) continue;
    }
    // Drawn before the glyph, one pixel further right and one row lower, so the glyph covers all
    // but the shadow's edge.
    if (shadow) DrawGlyph(frame, line, column, x, int64_t{text.y} + gr - lineDrop, &swatch, text.alpha);
    DrawGlyph(frame, line, column, x - 1, int64_t{text.y} + gr + 1 - lineDrop, nullptr, text.alpha);
  }
}

void DrawCaptionText() {
  const EffectRecord& caption = EffectRecords[CaptionRecord];
  if (caption.kind == 0) return;
  const Target frame = FrameTarget();
  // The caption's backdrop goes down before its cells, and it is drawn even when the text kind is
  // 0.
  BlendWhole(frame, FrameBuffers.PreviousPicture, FrameBuffers.WorkBuffer, caption.alpha);
  const EffectRecord& text = EffectRecords[MessageTextRecord];
  const int revealed = std::clamp(text.speed, 0, kMaxCells);
  // In this pass the text record's height is the total number of cells, not a size in pixels.
  const int total = std::clamp(text.height, 0, kMaxCells);
  // Draws the cells from revealed onward, so the text disappears from its start as the count
  // grows.
  if (text.kind & 0x20) {
    for (int i = revealed; i < total; ++i) DrawCaptionCell(frame, i, text.alpha);
  } else if (text.kind & 0x80) {
    // Cells behind the edge fade out by distance. With caption.speed 5 the step is 51: the cell
    // just passed is drawn at 204, the next at 153, and the fifth at 0. Speed 0 would divide by
    // zero, so it takes step 255, which hides passed cells at once.
    const int step = caption.speed != 0 ? 255 / caption.speed : 255;
    for (int j = 0; j < revealed; ++j)
      DrawCaptionCell(frame, j, static_cast<int>(std::clamp<int64_t>(255 - int64_t{step} * (revealed - j), 0, 255)));
    for (int i = revealed; i < total; ++i) DrawCaptionCell(frame, i, text.alpha);
  } else if (text.kind & 0x100) {
    // Cells vanish from the start one at a time: the text record's width is the alpha of the cell
    // now going, and those after it stay at 255.
    for (int i = revealed; i < total; ++i) DrawCaptionCell(frame, i, i == revealed ? text.width : 255);
  } else if (text.kind & 0x200) {
    // The reverse case: cells appear one at a time, with width as the alpha of the newest one.
    for (int j = 0; j < revealed; ++j) DrawCaptionCell(frame, j, j == revealed - 1 ? text.width : 255);
  } else if (text.kind != 0) {
    for (int j = 0; j < revealed; ++j) DrawCaptionCell(frame, j, text.alpha);
  }
}

}  // namespace render
