#include <cstring>

#include "render/Blend.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace render {

CpuFeaturesRecord CpuFeatures;

namespace {

#if defined(__x86_64__) || defined(__i386__)
// SSE2 is part of every x86-64 processor, so the blends never lack a packed-integer unit.
const BlendKernels* activeKernels = &Sse2BlendKernels;
#else
const BlendKernels* activeKernels = &ReferenceBlendKernels;
#endif

// The packed kernels take whole groups of 8 bytes; the few bytes past the last group go through the
// plain loop, which gives the same bytes.
size_t PackedPart(int bytes) { return static_cast<size_t>(bytes) & ~size_t{7}; }

}  // namespace

const BlendKernels& ActiveBlendKernels() { return *activeKernels; }

bool ProbeCpuFeatures() {
  CpuFeatures = CpuFeaturesRecord{};
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(0, &eax, &ebx, &ecx, &edx)) {
    const unsigned maxLeaf = eax;
    std::memcpy(CpuFeatures.Vendor, &ebx, 4);
    std::memcpy(CpuFeatures.Vendor + 4, &edx, 4);
    std::memcpy(CpuFeatures.Vendor + 8, &ecx, 4);
    if (maxLeaf >= 1 && __get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
      CpuFeatures.Leaf1Ecx = ecx;
      CpuFeatures.Leaf1Edx = edx;
    }
    if (maxLeaf >= 7 && __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) CpuFeatures.Leaf7Ebx = ebx;
  }
  __builtin_cpu_init();
  // Also asks whether the system saves the wide registers, which the feature bit alone does not say.
  CpuFeatures.HasAvx2 = __builtin_cpu_supports("avx2");
  activeKernels = CpuFeatures.HasAvx2 ? &Avx2BlendKernels : &Sse2BlendKernels;
#endif
  return true;
}

int BlendRows(uint8_t* destination, const uint8_t* source, int bytes, int alpha) {
  if (bytes < 0) return -2;
  const size_t packed = PackedPart(bytes), tail = static_cast<size_t>(bytes) - packed;
  const auto a = static_cast<uint16_t>(alpha);
  if (packed > 0) activeKernels->rows(destination, source, packed, a);
  if (tail > 0) ReferenceBlendKernels.rows(destination + packed, source + packed, tail, a);
  return 0;
}

int BlendRowsMasked(uint8_t* destination, const uint8_t* source, const uint8_t* mask, int bytes, int alpha) {
  if (bytes < 0) return -2;
  const size_t packed = PackedPart(bytes), tail = static_cast<size_t>(bytes) - packed;
  const auto a = static_cast<uint16_t>(alpha);
  if (packed > 0) activeKernels->masked(destination, source, mask, packed, a);
  if (tail > 0) ReferenceBlendKernels.masked(destination + packed, source + packed, mask + packed, tail, a);
  return 0;
}

int BlendRowsMaskedRounded(uint8_t* destination, const uint8_t* source, const uint8_t* mask, int bytes,
                           int alpha) {
  if (bytes < 0) return -2;
  const size_t packed = PackedPart(bytes), tail = static_cast<size_t>(bytes) - packed;
  const auto a = static_cast<uint16_t>(alpha);
  if (packed > 0) activeKernels->maskedRounded(destination, source, mask, packed, a);
  if (tail > 0) ReferenceBlendKernels.maskedRounded(destination + packed, source + packed, mask + packed, tail, a);
  return 0;
}

}  // namespace render
