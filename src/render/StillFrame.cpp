// The still frame of a save thumbnail while a JPEG movie is the background: background, window,
// plate and text only, in the fixed grid of the small screen metrics.
#include <cstring>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "platform/Input.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/ScreenEffects.h"
#include "screens/OptionSettings.h"
#include "story/MessageRecords.h"

namespace render {
namespace {

constexpr int kWindowRows = 100;
constexpr int kCellsPerLine = 26;
constexpr int kStripCell = 24;
constexpr int kGlyphRows = 21;
constexpr int kVoiceMark = 24;

void DrawStillText(const Target& still) {
  const EffectRecord& text = EffectRecords[MessageTextRecord];
  const bool shadow = screens::OptionSettings.FontShadow == 1 && !platform::IsKeyDown(platform::Key::Ctrl);
  const Plane mask{FrameBuffers.TextStripMask, TextStripWidth, TextStripHeight};
  const Plane colour{FrameBuffers.TextStripColor, TextStripWidth, TextStripHeight};
  // The row step of 0 repeats row 0 of the parts picture, so each row of the shadow takes the same
  // colours, from column 608 on.
  const RowWalk swatch{ScreenPlane(FrameBuffers.SystemPartsPicture), 608, 0, 0};
  // The record's speed serves here as the number of cells to show, held within 0-512.
  const int revealed = text.speed < 0 ? 0 : (text.speed > 512 ? 512 : text.speed);
  for (int i = 0; i < revealed; ++i) {
    const int line = i / kCellsPerLine, column = i % kCellsPerLine;
    const int width = column == kCellsPerLine - 1 ? 2 * kStripCell : kStripCell;
    const RowWalk maskRows{mask, column * kStripCell, line * kStripCell, 1};
    const RowWalk colourRows{colour, column * kStripCell, line * kStripCell, 1};
    // The shadow is drawn first, one pixel further right and one row lower, so the text covers it
    // where they overlap.
    if (shadow)
      DrawRows(still, 60 + 20 * column, still.height - 1 - (511 + 24 * line), -1, swatch, &maskRows, width,
               kGlyphRows, text.alpha);
    DrawRows(still, 59 + 20 * column, still.height - 1 - (510 + 24 * line), -1, colourRows, &maskRows, width,
             kGlyphRows, text.alpha);
  }
}

}  // namespace

// Paints back to front, each layer over the ones before it. It returns true on every path, even
// when there is no buffer to draw into.
bool ComposeStillFrame() {
  const Target still{FrameBuffers.GdiPresenter, engine::GetScreenWidth(), engine::GetScreenHeight()};
  if (!still.pixels) return true;
  std::memset(still.pixels, 0, 4);
  BlendWhole(still, FrameBuffers.BackgroundBuffer, nullptr, 255);
  // In this mode the still frame is the background alone.
  if (engine::GameMode == 5) return true;
  const uint8_t* parts = FrameBuffers.SystemPartsPicture;
  const uint8_t* partsMask = FrameBuffers.SystemPartsMask;
  EffectRecord& window = EffectRecords[MessageWindowRecord];
  // The style strip, the voice mark and the lit button depend on this record being set; the plate
  // and the text have records of their own and can appear without it.
  if (window.kind != 0) {
    const RowWalk src{ScreenPlane(parts), 0, 0, 1};
    const RowWalk mask{ScreenPlane(partsMask), 0, 0, 1};
    // Rows are stored bottom first, so this fills the lowest 100 rows of the screen from the
    // lowest 100 of the parts picture.
    DrawRows(still, 0, 0, 1, src, &mask, still.width, kWindowRows, window.alpha);
    EffectRecord& style = EffectRecords[WindowStyleRecord];
    if (style.kind != 0) {
      // This writes to the shared record, so the window's alpha stays in the style record after
      // the still frame is done.
      style.alpha = window.alpha;
      DrawRect(still, parts, partsMask, style.x, style.y, style.width, style.height, style.sourceX, style.sourceY,
               style.alpha);
      const int view = story::BacklogViewIndex;
      // The index is checked against both ends before the record is read; outside them no voice
      // mark is drawn.
      if (view >= 0 && view < story::MessageRecordCount && story::MessageRecords[view].voiceNumber != 0)
        DrawRect(still, parts, partsMask, 580, 353, kVoiceMark, kVoiceMark, 208, style.sourceY, 255);
    }
    const EffectRecord& lit = EffectRecords[LitButtonMark];
    // The lit button is left out while the window is partly faded, at alpha 128 for example,
    // though its own record is set.
    if (lit.kind != 0 && window.alpha == 255)
      DrawRect(still, parts, partsMask, lit.x, lit.y, lit.width, lit.height, lit.sourceX, lit.sourceY, lit.alpha);
  }
  const EffectRecord& plate = EffectRecords[NamePlateRecord];
  if (plate.kind != 0)
    DrawRect(still, parts, partsMask, plate.x, plate.y, plate.width, plate.height, plate.sourceX, plate.sourceY,
             window.alpha);
  if (EffectRecords[MessageTextRecord].kind != 0) DrawStillText(still);
  return true;
}

}  // namespace render
