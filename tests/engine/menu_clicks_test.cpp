// Clicks in the menu, object and choice modes, on scripts of the story archive: choices answered
// on each row and continuing behind their '#', the window's slide out, the order of buttons and
// rows, the timed choice running out, and the menus with overlapping items.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "render/ChoiceSlide.h"
#include "render/TimedAnimations.h"
#include "render/EffectRecords.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "platform/Audio.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundChannels.h"
#include "sound/SoundSettings.h"
#include "story/ChoiceTimer.h"
#include "story/Commands.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"
#include "story/MessageWindow.h"
#include "story/Navigation.h"
#include "story/ScenarioFixture.h"
#include "story/ScriptReader.h"

using namespace scenario_test;
using render::EffectRecords;
using screens::MenuItemTable;

namespace {

// Plays short scripts up to a choice or lays out menu items by hand, sends left clicks through the
// engine's own handler, and checks where the story goes on. A test loads its scripts with Story,
// sets a game mode directly or by executing the choice command, and then calls Click. The outcome
// is read from the game mode, ScriptGoFlag, the current script number and the command name that
// NextCommand finds at the read position. All of this is global state, so Clear runs before and
// after a test, and between rounds in many of the loops.
class MenuClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetBackend(platform::Backend::Headless);
    platform::UseVirtualClock(1'000'000);
    platform::ResetInputState();
    engine::SystemIni.Width = 800;
    engine::SystemIni.Height = 600;
    Clear();
  }
  void TearDown() override { Clear(); }
  // Static and free of set-up work, so loops can call it between cases. It does not cover the
  // sound settings, channels and background slots; tests that change those restore them.
  static void Clear() {
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
    std::memset(screens::MenuItemTable, 0, sizeof screens::MenuItemTable);
    std::memset(screens::LayoutRecordStore, 0, sizeof screens::LayoutRecordStore);
    std::memset(story::MessageRecords, 0, sizeof story::MessageRecords);
    std::memset(&story::GameVariables, 0, sizeof story::GameVariables);
    std::memset(story::OmakeFlags, 0, sizeof story::OmakeFlags);
    story::ChoiceTimer = {};
    render::AwaitedEffect = 0;
    engine::GameMode = 0;
    engine::ReturnMode = 0;
    engine::RunFlags.ScriptGoFlag = 1;
    engine::RunFlags.ClickWaitCount = 0;
    engine::RunFlags.AutoSkipFlag = engine::RunFlags.AutoModeFlag = engine::RunFlags.SystemLock = 0;
    engine::PointerState = {};
    screens::OptionSettings = {};
    story::CommandCounter = 0;
  }

  // Script 1 of the story archive is current, the read position at its start.
  static void Story(const std::string& script, std::vector<std::string> more = {}) {
    // Script 0 is a filler, so the tested script is number 1 and the extra ones start at 2. With
    // {"%Two();", "%Three();"} an item whose target is 3 leads to "%Three();".
    std::vector<std::string> scripts = {"%Zero();", script};
    for (std::string& s : more) scripts.push_back(std::move(s));
    UseStoryScripts(scripts);
    story::CurrentScriptNumber = 1;
    ASSERT_TRUE(story::JumpToScript(1));
  }
  // Gives the name between the next '%' and its '(', or an empty string when no command is left.
  // It skips over a '#', so "#%One();" and "%One();" both give "One": that answer alone does not
  // tell whether the first mark was passed, and the game mode has to be checked with it.
  static std::string NextCommand() {
    const std::string_view rest = Rest();
    const size_t at = rest.find('%');
    if (at == std::string_view::npos) return "";
    return std::string(rest.substr(at + 1, rest.find('(', at) - at - 1));
  }
  static void Click(int x, int y) {
    // The virtual clock does not move between two clicks of a test, so the deadline left by the
    // first would otherwise swallow the second.
    engine::PointerState.ClickDebounceDeadline = 0;
    engine::OnLeftClick(x, y);
  }
  // Serves for the slide in as well as the slide out, since both keep the record's kind at 0x40000
  // while they run. The limit of 100 steps keeps a slide that does not end from hanging the test.
  static void SlideToEnd() {
    for (int i = 0; i < 100 && EffectRecords[render::ChoiceWindowRecord].kind == 0x40000; ++i)
      render::StepChoiceWindowSlide();
  }
  // What condA and condB mean depends on the game mode: a flag number in mode 14, a counter number
  // and its limit in mode 15, a page and entry of OmakeFlags in mode 17.
  static void Item(int i, int x, int y, int w, int h, int kind, int target, int condA = 0, int condB = 0) {
    MenuItemTable[i] = {x, y, w, h, 0, 0, 0, 0, kind, target, condA, condB};
  }
};

