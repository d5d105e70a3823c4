// The message window's layout: the built-in table, the layout commands read from "data06.qvx", the
// side menu, and the hover and click of mode 63 over the buttons and the choice areas.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "render/EffectRecords.h"
#include "screens/ConfirmPrompt.h"
#include "screens/LayoutFixture.h"
#include "story/MessageRecords.h"
#include "story/MessageWindow.h"
#include "story/SelectLayout.h"

namespace {

using render::EffectRecords;
using screens::WindowLayout;

// Each test works on process-wide tables and flags, so the same reset runs before and after it and
// nothing set here reaches the next test. The base set-up runs first and the base tear-down last.
class MessageWindow : public layout_test::LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    LayoutFixture::TearDown();
  }
  static void Reset() {
    std::memset(story::SideMenuFlags, 0, sizeof story::SideMenuFlags);
    std::memset(&story::SelectLayout, 0, sizeof story::SelectLayout);
    std::memset(story::MessageRecords, 0, sizeof story::MessageRecords);
    story::BacklogViewIndex = 0;
    engine::RunFlags.AutoSkipFlag = engine::RunFlags.AutoModeFlag = engine::RunFlags.ScriptGoFlag = 0;
    // Mode 63 is the state that the click tests start from; they read a change of mode as the sign
    // that a click was taken.
    engine::GameMode = 63;
  }
  // A reference to the live record and not a copy, so each use after a hover reads the mark as
  // that hover left it.
  static const render::EffectRecord& Lit() { return EffectRecords[render::LitButtonMark]; }
};

// Both edges belong to a button. Skip takes x 799 and 735 but not 800 or 734, so its columns run
// from 735 to 799 inclusive.
TEST_F(MessageWindow, TheBuiltInLayoutHitsInclusively) {
  story::SetDefaultWindowLayout();
  struct Case { int x, y; int button; };
  for (const Case c : {Case{799, 571, story::LayoutSkip}, {735, 551, story::LayoutSkip}, {800, 571, -1},
                       {734, 560, -1}, {492, 574, story::LayoutSave}, {564, 594, story::LayoutSave},
                       {565, 594, -1}, {415, 574, story::LayoutChart}}) {
    int hit = -1;
    // The scan doesn't stop at the first hit, so the highest index that accepts the point wins,
    // and -1 remains when none does.
    for (int i = 0; i < screens::WindowLayoutCount; ++i) {
      if (story::ButtonHit(i, c.x, c.y)) hit = i;
    }
    EXPECT_EQ(hit, c.button) << c.x << "," << c.y;
  }
  for (const int empty : {0, 1, 12, 14, 15, 16}) EXPECT_EQ(WindowLayout[empty].enabled, 0) << empty;
}

// The click at 799 turns skipping on and auto mode off. The click at 800 is one pixel outside, so
// the flag must stay 1; a second toggle would bring it back to 0.
TEST_F(MessageWindow, SkipClickTogglesOnlyInsideTheButton) {
  story::SetDefaultWindowLayout();
  EffectRecords[render::WindowStyleRecord].kind = 1;
  engine::RunFlags.AutoModeFlag = 1;
  story::MessageWindowClick(799, 571);
  EXPECT_EQ(engine::RunFlags.AutoSkipFlag, 1);
  EXPECT_EQ(engine::RunFlags.AutoModeFlag, 0);
  story::MessageWindowClick(800, 571);
  EXPECT_EQ(engine::RunFlags.AutoSkipFlag, 1);
}

TEST_F(MessageWindow, VoiceIsLitOnlyWithAVoiceAndGivesWayToALaterButton) {
  story::SetDefaultWindowLayout();
  EffectRecords[render::WindowStyleRecord].kind = 1;
  // No voice number is set yet, so the pointer over VOICE lights nothing. The same point is used
  // again below with voice 3, which leaves the number as the only difference.
  story::MessageWindowHover(750, 460);
  EXPECT_EQ(Lit().kind, 0);
  story::MessageRecords[0].voiceNumber = 3;
  story::MessageWindowHover(750, 460);
  EXPECT_EQ(Lit().kind, 1);
  EXPECT_EQ(Lit().x, 743);
  EXPECT_EQ(Lit().sourceY, 272);
  // A QSAVE moved over VOICE takes the lit mark.
  WindowLayout[story::LayoutQuickSave].x = 740;
  // With its corner at (740,450) QSAVE also covers the pointer at (750,460). The mark's x then
  // tells which button won: 743 for VOICE, 740 for QSAVE.
  WindowLayout[story::LayoutQuickSave].y = 450;
  story::MessageWindowHover(750, 460);
  EXPECT_EQ(Lit().x, 740);
  EXPECT_EQ(Lit().sourceX, 68);
}

