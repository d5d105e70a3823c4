// The mode, menu and screen commands: the mode matrix of both readers, the picture-list buttons,
// the menu bar, the chart and system-menu set-ups, the configuration's captions and the shell.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/KeyPolling.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "render/EffectRecords.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "story/Commands.h"
#include "story/ScenarioFixture.h"
#include "story/ScriptReader.h"

namespace {

using render::EffectRecords;
using engine::RunFlags;

// The arguments start zeroed, so an integer or string left out reads as 0 or empty. Callers must
// not list more values than the arrays hold. A text longer than kScriptStringBytes is cut at that
// length.
story::ScriptArgs Args(std::initializer_list<int32_t> ints, std::initializer_list<const char*> strings = {}) {
  story::ScriptArgs args{};
  int i = 0;
  for (int32_t v : ints) args.integers[i++] = v;
  int s = 0;
  for (const char* text : strings) std::strncpy(args.strings[s++], text, story::kScriptStringBytes);
  return args;
}

// Commands act on global tables, so the fixture clears what these tests touch before and after
// each one. The headless backend and the virtual clock keep windows and real time out of the
// results.
class ModeCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetBackend(platform::Backend::Headless);
    // A virtual clock lets a test compare a stored start time with the current time for equality.
    platform::UseVirtualClock(1'000'000);
    Clear();
  }
  void TearDown() override { Clear(); }
  // It is static and separate from SetUp because the mode matrix also calls it before each of its
  // rows.
  static void Clear() {
    std::memset(EffectRecords, 0, sizeof EffectRecords);
    std::memset(render::ExtraEffectRecords, 0, sizeof render::ExtraEffectRecords);
    std::memset(screens::ButtonTable, 0, sizeof screens::ButtonTable);
    std::memset(screens::MenuItemTable, 0, sizeof screens::MenuItemTable);
    std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
    std::memset(screens::LayoutRecordStore, 0, sizeof screens::LayoutRecordStore);
    engine::GameMode = 0;
    engine::ReturnMode = 0;
    engine::MenuBarPosition = 0;
    engine::SaveMenuClosed = 0;
    engine::KeyCursorIndex = 0;
    RunFlags.ScriptGoFlag = 0;
    RunFlags.AutoModeFlag = RunFlags.AutoSkipFlag = 0;
    RunFlags.ClickWaitCount = 0;
    RunFlags.QuitFlag = 0;
    render::AwaitedEffect = 0;
    render::EffectStartTime = 0;
    screens::OptionSettings = {};
    // Taking the requests empties the queue; the returned list is dropped on purpose. Without
    // this, leftovers would be counted by the next test that looks at the queue.
    platform::TakeShellRequests();
    // SetURL minimises the window in full screen, so the window is put back for the next test.
    platform::RestoreMainWindow();
  }
};

