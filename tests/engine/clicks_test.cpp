// Left clicks on the virtual clock: the reading modes' fixed areas and buttons, the page advance
// with its read marks and backlog, the small modes and the click guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/ScratchFolder.h"
#include "render/EffectRecords.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"
#include "story/MessageState.h"
#include "story/MessageWindow.h"
#include "story/ScenarioStore.h"

namespace {

using render::EffectRecords;

// Drives left clicks straight into the engine and then reads its global state to see what each one
// did. The fixture gives each test a headless backend, a virtual clock and a scratch folder, and
// wipes the shared tables on both sides, since modes, records and counters are globals that would
// leak into the next test. A test picks a mode, puts up a page with Revealing or Message, sets
// ClickWaitCount to the clicks the page still wants, clicks and checks what moved.
class Clicks : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    platform::SetBackend(platform::Backend::Headless);
    // Time moves only when a test advances it, so clicks in a row fall on the same millisecond.
    platform::UseVirtualClock(1'000'000);
    // Has to come before the assignments below: it would put currentArchive back to 0 and hide
    // both window records again.
    Clear();
    engine::GameMode = 0;
    // Read marks and the message count only work with archive 1; NoReadMarkOutsideTheStoryArchive
    // shows 0 switching them off. Script 3, message 7 is the pair the tests look up as
    // ReadFlags[3][7].
    story::ScenarioStore.currentArchive = 1;
    story::CurrentScriptNumber = 3;
    story::MessageNumber = 7;
    story::SetDefaultWindowLayout();
    EffectRecords[render::MessageWindowRecord].kind = 1;
    EffectRecords[render::WindowStyleRecord].kind = 1;
  }
  void TearDown() override {
    Clear();
    ScratchFolder::TearDown();
  }
  // GameMode, CurrentScriptNumber and MessageNumber are not reset here; SetUp gives them their
  // start values.
  static void Clear() {
    // The sizes rely on these names being arrays; on a pointer, sizeof would clear only the first
    // few bytes.
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    std::memset(story::MessageRecords, 0, sizeof story::MessageRecords);
    std::memset(story::ReadFlags, 0, sizeof story::ReadFlags);
    std::memset(screens::LayoutRecordStore, 0, sizeof screens::LayoutRecordStore);
    std::memset(screens::ButtonTable, 0, sizeof screens::ButtonTable);
    render::AwaitedEffect = 0;
    render::WindowToggleMark = {};
    engine::RunFlags.ClickWaitCount = 0;
    engine::RunFlags.AutoModeFlag = engine::RunFlags.AutoSkipFlag = engine::RunFlags.SystemLock = 0;
    engine::RunFlags.ScriptGoFlag = 0;
    engine::PointerState = {};
    engine::ReturnMode = 0;
    engine::MenuBarPosition = 0;
    screens::OptionSettings = {};
    story::BacklogViewIndex = 0;
    story::KeepVoiceMark = 0;
    story::SavedCommandCount = {};
    story::ScenarioStore.currentArchive = 0;
  }

  // A page still revealing: the typewriter awaited with cells cells.
  static void Revealing(int cells) {
    // Kind 0x40 together with AwaitedEffect makes up a running reveal. A click that finishes it
    // turns the kind into 1, which is what Revealed looks for.
    render::EffectRecord& text = EffectRecords[render::MessageTextRecord];
    text.kind = 0x40;
    text.height = cells;
    text.speed = 0;
    render::AwaitedEffect = render::MessageTextRecord;
  }
  static void Message(const char* text, int voice = 0) {
    // Record 0 is the page on screen, and kind 1 marks its text as complete. ClickWaitCount is
    // left to the caller, and strcpy checks no length, so texts must stay short.
    std::strcpy(story::MessageRecords[0].text, text);
    story::MessageRecords[0].voiceNumber = voice;
    EffectRecords[render::MessageTextRecord].kind = 1;
  }
  static bool Revealed() { return EffectRecords[render::MessageTextRecord].kind == 1; }
};

