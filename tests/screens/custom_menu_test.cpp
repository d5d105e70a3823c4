/*
 * Opens custom menus from small layout scripts and checks what they draw and how they answer the
 * pointer. Open writes a layout whose section 1 holds the test's commands and enters the menu
 * through it, which fills the global area table and the background buffer. The tests then call
 * hover and click with coordinates and read the outcome from the game mode, the script position,
 * the sounds and the pixels. The pictures are solid colours, so one pixel tells which of them was
 * drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameMode.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "screens/CustomMenu.h"
#include "screens/MenuScreenFixture.h"

using menu_screen_test::Bgr;

namespace {

// Bgr lists blue first, whereas SolidPicture below takes red first, so {0, 0, 255} there is kBlue
// here.
constexpr Bgr kBlue{255, 0, 0}, kRed{0, 0, 255}, kGreen{0, 255, 0};

class CustomMenu : public menu_screen_test::MenuScreen {
 protected:
  void SetUp() override {
    MenuScreen::SetUp();
    // Background 0 blue, sprite sheet 1 red, hover looks 2 green.
    ASSERT_TRUE(tools::WriteFileBytes("Data00.qvx", *tools::BuildScreenArchive({tools::SolidPicture(800, 600, {0, 0, 255})})));
    ASSERT_TRUE(tools::WriteFileBytes(
        "data01.qvx", *tools::BuildSpriteArchive({tools::SolidPicture(800, 600, {0, 0, 0}),
                                                   tools::SolidPicture(800, 600, {255, 0, 0}),
                                                   tools::SolidPicture(800, 600, {0, 255, 0})})));
  }

  bool Open(const std::string& text) {
    // SetCustomMenu names the three pictures and stands ahead of the test's own commands. The
    // closing '$' ends the section, so the text passed in must not hold one of its own.
    WriteLayout({"%SetSEFile(0,0);$", "%SetCustomMenu(0,1,2);%SetSEFile(3,4);" + text + "$"});
    return screens::OpenCustomMenu(1);
  }

  // The area and its hover look share the number n and the same 40 by 20 box at (x, 100). Areas
  // given the same x therefore overlap completely.
  static std::string Area(int n, int x, int label) {
    const std::string xs = std::to_string(x);
    return "%CreateMenuArea(" + xs + ",100,40,20," + std::to_string(label) + "," + std::to_string(n) + ");" +
           "%SetMenuRoll(" + xs + ",100,40,20,0,0," + std::to_string(n) + ");";
  }
  // This condition holds without any flag being set, so it simply enables area n.
  static std::string Enable(int n) { return "%SetMenuConditions(0,0,0," + std::to_string(n) + ");"; }
};

TEST_F(CustomMenu, OpeningKeepsTheSectionAndEntersTheMenu) {
  ASSERT_TRUE(Open(""));
  EXPECT_EQ(engine::GameMode, 64);
  // The records keep the picture numbers of SetCustomMenu(0,1,2): background 0, sprite sheet 1 and
  // hover looks 2.
  EXPECT_EQ(render::EffectRecords[render::MessageWindowRecord].subKind, 1);
  EXPECT_EQ(render::EffectRecords[render::BackgroundRecord].subKind, 0);
  EXPECT_EQ(render::EffectRecords[render::TransitionRecord].subKind, 2);
  Compose();
  EXPECT_TRUE(Near(At(Frame(), 5, 5), kBlue));
}

TEST_F(CustomMenu, AreasStartDisabledAndOnlyConditionsEnableThem) {
  story::OmakeFlags[0][3] = 1;
  // Area 1 has a condition that needs no flag, and area 2 is enabled by the flag set above. Area 0
  // asks for something that is not set and stays disabled.
  ASSERT_TRUE(Open(Area(0, 0, 1) + Area(1, 100, 2) + Area(2, 200, 3) + Enable(1) +
                   "%SetMenuConditions(1,1,3,2);%SetMenuConditions(1,0,5,0);"));
  EXPECT_EQ(screens::CustomMenuArea[0].enabled, 0);
  EXPECT_EQ(screens::CustomMenuArea[1].enabled, 1);
  EXPECT_EQ(screens::CustomMenuArea[2].enabled, 1);
  screens::CustomMenuHover(10, 110);
  EXPECT_EQ(screens::CustomMenuButtons.hoveredId, -1);
  screens::CustomMenuClick(10, 110);
  EXPECT_EQ(engine::GameMode, 64);
}

TEST_F(CustomMenu, ASpriteIsBakedIntoTheBackgroundOnlyWhenItsConditionHolds) {
  // Sprite 0 has a condition that holds and turns its box red. Sprite 1 depends on a flag that is
  // not set, so the blue background stays at x 110.
  ASSERT_TRUE(Open("%SetSprite(0,0,40,20,0,0,0);%SetSprite(100,0,40,20,0,0,1);"
                   "%SetSprConditions(0,0,0,0);%SetSprConditions(1,0,7,1);"));
  EXPECT_TRUE(Near(At(render::FrameBuffers.BackgroundBuffer, 10, 10), kRed));
  EXPECT_EQ(screens::CustomMenuArea[0].spriteMet, 1);
  EXPECT_TRUE(Near(At(render::FrameBuffers.BackgroundBuffer, 110, 10), kBlue));
}

TEST_F(CustomMenu, HoverSoundsOncePerChangeAndAClickJumpsOnceForOverlappingAreas) {
  // Areas 0 and 1 share one box with labels 4 and 5, and area 2 lies apart. The second hover stays
  // in the same box and is silent, so three hovers give two sounds.
  ASSERT_TRUE(Open(Area(0, 0, 4) + Area(1, 0, 5) + Area(2, 100, 6) + Enable(0) + Enable(1) + Enable(2)));
  screens::CustomMenuHover(10, 110);
  screens::CustomMenuHover(11, 111);
  screens::CustomMenuHover(110, 110);
  EXPECT_EQ(screens::CustomMenuButtons.hoveredId, 2);
  EXPECT_EQ(Plays().size(), 2u);
  screens::CustomMenuClick(10, 110);
  EXPECT_TRUE(AtScript(5));  // the last overlapping area decides
  EXPECT_EQ(engine::GameMode, 7);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(Plays().size(), 1u);  // one decide sound (the log restarts with each read)
  EXPECT_TRUE(Near(At(render::FrameBuffers.BackgroundBuffer, 10, 110), kGreen));  // the chosen look stays
}

TEST_F(CustomMenu, NothingAnswersWhileTheOpeningFadeRuns) {
  ASSERT_TRUE(Open(Area(0, 0, 4) + Enable(0)));
  // A kind other than 0 in this record stands for a running fade.
  render::EffectRecords[render::ScreenTransitionRecord].kind = 4;
  screens::CustomMenuHover(10, 110);
  screens::CustomMenuClick(10, 110);
  EXPECT_EQ(screens::CustomMenuButtons.hoveredId, -1);
  EXPECT_EQ(engine::GameMode, 64);
}

TEST_F(CustomMenu, TheSystemLockBlocksTheButtonsButNotTheAreas) {
  ASSERT_TRUE(Open(Area(0, 0, 4) + Enable(0) + "%SetMenuExit(700,500,40,20,0,0);"));
  engine::RunFlags.SystemLock = 1;
  screens::CustomMenuClick(720, 510);
  EXPECT_EQ(engine::GameMode, 64);
  screens::CustomMenuClick(10, 110);
  EXPECT_EQ(engine::GameMode, 7);
  // The area's jump left mode 7, so the menu mode is put back before the exit button is tried
  // without the lock. Mode 70 is the confirm prompt.
  engine::GameMode = 64;
  engine::RunFlags.SystemLock = 0;
  screens::CustomMenuClick(720, 510);
  EXPECT_EQ(engine::GameMode, 70);
}

}  // namespace