// Each mode is set once by the normal reader and once by the fast-forward reader. All the fields
// that a mode might clear are filled first, so a cleared value can be told from one left alone.
TEST_F(ModeCommands, SetModeStepsInBothReaders) {
  struct Case {
    int m;
    bool instant;
    int result;
    uint8_t goFlag;       // from a set flag
    // Whether the marker 9 in the animation table survives; in these rows only mode 0 in the
    // normal reader wipes it.
    bool animeKept;
    // The normal reader removes the highlight in every row; fast-forward keeps it except in modes
    // 0 and 25.
    bool highlightKept;
    // The picture-list indicator starts at 1 and stays only when the new mode is 12.
    int32_t indicatorKind;
  };
  // The result steers the reader: fast-forward gives 16 throughout, while the normal reader gives
  // 0 for modes 1 and 22 and 1 for the others. The go flag drops in modes 4, 16 and 30 in both
  // readers, but in mode 53 only in the normal one.
  const Case cases[] = {
      {0, false, 1, 1, false, false, 0},  {0, true, 16, 1, true, false, 0},
      {1, false, 0, 1, true, false, 0},   {1, true, 16, 1, true, true, 0},
      {4, false, 1, 0, true, false, 0},   {4, true, 16, 0, true, true, 0},
      {12, false, 1, 1, true, false, 1},  {12, true, 16, 1, true, true, 1},
      {16, false, 1, 0, true, false, 0},  {16, true, 16, 0, true, true, 0},
      {20, false, 1, 1, true, false, 0},  {20, true, 16, 1, true, true, 0},
      {22, false, 0, 1, true, false, 0},  {22, true, 16, 1, true, true, 0},
      {25, false, 1, 1, true, false, 0},  {25, true, 16, 1, true, false, 0},
      {30, false, 1, 0, true, false, 0},  {30, true, 16, 0, true, true, 0},
      {31, false, 1, 1, true, false, 0},  {31, true, 16, 1, true, true, 0},
      {53, false, 1, 0, true, false, 0},  {53, true, 16, 1, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "m " << c.m << (c.instant ? " fast-forward" : " normal"));
    Clear();
    // 7 is none of the tested modes, so the later comparison proves that the command wrote the
    // mode.
    engine::GameMode = 7;
    RunFlags.ScriptGoFlag = 1;
    RunFlags.AutoSkipFlag = RunFlags.AutoModeFlag = 1;
    screens::AnimeTable[3].x = 9;
    screens::MenuItemTable[2].kind = 1;
    EffectRecords[render::HighlightBox].kind = 1;
    EffectRecords[render::PictureListRecord].kind = 1;
    const story::ScriptArgs args = Args({c.m});
    EXPECT_EQ(c.instant ? story::SetModeInstant(args) : story::SetMode(args), c.result);
    EXPECT_EQ(engine::GameMode, c.m);
    EXPECT_EQ(RunFlags.ScriptGoFlag, c.goFlag);
    EXPECT_EQ(screens::AnimeTable[3].x == 9, c.animeKept);
    EXPECT_EQ(EffectRecords[render::HighlightBox].kind == 1, c.highlightKept);
    EXPECT_EQ(EffectRecords[render::PictureListRecord].kind, c.indicatorKind);
    // Only mode 31 empties the menu items; the others leave the entry set above.
    EXPECT_EQ(screens::MenuItemTable[2].kind, c.m == 31 ? 0 : 1);
    // Modes 1, 22 and 30 also end skipping, in both readers.
    EXPECT_EQ(RunFlags.AutoSkipFlag, (c.m == 1 || c.m == 22 || c.m == 30) ? 0 : 1);
    // Mode 4 starts with nothing chosen. Clear left the cursor and the highlight's subKind at 0,
    // so the -1 in each must come from the command.
    if (c.m == 4) {
      EXPECT_EQ(EffectRecords[render::HighlightBox].subKind, -1);
      EXPECT_EQ(engine::KeyCursorIndex, -1);
      EXPECT_EQ(EffectRecords[render::MenuAnimationRecord].kind, 1);
    }
  }
}

// Entering mode 12 has to remember mode 1, since EraseButton is given no mode and still returns
// there.
TEST_F(ModeCommands, ThePictureListModeGoesBackToTheModeItReplaced) {
  engine::GameMode = 1;
  EXPECT_EQ(story::SetMode(Args({12})), 1);
  const render::EffectRecord& indicator = EffectRecords[render::PictureListRecord];
  EXPECT_EQ(indicator.x, 30);
  EXPECT_EQ(indicator.sourceY, 200);
  EXPECT_EQ(indicator.width, 120);
  EXPECT_EQ(indicator.alpha, 255);
  EXPECT_EQ(indicator.subKind, 1);
  // The list ends at the first 0: ids 3 and 5 are stored, and the 7 behind the 0 is not.
  EXPECT_EQ(story::SetButton(Args({3, 5, 0, 7})), 1);
  EXPECT_EQ(screens::ButtonTable[0].id, 3);
  EXPECT_EQ(screens::ButtonTable[1].id, 5);
  EXPECT_EQ(screens::ButtonTable[2].id, 0);
  EXPECT_EQ(screens::ButtonTable[3].id, 0);
  // Erasing undoes the whole set-up: the mode goes back, the indicator is hidden and the ids are
  // emptied.
  EXPECT_EQ(story::EraseButton(Args({})), 1);
  EXPECT_EQ(engine::GameMode, 1);
  EXPECT_EQ(indicator.kind, 0);
  EXPECT_EQ(screens::ButtonTable[0].id, 0);
  // Nothing was shown from the list: no fade back to the background.
  EXPECT_EQ(render::AwaitedEffect, 0);
}

