// The backlog screen's frame: the kept story frame, the backlog picture, then four entries from the
// lowest up, each with its glyphs, name plate and voice icon, and the hover box last.
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "screens/OptionSettings.h"
#include "story/BacklogScreen.h"
#include "story/Interpreter.h"

namespace story {

namespace {

constexpr int kEntryPitch = 146;
constexpr int kLowestTextTop = 476;
constexpr int kTextLeft = 10;
constexpr int kColumnPitch = 24;
constexpr int kLastColumn = BacklogCellsPerLine - 1;
constexpr int kPlateCellWidth = 256;
constexpr int kPlateCellRows = 32;
constexpr int kPlateRows = 34;
constexpr int kPlateLeft = 1;
constexpr int kLowestPlateTop = 442;

render::Plane StripPlane(const std::vector<uint8_t>& strip) {
  return {strip.data(), render::TextStripWidth, render::TextStripHeight};
}

// Cell c of the slot with the top of its first line at screen row top; the shadow is moved by
// (1, 1) and coloured from the swatch.
void DrawCell(const render::Target& frame, const BacklogSlot& slot, int c, int64_t top, const render::RowWalk* swatch) {
  const int line = c / BacklogCellsPerLine, column = c % BacklogCellsPerLine;
  const int64_t width = column == kLastColumn ? 2 * BacklogCell : BacklogCell;
  const int64_t stripX = int64_t{column} * BacklogCell, stripRow = int64_t{line} * BacklogCell;
  const render::RowWalk mask{StripPlane(slot.mask), stripX, stripRow, 1};
  const render::RowWalk colour{StripPlane(slot.colour), stripX, stripRow, 1};
  const int shift = swatch ? 1 : 0;
  const int64_t x = kTextLeft + int64_t{kColumnPitch} * column + shift;
  const int64_t y = top + int64_t{line} * BacklogCell + shift;
  render::DrawRows(frame, x, frame.height - 1 - y, -1, swatch ? *swatch : colour, &mask, width, BacklogCell, 255);
}

void DrawEntryText(const render::Target& frame, const BacklogSlot& slot, int64_t top) {
  const int cells = slot.glyphCount < BacklogStripCells ? slot.glyphCount : BacklogStripCells;
  if (screens::OptionSettings.FontShadow == 1) {
    const render::RowWalk swatch = render::TextShadowSwatch(frame);
    for (int c = 0; c < cells; ++c) DrawCell(frame, slot, c, top, &swatch);
  }
  for (int c = 0; c < cells; ++c) DrawCell(frame, slot, c, top, nullptr);
}

// Cell n - 1 of the name template; a cell that doesn't lie wholly inside the template is not drawn.
void DrawPlate(const render::Target& frame, int32_t n, int64_t top) {
  if (n < 1) return;
  const render::EffectRecord& plate = render::EffectRecords[render::NamePlateRecord];
  const int64_t width = plate.kind != 0 ? kPlateCellWidth : plate.width;
  const int64_t sx = int64_t{(n - 1) % 3} * kPlateCellWidth;
  const int64_t sy = (int64_t{(n - 1) / 3} + 1) * kPlateCellRows;
  if (width <= 0 || sx + width > frame.width || sy + kPlateRows > frame.height) return;
  render::DrawRect(frame, render::FrameBuffers.NameTemplatePicture, render::FrameBuffers.NameTemplateMask, kPlateLeft,
                   top, width, kPlateRows, sx, sy, 255);
}

void DrawParts(const render::Target& frame, int64_t x, int64_t y, int64_t w, int64_t h, int64_t sx, int64_t sy) {
  render::DrawRect(frame, render::FrameBuffers.SystemPartsPicture, render::FrameBuffers.SystemPartsMask, x, y, w, h,
                   sx, sy, 255);
}

}  // namespace

void DrawBacklog() {
  const BacklogScreenStateRecord& s = BacklogScreenState;
  const render::Target frame = render::FrameTarget();
  if (!s.enabled || !frame.pixels || frame.width != BacklogScreenWidth || frame.height != BacklogScreenHeight) return;
  render::BlendWhole(frame, s.keptFrame.data(), nullptr, 255);
  render::BlendWhole(frame, s.picture.data(), s.pictureMask.data(), 255);
  for (int k = 0; k < BacklogSlotCount; ++k) {
    const BacklogSlot& slot = s.slots[(s.ringPosition + k) % BacklogSlotCount];
    const int64_t lift = int64_t{kEntryPitch} * k;
    DrawEntryText(frame, slot, kLowestTextTop - lift);
    if (slot.namePlateIndex != 0) DrawPlate(frame, slot.namePlateIndex, kLowestPlateTop - lift);
    if (slot.voiceNumber != 0) DrawParts(frame, 710, 452 - lift, 24, 22, 206, 247);
  }
  const BacklogHoverBox& box = s.hover;
  if (box.visible) DrawParts(frame, box.x, box.y, box.width, box.height, box.sourceX, box.sourceY);
}

}  // namespace story
