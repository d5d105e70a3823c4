/*
 * Addresses pixels from the top left in buffers stored bottom row first, and generates pictures on
 * top of that. PixelIndex alone holds the row flip, which SetPixel, GetPixel and the alpha plane
 * of DiscPicture share. The generators take their buffer from Blank, PhotoLikePicture by way of
 * GradientPicture.
 */
#include "lib/Picture.h"

#include <algorithm>

namespace tools {
namespace {

// All black and without alpha. Callers loop over the clamped p.width and p.height, not their
// arguments, so a negative size draws nothing.
Picture Blank(int width, int height) {
  Picture p;
  p.width = std::max(width, 0);
  p.height = std::max(height, 0);
  p.pixels.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3, 0);
  return p;
}

uint8_t Mix(uint8_t from, uint8_t to, int step, int steps) {
  // A picture one pixel wide or high has steps 0 along that side; this avoids dividing by it.
  if (steps <= 0) return from;
  // The difference is signed so that a channel can fall: 200 to 100 at step 1 of 4 is 200 - 25 =
  // 175.
  return static_cast<uint8_t>(from + (static_cast<int>(to) - from) * step / steps);
}

Rgb Mix(Rgb from, Rgb to, int step, int steps) {
  return {Mix(from.r, to.r, step, steps), Mix(from.g, to.g, step, steps), Mix(from.b, to.b, step, steps)};
}

}  // namespace

bool IsValidPicture(const Picture& picture) {
  // Tested before the casts, which would turn a negative size into a huge one.
  if (picture.width < 0 || picture.height < 0) return false;
  size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
  return picture.pixels.size() == count * 3 && (picture.alpha.empty() || picture.alpha.size() == count);
}

size_t PixelIndex(const Picture& picture, int x, int y) {
  // In a picture 4 wide and 3 high, (1, 0) is 2 * 4 + 1 = 9 and (1, 2) is 1. Nothing is
  // range-checked: x and y must lie inside.
  return static_cast<size_t>(picture.height - 1 - y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x);
}

void SetPixel(Picture& picture, int x, int y, Rgb colour) {
  uint8_t* p = &picture.pixels[PixelIndex(picture, x, y) * 3];
  p[0] = colour.b;
  p[1] = colour.g;
  p[2] = colour.r;
}

Rgb GetPixel(const Picture& picture, int x, int y) {
  const uint8_t* p = &picture.pixels[PixelIndex(picture, x, y) * 3];
  return {p[2], p[1], p[0]};
}

Picture SolidPicture(int width, int height, Rgb colour) {
  Picture p = Blank(width, height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) SetPixel(p, x, y, colour);
  return p;
}

Picture GradientPicture(int width, int height, Rgb from, Rgb to, bool vertical) {
  Picture p = Blank(width, height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      SetPixel(p, x, y, vertical ? Mix(from, to, y, p.height - 1) : Mix(from, to, x, p.width - 1));
  return p;
}

Picture CheckerPicture(int width, int height, int cell, Rgb a, Rgb b) {
  cell = std::max(cell, 1);
  Picture p = Blank(width, height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) SetPixel(p, x, y, ((x / cell + y / cell) % 2 == 0) ? a : b);
  return p;
}

Picture DiscPicture(int width, int height, Rgb colour) {
  Picture p = Blank(width, height);
  // Starts fully transparent; the loop makes the pixels inside opaque.
  p.alpha.assign(p.pixels.size() / 3, 0);
  // Inside when ((2x + 1 - w) / w)^2 + ((2y + 1 - h) / h)^2 <= 1, in integers.
  const int64_t w = p.width;
  const int64_t h = p.height;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      // 2x + 1 - w is the pixel centre's distance from the middle in half pixels: for w = 4 it
      // runs -3, -1, 1, 3, so both sides match. Multiplying by the other side's length replaces
      // the division.
      int64_t dx = (2 * x + 1 - w) * h;
      int64_t dy = (2 * y + 1 - h) * w;
      if (dx * dx + dy * dy <= w * w * h * h) {
        SetPixel(p, x, y, colour);
        p.alpha[PixelIndex(p, x, y)] = 255;
      }
    }
  }
  return p;
}

Picture PhotoLikePicture(int width, int height, uint32_t seed) {
  Picture p = GradientPicture(width, height, {0, 40, 200}, {255, 200, 10}, false);
  uint32_t x = seed;
  for (uint8_t& b : p.pixels) {
    // Unsigned overflow wraps, so a seed gives the same noise on every run.
    x = x * 1103515245 + 12345;
    // Changes only the low three bits, moving a channel by at most 7. They come from bit 16 up
    // because the lowest bits of such a generator repeat quickly.
    b = static_cast<uint8_t>(b ^ ((x >> 16) & 7));
  }
  return p;
}

}  // namespace tools