// The strip covers x 735 to 799 and y 551 to 571. The first four cases are its corners, the other
// four lie one pixel beyond each side. Hit or miss, the click finishes the reveal; only a hit
// swaps auto mode for auto-skip.
TEST_F(Clicks, TheSkipStripWhileRevealingIsInclusive) {
  struct Case { int x, y; bool toggles; };
  for (const Case c : {Case{799, 571, true}, {735, 551, true}, {735, 571, true}, {799, 551, true},
                       {734, 571, false}, {800, 571, false}, {799, 572, false}, {735, 550, false}}) {
    // A hit changes both flags and ends the reveal, so every case needs all three set afresh.
    engine::RunFlags.AutoSkipFlag = 0;
    engine::RunFlags.AutoModeFlag = 1;
    Revealing(12);
    EXPECT_TRUE(engine::OnLeftClick(c.x, c.y));
    EXPECT_TRUE(Revealed()) << c.x << "," << c.y;
    EXPECT_EQ(engine::RunFlags.AutoSkipFlag, c.toggles ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(engine::RunFlags.AutoModeFlag, c.toggles ? 0 : 1) << c.x << "," << c.y;
  }
}

// Clicks the same corner that toggles skip in the test above. With the style record hidden, the
// click still finishes the reveal but leaves the flag alone.
TEST_F(Clicks, TheSkipStripNeedsTheButtonsShown) {
  EffectRecords[render::WindowStyleRecord].kind = 0;
  Revealing(4);
  engine::OnLeftClick(799, 571);
  EXPECT_TRUE(Revealed());
  EXPECT_EQ(engine::RunFlags.AutoSkipFlag, 0);
}

TEST_F(Clicks, TheVoiceAreaWhileRevealingLeavesTheRevealOnlyWithAVoice) {
  Revealing(4);
  engine::OnLeftClick(750, 460);
  EXPECT_TRUE(Revealed()) << "no voice: the click finishes the reveal";
  // The first click ended the reveal, so it is started again. Only the voice number differs in the
  // second half.
  Revealing(4);
  story::MessageRecords[0].voiceNumber = 12;
  engine::OnLeftClick(750, 460);
  EXPECT_FALSE(Revealed()) << "with a voice the area replays it and the reveal runs on";
}

// The first click takes the count from 2 to 1 and moves nothing else. The second reaches 0, lets
// the script go on, marks message 7 as read and steps to 8: the mark belongs to the page being
// left, not to the one coming up.
TEST_F(Clicks, ATwoClickPageCountsDownThenAdvances) {
  Message("\x82\xa0");
  engine::RunFlags.ClickWaitCount = 2;
  engine::OnLeftClick(100, 100);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
  EXPECT_EQ(story::MessageNumber, 7);
  engine::OnLeftClick(100, 100);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(story::MessageNumber, 8);
  EXPECT_EQ(story::ReadFlags[3][7], 1);
}

TEST_F(Clicks, TheBacklogShiftsByOnePageAndSkipsEmptyMessages) {
  const std::vector<std::string> pages = {"one", "", "two", "three"};
  for (const std::string& page : pages) {
    Message(page.c_str());
    engine::RunFlags.ClickWaitCount = 1;
    // This spot lies on no button, so the click goes to the page itself.
    engine::OnLeftClick(10, 10);
    EXPECT_EQ(story::MessageRecords[0].text[0], '\0');
  }
  // After "one" and the empty page the history is still just "one"; "two" and "three" then push it
  // down to record 3. The message number goes up on all four pages, from 7 to 11.
  EXPECT_STREQ(story::MessageRecords[1].text, "three");
  EXPECT_STREQ(story::MessageRecords[2].text, "two");
  EXPECT_STREQ(story::MessageRecords[3].text, "one");
  EXPECT_EQ(story::MessageRecords[4].text[0], '\0');
  EXPECT_EQ(story::MessageNumber, 7 + 4) << "an empty message still counts as a message";
}

// BacklogDepth is itself a valid index, the oldest record. The shift moves "older" onto it and
// "oldest" is lost, while the name plate record in the same table must not take part.
TEST_F(Clicks, TheLastBacklogRecordDropsOff) {
  std::strcpy(story::MessageRecords[story::BacklogDepth].text, "oldest");
  std::strcpy(story::MessageRecords[story::BacklogDepth - 1].text, "older");
  std::strcpy(story::MessageRecords[story::ChoiceNamePlateRecord].text, "kept");
  Message("new");
  engine::RunFlags.ClickWaitCount = 1;
  engine::OnLeftClick(10, 10);
  EXPECT_STREQ(story::MessageRecords[story::BacklogDepth].text, "older");
  EXPECT_STREQ(story::MessageRecords[story::ChoiceNamePlateRecord].text, "kept");
}

// The table spans scripts 0 to 511 and messages 0 to 1023, so the first case is its last cell. A
// plain script * 1024 + message sum would put (0, 1024) on script 1, message 0, and (-1, 3) in
// front of the table.
TEST_F(Clicks, ReadMarksOutsideTheTableMarkNothing) {
  struct Case { int32_t script, message; };
  for (const Case c : {Case{511, 1023}, {512, 0}, {0, 1024}, {-1, 3}}) {
    std::memset(story::ReadFlags, 0, sizeof story::ReadFlags);
    story::CurrentScriptNumber = c.script;
    story::MessageNumber = c.message;
    Message("x");
    engine::RunFlags.ClickWaitCount = 1;
    engine::OnLeftClick(10, 10);
    const bool inside = c.script >= 0 && c.script < 512 && c.message >= 0 && c.message < 1024;
    EXPECT_EQ(story::IsMessageRead(c.script, c.message), inside) << c.script << " " << c.message;
    if (!inside) {
      // Goes over the whole table, so a mark that strayed into another row shows too. Using sizeof
      // as the element count works because each flag is one byte.
      const uint8_t* all = &story::ReadFlags[0][0];
      EXPECT_EQ(std::count(all, all + sizeof story::ReadFlags, 1), 0);
    }
  }
}

// With archive 0 the page still ends and the script goes on, but the message is neither marked nor
// counted.
TEST_F(Clicks, NoReadMarkOutsideTheStoryArchive) {
  story::ScenarioStore.currentArchive = 0;
  Message("x");
  engine::RunFlags.ClickWaitCount = 1;
  engine::OnLeftClick(10, 10);
  EXPECT_EQ(story::ReadFlags[3][7], 0);
  EXPECT_EQ(story::MessageNumber, 7);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
}

TEST_F(Clicks, AReadMarkReachesTheFlagFileAtShutDown) {
  Message("x");
  engine::RunFlags.ClickWaitCount = 1;
  engine::OnLeftClick(10, 10);
  std::filesystem::create_directory("data");
  ASSERT_TRUE(engine::SaveSystemFiles());
  // Wiped so that the 1 found afterwards can only come from the file. The 0 at message 8 shows
  // that the marks did not shift on the way.
  std::memset(story::ReadFlags, 0, sizeof story::ReadFlags);
  std::ifstream in("data/Flag.qvx", std::ios::binary);
  ASSERT_TRUE(in);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  engine::ParseFlagFile(bytes);
  EXPECT_EQ(story::ReadFlags[3][7], 1);
  EXPECT_EQ(story::ReadFlags[3][8], 0);
}

// Of the three modes, only mode 1 lets skip start on an unread page while SkipFlag is set. There
// the click also spends the last count, 1 to 0; in modes 0 and 22 both values stay as they were.
TEST_F(Clicks, SkipOnAnUnreadPageHonoursSkipFlagOnlyInModeZero) {
  screens::OptionSettings.SkipFlag = 1;
  for (const int mode : {0, 1, 22}) {
    engine::GameMode = mode;
    engine::RunFlags.AutoSkipFlag = 0;
    engine::RunFlags.ClickWaitCount = 1;
    Message("x");
    engine::OnLeftClick(760, 560);
    const bool works = mode == 1;
    EXPECT_EQ(engine::RunFlags.AutoSkipFlag, works ? 1 : 0) << mode;
    EXPECT_EQ(engine::RunFlags.ClickWaitCount, works ? 0 : 1) << mode << ": the auto click advances";
  }
}

// Auto mode and auto-skip exclude each other, so switching one on ends the other. The same click
// also turns the finished page.
TEST_F(Clicks, AutoSwitchesOnAndAdvancesAtOnce) {
  engine::RunFlags.AutoSkipFlag = 1;
  engine::RunFlags.ClickWaitCount = 1;
  Message("x");
  engine::OnLeftClick(760, 530);
  EXPECT_EQ(engine::RunFlags.AutoModeFlag, 1);
  EXPECT_EQ(engine::RunFlags.AutoSkipFlag, 0);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
}

// Tries the AUTO and erase spots. The count staying at 1 shows that a refused button does not let
// the click fall through to the page.
TEST_F(Clicks, ButtonsAreRefusedUnderTheSystemLock) {
  engine::RunFlags.SystemLock = 1;
  engine::RunFlags.ClickWaitCount = 1;
  engine::OnLeftClick(760, 530);
  engine::OnLeftClick(780, 460);
  EXPECT_EQ(engine::RunFlags.AutoModeFlag, 0);
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1);
}

