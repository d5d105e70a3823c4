#pragma once
// A story screen to save and load: frame buffers, pictures in "Data00.qvx" (screen pictures of
// their own colours, the prompt art at 29) and "data01.qvx" (sprites), the sound archives, a story
// archive of the test's scripts, and the game reset.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "lib/FileBytes.h"
#include "lib/PictureArchive.h"
#include "lib/PromptArt.h"
#include "lib/SaveFile.h"
#include "platform/MessageBox.h"
#include "platform/Rand15.h"
#include "platform/Window.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "render/ScenePictures.h"
#include "sound/SoundFixture.h"
#include "story/ScenarioFixture.h"
#include "story/ScenarioStore.h"

namespace savetest {

// Screen picture n is a solid colour of its own.
inline tools::Rgb PictureColour(int n) {
  return {static_cast<uint8_t>(20 + 30 * n), static_cast<uint8_t>(200 - 20 * n), static_cast<uint8_t>(7 * n)};
}

class SaveFixture : public soundtest::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    std::vector<tools::Picture> screens;
    for (int n = 0; n < tools::PromptArtNumber; ++n) screens.push_back(tools::SolidPicture(800, 600, PictureColour(n)));
    screens.push_back(tools::PromptArtPicture());
    ASSERT_TRUE(tools::WriteFileBytes("Data00.qvx", *tools::BuildScreenArchive(screens)));
    std::vector<tools::Picture> sprites;
    for (int n = 0; n < 4; ++n) sprites.push_back(tools::SolidPicture(800, 600, PictureColour(n + 10)));
    ASSERT_TRUE(tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive(sprites)));
    std::filesystem::create_directory("data");
    engine::SystemIni.Width = 800;
    engine::SystemIni.Height = 600;
    ASSERT_TRUE(platform::CreateMainWindow("save", 800, 600));
    ASSERT_TRUE(render::InitFrameBuffers());
    platform::SeedRand15(1);
    scenario_test::UseStoryScripts(Scripts());
    engine::ResetGameState();
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    std::memset(render::ExtraEffectRecords, 0, sizeof render::ExtraEffectRecords);
    engine::GameMode = 0;
    engine::RunFlags.QuitFlag = 0;
    platform::TakeRaisedMessageBoxes();
  }
  void TearDown() override {
    render::FreeSizedPicture(render::FreePartsPicture);
    render::FreeSizedPicture(render::ObjectPartsPicture);
    render::ReleaseFrameBuffers();
    render::FreePictureReadBuffer();
    story::ScenarioStore = {};
    engine::GameMode = 0;
    engine::ReturnMode = 0;
    engine::RunFlags.QuitFlag = 0;
    SoundFixture::TearDown();
  }

  // Script 0 has ten numbered commands, script 1 three; each command names its place.
  static std::vector<std::string> Scripts() {
    std::string zero, one;
    for (int i = 1; i <= 10; ++i) zero += "%SetFlag(" + std::to_string(i) + ");";
    for (int i = 1; i <= 3; ++i) one += "%SetCount(" + std::to_string(i) + ",1);";
    return {zero, one};
  }

  static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(tools::WriteFileBytes(path, bytes));
  }

  // What the read position has before it: the commands passed since the script's start.
  static std::string Next() { return std::string(scenario_test::Rest().substr(0, 14)); }
};

}  // namespace savetest
