// Built with -mavx2; only reached when the processor has AVX2. The last 8 or 16 bytes of a row go to
// the SSE2 kernels.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include "render/Blend.h"

namespace render {
namespace {

// The bytes are taken as two rows of 16-bit words, the even bytes (v & 0xFF) and the odd ones
// (v >> 8), so no shuffle is needed: the even products give their byte by a shift, the odd ones
// already hold it in their high byte.
struct Words {
  __m256i even, odd;
};

inline Words Split(__m256i v) {
  return {_mm256_and_si256(v, _mm256_set1_epi16(0x00FF)), _mm256_srli_epi16(v, 8)};
}

// The high bytes of the two word rows' products, back in byte order.
inline __m256i HighBytes(__m256i even, __m256i odd) {
  return _mm256_or_si256(_mm256_srli_epi16(even, 8), _mm256_and_si256(odd, _mm256_set1_epi16(static_cast<short>(0xFF00))));
}

// d + high byte of (s - d) * w, in bytes.
template <bool Rounded>
inline __m256i Step(__m256i d, Words dw, Words sw, Words w) {
  __m256i even = _mm256_mullo_epi16(_mm256_sub_epi16(sw.even, dw.even), w.even);
  __m256i odd = _mm256_mullo_epi16(_mm256_sub_epi16(sw.odd, dw.odd), w.odd);
  if constexpr (Rounded) {
    const __m256i bias = _mm256_set1_epi16(96);
    even = _mm256_adds_epu16(even, bias);
    odd = _mm256_adds_epu16(odd, bias);
  }
  return _mm256_add_epi8(d, HighBytes(even, odd));
}

inline __m256i Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void Store(uint8_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

void Rows(uint8_t* d, const uint8_t* s, size_t bytes, uint16_t alpha) {
  const __m256i a = _mm256_set1_epi16(static_cast<short>(alpha));
  const Words aw{a, a};
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i dv = Load(d + i);
    Store(d + i, Step<false>(dv, Split(dv), Split(Load(s + i)), aw));
  }
  if (i < bytes) Sse2BlendKernels.rows(d + i, s + i, bytes - i, alpha);
}

template <bool Rounded>
void MaskedRows(uint8_t* d, const uint8_t* s, const uint8_t* m, size_t bytes, uint16_t alpha) {
  const __m256i a = _mm256_set1_epi16(static_cast<short>(alpha));
  const Words aw{a, a};
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i dv = Load(d + i);
    const Words dw = Split(dv);
    const __m256i x = Step<Rounded>(dv, dw, Split(Load(s + i)), Split(Load(m + i)));
    Store(d + i, Step<false>(dv, dw, Split(x), aw));
  }
  if (i < bytes) {
    const auto tail = Rounded ? Sse2BlendKernels.maskedRounded : Sse2BlendKernels.masked;
    tail(d + i, s + i, m + i, bytes - i, alpha);
  }
}

}  // namespace

const BlendKernels Avx2BlendKernels{"avx2", Rows, MaskedRows<false>, MaskedRows<true>};

}  // namespace render
#endif
