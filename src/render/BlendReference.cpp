/*
 * Blends rows one byte at a time, for any byte count. The masked forms first blend the source in
 * by the mask byte, then blend that result over the same, still unchanged destination byte at
 * alpha.
 */
#include "render/Blend.h"

namespace render {
namespace {

// d + ((s - d) * a mod 65,536) / 256, all in 16-bit words, the byte kept.
inline uint8_t Step(uint8_t d, uint8_t s, uint16_t a) {
  const uint16_t p = static_cast<uint16_t>(static_cast<uint16_t>(s - d) * a);
  return static_cast<uint8_t>(d + (p >> 8));
}

inline uint8_t RoundedStep(uint8_t d, uint8_t s, uint16_t m) {
  const uint32_t p = static_cast<uint16_t>(static_cast<uint16_t>(s - d) * m);
  // The cap matters for small negative differences: d 10, s 9, m 1 gives 65,535, held there, and
  // so 9; uncapped, the byte would stay 10.
  const uint32_t q = p + 96 > 0xFFFF ? 0xFFFF : p + 96;
  return static_cast<uint8_t>(d + (q >> 8));
}

void Rows(uint8_t* d, const uint8_t* s, size_t bytes, uint16_t alpha) {
  for (size_t i = 0; i < bytes; ++i) d[i] = Step(d[i], s[i], alpha);
}

void Masked(uint8_t* d, const uint8_t* s, const uint8_t* m, size_t bytes, uint16_t alpha) {
  for (size_t i = 0; i < bytes; ++i) d[i] = Step(d[i], Step(d[i], s[i], m[i]), alpha);
}

void MaskedRounded(uint8_t* d, const uint8_t* s, const uint8_t* m, size_t bytes, uint16_t alpha) {
  for (size_t i = 0; i < bytes; ++i) d[i] = Step(d[i], RoundedStep(d[i], s[i], m[i]), alpha);
}

}  // namespace

const BlendKernels ReferenceBlendKernels{"reference", Rows, Masked, MaskedRounded};

}  // namespace render