// Ten ids are given and the first eight are kept; 9 and 10 are dropped. The menu bar position
// returns from 4 to 0, so a new list starts at its top.
TEST_F(ModeCommands, SetButtonKeepsEightIdsAndRestartsTheList) {
  engine::MenuBarPosition = 4;
  story::SetButton(Args({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  for (int i = 0; i < screens::ButtonCount; ++i) EXPECT_EQ(screens::ButtonTable[i].id, i + 1);
  EXPECT_EQ(engine::MenuBarPosition, 0);
}

TEST_F(ModeCommands, TheCustomMenuOpensAfterItsFade) {
  RunFlags.ScriptGoFlag = RunFlags.AutoSkipFlag = RunFlags.AutoModeFlag = 1;
  RunFlags.ClickWaitCount = 2;
  EffectRecords[render::QuickSaveNotice].alpha = 200;
  // The command only prepares the fade and stops the script. The menu number 6 is parked in the
  // animation fade record's subKind, to be found once the fade is over.
  EXPECT_EQ(story::SetCstMenuMode(Args({6})), 0);
  const render::EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  EXPECT_EQ(fade.alpha, 255);
  EXPECT_EQ(fade.kind, 1);
  EXPECT_EQ(fade.speed, 2800);
  // The start time is still 0 here, whereas the chart command below stamps the current time.
  EXPECT_EQ(render::EffectStartTime, 0u);
  EXPECT_EQ(render::ExtraEffectRecords[render::AnimationFadeRecord].kind, 2);
  EXPECT_EQ(render::ExtraEffectRecords[render::AnimationFadeRecord].subKind, 6);
  EXPECT_EQ(EffectRecords[render::QuickSaveNotice].alpha, 0);
  EXPECT_EQ(RunFlags.ClickWaitCount, 0);
  // Each of the three flags was set to 1 above, so a sum of 0 means that all of them were switched
  // off.
  EXPECT_EQ(RunFlags.ScriptGoFlag + RunFlags.AutoSkipFlag + RunFlags.AutoModeFlag, 0);
  EXPECT_EQ(story::SetCstMenuModeInstant(Args({6})), engine::kInstantStop);
}

// Only a first argument of 1 gives mode 62, and it leaves the script running. With 0 the mode is
// 61 and the script stops; with 2 the mode is 61 as well.
TEST_F(ModeCommands, ProcessSelectModes) {
  RunFlags.ScriptGoFlag = 1;
  EXPECT_EQ(story::SetModeEx(Args({1, 4})), 1);
  EXPECT_EQ(engine::GameMode, 62);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(story::SetModeEx(Args({0, 4})), 1);
  EXPECT_EQ(engine::GameMode, 61);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 0);
  EXPECT_EQ(story::SetModeEx(Args({2, 4})), 1);
  EXPECT_EQ(engine::GameMode, 61);
}

// SetMenu keeps entry 0 of the item and object tables and clears the later ones, checked at item 1
// and at object 47. ResetMenu then clears entry 0 too, and the highlight with it.
TEST_F(ModeCommands, MenusClearTheirTables) {
  screens::MenuItemTable[0].kind = screens::MenuItemTable[1].kind = 1;
  screens::ObjectTable[0].kind = screens::ObjectTable[47].kind = 1;
  EffectRecords[render::HighlightBox].kind = 1;
  // The mode is 40 for SetMenu, where the highlight survives, and is put back to 0 before the
  // random menu, where it doesn't.
  engine::GameMode = 40;
  EXPECT_EQ(story::SetMenu(Args({5})), 0);
  EXPECT_EQ(screens::MenuItemTable[0].kind, 1);
  EXPECT_EQ(screens::MenuItemTable[1].kind, 0);
  EXPECT_EQ(screens::ObjectTable[0].kind, 1);
  EXPECT_EQ(screens::ObjectTable[47].kind, 0);
  EXPECT_EQ(EffectRecords[render::HighlightBox].kind, 1);
  EXPECT_EQ(EffectRecords[render::MenuAnimationRecord].subKind, 5);
  // Record 11 receives the same menu number as the menu animation record, so the two must stay in
  // step.
  EXPECT_EQ(EffectRecords[11].subKind, 5);
  EXPECT_EQ(story::ResetMenu(Args({})), 1);
  EXPECT_EQ(screens::MenuItemTable[0].kind, 0);
  EXPECT_EQ(screens::ObjectTable[0].kind, 0);
  EXPECT_EQ(EffectRecords[render::HighlightBox].kind, 0);
  // The random menu records its low end whatever it picked.
  engine::GameMode = 0;
  // ResetMenu has just cleared the highlight; it is switched on again so that its removal by the
  // random menu can be seen.
  EffectRecords[render::HighlightBox].kind = 1;
  EXPECT_EQ(story::SetRandMenu(Args({10, 20})), 0);
  EXPECT_EQ(EffectRecords[render::MenuAnimationRecord].subKind, 10);
  EXPECT_EQ(EffectRecords[render::HighlightBox].kind, 0);
}

TEST_F(ModeCommands, TheMenuBarClosesTheSaveMenu) {
  // "ＳＰＥＣＩＡＬ" and another text.
  EXPECT_EQ(story::SetMenubar(Args({12}, {"\x82\x72\x82\x6F\x82\x64\x82\x62\x82\x68\x82\x60\x82\x6B"})), 1);
  EXPECT_EQ(engine::SaveMenuClosed, 1);
  EXPECT_EQ(engine::MenuBarPosition, 12);
  // Erasing the bar opens the save menu again and leaves the position at 1, not at 0.
  EXPECT_EQ(story::EraseMenubar(Args({})), 1);
  EXPECT_EQ(engine::SaveMenuClosed, 0);
  EXPECT_EQ(engine::MenuBarPosition, 1);
  // The two direct commands switch the same flag that the menu bar uses, but they return 0 where
  // the bar's commands return 1.
  EXPECT_EQ(story::CloseSaveMenu(Args({})), 0);
  EXPECT_EQ(engine::SaveMenuClosed, 1);
  EXPECT_EQ(story::OpenSaveMenu(Args({})), 0);
  EXPECT_EQ(engine::SaveMenuClosed, 0);
}

// The four arguments belong to the background record and records 40, 41 and 42 in that order. A 0
// means keep: with (0,5,0,0) record 40 becomes 5 and the others stay at 77.
TEST_F(ModeCommands, SetFileStateKeepsOnlyTheNumbersGiven) {
  for (int r : {render::BackgroundRecord, 40, 41, 42}) EffectRecords[r].subKind = 77;
  EXPECT_EQ(story::SetFileState(Args({0, 5, 0, 0})), 1);
  EXPECT_EQ(EffectRecords[render::BackgroundRecord].subKind, 77);
  EXPECT_EQ(EffectRecords[40].subKind, 5);
  EXPECT_EQ(EffectRecords[41].subKind, 77);
  EXPECT_EQ(EffectRecords[42].subKind, 77);
  // Storing a number doesn't show the picture: the record's kind is still 0.
  EXPECT_EQ(EffectRecords[40].kind, 0);
}

// Both arguments are stored twice, in the transition record and in the message window record, and
// the two places have to agree.
TEST_F(ModeCommands, TheChartOpensFromBlack) {
  RunFlags.ScriptGoFlag = 1;
  EXPECT_EQ(story::SetChartMode(Args({3, 1})), 0);
  const render::EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  EXPECT_EQ(fade.subKind, 3);
  EXPECT_EQ(fade.height, 1);
  EXPECT_EQ(EffectRecords[render::MessageWindowRecord].width, 3);
  EXPECT_EQ(EffectRecords[render::MessageWindowRecord].sourceY, 1);
  EXPECT_EQ(fade.kind, 4);
  EXPECT_EQ(fade.alpha, 255);
  EXPECT_EQ(fade.speed, 4500);
  // Equality holds because the clock is virtual; with real time the two readings could differ.
  EXPECT_EQ(render::EffectStartTime, platform::NowMs());
  EXPECT_EQ(render::AwaitedEffect, render::AwaitedChartWait);
  EXPECT_EQ(engine::GameMode, 54);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 0);
  EXPECT_EQ(RunFlags.ClickWaitCount, 1);
  // With effects off the fade is as good as over.
  screens::OptionSettings.EffectFlag = 1;
  // A start time of 0 makes the elapsed time the clock's whole value, so any wait counted from it
  // has run out. The alpha is set to 15 instead of the full 255.
  EXPECT_EQ(story::SetChartModeInstant(Args({3, 0})), engine::kInstantStop);
  EXPECT_EQ(render::EffectStartTime, 0u);
  EXPECT_EQ(fade.alpha, 15);
}

TEST_F(ModeCommands, TheSystemMenuHidesTheStoryScreen) {
  RunFlags.ScriptGoFlag = RunFlags.AutoSkipFlag = RunFlags.AutoModeFlag = 1;
  // These five records are switched on first, so the zeros checked below show that the command
  // itself hid them.
  for (int r : {render::HighlightBox, render::MessageWindowRecord, render::MessageTextRecord,
                render::NamePlateRecord, render::QuickSaveNotice})
    EffectRecords[r].kind = 1;
  EffectRecords[render::TransitionRecord].subKind = 9;
  // The last two arguments are the ones traced here: 7 goes to the transition record's subKind and
  // 3 to the menu animation's.
  EXPECT_EQ(story::SetupRChart(Args({2, 0, 0, 0, 0, 7, 3})), 3);
  EXPECT_EQ(engine::GameMode, 65);
  EXPECT_EQ(RunFlags.ScriptGoFlag + RunFlags.AutoSkipFlag + RunFlags.AutoModeFlag, 0);
  const render::EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  EXPECT_EQ(fade.kind, 4);
  EXPECT_EQ(fade.speed, 4500);
  EXPECT_EQ(fade.subKind, 7);
  EXPECT_EQ(EffectRecords[render::MenuAnimationRecord].subKind, 3);
  EXPECT_EQ(EffectRecords[render::TransitionRecord].subKind, 0);
  for (int r : {render::HighlightBox, render::MessageWindowRecord, render::MessageTextRecord,
                render::NamePlateRecord, render::QuickSaveNotice})
    EXPECT_EQ(EffectRecords[r].kind, 0) << r;
  EXPECT_EQ(story::SetupRChartInstant(Args({2, 0, 0, 0, 0, 7, 3})), engine::kInstantStop);
}

TEST_F(ModeCommands, SetInitializeCutsCaptionsAndLeavesTheFileKeys) {
  // The clear of the fixture doesn't cover these strings, so the test keeps a copy and puts it
  // back at its end.
  const engine::SystemIniStrings kept = engine::SystemIni;
  std::strcpy(engine::SystemIni.Title, "KEYED");
  const std::string longText(199, 'c');
  const std::string title(150, 't');
  RunFlags.ScriptGoFlag = 0;
  // The first string is the title and the following ones are the captions, so string 1 lands in
  // caption 0 and "BGM" in caption 1.
  EXPECT_EQ(story::SetInitialize(Args({}, {title.c_str(), longText.c_str(), "BGM", ""})), 1);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 1);
  EXPECT_STREQ(engine::SystemIni.Title, "KEYED");
  EXPECT_EQ(engine::GetTitleKeyChar(0), 'K');
  // The 150-character title is cut to 99 and goes to a string of its own; the title key in the
  // settings keeps "KEYED".
  EXPECT_EQ(std::string(engine::TitleString), std::string(99, 't'));
  EXPECT_EQ(std::string(engine::SystemIni.Captions[0]), std::string(engine::kIniCaptionSize, 'c'));
  EXPECT_STREQ(engine::SystemIni.Captions[1], "BGM");
  EXPECT_STREQ(engine::SystemIni.Captions[2], "");
  // The checks above don't end the test when they fail, so this restore is reached in either case.
  engine::SystemIni = kept;
}

