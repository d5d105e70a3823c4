#pragma once
// What the picture-menu screens (system menu, route chart, custom menu, process select) share:
// their flag conditions, inclusive hit rectangles, the highlight box, the parts-picture draws and
// the transition cover. Every rectangle comes from a layout section and is clipped where drawn.
#include <cstdint>

#include "render/CompositorDraw.h"

namespace screens {

// kind 0 GameFlags, 1-3 OmakeFlags pages 0-2, each non-zero at index; any other kind never holds.
bool FlagHolds(int32_t kind, int32_t index);

// x <= px <= x + w and y <= py <= y + h, without overflow.
bool InsideInclusive(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h);

// The highlight box (effect record 7) over (x, y, w, h) with its look at (sx, sy), or hidden.
void ShowHighlight(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy);
void HideHighlight();
bool HighlightShown();

// rows rows of w pixels from (sx, sy) of a screen-sized picture through its mask, at (x, y) of the
// frame being composed.
void DrawLook(const uint8_t* picture, const uint8_t* mask, int64_t x, int64_t y, int64_t w, int64_t rows,
              int64_t sx, int64_t sy, int alpha = 255);
// The same from SystemPartsPicture.
void DrawPart(int64_t x, int64_t y, int64_t w, int64_t rows, int64_t sx, int64_t sy, int alpha = 255);

// BackgroundBuffer over the whole frame at alpha.
void DrawBackground(int alpha = 255);
// The composed frame becomes the background (the chosen look stays when the screen fades out).
void KeepFrameAsBackground();
// Every byte of PreviousPicture 0: the black a closing fade comes up to.
void ClearPreviousToBlack();

// While effect record 10 runs a transition: cover over the frame at its alpha, through WorkBuffer
// as mask when masked is set.
void DrawTransitionCover(const uint8_t* cover, bool masked);

// A number display's digits 0-9 side by side in SystemPartsPicture; values are held to 0-999.
int32_t DisplayValue(int32_t value);

}  // namespace screens
