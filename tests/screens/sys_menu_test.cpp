/*
 * Opens small layout texts as the system menu and checks the records they fill, the pixels they
 * draw and what the pointer does to them. A layout's commands fill global tables of objects, rolls
 * and lines when OpenSysMenu runs. AnimateSysMenuEntry then brings the objects in during GameMode
 * 66 and moves on to 67, the mode in which hover and click are tried here. A click leads to 68 for
 * an object's script or to 70 for the exit prompt. Tests that are not about the entry animation
 * set the mode by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameMode.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "screens/MenuScreenFixture.h"
#include "screens/SysMenu.h"

using menu_screen_test::Bgr;
using menu_screen_test::kH;
using menu_screen_test::kW;
using screens::SysMenuObject;

namespace {

// Channels run blue, green, red, so red is the one with 255 last.
constexpr Bgr kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

class SysMenu : public menu_screen_test::MenuScreen {
 protected:
  void SetUp() override {
    MenuScreen::SetUp();
    auto& b = render::FrameBuffers;
    Fill(b.BackgroundBuffer, kBlue);
    // Pin 0's look (0, 0, 40 x 20) is red, its hover look (0, 100) green; the parts mask is opaque.
    Fill(b.SystemPartsMask, kWhite);
    FillRect(b.SystemPartsPicture, 0, 0, 40, 21, kRed);
    FillRect(b.SystemPartsPicture, 0, 100, 40, 21, kGreen);
  }

  // Section 1 holds the text; section 0 a placeholder.
  bool Open(const std::string& text) {
    WriteLayout({"%End();$", text + "$"});
    return screens::OpenSysMenu(1);
  }

  // Picks the animation type and runs its first call, which only places the objects; further steps
  // need their own AnimateSysMenuEntry calls.
  static void Animate(int type) {
    render::EffectRecords[render::MenuAnimationRecord].subKind = type;
    render::EffectRecords[render::MenuAnimationRecord].speed = 0;
    screens::AnimateSysMenuEntry();
  }

  static const char* kPin;
};

// The size and the two look positions must match the rectangles that SetUp paints.
const char* SysMenu::kPin = "%SetPinObject(0,0,40,20,0,100,7,0);";

// Builds one object command; n, the object's record number, goes last. A label of 0 means nothing
// to click, and such an object appears only if a4 is 1. The tests are three pairs, for a game
// flag, an omake flag and a count, with 0,0 for no test.
std::string Object(int n, int x, int y, int label, int a4 = 0, const std::string& tests = "0,0,0,0,0,0") {
  return "%CreateMenuObject(" + std::to_string(x) + "," + std::to_string(y) + ",0," + std::to_string(label) + "," +
         std::to_string(a4) + "," + tests + "," + std::to_string(n) + ");";
}

TEST_F(SysMenu, ObjectsAppearOnlyWhenTheirTestsHoldAtOpening) {
  story::GameVariables.GameFlags[5] = 1;
  story::OmakeFlags[1][9] = 1;
  story::GameVariables.GameCounts[3] = 4;
  // Object 3 passes all three tests: 1,5 by GameFlags[5], 2,9 by OmakeFlags[1][9] and 3,4 by
  // GameCounts[3] being 4. Objects 4 to 6 each fail one: flag 6 is unset, 1,9 looks at another
  // omake page than 2,9, and count 3 falls short of 5.
  ASSERT_TRUE(Open(std::string(kPin) + Object(0, 10, 10, 1) + Object(1, 10, 10, 0, 1) + Object(2, 10, 10, 0, 0) +
                   Object(3, 10, 10, 2, 0, "1,5,2,9,3,4") + Object(4, 10, 10, 2, 0, "1,6,0,0,0,0") +
                   Object(5, 10, 10, 2, 0, "0,0,1,9,0,0") + Object(6, 10, 10, 2, 0, "0,0,0,0,3,5") +
                   Object(64, 10, 10, 2) + "%AddMenuRoll(2,5,0,0,0,0,0,0,0);%AddMenuRoll(0,5,1,0,0,0,0,0,0);"));
  const int expected[] = {1, 1, 0, 1, 0, 0, 0};
  for (int n = 0; n < 7; ++n) EXPECT_EQ(SysMenuObject[n].state, expected[n]) << "object " << n;
  EXPECT_EQ(screens::SysMenuRoll[2].on, 0);  // its object is absent
  EXPECT_EQ(screens::SysMenuRoll[0].on, 1);
  EXPECT_EQ(screens::SysMenuRoll[0].strip, 1);
}

TEST_F(SysMenu, AMissingLayoutFileOpensNothingQuietly) {
  // Open() is not used, so no layout has been written; the false result is the only sign of it.
  EXPECT_FALSE(screens::OpenSysMenu(1));
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());
}

TEST_F(SysMenu, TheFallStartsInRowsOfFiveAndLandsThirtyPixelsAFrame) {
  std::string text = kPin;
  for (int n = 0; n < 6; ++n) text += Object(n, 10 + 50 * n, 30, 1);
  ASSERT_TRUE(Open(text));
  engine::GameMode = 66;
  Animate(1);
  // Each object in a row starts 60 pixels higher than the one before, and the sixth begins a new
  // row at -60. State 2 means still falling, state 1 landed.
  const int starts[] = {-60, -120, -180, -240, -300, -60};
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(SysMenuObject[n].y, starts[n]);
    EXPECT_EQ(SysMenuObject[n].state, 2);
  }
  screens::AnimateSysMenuEntry();
  EXPECT_EQ(SysMenuObject[0].y, -30);
  // Object 4 has the longest way, from -300 to 30, which is 330 pixels or 11 steps. The cap of 20
  // keeps a menu that never lands from hanging the test.
  for (int step = 0; step < 20 && engine::GameMode == 66; ++step) screens::AnimateSysMenuEntry();
  EXPECT_EQ(engine::GameMode, 67);
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(SysMenuObject[n].y, 30);
    EXPECT_EQ(SysMenuObject[n].state, 1);
  }
}

TEST_F(SysMenu, TypeTwoSlidesThreeAtATimeAndTypeThreeAll) {
  for (int type : {2, 3}) {
    SCOPED_TRACE(type);
    std::string text = kPin;
    for (int n = 0; n < 5; ++n) text += Object(n, 10, 100, 1);
    ASSERT_TRUE(Open(text));
    engine::GameMode = 66;
    Animate(type);
    // Objects start 30 pixels above their place at 100, fully transparent.
    EXPECT_EQ(SysMenuObject[4].y, 70);
    EXPECT_EQ(SysMenuObject[4].alpha, 0);
    screens::AnimateSysMenuEntry();
    EXPECT_EQ(SysMenuObject[2].y, 77);
    EXPECT_EQ(SysMenuObject[2].alpha, 60);
    // Object 3 is the first of the second group of three, so in type 2 it still waits at 70 while
    // object 2 has moved.
    EXPECT_EQ(SysMenuObject[3].y, type == 2 ? 70 : 77);
    // Counts the step taken above; the call inside Animate only placed the objects and is left
    // out.
    int steps = 1;
    while (engine::GameMode == 66 && steps < 50) {
      screens::AnimateSysMenuEntry();
      ++steps;
    }
    EXPECT_EQ(engine::GameMode, 67);
    // Five steps bring an object down 30 pixels; type 2 needs two rounds, and one step that moves none.
    EXPECT_EQ(steps, type == 2 ? 11 : 6);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(SysMenuObject[n].alpha, 255);
  }
}

TEST_F(SysMenu, AnObjectWithoutALabelIsDrawnButNeitherLitNorClickable) {
  ASSERT_TRUE(Open(std::string(kPin) + Object(0, 100, 100, 0, 1)));
  Animate(0);
  engine::GameMode = 67;
  Compose();
  EXPECT_TRUE(Near(At(Frame(), 110, 110), kRed));
  // The point lies inside the 40 x 20 pin at (100, 100), so the missing label, not a miss, is what
  // keeps the highlight off.
  screens::SysMenuHover(110, 110);
  EXPECT_EQ(render::EffectRecords[render::HighlightBox].kind, 0);
  screens::SysMenuClick(110, 110);
  EXPECT_EQ(engine::GameMode, 67);
  EXPECT_TRUE(Plays().empty());
}

TEST_F(SysMenu, AClickOnAnObjectFadesToItsScript) {
  ASSERT_TRUE(Open(std::string(kPin) + Object(0, 100, 100, 4) + "%SetSelectSE(2);"));
  Animate(0);
  engine::GameMode = 67;
  // The hover lights the object first, so the click has the green look to keep.
  screens::SysMenuHover(110, 110);
  EXPECT_EQ(render::EffectRecords[render::HighlightBox].kind, 1);
  screens::SysMenuClick(110, 110);
  EXPECT_EQ(engine::GameMode, 68);
  EXPECT_TRUE(AtScript(4));
  EXPECT_EQ(story::CurrentScriptNumber, 4);
  const render::EffectRecord& fade = render::EffectRecords[render::ScreenTransitionRecord];
  EXPECT_EQ(fade.kind, 2);
  EXPECT_EQ(fade.speed, 5500);
  // The chosen look (lit) is now the background; the frame of mode 68 shows no objects.
  EXPECT_TRUE(Near(At(render::FrameBuffers.BackgroundBuffer, 110, 110), kGreen));
  // The background was filled blue, so black here shows that PreviousPicture is not a copy of it.
  EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 5, 5), kBlack);
  const std::vector<std::string> plays = Plays();
  // Must hold before plays[0] is read, since indexing an empty vector is undefined.
  ASSERT_EQ(plays.size(), 1u);
  // The first 12 characters are the archive name, a space and the 2 given to %SetSelectSE; the
  // rest of the entry is not compared.
  EXPECT_EQ(plays[0].substr(0, 12), "data04.qvx 2");
}

TEST_F(SysMenu, TheExitButtonAsksToReturnToTheTitle) {
  ASSERT_TRUE(Open("%CreateExitMenu(300,300,40,20,0,0,0,100);"));
  engine::GameMode = 67;
  screens::SysMenuClick(320, 310);
  EXPECT_EQ(engine::GameMode, 70);
  EXPECT_EQ(screens::PromptState.action, screens::kTitleFadePrompt);
  // With the prompt up in mode 70, the menu does not take a cancel.
  EXPECT_FALSE(screens::SysMenuCancel());
}

TEST_F(SysMenu, ANumberDisplayKeepsTheValueOfTheOpeningAndHoldsToThreeDigits) {
  story::GameVariables.GameLCounts[2] = 47;
  story::GameVariables.GameLCounts[3] = 12345;
  // Digits 0-9 of 16 x 10 at (0, 200): digit d has red d * 20.
  for (int d = 0; d < 10; ++d)
    FillRect(render::FrameBuffers.SystemPartsPicture, 16 * d, 200, 16, 10, {0, 0, static_cast<uint8_t>(d * 20)});
  ASSERT_TRUE(Open("%CreateValObject(96,50,16,10,0,200,2,0);%CreateValObject(96,80,16,10,0,200,3,1);%SetMemoryMode();"));
  // Changed after opening, so a display that read the count while drawing would show 99 instead of
  // 47.
  story::GameVariables.GameLCounts[2] = 99;
  engine::GameMode = 67;
  Compose();
  // The digit cells are 16 wide from x 96, so 100, 116 and 132 fall in the hundreds, tens and
  // units.
  EXPECT_TRUE(Near(At(Frame(), 100, 55), kBlue));  // no hundreds
  EXPECT_TRUE(Near(At(Frame(), 116, 55), (Bgr{0, 0, 4 * 20})));
  EXPECT_TRUE(Near(At(Frame(), 132, 55), (Bgr{0, 0, 7 * 20})));
  for (int x : {100, 116, 132}) EXPECT_TRUE(Near(At(Frame(), x, 85), (Bgr{0, 0, 9 * 20}))) << x;  // 999
}

TEST_F(SysMenu, APatternOnlyChangesARuleFade) {
  render::EffectRecord& fade = render::EffectRecords[render::ScreenTransitionRecord];
  render::EffectRecord& wipe = render::ExtraEffectRecords[render::PatternWipeState];
  // With this kind in the transition record the command must leave the wipe and AwaitedEffect
  // untouched; with 0x40, set in the loop, it takes hold.
  fade.kind = 4;
  ASSERT_TRUE(Open("%SetFadePattern(9,2);"));
  EXPECT_EQ(wipe.kind, 0);
  EXPECT_EQ(render::AwaitedEffect, 0);
  // Indexed by the command's second argument, so pattern 2 must give 0x1200; the first argument,
  // 9, becomes the wipe's speed.
  const int32_t flags[] = {0x200, 0x400, 0x1200, 0x1400, 0x800};
  for (int pattern = 0; pattern < 5; ++pattern) {
    fade.kind = 0x40;
    ASSERT_TRUE(Open("%SetFadePattern(9," + std::to_string(pattern) + ");"));
    EXPECT_EQ(wipe.kind, flags[pattern]);
    EXPECT_EQ(wipe.speed, 9);
    EXPECT_EQ(render::AwaitedEffect, render::ScreenTransitionRecord);
  }
}

TEST_F(SysMenu, TheHoveredPreviewIsDecodedOnceAndLeavesWithItsObject) {
  // Preview sprite 0 of "data01.qvx": its bottom half (rows 300-599) yellow.
  tools::Picture preview = tools::SolidPicture(kW, kH, {0, 0, 0});
  for (int y = 300; y < kH; ++y)
    for (int x = 0; x < kW; ++x) tools::SetPixel(preview, x, y, {255, 255, 0});
  ASSERT_TRUE(tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive({preview})));
  // The roll ties object 0 to sprite 0, strip 1; object 1 gets no roll, which the last hover
  // relies on.
  ASSERT_TRUE(Open(std::string(kPin) + Object(0, 100, 100, 1) + Object(1, 200, 100, 1) +
                   "%AddMenuRoll(0,0,1,0,0,0,0,0,0);"));
  Animate(0);
  engine::GameMode = 67;
  screens::SysMenuHover(110, 110);
  EXPECT_EQ(screens::GetSysMenuHoverObject(), 0);
  Compose();
  EXPECT_TRUE(Near(At(Frame(), 400, 350), (Bgr{0, 255, 255})));
  // Staying on the object reads nothing again.
  Fill(render::FrameBuffers.SlideshowBuffer, kBlack);
  screens::SysMenuHover(111, 111);
  Compose();
  EXPECT_TRUE(Near(At(Frame(), 400, 350), kBlack));
  screens::SysMenuHover(210, 110);
  // The pointer is on object 1, but an object without a preview counts as none here.
  EXPECT_EQ(screens::GetSysMenuHoverObject(), -1);
  Compose();
  EXPECT_TRUE(Near(At(Frame(), 400, 350), kBlue));
}

// Lines of each style; a dashed line leaves gaps, grey is 128.
TEST_F(SysMenu, LinesAreDrawnIntoTheBackgroundByStyleAndClipped) {
  uint8_t* bg = render::FrameBuffers.BackgroundBuffer;
  story::GameVariables.GameFlags[1] = 1;
  // Thickness grows downwards for %SetSideLine and to the right for %SetLengLine; the checks below
  // rely on both.
  ASSERT_TRUE(Open("%SetSideLine(10,10,30,10,2,0,0,1,0);%SetSideLine(10,20,30,20,1,3,0,1,1);"
                   "%SetLengLine(100,200,120,100,1,2,0,1,2);%SetSideLine(780,597,900,597,9,1,0,1,3);"
                   "%SetLengLine(5,700,5,-3,3,0,0,1,4);%SpriteLine();"));
  EXPECT_EQ(At(bg, 10, 10), kBlack);
  // Thickness 2 covers rows 10 and 11, so this is the line's far corner.
  EXPECT_EQ(At(bg, 29, 11), kBlack);
  EXPECT_EQ(At(bg, 30, 10), kBlue);  // up to, not including, x2
  EXPECT_EQ(At(bg, 10, 12), kBlue);
  const Bgr grey{128, 128, 128};
  EXPECT_EQ(At(bg, 10, 20), grey);
  // A dash is three pixels long, columns 10 to 12, and the next one has begun by column 16.
  EXPECT_EQ(At(bg, 12, 20), grey);
  EXPECT_EQ(At(bg, 13, 20), kBlue);  // the gap between dashes
  EXPECT_EQ(At(bg, 16, 20), grey);
  EXPECT_EQ(At(bg, 100, 200), grey);  // the rising line starts at its first point
  EXPECT_EQ(At(bg, 120, 100), grey);  // and ends at its last
  // The line runs to x 900 and is 9 thick from row 597, so it is cut at the picture's last pixel.
  EXPECT_EQ(At(bg, 799, 599), kBlack);
  EXPECT_EQ(At(bg, 5, 3), kBlack);  // a layout has no minus: the line ends at row 3
  // Thickness 3 covers columns 5 to 7, and the start at row 700 is cut to the last row.
  EXPECT_EQ(At(bg, 7, 599), kBlack);
  EXPECT_EQ(At(bg, 5, 2), kBlue);
  // %SpriteLine() draws the lines gathered so far and leaves the table empty.
  for (const screens::SysMenuLineRecord& line : screens::SysMenuLine) EXPECT_EQ(line.kind, 0);
}

TEST_F(SysMenu, RecordNumbersPastTheTablesAreDropped) {
  // 2147483647 is the largest 32-bit int, so a range check that added to it would overflow.
  ASSERT_TRUE(Open("%SetPinObject(1,1,1,1,1,1,1,12);%CreateSprObject(1,1,1,1,1,1,2147483647);"
                   "%SetSideLine(1,1,2,1,1,0,0,0,5);%CreateMenuObject(1,1,99,1,0,0,0,0,0,0,0,3);"));
  // Record 3 itself is in range, so the object is kept even though it names pin 99.
  EXPECT_EQ(SysMenuObject[3].state, 1);
  engine::GameMode = 67;
  Animate(0);
  Compose();                          // the object's pin is outside its table: drawn by nothing
  screens::SysMenuClick(1, 1);        // and acting on nothing
  // A click that took label 1 would have gone on to mode 68.
  EXPECT_EQ(engine::GameMode, 67);
}

}  // namespace
