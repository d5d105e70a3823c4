/*
 * Blends 16 bytes at a time, widening each half to 16-bit words so that the products wrap mod
 * 65,536 as the plain loop's do. The byte count must be a multiple of 8, so at most one group of 8
 * is left over; it takes the same step in the low half of the registers. The masked rows blend
 * twice against the same destination bytes, by the mask and then by alpha.
 */
#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

#include "render/Blend.h"

namespace render {
namespace {

// The high bytes of (s - d) * w for the 16 bytes of d and s, one 16-bit word each.
template <bool Rounded>
inline __m128i Shifted(__m128i d, __m128i s, __m128i wLo, __m128i wHi) {
  const __m128i z = _mm_setzero_si128();
  // A negative difference stays a wrapped word; its product has the same low 16 bits, and the
  // later byte addition drops the carry.
  __m128i lo = _mm_mullo_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z)), wLo);
  __m128i hi = _mm_mullo_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z)), wHi);
  if constexpr (Rounded) {
    const __m128i bias = _mm_set1_epi16(96);
    // Saturates as the plain loop does: a wrapped sum would turn a high byte of 255 into 0.
    lo = _mm_adds_epu16(lo, bias);
    hi = _mm_adds_epu16(hi, bias);
  }
  // Each word is at most 255 after the shift, so the pack never saturates.
  return _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
}

inline __m128i RowsStep(__m128i d, __m128i s, __m128i a) {
  return _mm_add_epi8(d, Shifted<false>(d, s, a, a));
}

template <bool Rounded>
inline __m128i MaskedStep(__m128i d, __m128i s, __m128i m, __m128i a) {
  const __m128i z = _mm_setzero_si128();
  const __m128i x = _mm_add_epi8(d, Shifted<Rounded>(d, s, _mm_unpacklo_epi8(m, z), _mm_unpackhi_epi8(m, z)));
  return _mm_add_epi8(d, Shifted<false>(d, x, a, a));
}

inline __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void Store8(uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

void Rows(uint8_t* d, const uint8_t* s, size_t bytes, uint16_t alpha) {
  const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
  size_t i = 0;
  for (; i + 16 <= bytes; i += 16) Store(d + i, RowsStep(Load(d + i), Load(s + i), a));
  // Exactly 8 bytes remain here, so a 16-byte load or store would reach past the row.
  if (i < bytes) Store8(d + i, RowsStep(Load8(d + i), Load8(s + i), a));
}

template <bool Rounded>
void MaskedRows(uint8_t* d, const uint8_t* s, const uint8_t* m, size_t bytes, uint16_t alpha) {
  const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
  size_t i = 0;
  for (; i + 16 <= bytes; i += 16) Store(d + i, MaskedStep<Rounded>(Load(d + i), Load(s + i), Load(m + i), a));
  if (i < bytes) Store8(d + i, MaskedStep<Rounded>(Load8(d + i), Load8(s + i), Load8(m + i), a));
}

}  // namespace

const BlendKernels Sse2BlendKernels{"sse2", Rows, MaskedRows<false>, MaskedRows<true>};

}  // namespace render
#endif
