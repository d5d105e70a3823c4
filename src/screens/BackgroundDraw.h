#pragma once
// What the menu scripts draw into BackgroundBuffer at once. Each takes EngineLock. Nothing is
// clipped: a line whose end points, or an object whose rectangle or source, do not lie inside the
// screen is not drawn at all.
#include <cstdint>

namespace screens {

// A Bresenham line from (x0, y0) to (x1, y1), both ends included, in the colour (r, g, b).
void LineSprite(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r, int32_t g, int32_t b);

// The same points, only every fifth from the start; the end point always when the line is at most
// 45 degrees from the horizontal, else only when its number of steps is a multiple of 5.
void LineSpriteEx(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r, int32_t g, int32_t b);

// ObjectTable record n's rectangle from SystemPartsPicture at full alpha, without its mask. False
// when the record or its rectangles lie outside the tables or the screen.
bool WriteObjectBlit(int n);

}  // namespace screens