// Starts in mode 1 because ReturnMode is cleared to 0, so a stored 1 can be told apart. The click
// that brings the window back is used up by that and leaves the count at 1.
TEST_F(Clicks, EraseHidesTheWindowAndAnyClickBringsItBack) {
  engine::GameMode = 1;
  engine::RunFlags.ClickWaitCount = 1;
  engine::OnLeftClick(780, 460);
  EXPECT_EQ(engine::GameMode, 5);
  EXPECT_EQ(engine::ReturnMode, 1);
  engine::OnLeftClick(10, 10);
  EXPECT_EQ(engine::GameMode, 1);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1);
}

TEST_F(Clicks, VoiceOnACompletePageOnlyWithAVoice) {
  engine::RunFlags.ClickWaitCount = 1;
  Message("x");
  engine::OnLeftClick(750, 460);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0) << "without a voice the click advances";
  engine::RunFlags.ClickWaitCount = 1;
  // The first click moved the text out of record 0, so the page is put up again, this time with a
  // voice.
  Message("x", 5);
  engine::OnLeftClick(750, 460);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1);
}

TEST_F(Clicks, AFailedQuickSaveLeavesTheMarkAndShowsNoNotice) {
  EffectRecords[render::QuickButtonArea].kind = 1;
  EffectRecords[render::WindowStyleRecord].subKind = 1;
  engine::RunFlags.ClickWaitCount = 1;
  engine::OnLeftClick(760, 485);
  EXPECT_EQ(EffectRecords[render::QuickButtonArea].subKind, 0);
  EXPECT_EQ(EffectRecords[render::QuickSaveNotice].kind, 0);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1) << "the button took the click";
}