// The point lies inside Skip's rectangle, but the style record isn't switched on. The mark starts
// at 1, so the hover has to return without clearing it.
TEST_F(MessageWindow, NothingIsLitWithoutTheWindowStyle) {
  story::SetDefaultWindowLayout();
  EffectRecords[render::LitButtonMark].kind = 1;
  story::MessageWindowHover(760, 560);
  EXPECT_EQ(Lit().kind, 1) << "left as it was";
}

TEST_F(MessageWindow, LayoutCommandsFillTheTable) {
  // An unknown command stands just before the closing '$': the load must pass over it and still
  // succeed.
  WriteLayout({"%SetWindowPos(10,400,780,190,0,301,0,0);"
               "%SetWindowMenu_SAVE(600,560,60,20,100,51,100,71,1);"
               "%SetWindowMenu_QSAVE(500,560,60,20,100,51,100,71,1);"
               "%SetWindowMenu_ICON(700,500,24,24,0,300,5);"
               "%SetFontPosition(70,110);%SetNamePosition(20,380);"
               "%SetWindowParts(1,2,3,4,5,6,27);%SetWindowParts(9,9,9,9,9,9,28);"
               "%SetQSaveMessage(300,200,120,30,8,9);%Unknown(1,2);$"});
  ASSERT_TRUE(story::LoadWindowLayout(0));
  const screens::LayoutRecord& frame = WindowLayout[story::LayoutWindowFrame];
  EXPECT_EQ(frame.srcY, 300) << "source rows are stored one up";
  EXPECT_EQ(frame.enabled, 1);
  // The hover row is shifted like the source row: 71 in the command is stored as 70.
  EXPECT_EQ(WindowLayout[story::LayoutSave].hoverY, 70);
  EXPECT_EQ(EffectRecords[render::QuickButtonArea].kind, 1);
  EXPECT_EQ(EffectRecords[render::QuickButtonArea].width, 120);
  EXPECT_EQ(WindowLayout[story::LayoutIcon].hoverX, 5);
  EXPECT_EQ(WindowLayout[story::LayoutIcon].twelfth, 4);
  // The command's 110 is subtracted, giving 466, so a larger number places the text higher up.
  EXPECT_EQ(WindowLayout[story::LayoutTextPosition].y, 600 - 24 - 110);
  EXPECT_EQ(EffectRecords[render::MessageTextRecord].x, 70);
  EXPECT_EQ(WindowLayout[story::LayoutNamePosition].enabled, 1);
  EXPECT_EQ(screens::AnimeTable[31].x, 1) << "part 27 is the last record";
  // The value has to be the 1 of the part 27 command and not a 9 from the part 28 command that
  // follows it.
  EXPECT_EQ(screens::LayoutRecordStore[screens::WindowLayoutOwnCount + screens::AnimeCount - 1].x, 1)
      << "part 28 would lie past the table and writes nothing";
}

// No layout is written first, so the load has nothing to open. It reports this twice, by its
// result and by the quit flag.
TEST_F(MessageWindow, AMissingLayoutArchiveQuits) {
  EXPECT_FALSE(story::LoadWindowLayout(0));
  EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
}

// Putting SAVE into the side menu takes away its own enabled state at load and sets its flag
// instead. From then on UpdateSideMenu decides: the area spans x 700 to 800 and y 100 to 400, so
// (750,200) opens it and (10,10) closes it.
TEST_F(MessageWindow, TheSideMenuEnablesItsButtonsWhileThePointerIsInside) {
  WriteLayout({"%SetWindowMenu_SAVE(600,560,60,20,0,1,0,1,1);%CreateSideMenu(700,100,100,300,0,0,1);"
               "%SetSideMenu_Lock(710,110,20,20,0,0,40,0);%SideMenu_SAVE();$"});
  ASSERT_TRUE(story::LoadWindowLayout(0));
  EXPECT_EQ(WindowLayout[story::LayoutSave].enabled, 0);
  EXPECT_EQ(story::SideMenuFlags[story::LayoutSave], 1);
  // The result is true even with the pointer outside: it tells that a side menu exists, not that
  // it is open.
  ASSERT_TRUE(story::UpdateSideMenu(10, 10));
  EXPECT_EQ(WindowLayout[story::LayoutSave].enabled, 0);
  ASSERT_TRUE(story::UpdateSideMenu(750, 200));
  EXPECT_EQ(WindowLayout[story::LayoutSave].enabled, 1);
  EXPECT_EQ(WindowLayout[story::LayoutSideMenu].eleventh, 1);
  story::UpdateSideMenu(10, 10);
  EXPECT_EQ(WindowLayout[story::LayoutSave].enabled, 0);
  // The lock is set directly in the record, and the pointer at (10,10) then no longer closes the
  // menu.
  WindowLayout[story::LayoutSideLock].twelfth = 1;
  story::UpdateSideMenu(10, 10);
  EXPECT_EQ(WindowLayout[story::LayoutSave].enabled, 1) << "locked open";
}

