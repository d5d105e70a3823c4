/*
 * Opens a selection screen from layout text and follows its buttons from the hit areas to what a
 * click does: jump to a script, leave through a transition when a flag allows it, or play a track.
 * Opening turns the text into records and decides each button's action, so flags have to be set
 * before it. Hover and click then look up the areas and report by their result whether a button
 * took the position. Tests that check pixels fill the background and set mode 61 themselves before
 * they compose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameMode.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/ScenePictures.h"
#include "screens/MenuScreenFixture.h"
#include "screens/ProcessSelect.h"

using menu_screen_test::Bgr;

namespace {

// Blue comes first in Bgr, so the red tools:: picture {255, 0, 0} is compared with {0, 0, 255}.
constexpr Bgr kBlue{255, 0, 0}, kRed{0, 0, 255};

class ProcessSelect : public menu_screen_test::MenuScreen {
 protected:
  // The test's text becomes section 1, the one that is opened. The game mode is left alone here.
  bool Open(const std::string& text) {
    WriteLayout({"%SetPageMove(0);$", text + "$"});
    return screens::OpenProcessSelect(1);
  }
  // Button n jumping to label, with one hit area at (x, 100, 40, 20).
  static std::string Button(int n, int label, int x) {
    // The button and its hit area are separate commands joined by the number n. A button without
    // an area could not be hit, and several areas may lead to one button.
    const std::string ns = std::to_string(n), xs = std::to_string(x);
    return "%CreateProcess(" + ns + "," + std::to_string(label) + "," + xs + ",100,40,20,0,0);%SetMouseArea(" + xs +
           ",100,40,20," + ns + ");";
  }
};

TEST_F(ProcessSelect, AJumpButtonGoesToItsScript) {
  ASSERT_TRUE(Open(Button(0, 3, 0)));
  EXPECT_TRUE(screens::ProcessSelectHover(10, 110));
  EXPECT_EQ(screens::ProcessSelectState.highlight.shown, 1);
  EXPECT_FALSE(screens::ProcessSelectHover(300, 300));
  EXPECT_EQ(screens::ProcessSelectState.highlight.shown, 0);
  // The area starts at (0, 100) and is 40 x 20, so (40, 120) is its far corner and still counts,
  // while x 41 is outside.
  EXPECT_TRUE(screens::ProcessSelectClick(40, 120));  // edges included
  EXPECT_TRUE(AtScript(3));
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_FALSE(screens::ProcessSelectClick(41, 120));
}

TEST_F(ProcessSelect, AFlagButtonWhoseFlagIsClearTakesNothing) {
  // Both buttons depend on flags that are clear at this moment, flag 9 for button 0 and flag 8 for
  // button 1, so both open without an action.
  ASSERT_TRUE(Open(Button(0, 3, 0) + "%SetFlagMode(0,0,9);" + Button(1, 4, 100) + "%SetFlagMode(1,0,8);"));
  story::GameVariables.GameFlags[8] = 1;  // set after the opening: the action was decided then
  EXPECT_FALSE(screens::ProcessSelectHover(10, 110));
  EXPECT_FALSE(screens::ProcessSelectClick(10, 110));
  EXPECT_EQ(screens::ProcessRecord[1].action, 0);
  // Now the flag is set before the opening, and the same click jumps to script 3, with the screen
  // transition as the effect to wait for.
  story::GameVariables.GameFlags[9] = 1;
  ASSERT_TRUE(Open(Button(0, 3, 0) + "%SetFlagMode(0,0,9);"));
  EXPECT_TRUE(screens::ProcessSelectClick(10, 110));
  EXPECT_EQ(engine::GameMode, 8);
  EXPECT_EQ(render::EffectRecords[render::ScreenTransitionRecord].kind, 2);
  EXPECT_EQ(render::AwaitedEffect, render::ScreenTransitionRecord);
  EXPECT_TRUE(AtScript(3));
}

TEST_F(ProcessSelect, TheSameTrackTwicePlaysOnceAndKeepsItsSelectedLook) {
  ASSERT_TRUE(Open(Button(0, 1, 0) + "%SetSoundMode(0,2);%SetSelectAct(0,0,40,20,0,50,0);"));
  EXPECT_TRUE(screens::ProcessSelectClick(10, 110));
  // The second click is still taken, but the track is already the selected one and is not started
  // again, so one play is logged.
  EXPECT_TRUE(screens::ProcessSelectClick(10, 110));
  EXPECT_EQ(screens::ProcessSelectState.selectedTrack, 2);
  EXPECT_EQ(screens::ProcessSelectState.selectedShown.srcY, 50);
  const std::vector<std::string> plays = Plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].substr(0, 12), "data05.qvx 2");
}

TEST_F(ProcessSelect, TheLowerButtonWinsAndTheSeventeenthAreaIsDropped) {
  // Both buttons have the same area with different labels, so the script reached tells which was
  // found first: 5 belongs to button 0.
  std::string text = Button(0, 5, 0) + Button(1, 6, 0);
  // These areas all belong to button 2 and are 5 wide and 10 apart: k = 15 starts at x 250 and k =
  // 16 at 260. The button itself has no size, so only they can answer the hover.
  for (int k = 1; k < 17; ++k) text += "%SetMouseArea(" + std::to_string(100 + 10 * k) + ",300,5,5,2);";
  text += "%CreateProcess(2,7,0,0,0,0,0,0);";
  ASSERT_TRUE(Open(text));
  EXPECT_TRUE(screens::ProcessSelectClick(10, 110));
  EXPECT_TRUE(AtScript(5));
  EXPECT_TRUE(screens::ProcessSelectHover(252, 302));   // the 15th area
  EXPECT_TRUE(screens::ProcessSelectHover(262, 302));   // the 16th
  EXPECT_FALSE(screens::ProcessSelectHover(272, 302));  // a 17th has no place
}

TEST_F(ProcessSelect, AFileHoverLookHasItsOwnPictureAndLeavesTheFreePartsAlone) {
  ASSERT_TRUE(tools::WriteFileBytes("data08.qvx", *tools::BuildSpriteArchive({tools::SolidPicture(40, 16, {255, 0, 0})})));
  ASSERT_TRUE(Open(Button(0, 3, 0) + "%SetSelectRoll_File(0,200,200,40,16,0,0,0);"));
  Fill(render::FrameBuffers.BackgroundBuffer, kBlue);
  // The background is drawn opaque, so wherever the look is not drawn the blue shows.
  render::EffectRecords[render::BackgroundRecord].alpha = 255;
  const render::SizedPicture before = render::FreePartsPicture;
  EXPECT_TRUE(screens::ProcessSelectHover(10, 110));
  // The look from the file must not be decoded into the free parts picture, which would destroy
  // what other drawing takes from it.
  EXPECT_EQ(render::FreePartsPicture.pixels, before.pixels);
  engine::GameMode = 61;
  Compose();
  // The look covers x 200 to 240, so 210 is on it and 250 beside it.
  EXPECT_TRUE(Near(At(Frame(), 210, 205), kRed));
  EXPECT_TRUE(Near(At(Frame(), 250, 205), kBlue));
}

// A look that could not be decoded at its size draws nothing, even after an earlier one was.
TEST_F(ProcessSelect, AFileLookLargerThanTheScreenIsNotDrawn) {
  ASSERT_TRUE(tools::WriteFileBytes("data08.qvx", *tools::BuildSpriteArchive({tools::SolidPicture(40, 16, {255, 0, 0})})));
  ASSERT_TRUE(Open(Button(0, 3, 0) + "%SetSelectRoll_File(0,200,200,40,16,0,0,0);" + Button(1, 4, 100) +
                   "%SetSelectRoll_File(0,0,0,900,700,0,0,1);"));
  Fill(render::FrameBuffers.BackgroundBuffer, kBlue);
  render::EffectRecords[render::BackgroundRecord].alpha = 255;
  // The good look is hovered first so that its decoded red picture exists when the second, 900 x
  // 700, fails. Red at (210, 205) would mean that the old picture was drawn again.
  EXPECT_TRUE(screens::ProcessSelectHover(10, 110));
  EXPECT_TRUE(screens::ProcessSelectHover(110, 110));
  engine::GameMode = 61;
  Compose();
  EXPECT_TRUE(Near(At(Frame(), 210, 205), kBlue));
  EXPECT_TRUE(Near(At(Frame(), 799, 599), kBlue));
}

TEST_F(ProcessSelect, SpritesBeyondSixteenAreDropped) {
  std::string text;
  for (int k = 0; k < 17; ++k) text += "%SetSpriteParts(" + std::to_string(8 * k) + ",0,8,8,0,0);";
  ASSERT_TRUE(Open(text));
  EXPECT_EQ(screens::ProcessSprite[15].x, 120);
  // Sprite k is placed at x 8 * k, so the seventeenth would be at 128. Searching all the records
  // shows that it did not take the place of an earlier one either.
  for (const screens::ProcessSpriteRecord& sprite : screens::ProcessSprite) EXPECT_NE(sprite.x, 128);
}

}  // namespace
