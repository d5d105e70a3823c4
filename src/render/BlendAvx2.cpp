// Built with -mavx2; only reached when the processor has AVX2. The last 8 or 16 bytes of a row go to
// the SSE2 kernels.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include "render/Blend.h"

namespace render {
namespace {

// The high bytes of (s - d) * w, one 16-bit word a byte; unpack and pack both work within 128-bit
// lanes, so the bytes come back in their places.
template <bool Rounded>
inline __m256i Shifted(__m256i d, __m256i s, __m256i wLo, __m256i wHi) {
  const __m256i z = _mm256_setzero_si256();
  __m256i lo = _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_unpacklo_epi8(s, z), _mm256_unpacklo_epi8(d, z)), wLo);
  __m256i hi = _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_unpackhi_epi8(s, z), _mm256_unpackhi_epi8(d, z)), wHi);
  if constexpr (Rounded) {
    const __m256i bias = _mm256_set1_epi16(96);
    lo = _mm256_adds_epu16(lo, bias);
    hi = _mm256_adds_epu16(hi, bias);
  }
  return _mm256_packus_epi16(_mm256_srli_epi16(lo, 8), _mm256_srli_epi16(hi, 8));
}

inline __m256i Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void Store(uint8_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

void Rows(uint8_t* d, const uint8_t* s, size_t bytes, uint16_t alpha) {
  const __m256i a = _mm256_set1_epi16(static_cast<short>(alpha));
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i dv = Load(d + i);
    Store(d + i, _mm256_add_epi8(dv, Shifted<false>(dv, Load(s + i), a, a)));
  }
  if (i < bytes) Sse2BlendKernels.rows(d + i, s + i, bytes - i, alpha);
}

template <bool Rounded>
void MaskedRows(uint8_t* d, const uint8_t* s, const uint8_t* m, size_t bytes, uint16_t alpha) {
  const __m256i a = _mm256_set1_epi16(static_cast<short>(alpha));
  const __m256i z = _mm256_setzero_si256();
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i dv = Load(d + i);
    const __m256i mv = Load(m + i);
    const __m256i x =
        _mm256_add_epi8(dv, Shifted<Rounded>(dv, Load(s + i), _mm256_unpacklo_epi8(mv, z), _mm256_unpackhi_epi8(mv, z)));
    Store(d + i, _mm256_add_epi8(dv, Shifted<false>(dv, x, a, a)));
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
