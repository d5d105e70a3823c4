// The presenter's per-frame conversion: an 800 x 600 frame (24-bit, bottom row first) into the
// 32-bit top-down texture layout, against a plain copy of the 1,920,000 bytes it writes. Prints the
// ratio of the two (target at most 4).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "RatioReporter.h"
#include "engine/DisplayModes.h"

namespace {

// Measures the frame conversion and a memcpy of the same output size as two benchmarks, then
// divides one time by the other. Both count their output bytes as processed, so their throughputs
// compare directly. The program has its own main because the custom reporter must have received
// the runs before it can be asked for the ratio.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr size_t kOutBytes = static_cast<size_t>(kWidth) * kHeight * 4;

std::vector<uint8_t> Frame() {
  std::vector<uint8_t> frame(static_cast<size_t>(kWidth) * kHeight * 3);
  // The values step by 7 and wrap at 256: index 36 gives 252 and index 37 gives 3, so neighbouring
  // bytes differ.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7);
  return frame;
}

void ConvertFrame(benchmark::State& state) {
  const std::vector<uint8_t> frame = Frame();
  std::vector<uint8_t> out(kOutBytes);
  for (auto _ : state) {
    engine::ConvertFrame(frame.data(), kWidth, kHeight, out.data());
    benchmark::DoNotOptimize(out.data());
    // Makes the writes to out count as observed, so the optimiser cannot drop an iteration's work.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kOutBytes));
}

void CopyResult(benchmark::State& state) {
  const std::vector<uint8_t> in(kOutBytes, 1);
  std::vector<uint8_t> out(kOutBytes);
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), kOutBytes);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kOutBytes));
}

BENCHMARK(ConvertFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(CopyResult)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const double ratio = reporter.Ratio("ConvertFrame", "CopyResult", true); ratio > 0)
    std::printf("conversion / copy CPU time ratio: %.2f (target at most 4)\n", ratio);
  benchmark::Shutdown();
  return 0;
}
