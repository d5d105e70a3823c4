/*
 * Puts a fixed 800 x 600 scene into the engine's global buffers and effect records, and supplies
 * the median timings that benchmarks compare. SetUpScene has to run before a benchmark composes a
 * frame, and TearDownScene gives the buffers back afterwards; state for a menu or the backlog goes
 * on top between the two calls. The median helpers touch none of that shared state.
 */
#pragma once
// The story screen the compose benchmarks draw on the headless backend: background, two standing
// pictures, the message window with 78 glyph cells and a name plate, one object part; and the
// median time of one memcpy of the frame to compare against.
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

namespace bench_scene {

inline constexpr int kW = 800, kH = 600;
// Three bytes a pixel, 1,440,000 in all; starting from size_t keeps the whole product out of int.
inline constexpr size_t kBytes = size_t{kW} * kH * 3;

inline void Fill(uint8_t* p, size_t bytes, uint8_t v) { std::memset(p, v, bytes); }

inline void SetUpScene() {
  platform::SetBackend(platform::Backend::Headless);
  platform::UseVirtualClock(1'000'000);
  engine::SystemIni.Width = kW;
  engine::SystemIni.Height = kH;
  render::ProbeCpuFeatures();
  render::InitFrameBuffers();
  auto& b = render::FrameBuffers;
  // These fills write kBytes through each pointer, so they must come after InitFrameBuffers.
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
  // Only the even elements are set, one for each of the 78 cells given in the message text record.
  for (int i = 0; i < 78; ++i) render::MessageLineBuffer[2 * i] = 'A';
  screens::OptionSettings.FontShadow = 1;
  render::AllocateSizedPicture(render::ObjectPartsPicture, 200, 120);
  Fill(render::ObjectPartsPicture.pixels, 200 * 120 * 3, 60);
  Fill(render::ObjectPartsPicture.mask, 200 * 120 * 3, 255);
  EffectRecords[render::OverlayPictureRecord] = {300, 100, 0, 0, 200, 120, 255, 0, 1 | 0x4000000, 0};
}

inline double MedianMemcpySeconds() {
  std::vector<uint8_t> from(kBytes, 1), to(kBytes);
  std::vector<double> times;
  for (int i = 0; i < 101; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), kBytes);
    // These two calls keep the compiler from dropping a copy whose result is never read.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  // With 101 samples, index 50 has 50 values on either side, so a few slow copies barely move the
  // result.
  std::nth_element(times.begin(), times.begin() + 50, times.end());
  return times[50];
}

// The median of the times, in seconds.
inline double Median(std::vector<double> times) {
  // The vector must not be empty. An even count gives the upper of the two middle values: for four
  // times, index 2, the third smallest.
  std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
  return times[times.size() / 2];
}

inline void TearDownScene() {
  render::FreeSizedPicture(render::ObjectPartsPicture);
  render::ReleaseFrameBuffers();
}

}  // namespace bench_scene
