// DrawSaveScreen: the render thread's composer of the save and load screens, and of any mode no
// other composer claims.
#include <algorithm>
#include <cstring>

#include "engine/Config.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/LineBuffers.h"
#include "render/SlotList.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"

namespace screens {

namespace {

using render::FrameBuffers;

constexpr int kFirstDecoration = 30;
constexpr int kLabelRows = 256;
constexpr int kColourRows = 128;

// The flag comes first: an undefined record fails whatever type it still holds.
bool Defined(int r, int32_t type) { return SaveScreenButtonDefined[r] && SaveScreenButtonTable[r].type == type; }

void DrawParts(const render::Target& frame, int64_t x, int64_t y, int64_t w, int64_t h, int64_t sx, int64_t sy) {
  const SaveScreenBuffersRecord& b = SaveScreenBuffers;
  // One test covers picture and mask, since InitSaveScreen sizes the two together and
  // FreeSaveScreen empties them together.
  if (b.parts.empty()) return;
  render::DrawRect(frame, b.parts.data(), b.partsMask.data(), x, y, w, h, sx, sy, 255);
}

void DrawBackground(const render::Target& frame) {
  const SaveScreenBuffersRecord& b = SaveScreenBuffers;
  // Three bytes a pixel: an 800 by 600 frame needs 1,440,000. Both pictures were sized from the
  // screen at InitSaveScreen, so after a free, or with a larger frame, they are too small to read
  // and the frame is left as it is.
  const size_t bytes = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 3;
  if (b.background.size() < bytes || b.backgroundMask.size() < bytes) return;
  if (Defined(0, SaveBackgroundPlain))
    std::memcpy(frame.pixels, b.background.data(), bytes);
  else if (Defined(0, SaveBackgroundMasked))
    render::BlendWhole(frame, b.background.data(), b.backgroundMask.data(), 255);
}

render::RowWalk SlotColour() {
  return {{SaveScreenBuffers.colourBlock.data(), render::TextStripWidth, kColourRows}, 0, 0, 0};
}

void DrawHighlightAndLabel(const render::Target& frame) {
  const render::EffectRecord& box = render::EffectRecords[render::HighlightBox];
  if (box.kind == 0) return;
  DrawParts(frame, box.x, box.y, box.width, box.height, box.sourceX, box.sourceY);
  // ShowLabel puts the slot's record number in subKind and SaveScreenHover zeroes it first, so a
  // box over a button or an empty slot goes without thumbnail and label.
  if (box.subKind == 0 || SaveScreenBuffers.labelStrip.empty()) return;
  render::DrawThumbnail(frame, FrameBuffers.ThumbnailBuffer, render::SlotThumbnailX(), render::SlotThumbnailY());
  const int cells = std::clamp(SaveScreenHoverState.labelCells, 0, static_cast<int>(render::kLineBufferBytes / 2));
  render::DrawSlotLabel({SaveScreenBuffers.labelStrip.data(), render::TextStripWidth, kLabelRows}, SlotColour(), cells);
}

void DrawSlots(const render::Target& frame) {
  const SaveScreenBuffersRecord& b = SaveScreenBuffers;
  if (b.parts.empty()) return;
  const int rows = SaveSlotStripRows();
  // The strips were allocated with one row per screen row, so the frame's height is the plane's
  // height.
  const render::Plane strips{b.slotStrips.data(), render::TextStripWidth, frame.height};
  for (int r = 1; r <= SaveScreenSlots; ++r) {
    if (!IsSaveSlotRecord(r)) continue;
    const SaveScreenButton& slot = SaveScreenButtonTable[r];
    // Save numbers count from 0 and are shown from 1: value 0 is drawn as 1.
    render::DrawSlotNumber(b.parts.data(), b.partsMask.data(), slot.y, slot.value + 1);
    // A slot's own rows only: one more would be the top row of the next slot's title.
    render::DrawSlotTitle(render::ItemLineBuffers[r - 1].Lines, strips, int64_t{r - 1} * rows, SlotColour(), slot.x,
                          slot.y, rows);
  }
}

}  // namespace

// Layers go from back to front: background, decorations, highlight box with its label, then slot
// numbers and titles, which therefore lie over the box. A null frame draws nothing. It reads the
// records, not GameMode, so LoadFromSlot can still call it after changing the mode.
void DrawSaveScreen() {
  const render::Target frame = render::FrameTarget();
  if (!frame.pixels) return;
  DrawBackground(frame);
  for (int r = kFirstDecoration; r < SaveScreenCloseRecord; ++r)
    if (SaveScreenButtonDefined[r] && SaveScreenButtonTable[r].type != 0) {
      const SaveScreenButton& d = SaveScreenButtonTable[r];
      DrawParts(frame, d.x, d.y, d.width, d.height, d.sourceX, d.sourceY);
    }
  DrawHighlightAndLabel(frame);
  DrawSlots(frame);
}

}  // namespace screens
