#pragma once
// The clipped row drawing every pass of the story screen goes through. Rectangles come from scripts,
// layouts and saves, so each row is clipped to the target and to every picture it reads.
#include <cstdint>

#include "render/ScenePictures.h"

namespace render {

// Pixels of 3 bytes, width a row, rows as stored.
struct Plane {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// Where one picture is read: column x of stored row row0 for the first row, row0 + step for the next.
struct RowWalk {
  Plane plane;
  int64_t x = 0;
  int64_t row0 = 0;
  int step = -1;
};

struct Target {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// rows blend calls of w pixels: target stored row dstRow0 + dstStep * k at column dstX, from source
// through mask (null: plain), at alpha clamped to 0-255 (0 draws nothing).
void DrawRows(const Target& target, int64_t dstX, int64_t dstRow0, int dstStep, const RowWalk& source,
              const RowWalk* mask, int64_t w, int64_t rows, int alpha);

// The frame being composed and its size.
Target FrameTarget();
// A screen-sized picture.
Plane ScreenPlane(const uint8_t* pixels);
Plane PicturePlane(const SizedPicture& picture, bool maskPlane);

// Screen rows y .. y + h - 1 (top down) of the target take source rows sy .. sy + h - 1 (top down)
// of a picture of the screen's size, through its mask when mask is not null.
void DrawRect(const Target& target, const uint8_t* pixels, const uint8_t* mask, int64_t x, int64_t y,
              int64_t w, int64_t h, int64_t sx, int64_t sy, int alpha);
// The same from a picture of its own size.
void DrawPictureRect(const Target& target, const SizedPicture& picture, int64_t x, int64_t y, int64_t w,
                     int64_t h, int64_t sx, int64_t sy, int alpha);

// A save thumbnail (ThumbnailWidth x ThumbnailHeight) with its top-left corner at screen (x, y).
void DrawThumbnail(const Target& target, const uint8_t* thumbnail, int64_t x, int64_t y);

// One blend over the whole target from a picture of its size; masked when mask is not null.
void BlendWhole(const Target& target, const uint8_t* pixels, const uint8_t* mask, int alpha);

// The colour of text shadows: one row of SystemPartsPicture, from screen row 31, 64 pixels from the
// right edge, read again for every row drawn.
RowWalk TextShadowSwatch(const Target& frame);

// Single-precision timed alpha: elapsed x (speed / 10,000), truncated; saturates instead of wrapping.
int TimedFadeAlpha(uint32_t elapsedMs, int32_t speed);

}  // namespace render
