// A full story screen composed on the headless backend (bench/StoryScene.h). Reports the median
// compose time and its ratio to one memcpy of the frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "StoryScene.h"

namespace {

void BM_ComposeStoryScreen(benchmark::State& state) {
  bench_scene::SetUpScene();
  const double memcpySeconds = bench_scene::MedianMemcpySeconds();
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    render::ComposeAdvScreen();
    benchmark::DoNotOptimize(render::FrameBuffers.FrameBuffer);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  const double median = bench_scene::Median(times);
  state.counters["median_ms"] = median * 1e3;
  state.counters["memcpy_ms"] = memcpySeconds * 1e3;
  state.counters["ratio_to_memcpy"] = median / memcpySeconds;
  bench_scene::TearDownScene();
}
BENCHMARK(BM_ComposeStoryScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
