// A running parts animation against the same story frame without it: slot A plays photo-like
// 800 x 600 sprites from "data01.qvx", so every composed frame decodes one. In one run, interleaved:
// the plain frame, the animated frame, and one LoadSprite of that sprite. The animated frame should
// cost at most the plain one plus 1.2 decodes, and stay under 33 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "StoryScene.h"
#include "lib/FileBytes.h"
#include "lib/Picture.h"
#include "lib/PictureArchive.h"
#include "render/PartsAnimation.h"
#include "render/PictureLoaders.h"

namespace {

namespace fs = std::filesystem;
using bench_scene::kH;
using bench_scene::kW;

constexpr int32_t kLoop = 0x4000;

// Sprites 1 and 2 of "data01.qvx" in a fresh folder that becomes the working folder.
fs::path WriteSprites() {
  std::string pattern = (fs::temp_directory_path() / "yomite-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  const fs::path dir = pattern;
  std::vector<tools::Picture> sprites{tools::SolidPicture(kW, kH, {})};
  for (uint32_t seed : {7u, 11u}) {
    tools::Picture p = tools::PhotoLikePicture(kW, kH, seed);
    p.alpha = tools::DiscPicture(kW, kH, {255, 255, 255}).alpha;
    sprites.push_back(std::move(p));
  }
  if (!tools::WriteFileBytes((dir / "data01.qvx").string(), *tools::BuildSpriteArchive(sprites))) std::abort();
  fs::current_path(dir);
  return dir;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_PartsAnimationFrame(benchmark::State& state) {
  const fs::path previous = fs::current_path();
  const fs::path dir = WriteSprites();
  bench_scene::SetUpScene();
  render::EffectRecord& slot = render::EffectRecords[render::SlotARecord];
  const render::EffectRecord plainSlot = slot;
  for (int i = 0; i < 2; ++i) render::DefineAnimationFrame(0, i + 1, i, 1, slot.x, slot.y, 0, 0, slot.width, slot.height);
  render::SetAnimationFrameCount(2, 0);
  std::vector<double> plain, animated, decode;
  for (auto _ : state) {
    slot = plainSlot;
    auto t0 = std::chrono::steady_clock::now();
    render::ComposeAdvScreen();
    benchmark::DoNotOptimize(render::FrameBuffers.FrameBuffer);
    plain.push_back(Seconds(t0));

    slot.kind = kLoop;
    t0 = std::chrono::steady_clock::now();
    render::ComposeAdvScreen();
    benchmark::DoNotOptimize(render::FrameBuffers.FrameBuffer);
    animated.push_back(Seconds(t0));

    t0 = std::chrono::steady_clock::now();
    render::LoadSprite(1, render::FrameBuffers.SlideshowBuffer, render::FrameBuffers.SlideshowMask, kW, kH);
    benchmark::ClobberMemory();
    decode.push_back(Seconds(t0));
  }
  const double p = bench_scene::Median(plain), a = bench_scene::Median(animated), d = bench_scene::Median(decode);
  state.counters["plain_ms"] = p * 1e3;
  state.counters["animated_ms"] = a * 1e3;
  state.counters["load_sprite_ms"] = d * 1e3;
  state.counters["budget_ms"] = (p + 1.2 * d) * 1e3;
  state.counters["within_budget"] = a <= p + 1.2 * d ? 1 : 0;
  state.counters["under_33ms"] = a < 0.033 ? 1 : 0;
  bench_scene::TearDownScene();
  fs::current_path(previous);
  fs::remove_all(dir);
}
BENCHMARK(BM_PartsAnimationFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
