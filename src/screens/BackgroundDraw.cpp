/*
 * Draws lines and table-driven picture rectangles straight into the background picture, three
 * bytes to a pixel. Both line functions use one integer line walker and differ in the callbacks
 * that decide which of its points are written. The rectangle copy takes its place and size from a
 * table record and goes row by row. Range checks come before the first write, because the pixel
 * and row writes check nothing themselves.
 */
#include "screens/BackgroundDraw.h"

#include <cstdlib>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "render/Blend.h"
#include "render/FrameBuffers.h"
#include "screens/ScreenTables.h"

namespace screens {

namespace {

bool OnScreen(int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x < engine::GetScreenWidth() && y < engine::GetScreenHeight();
}

// Rows are stored bottom row first.
void PutPixel(int64_t x, int64_t y, int32_t r, int32_t g, int32_t b) {
  const int64_t width = engine::GetScreenWidth();
  // With a height of 600, y = 0 lands in row 599 and y = 599 in row 0. The caller must have
  // checked x and y.
  const int64_t row = engine::GetScreenHeight() - 1 - y;
  uint8_t* pixel = render::FrameBuffers.BackgroundBuffer + (row * width + x) * 3;
  // A pixel's bytes are stored blue, green, red.
  pixel[0] = static_cast<uint8_t>(b);
  pixel[1] = static_cast<uint8_t>(g);
  pixel[2] = static_cast<uint8_t>(r);
}

// Walks the line's points, handing each with its step number to plot, then the end point with
// whether the line is x-major and its number of steps. Every point lies in the box of the two end
// points, so two ends on the screen keep the whole line there.
template <typename Plot, typename PlotEnd>
void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Plot plot, PlotEnd plotEnd) {
  engine::EngineLockGuard lock(engine::EngineLock);
  if (render::FrameBuffers.BackgroundBuffer == nullptr || !OnScreen(x0, y0) || !OnScreen(x1, y1)) return;
  const int64_t dx = std::llabs(int64_t{x1} - x0);
  const int64_t dy = std::llabs(int64_t{y1} - y0);
  const int64_t stepX = x1 >= x0 ? 1 : -1;
  const int64_t stepY = y1 >= y0 ? 1 : -1;
  const bool xMajor = dx >= dy;
  const int64_t major = xMajor ? dx : dy;
  const int64_t minor = xMajor ? dy : dx;
  int64_t x = x0;
  int64_t y = y0;
  // The error starts at -major, gains 2 * minor a step and drops by 2 * major when the minor axis
  // moves. From (0, 0) to (5, 2) it runs -5, -1, -7, -3, -9, which plots (0,0), (1,0), (2,1),
  // (3,1), (4,2), and then the end point (5,2).
  int64_t error = -major;
  for (int64_t i = 0; i < major; ++i) {
    plot(x, y, i);
    if (error + 2 * minor >= 0) {
      (xMajor ? y : x) += xMajor ? stepY : stepX;
      error += 2 * minor - 2 * major;
    } else {
      error += 2 * minor;
    }
    (xMajor ? x : y) += xMajor ? stepX : stepY;
  }
  // The end is plotted outside the loop, so a line whose ends coincide, with 0 steps, still gives
  // one point.
  plotEnd(int64_t{x1}, int64_t{y1}, xMajor, major);
}

}  // namespace

void LineSprite(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r, int32_t g, int32_t b) {
  DrawLine(
      x0, y0, x1, y1, [&](int64_t x, int64_t y, int64_t) { PutPixel(x, y, r, g, b); },
      [&](int64_t x, int64_t y, bool, int64_t) { PutPixel(x, y, r, g, b); });
}

void LineSpriteEx(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r, int32_t g, int32_t b) {
  DrawLine(
      x0, y0, x1, y1,
      [&](int64_t x, int64_t y, int64_t i) {
        if (i % 5 == 0) PutPixel(x, y, r, g, b);
      },
      [&](int64_t x, int64_t y, bool xMajor, int64_t steps) {
        // A flat line of 7 steps writes points 0, 5 and 7; a steep one of 7 steps writes 0 and 5.
        if (xMajor || steps % 5 == 0) PutPixel(x, y, r, g, b);
      });
}

bool WriteObjectBlit(int n) {
  engine::EngineLockGuard lock(engine::EngineLock);
  if (n < 0 || n >= ObjectCount) return false;
  const ObjectRecord& object = ObjectTable[n];
  const int64_t width = engine::GetScreenWidth();
  const int64_t height = engine::GetScreenHeight();
  // The sums are made in 64 bits, so large table values cannot wrap round and pass the test.
  const auto inside = [&](int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x + object.w <= width && y + object.h <= height;
  };
  uint8_t* background = render::FrameBuffers.BackgroundBuffer;
  const uint8_t* parts = render::FrameBuffers.SystemPartsPicture;
  if (background == nullptr || parts == nullptr || object.w < 0 || object.h < 0 || !inside(object.x, object.y) ||
      !inside(object.srcX, object.srcY)) {
    return false;
  }
  for (int64_t row = 0; row < object.h; ++row) {
    // Both pictures are stored bottom row first, so going down one row on the screen lowers the
    // row index by one. With height 600 and object.y 10, row 0 goes to stored row 589 and row 1 to
    // 588.
    const int64_t to = (height - 1 - object.y - row) * width + object.x;
    const int64_t from = (height - 1 - object.srcY - row) * width + object.srcX;
    render::BlendRows(background + to * 3, parts + from * 3, object.w * 3, 255);
  }
  return true;
}

}  // namespace screens
