#pragma once
// Masks, texts and ink boxes for the message-text tests.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/TextCodec.h"
#include "render/FrameBuffers.h"

namespace texttest {

constexpr size_t kMaskBytes = static_cast<size_t>(render::TextStripWidth) * render::TextStripHeight * 3;

// Exactly the strip's size, so the sanitizer sees any write past it.
inline std::vector<uint8_t> NewMask() { return std::vector<uint8_t>(kMaskBytes); }

inline std::string Sjis(const std::string& utf8) { return platform::Utf8ToCp932(utf8).value(); }

// A writable copy with the terminator and nothing after it.
inline std::vector<char> Buffer(const std::string& cp932) {
  std::vector<char> text(cp932.begin(), cp932.end());
  text.push_back('\0');
  return text;
}

inline std::string Repeat(const std::string& unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

struct Ink {
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;  // right and bottom exclusive
  bool any() const { return right >= 0; }
};

inline uint8_t Pixel(const std::vector<uint8_t>& mask, int x, int y) {
  return mask[(static_cast<size_t>(y) * render::TextStripWidth + x) * 3];
}

inline Ink InkIn(const std::vector<uint8_t>& mask, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = std::max(y0, 0); y < std::min(y1, render::TextStripHeight); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, render::TextStripWidth); ++x) {
      if (Pixel(mask, x, y) == 0) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  }
  return ink;
}

// The ink of grid cell c at pitch 32.
inline Ink CellInk(const std::vector<uint8_t>& mask, int c) {
  const int x = (c % 26) * 32, y = (c / 26) * 32;
  return InkIn(mask, x, y, x + 32, y + 32);
}

}  // namespace texttest
