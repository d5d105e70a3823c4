#include <bit>
#include <cstring>

#include "engine/DisplayModes.h"

namespace engine {

static_assert(std::endian::native == std::endian::little, "the word shuffle below reads bytes little-endian");

void ConvertFrame(const uint8_t* bgrBottomUp, int width, int height, uint8_t* bgraTopDown) {
  const size_t rowIn = static_cast<size_t>(width) * 3;
  const size_t rowOut = static_cast<size_t>(width) * 4;
  for (int r = 0; r < height; ++r) {
    const uint8_t* src = bgrBottomUp + static_cast<size_t>(height - 1 - r) * rowIn;
    uint8_t* dst = bgraTopDown + static_cast<size_t>(r) * rowOut;
    int c = 0;
    // Four pixels from three words: b0 g0 r0 b1 | g1 r1 b2 g2 | r2 b3 g3 r3 (little-endian).
    for (; c + 4 <= width; c += 4, src += 12, dst += 16) {
      uint32_t w[3];
      std::memcpy(w, src, sizeof w);
      const uint32_t out[4] = {
          0xFF000000u | (w[0] & 0xFFFFFFu),
          0xFF000000u | (w[0] >> 24) | ((w[1] & 0xFFFFu) << 8),
          0xFF000000u | (w[1] >> 16) | ((w[2] & 0xFFu) << 16),
          0xFF000000u | (w[2] >> 8),
      };
      std::memcpy(dst, out, sizeof out);
    }
    for (; c < width; ++c, src += 3, dst += 4) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
      dst[3] = 255;
    }
  }
}

}  // namespace engine
