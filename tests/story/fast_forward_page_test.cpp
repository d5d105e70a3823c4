// A page fast-forwarded under Ctrl on the headless story screen: one tick reaches the state the
// normal reader reaches after every fade and the typewriter, and the page then waits for clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageFixture.h"
#include "ScenarioFixture.h"
#include "engine/LogicTick.h"
#include "engine/Shell.h"
#include "lib/FileBytes.h"
#include "lib/Picture.h"
#include "lib/PictureArchive.h"
#include "render/CharacterLayers.h"
#include "story/GameVariables.h"

namespace {

using render::EffectRecords;

constexpr uint8_t kBackground = 90;
constexpr uint8_t kCharacter = 170;

class PageUnderCtrl : public MessageScene {
 protected:
  void SetUp() override {
    MessageScene::SetUp();
    const std::vector<tools::Picture> screens = {tools::SolidPicture(kW, kH, {1, 1, 1}),
                                                 tools::SolidPicture(kW, kH, {kBackground, kBackground, kBackground})};
    ASSERT_TRUE(tools::WriteFileBytes("Data00.qvx", *tools::BuildScreenArchive(screens)));
    std::vector<tools::Picture> sprites;
    for (int n = 0; n < 6; ++n) sprites.push_back(tools::SolidPicture(kW, kH, {kCharacter, kCharacter, kCharacter}));
    ASSERT_TRUE(tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive(sprites)));
    story::GameVariables = {};
    engine::RunFlags.ScriptGoFlag = 1;
    platform::NoteKeyState(platform::Key::Ctrl, true);
  }
  void TearDown() override {
    platform::ResetInputState();
    render::FreeCharacterLayers();
    MessageScene::TearDown();
  }
  static uint8_t Shown(int x, int y) {
    Fill(Frame(), {0, 0, 0});
    ComposeFrame();
    return At(Frame(), x, y)[0];
  }
};

TEST_F(PageUnderCtrl, OneTickShowsTheEndStateAndThePageWaitsForClicks) {
  // A background and a character that fade in, a message, the page end; then the next page.
  scenario_test::UseStoryScripts({"%SetBackGround(1,3);%SetCharactor(5,100,50,0,0,200,100,3,0);%SetMessage(255,255,"
                                  "255,0,0,\"" +
                                  Glyphs(6) + "\");%MoveAll(1);%SetFlag(9);"});
  engine::LogicTick();

  EXPECT_EQ(story::CommandCounter, 4);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(EffectRecords[render::BackgroundRecord].kind, 1);
  EXPECT_EQ(EffectRecords[render::BackgroundRecord].alpha, 255);
  EXPECT_EQ(EffectRecords[render::SlotARecord].kind, 1);
  EXPECT_EQ(EffectRecords[render::SlotARecord].alpha, 255);
  EXPECT_EQ(Text().kind, 1);
  EXPECT_EQ(Text().speed, Text().height) << "every cell revealed";
  EXPECT_EQ(Text().height, 6);
  const uint8_t background = Blended({0, 0, 0}, {kBackground, kBackground, kBackground}, 255)[0];
  EXPECT_EQ(Shown(700, 500), background);
  EXPECT_EQ(Shown(150, 100),
            Blended({background, background, background}, {kCharacter, kCharacter, kCharacter}, 255, 255)[0]);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1);

  // The next tick clicks instead of reading: the page stays until a click ends it.
  engine::LogicTick();
  EXPECT_EQ(story::CommandCounter, 4);
  EXPECT_EQ(story::GameVariables.GameFlags[9], 0);
}

}  // namespace