// One marked branch for each possible row, with spare ones behind them, so a choice that runs out
// with three answers has a fourth branch to land on. kNames holds the same names, indexed by row -
// 1.
const char* kBranches = "#%One();#%Two();#%Three();#%Four();#%Five();";
const char* kNames[] = {"One", "Two", "Three", "Four", "Five"};

TEST_F(MenuClicks, MessageChoicesContinueBehindTheClickedRowsMark) {
  for (int n : {2, 3}) {
    for (int row = 1; row <= n; ++row) {
      Clear();
      Story(std::string(n == 2 ? "%SetSelect(\"yes\",\"no\");" : "%SetSelect(\"a\",\"b\",\"c\");") + kBranches);
      story::ExecuteScriptCommand();
      // Two answers wait in mode 9 and three in mode 10.
      ASSERT_EQ(engine::GameMode, n + 7);
      ASSERT_EQ(engine::RunFlags.ScriptGoFlag, 0);
      // Rows are 32 pixels high from y 489, and the click lands 10 below the top of the row: row 3
      // is clicked at 563.
      Click(400, 489 + 32 * (row - 1) + 10);
      EXPECT_EQ(engine::GameMode, 0) << n << " answers, row " << row;
      EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
      EXPECT_EQ(NextCommand(), kNames[row - 1]) << n << " answers, row " << row;
    }
  }
}

TEST_F(MenuClicks, MessageRowsAtTheirEdges) {
  // Both edges belong to a row: x runs from 34 to 756, and the rows cover 489 to 520, 521 to 552
  // and 553 to 584. Row 0 marks a miss, which has to leave the choice waiting in mode 10.
  struct Case { int x, y, row; };
  for (const Case c : {Case{34, 489, 1}, {34, 520, 1}, {34, 521, 2}, {756, 552, 2}, {34, 553, 3}, {34, 584, 3},
                       {34, 488, 0}, {34, 585, 0}, {757, 500, 0}, {33, 500, 0}}) {
    Clear();
    Story(std::string("%SetSelect(\"a\",\"b\",\"c\");") + kBranches);
    story::ExecuteScriptCommand();
    Click(c.x, c.y);
    EXPECT_EQ(engine::GameMode, c.row == 0 ? 10 : 0) << c.x << "," << c.y;
    if (c.row != 0) {
      EXPECT_EQ(NextCommand(), kNames[c.row - 1]) << c.x << "," << c.y;
    }
  }
}

TEST_F(MenuClicks, WindowRowsSlideOutAndTheStoryGoesOnBehindTheMark) {
  for (int row = 1; row <= 3; ++row) {
    Clear();
    Story(std::string("%SetSelectEx(2,\"a\",\"b\",\"c\");") + kBranches);
    story::ExecuteScriptCommand();
    SlideToEnd();
    ASSERT_EQ(engine::GameMode, 10);
    // Copied by value, because the table entry is cleared once the rows have left, and read only
    // after the slide in, when the rows are at their final place.
    const screens::ObjectRecord r = screens::ObjectTable[row - 1];
    Click(r.x, r.y + 10);
    EXPECT_EQ(engine::GameMode, 10) << "the edge is outside";
    Click(r.x + 1, r.y + 10);
    // The pick moves the read position at once, but mode 21 and the cleared ScriptGoFlag hold the
    // story until the slide out has ended. Only then does the mode return to 0.
    EXPECT_EQ(engine::GameMode, 21);
    EXPECT_EQ(render::AwaitedEffect, render::ChoiceWindowRecord);
    EXPECT_EQ(EffectRecords[render::ChoiceWindowRecord].alpha, 5);
    EXPECT_EQ(NextCommand(), kNames[row - 1]);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0) << "the story waits for the rows to leave";
    SlideToEnd();
    EXPECT_EQ(engine::GameMode, 0);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
    EXPECT_EQ(screens::ObjectTable[0].w, 0);
  }
}

