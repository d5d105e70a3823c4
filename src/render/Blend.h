#pragma once
// The three row blends every composer draws through. They work byte by byte on 16-bit words, so a
// result is d + floor((s - d) * a / 256) with the product taken mod 65,536; faded pictures are built
// from repeated blends, so every kernel must give the same bytes as the reference.
#include <cstddef>
#include <cstdint>

namespace render {

// 0 when done; -2 (nothing written) for a negative length. Any count is blended: whole groups of 8
// bytes by the packed kernels, the rest by the plain loop. A length of 0 writes nothing.
int BlendRows(uint8_t* destination, const uint8_t* source, int bytes, int alpha);
// Source through the per-byte mask first, then the result over the destination at alpha.
int BlendRowsMasked(uint8_t* destination, const uint8_t* source, const uint8_t* mask, int bytes, int alpha);
// As BlendRowsMasked, but the mask step adds 96 (saturating) to the product before the shift.
int BlendRowsMaskedRounded(uint8_t* destination, const uint8_t* source, const uint8_t* mask, int bytes,
                           int alpha);

// One implementation of the blends. The packed ones take a positive multiple of 8 bytes, the plain loop
// any count; alpha is the 16-bit word the products use.
struct BlendKernels {
  const char* name;
  void (*rows)(uint8_t* d, const uint8_t* s, size_t bytes, uint16_t alpha);
  void (*masked)(uint8_t* d, const uint8_t* s, const uint8_t* m, size_t bytes, uint16_t alpha);
  void (*maskedRounded)(uint8_t* d, const uint8_t* s, const uint8_t* m, size_t bytes, uint16_t alpha);
};

// The plain byte loop: the oracle of the others.
extern const BlendKernels ReferenceBlendKernels;
#if defined(__x86_64__) || defined(__i386__)
extern const BlendKernels Sse2BlendKernels;
extern const BlendKernels Avx2BlendKernels;  // only where the processor has AVX2
#endif

// The kernels the blends use: the best the processor has once ProbeCpuFeatures ran.
const BlendKernels& ActiveBlendKernels();

struct CpuFeaturesRecord {
  char Vendor[13] = {};      // leaf 0: the vendor string, terminated
  uint32_t Leaf1Ecx = 0;     // leaf 1 feature words
  uint32_t Leaf1Edx = 0;
  uint32_t Leaf7Ebx = 0;     // leaf 7, sub-leaf 0
  bool HasAvx2 = false;      // the processor and the system both support AVX2
};

extern CpuFeaturesRecord CpuFeatures;

// Reads the processor's vendor and feature words once and picks the blend kernels. True: the blends
// draw (every x86-64 processor has SSE2; elsewhere the plain loop runs).
bool ProbeCpuFeatures();

}  // namespace render
