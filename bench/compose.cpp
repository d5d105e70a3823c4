// A full story screen composed on the headless backend (bench/StoryScene.h), the picture-menu
// screens over it, and the backlog screen with four entries of 78 glyph cells. Reports the median
// compose time and its ratio to one memcpy of the frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "StoryScene.h"
#include "engine/GameMode.h"
#include "engine/RenderThread.h"
#include "screens/OptionScreenState.h"
#include "screens/Screens.h"
#include "story/BacklogScreen.h"
#include "story/Interpreter.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundSettings.h"

namespace {

// Runs compose once per iteration; reports its median and its ratio to one frame memcpy.
template <typename Compose>
void MeasureAgainstMemcpy(benchmark::State& state, Compose compose) {
  const double memcpySeconds = bench_scene::MedianMemcpySeconds();
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    compose();
    benchmark::DoNotOptimize(render::FrameBuffers.FrameBuffer);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  const double median = bench_scene::Median(times);
  state.counters["median_ms"] = median * 1e3;
  state.counters["memcpy_ms"] = memcpySeconds * 1e3;
  state.counters["ratio_to_memcpy"] = median / memcpySeconds;
}

void BM_ComposeStoryScreen(benchmark::State& state) {
  bench_scene::SetUpScene();
  MeasureAgainstMemcpy(state, [] { render::ComposeAdvScreen(); });
  bench_scene::TearDownScene();
}
BENCHMARK(BM_ComposeStoryScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The backlog screen over the story frame: the kept frame and the picture, four entries of 78 cells
// with their shadows, name plates and voice icons, and the hover box.
void SetUpBacklog() {
  story::BacklogScreenStateRecord& s = story::BacklogScreenState;
  s.enabled = 1;
  for (auto* p : {&s.keptFrame, &s.picture, &s.pictureMask})
    p->assign(render::ScreenBufferBytes(bench_scene::kW, bench_scene::kH) + 1, 120);
  for (story::BacklogSlot& slot : s.slots) {
    slot.colour.assign(render::TextStripBytes, 255);
    slot.mask.assign(render::TextStripBytes, 128);
    slot.glyphCount = 78;
    slot.namePlateIndex = 2;
    slot.voiceNumber = 1;
  }
  s.hover = {1, 735, 20, 64, 64, 428, 220};
  bench_scene::Fill(render::FrameBuffers.NameTemplatePicture, bench_scene::kBytes, 80);
  bench_scene::Fill(render::FrameBuffers.NameTemplateMask, bench_scene::kBytes, 200);
}

void BM_DrawBacklog(benchmark::State& state) {
  bench_scene::SetUpScene();
  SetUpBacklog();
  MeasureAgainstMemcpy(state, [] { story::DrawBacklog(); });
  story::BacklogScreenState = {};
  bench_scene::TearDownScene();
}
BENCHMARK(BM_DrawBacklog)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The option screen with every kind of record: 200 buttons and steps all shown, the sample, the
// voice panel with its ten steps and twenty selects, the colour sliders, both background-sound
// rows, the highlight and a pop-up.
void FillOptionScreen() {
  using screens::OptionButtonTable;
  auto& b = render::FrameBuffers;
  using bench_scene::Fill;
  using bench_scene::kBytes;
  Fill(b.ScreenPartsSheet, kBytes, 90);
  Fill(b.ScreenPartsMask, kBytes, 200);
  screens::LoadOptionOverlay(0);
  Fill(screens::OptionOverlay.picture, kBytes, 70);
  Fill(screens::OptionOverlay.mask, kBytes, 200);
  screens::OptionOverlay.loaded = 1;
  for (int n = 0; n < 200; ++n)
    OptionButtonTable[n] = {40 * (n % 20), 30 * (n / 20), 32, 24, 0, 0, 0, 100,
                            n % 2 ? screens::OptionMusicGroup | screens::OptionStep : screens::OptionMusicGroup | 1, 0};
  OptionButtonTable[screens::OptionSampleRecord] = {300, 320, 64, 32, 0, 400, 0, 0, 1, 0};
  OptionButtonTable[screens::OptionPanelPartsRecord] = {0, 0, 160, 96, 0, 300, 96, 96, 1, 3};
  OptionButtonTable[screens::OptionPanelBaseRecord] = {400, 320, 160, 96, 600, 320, 96, 96, 0, 0};
  for (int s = 0; s < screens::OptionStepCount; ++s) {
    screens::OptionVoiceTables.panelSteps[s] = {400 + 16 * s, 430, 16, 16, 0, 0, 0, 500, 2, s};
    screens::OptionVoiceTables.bgEffectSteps[s] = {16 * s, 500, 16, 16, 0, 0, 0, 500, 2, s};
    screens::OptionVoiceTables.bgVoiceSteps[s] = {16 * s, 530, 16, 16, 0, 0, 0, 500, 2, s};
  }
  for (int v = 0; v < screens::OptionAllVoices + 1; ++v)
    screens::OptionVoiceTables.voiceSelect[v] = {400 + 16 * v, 460, 16, 16, 0, 0, 0, 0, 1, 0};
  screens::OptionVoiceTables.bgEffectSwitch = {{200, 500, 32, 16, 0, 0, 0, 0, 1, 0}, 1};
  screens::OptionVoiceTables.bgVoiceSwitch = {{200, 530, 32, 16, 0, 0, 0, 0, 1, 0}, 1};
  for (int c = 0; c < 4; ++c) OptionButtonTable[screens::OptionColorSliderRecord + c] = {520, 500 + 20 * c, 8, 16, 0, 0, 0, 0, 1, 128};
  OptionButtonTable[screens::OptionHighlightRecord] = {40, 0, 32, 24, 0, 0, 0, 100, 8, 3};
  screens::OptionPopupTable.popups[3] = {600, 20, 160, 64, 0, 200, 0, 0, 1, 0};
  for (int i = 0; i < 24; ++i) {
    sound::SoundSettings.on[i] = 1;
    sound::SoundSettings.level[i] = 20;
  }
  sound::BgSoundSettings = {20, 1, 20, 1};
  screens::OptionScreenState.baseFrame.assign(b.BackgroundBuffer, b.BackgroundBuffer + kBytes + 8);
}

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
  FillOptionScreen();
}

void BM_ComposeMenuScreen(benchmark::State& state) {
  bench_scene::SetUpScene();
  FillMenuScreens();
  engine::GameMode = static_cast<int>(state.range(0));
  MeasureAgainstMemcpy(state, [] { engine::ComposeForMode(engine::GameMode); });
  engine::GameMode = 0;
  screens::FreeOptionOverlay();
  bench_scene::TearDownScene();
}
// The system menu (67), the route chart (55), the custom menu (64), process select (61) and the
// option screen (50).
BENCHMARK(BM_ComposeMenuScreen)->Arg(67)->Arg(55)->Arg(64)->Arg(61)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