TEST_F(MenuClicks, PlacedWindowRowsCloseAtOnce) {
  // With 0 as first argument the window is placed without a slide, so the click can follow
  // directly and the pick skips mode 21.
  Story(std::string("%SetSelectEx(0,\"a\",\"b\");") + kBranches);
  story::ExecuteScriptCommand();
  ASSERT_EQ(engine::GameMode, 9);
  Click(400, 284 + 20);
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_EQ(EffectRecords[render::ChoiceWindowRecord].kind, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(NextCommand(), "Two");
}

TEST_F(MenuClicks, ButtonsComeFirstInTheFirstModesAndLastInTheOthers) {
  for (int before : {0, 1}) {
    Clear();
    Story(std::string("%SetSelect(\"a\",\"b\");") + kBranches);
    // The mode in force when the choice starts decides which mode it waits in, and that in turn
    // decides whether buttons or rows are tried first. It is also the mode a picked row returns
    // to.
    engine::GameMode = before;
    story::ExecuteScriptCommand();
    EffectRecords[render::WindowStyleRecord].kind = 1;
    screens::LayoutRecord& erase = screens::WindowLayout[story::LayoutErase];
    erase = {};
    // The button spans x 100 to 140 and y 495 to 505, inside the first row (489 to 520), so the
    // click at 110, 500 is on both and the order decides.
    erase.x = 100;
    erase.y = 495;
    erase.w = 40;
    erase.h = 10;
    erase.enabled = 1;
    Click(110, 500);
    if (before == 0) {
      EXPECT_EQ(engine::GameMode, 5) << "ERASE acts and ends the click";
      EXPECT_EQ(NextCommand(), "One") << "no row was taken, the script waits before its marks";
      EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
    } else {
      EXPECT_EQ(engine::GameMode, 1) << "the row is taken, the button is not tried";
      EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
    }
  }
}

TEST_F(MenuClicks, ATimedChoiceRunsOutIntoTheBranchAfterItsAnswers) {
  // The branch must be the same with sound effects on or off.
  for (uint8_t effects : {1, 0}) {
    Clear();
    sound::SoundSettings.on[sound::EffectSetting] = effects;
    Story(std::string("%SetSelect++(0,0,0,1000,\"a\",\"b\",\"c\");") + kBranches);
    story::ExecuteScriptCommand();
    ASSERT_EQ(engine::GameMode, 10);
    // The duration itself still counts as waiting: at 1000 ms the choice is open, at 1001 it has
    // run out. Three answers are skipped, which leaves the fourth branch.
    platform::AdvanceVirtualClock(1000);
    engine::UpdateFrame();
    EXPECT_EQ(engine::GameMode, 10) << "not yet past the duration";
    platform::AdvanceVirtualClock(1);
    engine::UpdateFrame();
    EXPECT_EQ(engine::GameMode, 0);
    EXPECT_EQ(story::ChoiceTimer.flag, 2);
    EXPECT_EQ(NextCommand(), "Four") << "sound effects " << int{effects};
    // The timer stays at flag 2 for some frames after the branch is chosen; the story is expected
    // to run again once it is back at 0.
    for (int i = 0; i < 20 && story::ChoiceTimer.flag != 0; ++i) {
      platform::AdvanceVirtualClock(100);
      engine::UpdateFrame();
    }
    EXPECT_EQ(story::ChoiceTimer.flag, 0);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  }
  // Clear does not reset the sound settings, so the last round's 0 would leak into later tests.
  sound::SoundSettings.on[sound::EffectSetting] = 1;
}

TEST_F(MenuClicks, TimeOutBranchesAreTheSameInTheLaterAnswerModes) {
  // A timed message choice entered from mode 1 waits in mode 34; it still skips past its 3 answers.
  Story(std::string("%SetSelect++(0,0,0,1000,\"a\",\"b\",\"c\");") + kBranches);
  engine::GameMode = 1;
  story::ExecuteScriptCommand();
  ASSERT_EQ(engine::GameMode, 34);
  platform::AdvanceVirtualClock(1001);
  engine::UpdateFrame();
  EXPECT_EQ(NextCommand(), "Four");

  // The countdown of a window choice in mode 34: three rows, the branch after them.
  Clear();
  Story(std::string("%SetSelectTM(2,0,0,0,0,0,\"a\",\"b\",\"c\");") + kBranches);
  engine::GameMode = 1;
  story::ExecuteScriptCommand();
  SlideToEnd();
  ASSERT_EQ(engine::GameMode, 34);
  // Called directly instead of letting time pass, so just the expiry and its branch are tested,
  // not the countdown's length.
  render::ExpireChoiceCountdown();
  EXPECT_EQ(NextCommand(), "Four");
  EXPECT_EQ(EffectRecords[render::ChoiceWindowRecord].subKind, 1) << "three rows";
  EXPECT_EQ(screens::ObjectTable[4].extra, 4);
}

TEST_F(MenuClicks, AnswerStopsTheTimedChoice) {
  Story(std::string("%SetSelect++(0,0,0,5000,\"a\",\"b\");") + kBranches);
  story::ExecuteScriptCommand();
  Click(400, 500);
  // Bit 0 of the flag stands for a running timer; were it still set, the choice could run out
  // after it was answered.
  EXPECT_EQ(story::ChoiceTimer.flag & 1, 0);
  EXPECT_EQ(NextCommand(), "One");
}

TEST_F(MenuClicks, ObjectMenuTakesTheFirstItemWithAKindUnderThePoint) {
  Story("%A();", {"%Two();", "%Three();"});
  engine::GameMode = 2;
  EffectRecords[render::MenuAnimationRecord].kind = 1;
  Item(0, 0, 0, 300, 300, 0, 2);   // no kind: passed over
  Item(1, 100, 100, 50, 50, 1, 3);
  Item(2, 100, 100, 50, 50, 2, 2);
  // The select animation is filled from this entry: frameCount 6 arrives as speed and framesPerRow
  // 3 as subKind.
  screens::AnimeTable[0].kind = 16;
  screens::AnimeTable[0].item = 1;
  screens::AnimeTable[0].frameCount = 6;
  screens::AnimeTable[0].framesPerRow = 3;
  engine::RunFlags.ScriptGoFlag = 0;
  // Far edges count as inside, so 150, 150 is still on items 1 and 2, which share a box. Item 1
  // comes first and leads to script 3.
  Click(150, 150);
  EXPECT_EQ(story::CurrentScriptNumber, 3);
  EXPECT_EQ(NextCommand(), "Three");
  EXPECT_EQ(engine::GameMode, 19);
  EXPECT_EQ(EffectRecords[render::HighlightBox].x, 100);
  EXPECT_EQ(EffectRecords[render::MenuAnimationRecord].kind, 0);
  const render::EffectRecord& select = EffectRecords[render::SelectAnimationRecord];
  EXPECT_EQ(select.kind, 16);
  EXPECT_EQ(select.speed, 6);
  EXPECT_EQ(select.subKind, 3);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0) << "the story waits for the select animation";
  Click(151, 151);
  EXPECT_EQ(engine::GameMode, 19) << "mode 19 takes no menu click";
}

