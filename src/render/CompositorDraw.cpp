/*
 * Turns rectangles given in top-down screen coordinates into blends over pictures stored bottom
 * row first. The rectangle functions build a RowWalk for each picture and hand it to DrawRows,
 * which clips target, source and mask to one common range and then blends row by row. BlendWhole
 * skips that path and runs over whole buffers in one call. Nothing is kept between calls; screen
 * sizes are read from the engine each time.
 */
#include "render/CompositorDraw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/Config.h"
#include "render/Blend.h"
#include "render/FrameBuffers.h"

namespace render {
namespace {

// Narrows [lo, hi) to the k for which row0 + step * k is a stored row of a picture of height rows.
void ClipRows(int64_t row0, int step, int height, int64_t& lo, int64_t& hi) {
  // A step of 0 reads the same row for each k, so the range is either kept whole or emptied.
  if (step == 0) {
    if (row0 < 0 || row0 >= height) hi = lo;
    return;
  }
  // Both branches count one row per k, so step must be 1 or -1 here. With height 10, row0 = -2 and
  // step 1 leave k in 2 to 11; row0 = 12 and step -1 leave k in 3 to 12.
  if (step > 0) {
    lo = std::max(lo, -row0);
    hi = std::min(hi, height - row0);
  } else {
    lo = std::max(lo, row0 - height + 1);
    hi = std::min(hi, row0 + 1);
  }
}

// Keeps the offsets c for which x + c is a column of the picture: x = -5 in a width of 100 leaves
// 5 to 104.
void ClipColumns(int64_t x, int width, int64_t& lo, int64_t& hi) {
  lo = std::max(lo, -x);
  hi = std::min(hi, width - x);
}

// Rows are packed with no padding. Row and column must already be clipped, since a negative value
// would turn into a huge size_t.
const uint8_t* PixelAt(const Plane& plane, int64_t x, int64_t row) {
  return plane.pixels + (static_cast<size_t>(row) * static_cast<size_t>(plane.width) + static_cast<size_t>(x)) * 3;
}

}  // namespace

void DrawRows(const Target& target, int64_t dstX, int64_t dstRow0, int dstStep, const RowWalk& source,
              const RowWalk* mask, int64_t w, int64_t rows, int alpha) {
  alpha = std::clamp(alpha, 0, 255);
  if (alpha == 0 || !target.pixels || !source.plane.pixels || w <= 0 || rows <= 0) return;
  // A mask that is asked for but has no pixels draws nothing, rather than falling back to a plain
  // blend.
  if (mask && !mask->plane.pixels) return;
  // One column range and one row range are narrowed by all the pictures in turn, so a cut at the
  // edge of one shifts the others equally and mask and colour stay aligned.
  int64_t colLo = 0, colHi = w;
  ClipColumns(dstX, target.width, colLo, colHi);
  ClipColumns(source.x, source.plane.width, colLo, colHi);
  if (mask) ClipColumns(mask->x, mask->plane.width, colLo, colHi);
  int64_t kLo = 0, kHi = rows;
  ClipRows(dstRow0, dstStep, target.height, kLo, kHi);
  ClipRows(source.row0, source.step, source.plane.height, kLo, kHi);
  if (mask) ClipRows(mask->row0, mask->step, mask->plane.height, kLo, kHi);
  if (colHi <= colLo || kHi <= kLo) return;
  const int bytes = static_cast<int>((colHi - colLo) * 3);
  const Plane targetPlane{target.pixels, target.width, target.height};
  for (int64_t k = kLo; k < kHi; ++k) {
    uint8_t* d = const_cast<uint8_t*>(PixelAt(targetPlane, dstX + colLo, dstRow0 + dstStep * k));
    const uint8_t* s = PixelAt(source.plane, source.x + colLo, source.row0 + source.step * k);
    if (mask) {
      BlendRowsMasked(d, s, PixelAt(mask->plane, mask->x + colLo, mask->row0 + mask->step * k), bytes, alpha);
    } else {
      BlendRows(d, s, bytes, alpha);
    }
  }
}

Target FrameTarget() {
  return {FrameBuffers.FrameBuffer, engine::GetScreenWidth(), engine::GetScreenHeight()};
}

Plane ScreenPlane(const uint8_t* pixels) { return {pixels, engine::GetScreenWidth(), engine::GetScreenHeight()}; }

Plane PicturePlane(const SizedPicture& picture, bool maskPlane) {
  return {maskPlane ? picture.mask : picture.pixels, picture.width, picture.height};
}

void DrawRect(const Target& target, const uint8_t* pixels, const uint8_t* mask, int64_t x, int64_t y,
              int64_t w, int64_t h, int64_t sx, int64_t sy, int alpha) {
  const Plane source = ScreenPlane(pixels);
  // Screen row y is stored row height - 1 - y, and step -1 then walks down the screen.
  const RowWalk src{source, sx, source.height - 1 - sy, -1};
  const RowWalk msk{ScreenPlane(mask), sx, source.height - 1 - sy, -1};
  DrawRows(target, x, target.height - 1 - y, -1, src, mask ? &msk : nullptr, w, h, alpha);
}

void DrawPictureRect(const Target& target, const SizedPicture& picture, int64_t x, int64_t y, int64_t w,
                     int64_t h, int64_t sx, int64_t sy, int alpha) {
  // The mask is passed in each case, so a picture without a mask plane draws nothing.
  const RowWalk src{PicturePlane(picture, false), sx, picture.height - 1 - sy, -1};
  const RowWalk msk{PicturePlane(picture, true), sx, picture.height - 1 - sy, -1};
  DrawRows(target, x, target.height - 1 - y, -1, src, &msk, w, h, alpha);
}

void DrawThumbnail(const Target& target, const uint8_t* thumbnail, int64_t x, int64_t y) {
  const RowWalk src{Plane{thumbnail, ThumbnailWidth, ThumbnailHeight}, 0, ThumbnailHeight - 1, -1};
  DrawRows(target, x, target.height - 1 - y, -1, src, nullptr, ThumbnailWidth, ThumbnailHeight, 255);
}

void BlendWhole(const Target& target, const uint8_t* pixels, const uint8_t* mask, int alpha) {
  alpha = std::clamp(alpha, 0, 255);
  if (alpha == 0 || !target.pixels || !pixels) return;
  // There is no clipping here: picture and mask must hold at least this many bytes and share the
  // target's width, or rows would shift against each other.
  const int bytes = target.width * target.height * 3;
  if (mask) {
    BlendRowsMasked(target.pixels, pixels, mask, bytes, alpha);
  } else {
    BlendRows(target.pixels, pixels, bytes, alpha);
  }
}

int TimedFadeAlpha(uint32_t elapsedMs, int32_t speed) {
  // Speed 2550 after 500 ms gives 0.255 x 500 = 127.5, so 127. The result is not limited to 255;
  // callers can use larger values to see that a fade has ended.
  const float product = static_cast<float>(elapsedMs) * (static_cast<float>(speed / 10000.0));
  // 2147483520 is the largest float below 2^31; converting anything beyond the int range would be
  // undefined, so it is caught before the cast.
  if (!(product < 2147483520.0f)) return product > 0 ? INT32_MAX : INT32_MIN;
  if (product <= -2147483520.0f) return INT32_MIN;
  return static_cast<int>(std::trunc(product));
}

}  // namespace render
