/*
 * Expands run-packed pixels into three-byte colour and, for sprites, a mask of equal layout. One
 * template serves both formats, and output stops at the pixel limit or at the end of the data.
 */
#include "render/PackedPicture.h"

#include <cstring>

namespace render {
namespace {

inline void Fill(uint8_t* p, size_t n, uint8_t b, uint8_t g, uint8_t r) {
  if (b == g && g == r) {
    std::memset(p, b, n * 3);
    return;
  }
  for (size_t i = 0; i < n; ++i, p += 3) {
    p[0] = b;
    p[1] = g;
    p[2] = r;
  }
}

template <bool Sprite>
size_t Decode(std::span<const uint8_t> data, uint8_t* colour, uint8_t* mask, size_t pixels) {
  constexpr size_t kRunBytes = Sprite ? 4 : 3;
  const uint8_t* p = data.data();
  const uint8_t* const end = p + data.size();
  size_t written = 0;
  while (written < pixels && p < end) {
    const unsigned control = *p++;
    // Bits are taken lowest first, one run each: clear means a single pixel, set means a count
    // follows the pixel bytes.
    for (unsigned bit = 0; bit < 8 && written < pixels; ++bit) {
      const bool counted = (control >> bit) & 1;
      // A cut-off run is dropped whole; pixels after it keep their old contents.
      if (static_cast<size_t>(end - p) < kRunBytes + (counted ? 2 : 0)) return written;
      size_t n = 1;
      // The count is big-endian and stored less one: bytes 1 and 2 give 259 pixels.
      if (counted) n = ((size_t{p[kRunBytes]} << 8) | p[kRunBytes + 1]) + 1;
      if (n > pixels - written) n = pixels - written;
      Fill(colour + written * 3, n, p[0], p[1], p[2]);
      if constexpr (Sprite) std::memset(mask + written * 3, p[3], n * 3);
      written += n;
      p += kRunBytes + (counted ? 2 : 0);
    }
  }
  return written;
}

}  // namespace

size_t DecodeScreenPicture(std::span<const uint8_t> data, uint8_t* destination, size_t pixels) {
  return Decode<false>(data, destination, nullptr, pixels);
}

size_t DecodeSprite(std::span<const uint8_t> data, uint8_t* colour, uint8_t* mask, size_t pixels) {
  return Decode<true>(data, colour, mask, pixels);
}

}  // namespace render
