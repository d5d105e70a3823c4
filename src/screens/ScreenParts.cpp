/*
 * Supplies the flag test, hit test, highlight box and picture drawing that menu screens build on.
 * The box is a shared effect record: showing it writes its place, source and opacity, hiding it
 * clears kind and alpha, and a composer draws it later. The drawing helpers work on the frame
 * being composed and do nothing when a picture they need is null. KeepFrameAsBackground fills the
 * buffer that DrawBackground blends back.
 */
#include "screens/ScreenParts.h"

#include <algorithm>
#include <cstring>

#include "engine/Config.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "screens/MenuVariables.h"
#include "story/GameVariables.h"

namespace screens {

namespace {

size_t ScreenPictureBytes() {
  return render::ScreenBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight());
}

}  // namespace

bool FlagHolds(int32_t kind, int32_t index) {
  switch (kind) {
    case 0: return GameFlagAt(index) != 0;
    case 1:
    case 2:
    // Kinds 1 to 3 become pages 0 to 2: kind 2 with index 5 reads entry 5 of page 1.
    case 3: return index >= 0 && index < story::OmakeFlagsPerPage && OmakeFlagAt(kind - 1, index) != 0;
    default: return false;
  }
}

bool InsideInclusive(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h) {
  // Both edges count: x 10 with w 5 accepts 10 to 15, and a width of 0 still accepts one column.
  return px >= x && int64_t{px} <= int64_t{x} + w && py >= y && int64_t{py} <= int64_t{y} + h;
}

// subKind and speed are left alone; the save screen's hover keeps its label mark and record number
// there.
void ShowHighlight(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) {
  render::EffectRecord& box = render::EffectRecords[render::HighlightBox];
  box.x = x;
  box.y = y;
  box.width = w;
  box.height = h;
  box.sourceX = sx;
  box.sourceY = sy;
  box.alpha = 255;
  box.kind = 1;
}

void HideHighlight() {
  render::EffectRecords[render::HighlightBox].kind = 0;
  render::EffectRecords[render::HighlightBox].alpha = 0;
}

bool HighlightShown() { return render::EffectRecords[render::HighlightBox].kind != 0; }

void DrawLook(const uint8_t* picture, const uint8_t* mask, int64_t x, int64_t y, int64_t w, int64_t rows,
              int64_t sx, int64_t sy, int alpha) {
  if (!picture || !mask) return;
  render::DrawRect(render::FrameTarget(), picture, mask, x, y, w, rows, sx, sy, alpha);
}

void DrawPart(int64_t x, int64_t y, int64_t w, int64_t rows, int64_t sx, int64_t sy, int alpha) {
  DrawLook(render::FrameBuffers.SystemPartsPicture, render::FrameBuffers.SystemPartsMask, x, y, w, rows, sx, sy,
           alpha);
}

void DrawBackground(int alpha) {
  if (!render::FrameBuffers.BackgroundBuffer) return;
  render::BlendWhole(render::FrameTarget(), render::FrameBuffers.BackgroundBuffer, nullptr, alpha);
}

void KeepFrameAsBackground() {
  if (render::FrameBuffers.FrameBuffer && render::FrameBuffers.BackgroundBuffer)
    std::memcpy(render::FrameBuffers.BackgroundBuffer, render::FrameBuffers.FrameBuffer, ScreenPictureBytes());
}

void ClearPreviousToBlack() { render::FillScreenPicture(render::FrameBuffers.PreviousPicture, 0); }

void DrawTransitionCover(const uint8_t* cover, bool masked) {
  const render::EffectRecord& fade = render::EffectRecords[render::ScreenTransitionRecord];
  if (fade.kind == 0 || !cover) return;
  const uint8_t* mask = masked ? render::FrameBuffers.WorkBuffer : nullptr;
  // Without its mask a masked cover is skipped, not blended over the whole frame.
  if (masked && !mask) return;
  render::BlendWhole(render::FrameTarget(), cover, mask, fade.alpha);
}

// -5 becomes 0 and 1200 becomes 999, so three digits are enough.
int32_t DisplayValue(int32_t value) { return std::clamp<int32_t>(value, 0, 999); }

}  // namespace screens