// The mark lies at (524, 353) and measures 24 by 24. The second click, at (548, 377), is 524 + 24
// and 353 + 24, so the far edges still count as inside.
TEST_F(Clicks, TheWindowToggleMarkFlipsItsFlagAndSpeed) {
  render::WindowToggleMark = {524, 353, 378, 183, 24, 24, 0, 0, 1, 0};
  engine::RunFlags.ClickWaitCount = 1;
  engine::OnLeftClick(530, 360);
  EXPECT_EQ(screens::OptionSettings.WindowToggleFlag, 1);
  EXPECT_EQ(render::WindowToggleMark.speed, 30);
  engine::OnLeftClick(548, 377);
  EXPECT_EQ(screens::OptionSettings.WindowToggleFlag, 0);
  EXPECT_EQ(render::WindowToggleMark.speed, 0);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1);
}

// In mode 22 one advance drops the whole count, 3 to 0. The saved command count 41 replaces 38,
// and its saved mark is cleared so that it is used only once.
TEST_F(Clicks, ThePageAdvanceRestoresTheSavedCountAndKeepsNoVoiceMark) {
  story::KeepVoiceMark = 1;
  story::SavedCommandCount = {1, 41};
  story::CommandCounter = 38;
  EffectRecords[render::HighlightBox].kind = 1;
  engine::GameMode = 22;
  engine::RunFlags.ClickWaitCount = 3;
  EXPECT_TRUE(engine::AdvanceMessage());
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0);
  EXPECT_EQ(story::CommandCounter, 41);
  EXPECT_EQ(story::SavedCommandCount.saved, 0);
  EXPECT_EQ(story::KeepVoiceMark, 0);
  EXPECT_EQ(EffectRecords[render::HighlightBox].kind, 0);
}

// A running reveal is finished before any count is spent. Mode 8 is no reading mode, so the count
// stays at 2.
TEST_F(Clicks, AdvanceMessageRevealsFirstAndDoesNothingOutsideTheReadingModes) {
  Revealing(6);
  engine::AdvanceMessage();
  EXPECT_TRUE(Revealed());
  engine::GameMode = 8;
  engine::RunFlags.ClickWaitCount = 2;
  engine::AdvanceMessage();
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 2);
}

