/*
 * Pins down the byte arithmetic of the three blend forms and holds each kernel set the CPU can run
 * to it. AllKernels lists the sets and Apply sends one form to one set, so the value table and the
 * random comparison share the same loop. RunPublic goes through the public functions instead,
 * where a count may be odd, zero or negative. Kernels blend in place, so the comparisons give each
 * one its own copy of the destination. The last test ties the CPU probe to the active set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "render/Blend.h"

namespace render {
namespace {

// AVX2 joins only after the run-time check, because its instructions fault on a CPU without them.
// SSE2 joins unchecked on x86, and elsewhere the reference set stands alone.
std::vector<const BlendKernels*> AllKernels() {
  std::vector<const BlendKernels*> kernels{&ReferenceBlendKernels};
#if defined(__x86_64__) || defined(__i386__)
  kernels.push_back(&Sse2BlendKernels);
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) kernels.push_back(&Avx2BlendKernels);
#endif
  return kernels;
}

enum class Form { Rows, Masked, MaskedRounded };

// The count comes from d alone, so s and m must be at least as long. The cast keeps 256 as it is
// and turns -1 into 65535.
void Apply(const BlendKernels& k, Form form, std::vector<uint8_t>& d, const std::vector<uint8_t>& s,
         const std::vector<uint8_t>& m, int alpha) {
  const auto a = static_cast<uint16_t>(alpha);
  switch (form) {
    case Form::Rows: return k.rows(d.data(), s.data(), d.size(), a);
    case Form::Masked: return k.masked(d.data(), s.data(), m.data(), d.size(), a);
    case Form::MaskedRounded: return k.maskedRounded(d.data(), s.data(), m.data(), d.size(), a);
  }
}

// The final 1 is neither 0 nor -2, the two results the tests expect, so a form without a case
// fails.
int RunPublic(Form form, std::vector<uint8_t>& d, const std::vector<uint8_t>& s, const std::vector<uint8_t>& m,
              int bytes, int alpha) {
  switch (form) {
    case Form::Rows: return BlendRows(d.data(), s.data(), bytes, alpha);
    case Form::Masked: return BlendRowsMasked(d.data(), s.data(), m.data(), bytes, alpha);
    case Form::MaskedRounded: return BlendRowsMaskedRounded(d.data(), s.data(), m.data(), bytes, alpha);
  }
  return 1;
}

struct BlendCase {
  const char* what;
  Form form;
  uint8_t d, s, m;
  int alpha;
  uint8_t expected;
};

// Byte results as the 16-bit word arithmetic gives them. 40 bytes a row reach both the wide loop and
// the 8-byte tail of the packed kernels.
TEST(BlendTable, EveryKernelGivesTheWordArithmetic) {
  // A plain step is d + ((s - d) * weight >> 8), rounded down. The last row gives 100 + (100 * 128
  // >> 8) = 150 after alpha, then 100 + (50 * 128 >> 8) = 125 after the mask. For d 2, s 0, m 129
  // alpha gives 0; then -2 * 129 = -258 floors to -2 and ends at 0, while the rounded form takes
  // off only 1.
  const BlendCase cases[] = {
      {"255 over 0 at 255 leaves a difference of 1", Form::Rows, 0, 255, 0, 255, 254},
      {"a negative difference floors downwards", Form::Rows, 10, 9, 0, 1, 9},
      {"0 over 255 at 255", Form::Rows, 255, 0, 0, 255, 0},
      {"alpha 0 leaves the destination", Form::Rows, 77, 200, 0, 0, 77},
      {"alpha is a 16-bit word: -1 turns 0 into 255", Form::Rows, 0, 1, 0, -1, 255},
      {"opaque 255 over 0 through both steps", Form::Masked, 0, 255, 255, 255, 253},
      {"opaque 255 over 0 through both rounded steps", Form::MaskedRounded, 0, 255, 255, 255, 253},
      {"d 200 s 0 m 255: the mask step gives 0", Form::Masked, 200, 0, 255, 255, 0},
      {"d 200 s 0 m 255: the rounded mask step gives 1", Form::MaskedRounded, 200, 0, 255, 255, 1},
      {"mask 0 leaves the destination", Form::Masked, 200, 0, 0, 255, 200},
      {"mask 0 leaves the destination, rounded", Form::MaskedRounded, 200, 0, 0, 255, 200},
      {"d 2 s 0 m 129 floors to 0", Form::Masked, 2, 0, 129, 255, 0},
      {"d 2 s 0 m 129 saturates to 1 when rounded", Form::MaskedRounded, 2, 0, 129, 255, 1},
      {"a product of -96..-1 still lowers by 1 when rounded", Form::MaskedRounded, 100, 99, 96, 256, 99},
      {"the second step blends over the original destination", Form::Masked, 100, 200, 128, 128, 125},
  };
  for (const BlendKernels* k : AllKernels()) {
    for (const BlendCase& c : cases) {
      std::vector<uint8_t> d(40, c.d), s(40, c.s), m(40, c.m);
      Apply(*k, c.form, d, s, m, c.alpha);
      for (size_t i = 0; i < d.size(); ++i)
        ASSERT_EQ(d[i], c.expected) << k->name << ": " << c.what << " at byte " << i;
    }
  }
}

// Any count is blended through the active kernels, the bytes past the last whole group of 8 as the
// plain loop gives them; a negative count writes nothing.
TEST(BlendTable, AnyLengthIsBlendedAndANegativeOneWritesNothing) {
  std::mt19937 random(77);
  std::uniform_int_distribution<int> byte(0, 255);
  for (Form form : {Form::Rows, Form::Masked, Form::MaskedRounded}) {
    for (int bytes : {1, 7, 12, 300, 2397}) {
      // Eight spare bytes follow the count. With 12 bytes, a kernel that wrote two whole groups
      // would change bytes 12 to 15 and be caught.
      std::vector<uint8_t> d0(bytes + 8), s(bytes + 8), m(bytes + 8);
      for (size_t i = 0; i < d0.size(); ++i) {
        d0[i] = static_cast<uint8_t>(byte(random));
        s[i] = static_cast<uint8_t>(byte(random));
        m[i] = static_cast<uint8_t>(byte(random));
      }
      std::vector<uint8_t> d = d0, expected = d0;
      EXPECT_EQ(RunPublic(form, d, s, m, bytes, 200), 0) << bytes;
      // Apply takes its count from the vector, so the reference runs on a copy of exactly the
      // counted bytes. Copying that back leaves the spare bytes of expected at their original
      // values.
      std::vector<uint8_t> head(expected.begin(), expected.begin() + bytes);
      Apply(ReferenceBlendKernels, form, head, s, m, 200);
      std::copy(head.begin(), head.end(), expected.begin());
      EXPECT_EQ(d, expected) << bytes << " bytes, only they are written";
    }
    // Source and destination lie far apart, so a single blended byte would show: 3 + (247 * 255 >>
    // 8) = 249.
    std::vector<uint8_t> d(16, 3), s(16, 250), m(16, 255);
    EXPECT_EQ(RunPublic(form, d, s, m, -8, 255), -2);
    EXPECT_EQ(d, std::vector<uint8_t>(16, 3));
    EXPECT_EQ(RunPublic(form, d, s, m, 0, 255), 0);
    EXPECT_EQ(d, std::vector<uint8_t>(16, 3));
  }
}

// Lengths that end in the 8-byte tail, in a 16-byte tail of the wide kernel, and whole pictures.
TEST(BlendPacked, PackedKernelsEqualTheReferenceOnRandomData) {
  std::mt19937 random(1103);
  std::uniform_int_distribution<int> byte(0, 255);
  for (size_t length : {size_t{8}, size_t{24}, size_t{2400}, size_t{1440000}}) {
    std::vector<uint8_t> d0(length), s(length), m(length);
    for (size_t i = 0; i < length; ++i) {
      d0[i] = static_cast<uint8_t>(byte(random));
      s[i] = static_cast<uint8_t>(byte(random));
      // Masks are mostly 0 or 255 in pictures; keep both ends frequent.
      const int r = byte(random);
      // About a quarter of the masks become 0, a quarter 255, and the rest take a second draw.
      m[i] = static_cast<uint8_t>(r < 64 ? 0 : r < 128 ? 255 : byte(random));
    }
    for (int alpha : {0, 1, 128, 255, byte(random), -1, 256}) {
      for (Form form : {Form::Rows, Form::Masked, Form::MaskedRounded}) {
        std::vector<uint8_t> expected = d0;
        Apply(ReferenceBlendKernels, form, expected, s, m, alpha);
        for (const BlendKernels* k : AllKernels()) {
          std::vector<uint8_t> d = d0;
          Apply(*k, form, d, s, m, alpha);
          ASSERT_EQ(d, expected) << k->name << " length " << length << " alpha " << alpha << " form "
                                 << static_cast<int>(form);
        }
      }
    }
  }
}

TEST(BlendPacked, ProbePicksAKernelThatDraws) {
  ASSERT_TRUE(ProbeCpuFeatures());
  const BlendKernels& active = ActiveBlendKernels();
#if defined(__x86_64__) || defined(__i386__)
  EXPECT_NE(CpuFeatures.Vendor[0], '\0');
  EXPECT_NE(CpuFeatures.Leaf1Edx & (1u << 26), 0u) << "SSE2";
  // Addresses are compared, so the active set must be the very object, not one with equal
  // functions.
  EXPECT_EQ(&active, CpuFeatures.HasAvx2 ? &Avx2BlendKernels : &Sse2BlendKernels);
#else
  EXPECT_EQ(&active, &ReferenceBlendKernels);
#endif
}

}  // namespace
}  // namespace render