TEST_F(MenuClicks, FlagGatedItemsActInTableOrderAndAClosedOneStopsTheScan) {
  Story("%A();", {"%Two();", "%Three();"});
  // Item 0 needs flag 5 and item 1 needs flag 6. Both cover the clicked point, and at first only
  // flag 6 is set.
  Item(0, 0, 0, 100, 100, 1, 2, 5);
  Item(1, 0, 0, 100, 100, 1, 3, 6);
  story::GameVariables.GameFlags[6] = 1;
  engine::GameMode = 14;
  Click(50, 50);
  EXPECT_EQ(engine::GameMode, 14) << "item 0's flag is clear: item 1 is not tried";
  EXPECT_EQ(story::CurrentScriptNumber, 1);
  story::GameVariables.GameFlags[5] = 1;
  Click(50, 50);
  EXPECT_EQ(engine::GameMode, 7);
  EXPECT_EQ(story::CurrentScriptNumber, 3) << "both jump; the later item's target is where the story goes";
  EXPECT_EQ(NextCommand(), "Three");
}

TEST_F(MenuClicks, CounterGatedItemsNeedMoreThanTheirValue) {
  Story("%A();", {"%Two();"});
  // Counter 4 must be above 10: at 10 the click does nothing, at 11 the story jumps to script 2.
  Item(0, 0, 0, 100, 100, 1, 2, 4, 10);
  engine::GameMode = 15;
  story::GameVariables.GameCounts[4] = 10;
  Click(100, 100);
  EXPECT_EQ(engine::GameMode, 15);
  story::GameVariables.GameCounts[4] = 11;
  Click(100, 100);
  EXPECT_EQ(engine::GameMode, 7);
  EXPECT_EQ(story::CurrentScriptNumber, 2);
}

