// A full story screen composed on the headless backend: background, two standing pictures, the
// message window with 78 glyph cells and a name plate, one object part. Reports the median compose
// time and its ratio to one memcpy of the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "engine/Config.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "render/Blend.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/MessageText.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"
#include "screens/OptionSettings.h"
#include "screens/Screens.h"
#include "engine/GameMode.h"
#include "engine/RenderThread.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr size_t kBytes = size_t{kW} * kH * 3;

void Fill(uint8_t* p, size_t bytes, uint8_t v) { std::memset(p, v, bytes); }

void SetUpScene() {
  platform::SetBackend(platform::Backend::Headless);
  platform::UseVirtualClock(1'000'000);
  engine::SystemIni.Width = kW;
  engine::SystemIni.Height = kH;
  render::ProbeCpuFeatures();
  render::InitFrameBuffers();
  auto& b = render::FrameBuffers;
  for (uint8_t* p : {b.BackgroundBuffer, b.SlideshowBuffer, b.SlotBPicture, b.SystemPartsPicture}) Fill(p, kBytes, 90);
  for (uint8_t* p : {b.SlideshowMask, b.SlotBMask, b.SystemPartsMask}) Fill(p, kBytes, 200);
  Fill(b.TextStripColor, render::TextStripBytes, 255);
  Fill(b.TextStripMask, render::TextStripBytes, 128);
  using render::EffectRecords;
  EffectRecords[render::BackgroundRecord] = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
  EffectRecords[render::SlotARecord] = {40, 40, 0, 0, 320, 560, 255, 0, 1, 0};
  EffectRecords[render::SlotBRecord] = {440, 40, 0, 0, 320, 560, 255, 0, 1, 0};
  EffectRecords[render::MessageWindowRecord] = {0, 0, 0, 0, 0, 166, 255, 0, 1, 0};
  EffectRecords[render::NamePlateRecord] = {16, 400, 0, 0, 256, 32, 255, 1, 1, 0};
  EffectRecords[render::MessageTextRecord] = {101, 88, 0, 0, 0, 78, 255, 0, 1, 78};
  for (int i = 0; i < 78; ++i) render::MessageLineBuffer[2 * i] = 'A';
  screens::OptionSettings.FontShadow = 1;
  render::AllocateSizedPicture(render::ObjectPartsPicture, 200, 120);
  Fill(render::ObjectPartsPicture.pixels, 200 * 120 * 3, 60);
  Fill(render::ObjectPartsPicture.mask, 200 * 120 * 3, 255);
  EffectRecords[render::OverlayPictureRecord] = {300, 100, 0, 0, 200, 120, 255, 0, 1 | 0x4000000, 0};
}

double MedianMemcpySeconds() {
  std::vector<uint8_t> from(kBytes, 1), to(kBytes);
  std::vector<double> times;
  for (int i = 0; i < 101; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), kBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  std::nth_element(times.begin(), times.begin() + 50, times.end());
  return times[50];
}

// Runs compose once per iteration; reports its median and its ratio to one frame memcpy.
template <typename Compose>
void MeasureAgainstMemcpy(benchmark::State& state, Compose compose) {
  const double memcpySeconds = MedianMemcpySeconds();
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    compose();
    benchmark::DoNotOptimize(render::FrameBuffers.FrameBuffer);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
  const double median = times[times.size() / 2];
  state.counters["median_ms"] = median * 1e3;
  state.counters["memcpy_ms"] = memcpySeconds * 1e3;
  state.counters["ratio_to_memcpy"] = median / memcpySeconds;
}

void BM_ComposeStoryScreen(benchmark::State& state) {
  SetUpScene();
  MeasureAgainstMemcpy(state, [] { render::ComposeAdvScreen(); });
  render::FreeSizedPicture(render::ObjectPartsPicture);
  render::ReleaseFrameBuffers();
}
BENCHMARK(BM_ComposeStoryScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The picture-menu screens with every record of their sections in use, composed in their idle modes.
void FillMenuScreens() {
  for (int n = 0; n < screens::SysMenuPinCount; ++n) screens::SysMenuPin[n] = {0, 40 * n, 64, 32, 64, 40 * n, 0};
  for (int n = 0; n < screens::SysMenuObjectCount; ++n)
    screens::SysMenuObject[n] = {80 * (n % 10), 70 * (n / 10), 80 * (n % 10), 70 * (n / 10), 0, 0, n % 12, 1, 1, 0, 0, 255, 0};
  for (int n = 0; n < screens::SysMenuSpriteCount; ++n)
    screens::SysMenuSprite[n] = {64 * n, 560, 0, 0, 16, 16, 123, n % 2 ? 0x10 : 1, 0, 0, 0, 500, 0};
  for (screens::SysMenuButtonRecord& b : screens::SysMenuButtons.buttons) b = {600, 500, 0, 0, 96, 32, 0, 1, 0, 0, 540, 0, 0};
  screens::SysMenuButtons.memoryMode = 1;
  screens::SysMenuHoveredObject = 0;
  for (int n = 0; n < screens::ChartDrawnLines; ++n) screens::ChartLine[n] = {4 * n, 2 * n, 64, 8, 0, 0, 0, 0, 0, 0, 2};
  for (int n = 0; n < screens::ChartDrawnNodes; ++n)
    screens::ChartNode[n] = {48 * (n % 16), 70 * (n / 16), 48, 40, 0, 0, 160, 120, 0, 0, 1};
  screens::ChartButtons.marker = {0, 0, 48, 40, 0, 100, 0, 0, 0, 0, 1};
  screens::ChartButtons.hoverFrame = {48, 0, 48, 40, 64, 0, 0, 0, 0, 0, 1};
  screens::ChartButtons.panel = {640, 340, 160, 120, 0, 0, 0, 0, 0, 0, 1};
  screens::ChartButtons.value = {100, 560, 16, 16, 0, 0, 0, 0, 987, 987, 1};
  render::EffectRecords[render::HighlightBox] = {100, 100, 0, 0, 200, 48, 255, 0, 1, 0};
  for (int n = 0; n < screens::ProcessSpriteCount; ++n)
    screens::ProcessSprite[n] = {48 * n, 500, 48, 48, 0, 0, 0, 0, 1, {}};
  screens::ProcessSelectState.selectedShown = {1, 0, 0, 200, 40, 0, 0, 0};
  screens::ProcessSelectState.highlight = {1, 0, 60, 200, 40, 0, 0, 0};
}

void BM_ComposeMenuScreen(benchmark::State& state) {
  SetUpScene();
  FillMenuScreens();
  engine::GameMode = static_cast<int>(state.range(0));
  MeasureAgainstMemcpy(state, [] { engine::ComposeForMode(engine::GameMode); });
  engine::GameMode = 0;
  render::FreeSizedPicture(render::ObjectPartsPicture);
  render::ReleaseFrameBuffers();
}
// The system menu (67), the route chart (55), the custom menu (64) and process select (61).
BENCHMARK(BM_ComposeMenuScreen)->Arg(67)->Arg(55)->Arg(64)->Arg(61)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
