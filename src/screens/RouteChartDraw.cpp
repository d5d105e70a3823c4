// The route chart's frame.
#include "engine/GameMode.h"
#include "render/FrameBuffers.h"
#include "screens/RouteChart.h"
#include "screens/ScreenParts.h"

namespace screens {

namespace {

using render::FrameBuffers;

// Composes the chart's frame back to front: background, segments, nodes, marker, hover frame,
// panel, value and last the transition cover. The order of the calls is the stacking order.
// DrawChart changes no chart record; the input code switches the hover frame and the panel.
constexpr int kExitFadeMode = 58;
constexpr int kPanelX = 640, kPanelY = 340;

// h + 1 rows of the piece's look from the parts picture.
void DrawPiece(const ChartPieceRecord& piece) {
  DrawLook(FrameBuffers.SlotBPicture, FrameBuffers.SlotBMask, piece.x, piece.y, piece.w, int64_t{piece.h} + 1,
           piece.srcX, piece.srcY);
}

void DrawValue(const ChartValueRecord& display) {
  const int32_t v = DisplayValue(display.value);
  // With w 20, 305 draws 3 at x, 0 at x + 16 and 5 at x + 32. The tens test looks at the whole
  // value, so that inner 0 is kept, while 7 draws only its ones digit, still at x + 32.
  const int hundreds = v / 100, tens = v / 10 % 10, ones = v % 10;
  const int64_t w = display.w;
  auto digit = [&](int64_t x, int d) { DrawPart(x, display.y, w, display.h, display.srcX + d * w, display.srcY); };
  if (hundreds != 0) digit(display.x, hundreds);
  if (v >= 10) digit(display.x + w / 2 + 6, tens);
  digit(display.x + w + 12, ones);
}

}  // namespace

bool DrawChart() {
  if (!FrameBuffers.FrameBuffer) return true;
  DrawBackground();
  // By mode 58 LeaveChart has already kept these pieces in the background, so only the background
  // brings them.
  if (engine::GameMode != kExitFadeMode) {
    for (int n = 0; n < ChartDrawnLines; ++n)
      if (ChartLine[n].on != 0) DrawPiece(ChartLine[n]);
    for (int n = 0; n < ChartDrawnNodes; ++n) {
      const ChartNodeRecord& node = ChartNode[n];
      if (node.state != 0)
        DrawLook(FrameBuffers.SlideshowBuffer, FrameBuffers.SlideshowMask, node.x, node.y, node.w,
                 int64_t{node.h} + 1, node.x, node.y);
    }
    if (ChartButtons.marker.on) DrawPiece(ChartButtons.marker);
    if (ChartButtons.hoverFrame.on) DrawPiece(ChartButtons.hoverFrame);
  }
  const ChartPieceRecord& panel = ChartButtons.panel;
  if (panel.on)
    DrawLook(FrameBuffers.PreviousPicture, FrameBuffers.ScreenPartsSheet, kPanelX, kPanelY, panel.w, panel.h,
             panel.srcX, panel.srcY);
  if (ChartButtons.value.enabled) DrawValue(ChartButtons.value);
  DrawTransitionCover(FrameBuffers.ScreenPartsMask, false);
  return true;
}

bool RedrawChartAsBackground() {
  DrawChart();
  KeepFrameAsBackground();
  return true;
}

}  // namespace screens