TEST_F(MenuClicks, UnlockMenuBackItemWorksWithNothingUnlocked) {
  Story("%A();", {"%Two();", "%Three();"});
  engine::GameMode = 17;
  engine::RunFlags.ClickWaitCount = 1;
  // Unlike the closed item in mode 14, a locked item here does not keep a later one from being
  // taken, even though both lie under the click.
  Item(0, 0, 0, 100, 100, 2, 2, 0, 9);  // locked: OmakeFlags[0][9] is clear
  Item(screens::BackItemRecord, 0, 0, 100, 100, 1, 3);
  Click(10, 10);
  EXPECT_EQ(story::CurrentScriptNumber, 3);
  EXPECT_EQ(render::AwaitedEffect, render::ScreenTransitionRecord);
  EXPECT_EQ(EffectRecords[render::ScreenTransitionRecord].kind, 0x200000);
  EXPECT_EQ(EffectRecords[render::ScreenTransitionRecord].speed, 6200);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0);
  Click(10, 10);
  EXPECT_EQ(story::CurrentScriptNumber, 3) << "no click is waited for any more";
}

TEST_F(MenuClicks, UnlockedItemWithItsOwnResumeGoesOnAtOnce) {
  Story("%A();", {"%Two();"});
  engine::GameMode = 17;
  engine::RunFlags.ClickWaitCount = 1;
  story::OmakeFlags[2][9] = 1;
  Item(4, 0, 0, 100, 100, 0x2 | 0x10, 2, 2, 9);
  Click(10, 10);
  EXPECT_EQ(story::CurrentScriptNumber, 2);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(EffectRecords[render::HighlightBox].speed, 4);
  Item(4, 0, 0, 100, 100, 0x2, 2, 3, 9);  // a page past the table reads as locked
  // The first pick used up the awaited click. Without setting this again the next click would be
  // ignored for that reason, and the check of the locked page would prove nothing. The script
  // number is reset likewise, so that a jump to 2 would show.
  engine::RunFlags.ClickWaitCount = 1;
  story::CurrentScriptNumber = 1;
  Click(10, 10);
  EXPECT_EQ(story::CurrentScriptNumber, 1);
}