// At exactly 50 ms the click is still dropped; at 51 it passes and the deadline goes back to 0.
// The third click, in the same millisecond, therefore meets no guard.
TEST_F(Clicks, TheGuardDropsClicksUntilFiftyMillisecondsHavePassed) {
  engine::ArmClickDebounce();
  engine::RunFlags.ClickWaitCount = 3;
  platform::AdvanceVirtualClock(50);
  engine::OnLeftClick(10, 10);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 3);
  platform::AdvanceVirtualClock(1);
  engine::OnLeftClick(10, 10);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 2);
  EXPECT_EQ(engine::PointerState.ClickDebounceDeadline, 0u);
  engine::OnLeftClick(10, 10);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1);
}

// The clock starts 16 ms before it wraps, so the moment 50 ms later reads 34. After 30 ms it reads
// 14 and the guard holds; after 51 it reads 35 and the guard lets go.
TEST_F(Clicks, TheGuardHoldsAcrossTheClockWrap) {
  platform::UseVirtualClock(0xFFFFFFF0u);
  engine::ArmClickDebounce();
  platform::AdvanceVirtualClock(30);
  EXPECT_FALSE(engine::ConsumeClickDebounce());
  platform::AdvanceVirtualClock(21);
  EXPECT_TRUE(engine::ConsumeClickDebounce());
}

// The first click changes nothing but the count; the second ends the wait. Mode 8 then goes to
// ReturnMode without starting the script, 27 goes to mode 0, and 23, 24 and 25 keep their mode.
TEST_F(Clicks, SmallModesCountDown) {
  struct Case { int mode; int returnMode; int wantMode; };
  for (const Case c : {Case{8, 1, 1}, {27, 0, 0}, {24, 0, 24}, {25, 0, 25}, {23, 0, 23}}) {
    engine::GameMode = c.mode;
    engine::ReturnMode = c.returnMode;
    engine::RunFlags.ScriptGoFlag = 0;
    engine::RunFlags.ClickWaitCount = 2;
    render::AwaitedEffect = 12;
    EffectRecords[12].kind = 1;
    engine::OnLeftClick(10, 10);
    EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1) << c.mode;
    EXPECT_EQ(engine::GameMode, c.mode) << c.mode;
    engine::OnLeftClick(10, 10);
    EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0) << c.mode;
    EXPECT_EQ(engine::GameMode, c.wantMode) << c.mode;
    if (c.mode != 8) {
      EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1) << c.mode;
    }
    EXPECT_EQ(EffectRecords[12].kind, c.mode == 27 ? 0 : 1) << c.mode << ": only mode 27 clears the awaited record";
  }
}

// Every button gets a non-zero id, so only the table's size can end the list. After ButtonCount
// clicks the position equals ButtonCount, one past the last entry, and the next click has to go
// back to 0.
TEST_F(Clicks, PictureListCyclesBackToTheBackgroundWithoutReadingPastTheTable) {
  engine::GameMode = 12;
  EffectRecords[render::PictureListRecord] = {100, 100, 0, 0, 50, 50, 0, 0, 1, 0};
  for (int i = 0; i < screens::ButtonCount; ++i) screens::ButtonTable[i].id = 20 + i;
  for (int i = 0; i < screens::ButtonCount; ++i) {
    engine::RunFlags.ClickWaitCount = 1;
    engine::OnLeftClick(120, 120);
    EXPECT_EQ(engine::MenuBarPosition, i + 1);
  }
  engine::RunFlags.ClickWaitCount = 1;
  // The area starts at (100, 100) and is 50 wide and high, so this is its far corner and still a
  // hit.
  engine::OnLeftClick(150, 150);
  EXPECT_EQ(engine::MenuBarPosition, 0) << "past the full table the list starts again";
  EXPECT_EQ(render::AwaitedEffect, render::TransitionRecord);
  EXPECT_EQ(EffectRecords[render::TransitionRecord].kind, 0x800000);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0);
}

// Scripts 100 to 163 step by two messages and mark the page as read; 99 and 164 are the nearest
// ones outside and step by one without a mark.
TEST_F(Clicks, PictureListPagesAdvanceByTwoInTheMarkedScripts) {
  engine::GameMode = 13;
  for (const auto& [script, step] : {std::pair{100, 2}, {163, 2}, {99, 1}, {164, 1}}) {
    story::CurrentScriptNumber = script;
    story::MessageNumber = 0;
    engine::RunFlags.ClickWaitCount = 1;
    engine::OnLeftClick(10, 10);
    EXPECT_EQ(story::MessageNumber, step) << script;
    EXPECT_EQ(story::IsMessageRead(script, 0), step == 2) << script;
  }
}

}  // namespace