TEST_F(MessageWindow, NoSideMenuWithoutItsArea) {
  story::SetDefaultWindowLayout();
  EXPECT_FALSE(story::UpdateSideMenu(750, 200));
}

TEST_F(MessageWindow, TheLockButtonFlipsAndIsLitByItsState) {
  WriteLayout({"%CreateSideMenu(700,100,100,300,0,0,1);%SetSideMenu_Lock(710,110,20,20,0,0,40,60);"
               "%SideMenu_LOCK();$"});
  ASSERT_TRUE(story::LoadWindowLayout(0));
  EffectRecords[render::WindowStyleRecord].kind = 1;
  // This must come before the click: a side-menu button is enabled only after an update with the
  // pointer inside the area, and a disabled one can't be hit.
  story::UpdateSideMenu(720, 120);
  story::MessageWindowClick(720, 120);
  EXPECT_EQ(WindowLayout[story::LayoutSideLock].twelfth, 1);
  story::MessageWindowHover(720, 120);
  EXPECT_EQ(Lit().sourceX, 60);
  EXPECT_EQ(Lit().sourceY, 60);
}

TEST_F(MessageWindow, QuickLoadNeedsAQuickSaveAndThenEndsTheClick) {
  story::SetDefaultWindowLayout();
  EffectRecords[render::QuickButtonArea].kind = 1;
  story::SelectLayout.choices[1].areas[0] = {1, 700, 490, 50, 50};
  story::MessageWindowClick(760, 510);
  EXPECT_EQ(engine::GameMode, 63) << "no quick save: nothing, and no choice either";
  // subKind is what marks an existing quick save. The same click does nothing at 0 and opens the
  // prompt at 1, and the prompt keeps mode 63 as the one beneath it.
  EffectRecords[render::QuickButtonArea].subKind = 1;
  story::MessageWindowClick(760, 510);
  EXPECT_EQ(engine::GameMode, 70) << "the prompt opens and no choice area is tried";
  EXPECT_EQ(screens::PromptState.action, screens::kQuickLoadPrompt);
  EXPECT_EQ(screens::PromptState.modeUnder, 63);
}

// The point (130,130) lies in areas 0 and 5 of choice 2. Choice 3 has the same rectangle, but its
// leading 0 disables it, so the hover must answer 2 and not 3.
TEST_F(MessageWindow, OverlappingAreasSelectTheirChoiceOnce) {
  story::SelectLayout.choices[2].areas[0] = {1, 100, 100, 50, 50};
  story::SelectLayout.choices[2].areas[5] = {1, 120, 120, 50, 50};
  story::SelectLayout.choices[3].areas[0] = {0, 100, 100, 50, 50};
  story::SelectLayout.choices[4].areas[15] = {1, 300, 300, 10, 10};
  story::MessageWindowClick(130, 130);
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  story::MessageWindowHover(130, 130);
  EXPECT_EQ(story::SelectLayout.hoverBox.hoveredChoice, 2);
  // This is the far corner, 300 + 10, of the last area slot of choice 4; the edge counts as inside
  // here too.
  story::MessageWindowHover(310, 310);
  EXPECT_EQ(story::SelectLayout.hoverBox.hoveredChoice, 4);
  EXPECT_EQ(story::SelectLayout.hoverBox.shown, 1);
  story::MessageWindowHover(500, 500);
  EXPECT_EQ(story::SelectLayout.hoverBox.shown, 0);
}

// Entry 0 is enabled and its rectangle contains the click, yet the mode stays 63: the entry at
// index 0 is not tried.
TEST_F(MessageWindow, AFifthChoiceAreaIsNeverTaken) {
  story::SelectLayout.choices[0].areas[0] = {1, 100, 100, 50, 50};
  story::MessageWindowClick(120, 120);
  EXPECT_EQ(engine::GameMode, 63);
}

TEST_F(MessageWindow, TheClearKeepsTheSharedRecords) {
  story::SetDefaultWindowLayout();
  // Both values are written after the built-in layout, so finding them later shows that the clear
  // passed these two records over while it disabled Skip and dropped the side-menu flag.
  WindowLayout[story::LayoutNamePosition].x = 5;
  WindowLayout[story::LayoutSideLock].twelfth = 1;
  story::SideMenuFlags[story::LayoutSave] = 1;
  story::ClearWindowLayout();
  EXPECT_EQ(WindowLayout[story::LayoutSkip].enabled, 0);
  EXPECT_EQ(story::SideMenuFlags[story::LayoutSave], 0);
  EXPECT_EQ(WindowLayout[story::LayoutNamePosition].x, 5);
  EXPECT_EQ(WindowLayout[story::LayoutSideLock].twelfth, 1);
}

}  // namespace
