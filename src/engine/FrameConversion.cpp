#include <bit>
#include <cstring>

#include "engine/DisplayModes.h"

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif

namespace engine {

namespace {

static_assert(std::endian::native == std::endian::little, "the word shuffle below reads bytes little-endian");

// Pixels [from, width) of one row.
void ConvertPixels(const uint8_t* src, uint8_t* dst, int from, int width) {
  src += static_cast<size_t>(from) * 3;
  dst += static_cast<size_t>(from) * 4;
  int c = from;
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

#if defined(__x86_64__) || defined(__i386__)
// Four pixels a shuffle: each 16-byte load holds four whole pixels (and four bytes of the next,
// unused). The loads stop where one would reach past the frame's last byte; ConvertPixels ends the row.
__attribute__((target("ssse3"))) void ConvertRowSsse3(const uint8_t* src, uint8_t* dst, int width,
                                                      const uint8_t* end) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int c = 0;
  for (; c + 4 <= width && src + static_cast<size_t>(c) * 3 + 16 <= end; c += 4) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + static_cast<size_t>(c) * 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + static_cast<size_t>(c) * 4),
                     _mm_or_si128(_mm_shuffle_epi8(in, spread), alpha));
  }
  ConvertPixels(src, dst, c, width);
}

const bool hasSsse3 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") != 0;
}();
#endif

}  // namespace

void ConvertFrame(const uint8_t* bgrBottomUp, int width, int height, uint8_t* bgraTopDown) {
  const size_t rowIn = static_cast<size_t>(width) * 3;
  const size_t rowOut = static_cast<size_t>(width) * 4;
#if defined(__x86_64__) || defined(__i386__)
  const uint8_t* end = bgrBottomUp + rowIn * static_cast<size_t>(height);
#endif
  for (int r = 0; r < height; ++r) {
    const uint8_t* src = bgrBottomUp + static_cast<size_t>(height - 1 - r) * rowIn;
    uint8_t* dst = bgraTopDown + static_cast<size_t>(r) * rowOut;
#if defined(__x86_64__) || defined(__i386__)
    if (hasSsse3) {
      ConvertRowSsse3(src, dst, width, end);
      continue;
    }
#endif
    ConvertPixels(src, dst, 0, width);
  }
}

}  // namespace engine
