// The three blends over a whole 800 x 600 picture against memcpy of the same 1,440,000 bytes. Each
// blend reports x_memcpy, its best time over the best time of memcpy in the same run (targets for the
// packed kernels: BlendRows 2.0, the masked forms 3.0). Times are the wall time of a whole picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "render/Blend.h"

namespace {

constexpr size_t kBytes = 800 * 600 * 3;

struct Pictures {
  std::vector<uint8_t> d, s, m;
  Pictures() : d(kBytes), s(kBytes), m(kBytes) {
    std::mt19937 random(600);
    for (size_t i = 0; i < kBytes; ++i) {
      d[i] = static_cast<uint8_t>(random());
      s[i] = static_cast<uint8_t>(random());
      m[i] = static_cast<uint8_t>(random());
    }
  }
};

Pictures& Data() {
  static Pictures pictures;
  return pictures;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Each iteration times one copy of the same bytes (into a picture of its own) and then the body; the
// ratio of the best times holds both against the same state of the machine.
template <typename Body>
void Measure(benchmark::State& state, Body body) {
  Pictures& p = Data();
  static std::vector<uint8_t> copy(kBytes);
  double bestCopy = 1e9, best = 1e9;
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::memcpy(copy.data(), p.s.data(), kBytes);
    benchmark::ClobberMemory();
    bestCopy = std::min(bestCopy, Seconds(t0));
    t0 = Clock::now();
    body();
    benchmark::ClobberMemory();
    best = std::min(best, Seconds(t0));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
  state.counters["x_memcpy"] = best / bestCopy;
}

void BM_Memcpy(benchmark::State& state) {
  Pictures& p = Data();
  Measure(state, [&] { std::memcpy(p.d.data(), p.s.data(), kBytes); });
}
BENCHMARK(BM_Memcpy);

enum Form { Rows, Masked, MaskedRounded };

void BM_Blend(benchmark::State& state, const render::BlendKernels* kernels, Form form) {
  Pictures& p = Data();
  const render::BlendKernels& k = kernels ? *kernels : render::ActiveBlendKernels();
  state.SetLabel(k.name);
  switch (form) {
    case Rows: return Measure(state, [&] { k.rows(p.d.data(), p.s.data(), kBytes, 160); });
    case Masked: return Measure(state, [&] { k.masked(p.d.data(), p.s.data(), p.m.data(), kBytes, 160); });
    case MaskedRounded:
      return Measure(state, [&] { k.maskedRounded(p.d.data(), p.s.data(), p.m.data(), kBytes, 160); });
  }
}

// The probe has to run before the active kernels are known, so the active rows are registered at start.
const bool kProbed = render::ProbeCpuFeatures();

BENCHMARK_CAPTURE(BM_Blend, BlendRows_active, nullptr, Rows);
BENCHMARK_CAPTURE(BM_Blend, BlendRowsMasked_active, nullptr, Masked);
BENCHMARK_CAPTURE(BM_Blend, BlendRowsMaskedRounded_active, nullptr, MaskedRounded);
#if defined(__x86_64__) || defined(__i386__)
BENCHMARK_CAPTURE(BM_Blend, BlendRows_sse2, &render::Sse2BlendKernels, Rows);
BENCHMARK_CAPTURE(BM_Blend, BlendRowsMasked_sse2, &render::Sse2BlendKernels, Masked);
BENCHMARK_CAPTURE(BM_Blend, BlendRowsMaskedRounded_sse2, &render::Sse2BlendKernels, MaskedRounded);
#endif
BENCHMARK_CAPTURE(BM_Blend, BlendRows_reference, &render::ReferenceBlendKernels, Rows);
BENCHMARK_CAPTURE(BM_Blend, BlendRowsMasked_reference, &render::ReferenceBlendKernels, Masked);
BENCHMARK_CAPTURE(BM_Blend, BlendRowsMaskedRounded_reference, &render::ReferenceBlendKernels, MaskedRounded);

}  // namespace
