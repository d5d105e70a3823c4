#pragma once
// Story scripts that change the scene, run headless tick by tick: the logic tick, then the render
// body, on the virtual clock (33 ms a tick). Pictures are solid colours in "Data00.qvx", rules
// gradients in "Data07.qvx", written into the scratch folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../render/SceneFixture.h"
#include "engine/LogicTick.h"
#include "engine/RenderThread.h"
#include "lib/PictureArchive.h"
#include "movie/MovieControl.h"
#include "story/ScenarioFixture.h"
#include "story/ScenarioStore.h"
#include "story/GameVariables.h"
#include "story/ScriptArgs.h"

class SceneScript : public Scene {
 protected:
  static constexpr uint32_t kStart = 1'000'000;
  static constexpr uint32_t kTickMs = 33;

  void SetUp() override {
    Scene::SetUp();
    std::memset(&story::GameVariables, 0, sizeof story::GameVariables);
    std::memset(story::OmakeFlags, 0, sizeof story::OmakeFlags);
    std::memset(movie::BackgroundMovieRecord, 0, sizeof movie::BackgroundMovieRecord);
    story::CommandCounter = 0;
    engine::RunFlags.SkipForbidden = 0;
    engine::RunFlags.ScriptGoFlag = 1;
    render::WipeDirection = 0;
    WritePictures(Palette());
    WriteRules();
  }
  void TearDown() override {
    platform::ResetInputState();
    Scene::TearDown();
  }

  // Picture n of the fixture archive has colour ColourOf(n).
  static Bgr ColourOf(int n) {
    return {static_cast<uint8_t>(20 + 23 * n), static_cast<uint8_t>(200 - 17 * n), static_cast<uint8_t>(60 + 11 * n)};
  }
  static std::vector<Bgr> Palette(int count = 16) {
    std::vector<Bgr> colours;
    for (int n = 0; n < count; ++n) colours.push_back(ColourOf(n));
    return colours;
  }

  static void WritePictures(const std::vector<Bgr>& colours) {
    std::vector<tools::Picture> pictures;
    for (const Bgr& c : colours) pictures.push_back(tools::SolidPicture(kW, kH, {c[2], c[1], c[0]}));
    WriteArchive("Data00.qvx", pictures);
  }
  // Rule n: a left-to-right grey ramp.
  static void WriteRules() {
    std::vector<tools::Picture> rules(3, tools::GradientPicture(kW, kH, {0, 0, 0}, {255, 255, 255}, false));
    WriteArchive("Data07.qvx", rules);
  }
  static void WriteArchive(const std::string& name, const std::vector<tools::Picture>& pictures) {
    const auto bytes = tools::BuildScreenArchive(pictures);
    ASSERT_TRUE(bytes);
    Put(name, std::string(bytes->begin(), bytes->end()));
  }

  // The script runs from its first command; the tick counter starts at 0.
  void Run(const std::string& script) {
    scenario_test::UseStoryScripts({script});
    tick_ = 0;
  }
  // One tick: the logic tick, then one composed frame.
  void Tick() {
    engine::LogicTick();
    engine::RenderFrame();
    ++tick_;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // The clock during tick k.
  static uint32_t TimeOfTick(int k) { return kStart + kTickMs * static_cast<uint32_t>(k); }

  // The scripts mark how far they ran with SetFlag.
  static bool Flag(int n) { return story::GameVariables.GameFlags[n] != 0; }
  // Ticks until flag n is set (the tick that set it included); -1 when not within limit.
  int TicksUntilFlag(int n, int limit) {
    for (int i = 0; i < limit; ++i) {
      Tick();
      if (Flag(n)) return tick_ - 1;
    }
    return -1;
  }

  static Bgr FramePixel(int x = 400, int y = 300) { return At(Frame(), x, y); }
  // Blends at 255 (plain or masked) leave each channel within a few steps of the picture; the
  // fixture's colours lie further apart.
  static bool Shows(Bgr pixel, int n) {
    const Bgr c = ColourOf(n);
    for (size_t i = 0; i < 3; ++i)
      if (pixel[i] + 3 < c[i] || pixel[i] > c[i] + 3) return false;
    return true;
  }

  static render::EffectRecord& Rec(int n) { return render::EffectRecords[n]; }

  int tick_ = 0;
};

// The argument record of a command called directly.
inline story::ScriptArgs Args(std::initializer_list<int32_t> integers) {
  story::ScriptArgs args{};
  size_t i = 0;
  for (int32_t v : integers) args.integers[i++] = v;
  return args;
}

// The alpha of a timed fade elapsed ms after its start: elapsed x speed / 10,000 in single
// precision, truncated.
inline int FadeAlphaAt(uint32_t elapsed, int32_t speed) {
  const float perMs = static_cast<float>(speed) / 10'000.0f;
  return static_cast<int>(static_cast<float>(static_cast<float>(elapsed) * perMs));
}