TEST_F(ModeCommands, ShellCommandsHandTheirTargetOn) {
  RunFlags.ScriptGoFlag = 0;
  EXPECT_EQ(story::OpenFile(Args({}, {"manual\\index.html"})), 1);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 1);
  // The flag is lowered again so that SetURL has to raise it by itself.
  RunFlags.ScriptGoFlag = 0;
  const uint32_t before = platform::NowMs();
  EXPECT_EQ(story::SetURL(Args({}, {"https://example.org/"})), 1);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 1);
  // SetURL lets at least 100 milliseconds pass on the clock before it returns.
  EXPECT_GE(platform::NowMs() - before, 100u);
  // The requests come back in the order of the calls, so index 0 is the file and index 1 the
  // address.
  const std::vector<platform::ShellRequest> requests = platform::TakeShellRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].verb, "open");
  EXPECT_EQ(requests[0].target, "manual\\index.html");
  EXPECT_EQ(requests[1].verb, "open");
  EXPECT_EQ(requests[1].target, "https://example.org/");
  // Full screen is off in this test, so the window has no reason to be minimised.
  EXPECT_FALSE(platform::IsMainWindowMinimised());
}

TEST_F(ModeCommands, SetUrlLeavesFullScreenFirstAndNothingOnceQuitting) {
  screens::OptionSettings.FullScreenFlag = 1;
  story::SetURL(Args({}, {"https://example.org/"}));
  EXPECT_TRUE(platform::IsMainWindowMinimised());
  // Taking the request also empties the queue, so the check below sees only what is sent after the
  // quit flag is set.
  EXPECT_EQ(platform::TakeShellRequests().size(), 1u);
  RunFlags.QuitFlag = 1;
  RunFlags.ScriptGoFlag = 0;
  // Once the quit flag is set the commands hand nothing on, and they leave the go flag at 0 as
  // well.
  story::SetURL(Args({}, {"https://example.org/"}));
  story::OpenExplore(Args({}, {"folder"}));
  EXPECT_TRUE(platform::TakeShellRequests().empty());
  EXPECT_EQ(RunFlags.ScriptGoFlag, 0);
}

}  // namespace
