#pragma once
// The picture-menu screens on the headless backend: the sound archives and the event log of the
// sound fixture, 800 x 600 frame buffers, the game reset, a story archive to jump into, and a
// "data06.qvx" each test writes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/RenderThread.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "lib/FileBytes.h"
#include "lib/LayoutArchive.h"
#include "lib/PictureArchive.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "screens/ConfirmPrompt.h"
#include "sound/SoundFixture.h"
#include "story/GameVariables.h"
#include "story/ScenarioFixture.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace menu_screen_test {

constexpr int kW = 800, kH = 600;
using Bgr = std::array<uint8_t, 3>;

// Scripts 0-9 of the story archive: "%SetBGM(n);" each, so a jump lands on a known text.
inline std::vector<std::string> StoryScripts() {
  std::vector<std::string> scripts;
  for (int n = 0; n < 10; ++n) scripts.push_back("%SetBGM(" + std::to_string(n) + ");\r\n");
  return scripts;
}

class MenuScreen : public soundtest::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    engine::SystemIni.Width = kW;
    engine::SystemIni.Height = kH;
    ASSERT_TRUE(render::InitFrameBuffers());
    engine::ResetGameState();
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    std::memset(render::ExtraEffectRecords, 0, sizeof render::ExtraEffectRecords);
    std::memset(&story::GameVariables, 0, sizeof story::GameVariables);
    std::memset(story::OmakeFlags, 0, sizeof story::OmakeFlags);
    render::AwaitedEffect = 0;
    engine::RunFlags.QuitFlag = 0;
    engine::RunFlags.SystemLock = 0;
    engine::RunFlags.ClickWaitCount = 0;
    engine::RunFlags.ScriptGoFlag = 0;
    engine::GameMode = 0;
    platform::TakeRaisedMessageBoxes();
    scenario_test::UseStoryScripts(StoryScripts());
    story::JumpToScript(0);
  }

  void TearDown() override {
    render::ReleaseFrameBuffers();
    engine::SystemIni.Width = engine::SystemIni.Height = 0;
    engine::GameMode = 0;
    SoundFixture::TearDown();
  }

  static void WriteLayout(const std::vector<std::string>& sections) {
    ASSERT_TRUE(tools::WriteFileBytes("data06.qvx", tools::BuildLayoutArchive(sections, platform::Keys().LayoutKey)));
  }

  // Pixel (x, y from the top) of a screen picture.
  static Bgr At(const uint8_t* picture, int x, int y) {
    const uint8_t* p = picture + (static_cast<size_t>(kH - 1 - y) * kW + static_cast<size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
  }
  static void FillRect(uint8_t* picture, int x, int y, int w, int h, Bgr c) {
    for (int r = y; r < y + h; ++r)
      for (int col = x; col < x + w; ++col)
        std::memcpy(picture + (static_cast<size_t>(kH - 1 - r) * kW + static_cast<size_t>(col)) * 3, c.data(), 3);
  }
  static void Fill(uint8_t* picture, Bgr c) { FillRect(picture, 0, 0, kW, kH, c); }

  // A masked copy at 255 comes out a little darker than its source.
  static bool Near(Bgr a, Bgr b) {
    for (size_t i = 0; i < 3; ++i)
      if (a[i] > b[i] + 3 || b[i] > a[i] + 3) return false;
    return true;
  }

  static uint8_t* Frame() { return render::FrameBuffers.FrameBuffer; }
  static void Compose() { engine::ComposeForMode(engine::GameMode); }

  // The story archive's script n starts at the read position.
  static bool AtScript(int n) {
    return scenario_test::Rest().rfind("%SetBGM(" + std::to_string(n) + ");", 0) == 0;
  }
};

}  // namespace menu_screen_test