TEST_F(MenuClicks, ThreeAreaItemsHitTheirThreeBoxes) {
  struct Case { int dx, dy; bool hit; };
  for (const Case c : {Case{27, 0, true}, {0, 30, true}, {104, 79, true}, {27, 109, true}, {75, 0, true},
                       {26, 0, false}, {76, 10, false}, {105, 50, false}, {26, 100, false}, {50, 110, false}}) {
    Story("%A();", {"%Two();"});
    engine::GameMode = 30;
    // The item has no size of its own: in mode 30 its position is just the origin, and the areas
    // are fixed offsets from it. At the top edge, 27 to the right hits and 26 misses.
    Item(7, 200, 100, 0, 0, 1, 2);
    Click(200 + c.dx, 100 + c.dy);
    EXPECT_EQ(engine::GameMode, c.hit ? 31 : 30) << c.dx << "," << c.dy;
  }
}

TEST_F(MenuClicks, MenuListPageItemFadesToItsScript) {
  Story("%A();", {"%Two();"});
  engine::GameMode = 4;
  Item(15, 10, 10, 50, 20, 1, 2);
  Click(20, 20);
  EXPECT_EQ(engine::GameMode, 20);
  // The jump is already made when the fade starts; the transition is what the story still waits
  // for.
  EXPECT_EQ(story::CurrentScriptNumber, 2);
  EXPECT_EQ(render::AwaitedEffect, render::ScreenTransitionRecord);
  EXPECT_EQ(EffectRecords[render::ScreenTransitionRecord].kind, 0x100000);
}

// A pick over the movie stops the five line channels; the looping background sounds play on.
TEST_F(MenuClicks, AMovieItemPickStopsTheLineChannelsAndLeavesTheBackgroundSounds) {
  engine::GameMode = 40;
  EffectRecords[render::MenuAnimationRecord].alpha = 255;
  Item(0, 0, 0, 50, 50, 1, 2);
  Story("%One();%Two();%Three();");
  ASSERT_TRUE(platform::OpenAudioDevice());
  sound::Buffer line = platform::CreateSoundBuffer(2, 4096);
  sound::Buffer loop = platform::CreateSoundBuffer(2, 4096);
  ASSERT_TRUE(line && loop);
  line->Play(true);
  loop->Play(true);
  // The test keeps its own handle in line, so it can still ask whether the sound stopped after the
  // channel has let go of the buffer.
  sound::SoundChannels[3].buffer = line;
  sound::SoundChannels[3].state = 1;
  sound::BgSoundSlots.effects[0] = loop;
  Click(10, 10);
  EXPECT_EQ(story::CurrentScriptNumber, 2);
  EXPECT_EQ(sound::SoundChannels[3].state, 0);
  EXPECT_EQ(sound::SoundChannels[3].buffer, nullptr);
  EXPECT_FALSE(line->IsPlaying());
  EXPECT_EQ(sound::BgSoundSlots.effects[0], loop);
  EXPECT_TRUE(loop->IsPlaying());
  // Clear leaves the background slots alone, so the slot is emptied here, and the handles are
  // dropped before the device closes.
  sound::BgSoundSlots.effects[0].reset();
  loop.reset();
  line.reset();
  platform::CloseAudioDevice();
}

TEST_F(MenuClicks, MovieItemsToggleTheRepeatSwitch) {
  engine::GameMode = 40;
  EffectRecords[render::MenuAnimationRecord].alpha = 255;
  // Kind 2 switches repeat off and kind 4 switches it on, so neither flips the value: a second
  // click on the kind 4 item leaves it at 1. These items have target 0 and no script is loaded, as
  // they do not jump.
  Item(0, 0, 0, 50, 50, 2, 0);
  Item(1, 100, 0, 50, 50, 4, 0);
  screens::OptionSettings.MovieRepeatFlag = 1;
  Click(120, 10);
  EXPECT_EQ(screens::OptionSettings.MovieRepeatFlag, 1) << "already set";
  Click(10, 10);
  EXPECT_EQ(screens::OptionSettings.MovieRepeatFlag, 0);
  Click(120, 10);
  EXPECT_EQ(screens::OptionSettings.MovieRepeatFlag, 1);
  EffectRecords[render::MenuAnimationRecord].alpha = 128;
  Click(10, 10);
  EXPECT_EQ(screens::OptionSettings.MovieRepeatFlag, 1) << "the items act only at full alpha";
}

}  // namespace
