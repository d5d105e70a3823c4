#pragma once
// A picture in the engine's frame layout (blue, green, red; bottom row first) with an optional
// alpha plane, and the generated pictures the fixtures and the demo use.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 3 bytes: B G R, bottom row first, left to right
  std::vector<uint8_t> alpha;   // empty (opaque) or width * height bytes in the same order
};

// Sizes non-negative and the buffers as large as the size says.
bool IsValidPicture(const Picture& picture);

// Pixel (x, y) counted from the top-left corner as the picture is seen.
size_t PixelIndex(const Picture& picture, int x, int y);
void SetPixel(Picture& picture, int x, int y, Rgb colour);
Rgb GetPixel(const Picture& picture, int x, int y);

// Negative sizes count as 0.
Picture SolidPicture(int width, int height, Rgb colour);
// from at the left (vertical: top) edge, to at the right (bottom) edge, linear in between.
Picture GradientPicture(int width, int height, Rgb from, Rgb to, bool vertical);
// Squares of cell pixels; the top-left square is a. A cell below 1 counts as 1.
Picture CheckerPicture(int width, int height, int cell, Rgb a, Rgb b);
// An ellipse filling the picture in colour, opaque; outside it black and transparent.
Picture DiscPicture(int width, int height, Rgb colour);
// A photograph's worst case for the run-length code: a gradient whose neighbours never match
// (seed picks the noise).
Picture PhotoLikePicture(int width, int height, uint32_t seed);

}  // namespace tools
