// Numbered commands, the right click and the wheel on the virtual clock: the history view in the
// message window, the save and title commands' refusals, the right-click table and the commands
// that only come from outside the window.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "lib/FileBytes.h"
#include "lib/SaveFile.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "platform/ScratchFolder.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"
#include "screens/ConfirmPrompt.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"
#include "story/Navigation.h"
#include "story/ScenarioFixture.h"
#include "story/ScenarioStore.h"

namespace {

using engine::RunFlags;
using render::EffectRecords;

// Feeds numbered commands, right clicks and wheel turns to the engine and checks the global state
// they leave behind: mode, click count, history position, effect records and picture bytes. Some
// input goes through DispatchWindowEvent, the rest calls the handlers directly. Much of it turns
// on the history view, which these two commands step to older and newer messages. Opening it keeps
// the mode in ReturnMode and the window's parts in PreviousPicture, and leaving it puts both back.
// A refused command may still return true, so the tests look at the state as well as the result.
constexpr int kOlder = 40001;
constexpr int kNewer = 40002;

// Owns the three picture buffers and lends them to the engine as raw pointers for the length of a
// test.
class Commands : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    platform::SetBackend(platform::Backend::Headless);
    platform::UseVirtualClock(1'000'000);
    platform::ResetInputState();
    Clear();
    // The sizes have to match the 800 by 600 put into SystemIni below. The fills 0x11 and 0x22
    // differ so that a test can tell which picture was copied into which.
    colour_.assign(render::TextStripBytes, 0);
    parts_.assign(render::ScreenBufferBytes(800, 600), 0x11);
    previous_.assign(render::ScreenBufferBytes(800, 600), 0x22);
    render::FrameBuffers.TextStripColor = colour_.data();
    render::FrameBuffers.SystemPartsPicture = parts_.data();
    render::FrameBuffers.PreviousPicture = previous_.data();
    engine::SystemIni.Width = 800;
    engine::SystemIni.Height = 600;
    // The history view needs the message text shown as complete; with its record at kind 0 the
    // older command does nothing.
    EffectRecords[render::MessageWindowRecord].kind = 1;
    EffectRecords[render::MessageTextRecord].kind = 1;
  }
  void TearDown() override {
    // The buffers die with the fixture, so the engine must not keep pointing at them.
    render::FrameBuffers.TextStripColor = nullptr;
    render::FrameBuffers.SystemPartsPicture = nullptr;
    render::FrameBuffers.PreviousPicture = nullptr;
    engine::SystemIni.Width = engine::SystemIni.Height = 0;
    Clear();
    platform::ResetInputState();
    ScratchFolder::TearDown();
  }
  // ReadFlags is not wiped here, so a test that sets a mark takes it back itself before it ends.
  static void Clear() {
    std::memset(EffectRecords, 0, sizeof EffectRecords);
    std::memset(story::MessageRecords, 0, sizeof story::MessageRecords);
    std::memset(screens::MenuItemTable, 0, sizeof screens::MenuItemTable);
    engine::GameMode = 0;
    engine::ReturnMode = 0;
    engine::PendingTarget = 0;
    engine::MenuBarPosition = 0;
    engine::SaveMenuClosed = 0;
    engine::PointerState = {};
    engine::EngineStarted = 0;
    RunFlags.ScriptGoFlag = 0;
    RunFlags.AutoModeFlag = RunFlags.AutoSkipFlag = RunFlags.SystemLock = 0;
    RunFlags.ClickWaitCount = 0;
    RunFlags.RenderEnable = 0;
    RunFlags.QuitFlag = 0;
    render::AwaitedEffect = 0;
    render::OverlayFlags = 0;
    story::BacklogViewIndex = 0;
    story::CurrentScriptNumber = 0;
    story::CommandCounter = 0;
    screens::OptionSettings = {};
    // Cancel is the answer until a test asks for OK. Taking the requests and boxes empties their
    // lists, so later counts belong to the test alone.
    platform::SetHeadlessOkCancelAnswer(false);
    platform::TakeShellRequests();
    platform::TakeRaisedMessageBoxes();
    platform::RestoreMainWindow();
  }

  // Records 0 to count - 1 of the history hold a text each.
  static void History(int count) {
    for (int i = 0; i < count && i < story::MessageRecordCount; ++i) {
      story::MessageRecords[i].text[0] = 'a';
      // Each message's first colour byte is its own index, so the strip tells which record was
      // painted: record 1 shows as (1, 0, 0).
      story::MessageRecords[i].textColor[0] = static_cast<uint8_t>(i);
    }
  }
  static bool Command(int n) { return engine::OnCommand(engine::GetMainWindow(), n); }
  // +1 goes towards older messages, -1 towards newer ones. The turn is sent as a window event, so
  // the path from event to history step is covered too.
  static void Wheel(int direction) {
    platform::WindowEvent event;
    event.kind = platform::WindowEventKind::Wheel;
    event.wheel = direction;
    engine::DispatchWindowEvent(event);
  }
  bool ColourIs(uint8_t b, uint8_t g, uint8_t r) const {
    // Three bytes a pixel, in the order blue, green, red. This is the offset of the last pixel, so
    // a fill that stopped short of the strip's end would be noticed.
    const size_t last = (static_cast<size_t>(render::TextStripWidth) * render::TextStripHeight - 1) * 3;
    return colour_[0] == b && colour_[1] == g && colour_[2] == r && colour_[last] == b && colour_[last + 2] == r;
  }

  std::vector<uint8_t> colour_, parts_, previous_;
};

// Only record 0 holds text, so there is no older message to show. The command still counts as
// handled.
TEST_F(Commands, PageUpOnTheFirstMessageDoesNothing) {
  History(1);
  RunFlags.ClickWaitCount = 1;
  EXPECT_TRUE(Command(kOlder));
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_EQ(story::BacklogViewIndex, 0);
}

TEST_F(Commands, PageUpOpensTheViewAndStopsAtTheDeepestMessage) {
  History(story::MessageRecordCount);
  RunFlags.ClickWaitCount = 1;
  RunFlags.AutoModeFlag = 1;
  EXPECT_TRUE(Command(kOlder));
  EXPECT_EQ(engine::GameMode, 6);
  EXPECT_EQ(engine::ReturnMode, 0);
  EXPECT_EQ(story::BacklogViewIndex, 1);
  EXPECT_EQ(RunFlags.AutoModeFlag, 0);
  // While an older message is shown the strip has the view's own colour, not the (1, 0, 0) that
  // History gave record 1.
  EXPECT_TRUE(ColourIs(115, 232, 253));
  EXPECT_EQ(previous_[0], 0x11);  // the window's parts kept for the way back
  EXPECT_EQ(EffectRecords[render::MessageTextRecord].alpha, 255);
  // The first press opened the view at 1, and 80 more would lead to 81; the index stops at 63
  // instead and the view stays open.
  for (int i = 0; i < 80; ++i) EXPECT_TRUE(Command(kOlder));
  EXPECT_EQ(story::BacklogViewIndex, 63);
  EXPECT_EQ(engine::GameMode, 6);
}

// Mode 2 refuses with false. Hidden text and a held Ctrl return true but open nothing, which only
// the mode shows.
TEST_F(Commands, PageUpIsRefusedInOtherModesAndWhileHeld) {
  History(4);
  RunFlags.ClickWaitCount = 1;
  engine::GameMode = 2;
  EXPECT_FALSE(Command(kOlder));
  EXPECT_EQ(story::BacklogViewIndex, 0);
  engine::GameMode = 0;
  EffectRecords[render::MessageTextRecord].kind = 0;
  EXPECT_TRUE(Command(kOlder));
  EXPECT_EQ(engine::GameMode, 0);
  // Shown again, so that Ctrl alone is what blocks the next try.
  EffectRecords[render::MessageTextRecord].kind = 1;
  platform::NoteKeyState(platform::Key::Ctrl, true);
  EXPECT_TRUE(Command(kOlder));
  EXPECT_EQ(engine::GameMode, 0);
}

// At a choice the index already rests at 1, and the view opens without a click count. The older
// command goes to 2; the newer one comes back to 1, which is the floor here, so the view closes
// into mode 10 and the text gets record 1's own colour back.
TEST_F(Commands, AChoiceKeepsTheMessageBeforeItAsTheFloor) {
  History(5);
  engine::GameMode = 10;
  story::BacklogViewIndex = 1;
  RunFlags.ClickWaitCount = 0;
  EXPECT_TRUE(Command(kOlder));
  EXPECT_EQ(story::BacklogViewIndex, 2);
  EXPECT_EQ(engine::GameMode, 6);
  EXPECT_EQ(engine::ReturnMode, 10);
  EXPECT_TRUE(Command(kNewer));
  EXPECT_EQ(engine::GameMode, 10);
  EXPECT_EQ(story::BacklogViewIndex, 1);
  EXPECT_TRUE(ColourIs(1, 0, 0));
}

TEST_F(Commands, TheWheelStepsThroughTheViewAndClosesItAtTheCurrentMessage) {
  History(5);
  RunFlags.ClickWaitCount = 1;
  Wheel(+1);
  Wheel(+1);
  EXPECT_EQ(story::BacklogViewIndex, 2);
  EXPECT_EQ(engine::GameMode, 6);
  // Spoilt on purpose while the view is open: the 0x11 found at the end can then only come from
  // the copy in PreviousPicture.
  parts_[0] = 0x33;
  Wheel(-1);
  EXPECT_EQ(story::BacklogViewIndex, 1);
  EXPECT_EQ(engine::GameMode, 6);
  Wheel(-1);
  EXPECT_EQ(story::BacklogViewIndex, 0);
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_EQ(parts_[0], 0x11);  // the parts kept when the view opened
  EXPECT_EQ(parts_[parts_.size() - 9], 0x11);
  EXPECT_TRUE(ColourIs(0, 0, 0));
}

// With no history open, turning the wheel back works like a click on the page: it spends the count
// and lets the script go on.
TEST_F(Commands, TheWheelAdvancesAPageWhileReading) {
  History(1);
  RunFlags.ClickWaitCount = 1;
  Wheel(-1);
  EXPECT_EQ(RunFlags.ClickWaitCount, 0);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(engine::GameMode, 0);
}

// Command 40066 leads to mode 51 and 40067 to 52. Reading needs a waiting click and an open save
// menu; modes 10, 63, 64 and 67 open with a count of 0, and mode 12 refuses even with 1.
TEST_F(Commands, SaveAndLoadOnlyOnACompletePageOutsideTheClosedMenu) {
  struct Case {
    int mode;
    int clicks;
    uint8_t closed;
    int command;
    int expectedMode;
  };
  const Case cases[] = {
      {0, 0, 0, 40066, 0},  {1, 1, 0, 40066, 1},  {0, 1, 1, 40066, 0},  {0, 1, 0, 40066, 51},
      {0, 1, 0, 40067, 52}, {10, 0, 0, 40066, 51}, {63, 0, 0, 40067, 52}, {67, 0, 0, 40066, 51},
      {64, 0, 0, 40067, 52}, {12, 1, 0, 40066, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " command " << c.command);
    engine::GameMode = c.mode;
    RunFlags.ClickWaitCount = c.clicks;
    engine::SaveMenuClosed = c.closed;
    RunFlags.AutoSkipFlag = 1;
    RunFlags.AutoModeFlag = 1;
    EffectRecords[render::HighlightBox].kind = 1;
    EXPECT_TRUE(Command(c.command));
    EXPECT_EQ(engine::GameMode, c.expectedMode);
    EXPECT_EQ(RunFlags.AutoSkipFlag, 0);
    // The expected marks follow from whether the mode changed. From mode 0 to 51 the highlight
    // goes and auto mode ends; from 64 to 52 the highlight goes but auto mode stays; a refusal
    // leaves both. Auto-skip ends in each case, refused or not.
    const bool opened = c.expectedMode != c.mode;
    EXPECT_EQ(EffectRecords[render::HighlightBox].kind, opened ? 0 : 1);
    EXPECT_EQ(RunFlags.AutoModeFlag, opened && c.mode != 64 && c.mode != 67 ? 0 : 1);
  }
  // The movie menu refuses while its background is a still picture.
  engine::GameMode = 40;
  EffectRecords[render::BackgroundRecord].kind = 1;
  // Unlike the refusals in the table, this one returns false.
  EXPECT_FALSE(Command(40066));
  EXPECT_EQ(engine::GameMode, 40);
  EffectRecords[render::BackgroundRecord].kind = 0x1000;
  EXPECT_TRUE(Command(40067));
  EXPECT_EQ(engine::GameMode, 52);
}

// In mode 0 an awaited effect makes the command return false. The test does not clear the effect
// itself before modes 51 and 40, where the command is accepted.
TEST_F(Commands, TheTitleCommandWaitsForTheEffectOutsideTheSaveScreens) {
  render::AwaitedEffect = render::TransitionRecord;
  EXPECT_FALSE(Command(40048));
  engine::GameMode = 51;
  EXPECT_TRUE(Command(40048));
  engine::GameMode = 40;
  EXPECT_TRUE(Command(40048));
}

TEST_F(Commands, TheOptionScreenKeepsWhatItReturnsTo) {
  engine::GameMode = 1;
  render::AwaitedEffect = render::TransitionRecord;
  RunFlags.ScriptGoFlag = 1;
  story::BacklogViewIndex = 0;
  EXPECT_TRUE(Command(40062));
  EXPECT_EQ(engine::GameMode, 50);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 0);
  EXPECT_EQ(engine::OptionReturnState.GameMode, 1);
  EXPECT_EQ(engine::OptionReturnState.AwaitedEffect, render::TransitionRecord);
  EXPECT_EQ(engine::OptionReturnState.ScriptGoFlag, 1);
  // Not again over itself, nor over a movie in the game window.
  engine::OptionReturnState = {};
  // Mode 50 is still on and the kept state has just been emptied. It must stay empty: storing 50
  // here would make the option screen return to itself.
  EXPECT_TRUE(Command(40062));
  EXPECT_EQ(engine::OptionReturnState.GameMode, 0);
  engine::GameMode = 25;
  EXPECT_TRUE(Command(40062));
  EXPECT_EQ(engine::GameMode, 25);
}

// One long run in which each block starts from what the one before left and sets only what it
// needs, so moving a block can change the results of those after it.
TEST_F(Commands, TheRightClickByMode) {
  // Reading: auto-skip and auto mode end first, then the window hides and shows.
  RunFlags.ClickWaitCount = 1;
  RunFlags.AutoSkipFlag = RunFlags.AutoModeFlag = 1;
  // The click that ends the automatic modes returns false and does no more; hiding the window
  // takes a second one.
  EXPECT_FALSE(engine::OnRightClick(0, 0));
  EXPECT_EQ(RunFlags.AutoSkipFlag + RunFlags.AutoModeFlag, 0);
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_TRUE(engine::OnRightClick(0, 0));
  EXPECT_EQ(engine::GameMode, 5);
  EXPECT_EQ(engine::ReturnMode, 0);
  EXPECT_TRUE(engine::OnRightClick(0, 0));
  EXPECT_EQ(engine::GameMode, 0);
  // A page still revealing keeps the window.
  RunFlags.ClickWaitCount = 0;
  engine::GameMode = 1;
  engine::OnRightClick(0, 0);
  EXPECT_EQ(engine::GameMode, 1);
  // A choice: auto-skip ends with its mark, else the window hides.
  engine::GameMode = 10;
  RunFlags.AutoSkipFlag = 1;
  EffectRecords[render::LitButtonMark].kind = 1;
  engine::OnRightClick(0, 0);
  EXPECT_EQ(RunFlags.AutoSkipFlag, 0);
  EXPECT_EQ(EffectRecords[render::LitButtonMark].kind, 0);
  EXPECT_EQ(engine::GameMode, 10);
  engine::OnRightClick(0, 0);
  EXPECT_EQ(engine::GameMode, 5);
  EXPECT_EQ(engine::ReturnMode, 10);
  // The pan-and-zoom page and the movie window count their clicks.
  engine::GameMode = 24;
  RunFlags.ClickWaitCount = 1;
  render::AwaitedEffect = 12;
  // A count of 1 is used up at once, which drops the awaited effect and starts the script.
  engine::OnRightClick(0, 0);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 1);
  engine::GameMode = 25;
  RunFlags.ClickWaitCount = 2;
  RunFlags.ScriptGoFlag = 0;
  // With a count of 2 the first click only counts down; the second starts the script and switches
  // rendering on.
  engine::OnRightClick(0, 0);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 0);
  engine::OnRightClick(0, 0);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(RunFlags.RenderEnable, 1);
}

TEST_F(Commands, TheRightClickAnswersNoToThePrompt) {
  engine::GameMode = 1;
  ASSERT_TRUE(Command(40049));
  // Must hold before the right click, which means something else in each mode; only with the
  // prompt up does it answer no.
  ASSERT_EQ(engine::GameMode, 70);
  engine::OnRightClick(0, 0);
  EXPECT_EQ(engine::GameMode, 1);
}

// With the save menu open the title command asks the fading question, with it closed the immediate
// one. The right click in between answers no and goes back to the page, so both commands start
// from the same place.
TEST_F(Commands, TheTitleQuestionFollowsTheSaveMenu) {
  RunFlags.ClickWaitCount = 1;
  Command(40048);
  EXPECT_EQ(engine::GameMode, 70);
  EXPECT_EQ(screens::PromptState.action, screens::kTitleFadePrompt);
  engine::OnRightClick(0, 0);
  engine::SaveMenuClosed = 1;
  Command(40048);
  EXPECT_EQ(screens::PromptState.action, screens::kTitleNowPrompt);
  engine::OnRightClick(0, 0);
  EXPECT_EQ(engine::GameMode, 0);
}

// From index 2 a single right click goes straight to 0, where the wheel would need two steps. The
// byte changed to 0x44 shows the parts being copied back.
TEST_F(Commands, TheRightClickLeavesTheHistoryView) {
  History(4);
  RunFlags.ClickWaitCount = 1;
  Command(kOlder);
  Command(kOlder);
  parts_[0] = 0x44;
  EXPECT_TRUE(engine::OnRightClick(0, 0));
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_EQ(story::BacklogViewIndex, 0);
  EXPECT_EQ(parts_[0], 0x11);
  EXPECT_TRUE(ColourIs(0, 0, 0));
}

// Label 2 picks the third script, counting from 0. The command counter restarts at 0 and the text
// still to run begins with that script's first command, "%SetMode(3);", which is 12 characters
// long.
TEST_F(Commands, TheRightClickTakesTheBackItem) {
  scenario_test::UseStoryScripts({"%SetMode(1);", "%SetMode(2);", "%SetMode(3);"});
  screens::RightClickTarget.kind = 1;
  screens::RightClickTarget.label = 2;
  engine::GameMode = 3;
  story::CommandCounter = 5;
  EXPECT_TRUE(engine::OnRightClick(0, 0));
  EXPECT_EQ(engine::GameMode, 7);
  EXPECT_EQ(story::CurrentScriptNumber, 2);
  EXPECT_EQ(story::CommandCounter, 0);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(scenario_test::Rest().substr(0, 12), "%SetMode(3);");
  // Without an active back item nothing happens.
  screens::RightClickTarget.kind = 0;
  engine::GameMode = 2;
  engine::OnRightClick(0, 0);
  EXPECT_EQ(engine::GameMode, 2);
}

// With no target set the view ends in script 1, the second in the list. The click also clears the
// overlay and the count and sets up a screen transition that the engine then waits for in mode 8.
TEST_F(Commands, TheRightClickEndsTheReplayViewInScriptOneWhenNoTargetIsSet) {
  scenario_test::UseStoryScripts({"%SetMode(1);", "%SetMode(2);"});
  engine::GameMode = 23;
  RunFlags.ClickWaitCount = 1;
  render::OverlayFlags = 0x1000;
  EXPECT_TRUE(engine::OnRightClick(0, 0));
  EXPECT_EQ(engine::GameMode, 8);
  EXPECT_EQ(story::CurrentScriptNumber, 1);
  EXPECT_EQ(scenario_test::Rest().substr(0, 12), "%SetMode(2);");
  EXPECT_EQ(render::OverlayFlags, 0);
  EXPECT_EQ(EffectRecords[render::ScreenTransitionRecord].kind, 2);
  EXPECT_EQ(EffectRecords[render::ScreenTransitionRecord].speed, 6200);
  EXPECT_EQ(render::AwaitedEffect, render::ScreenTransitionRecord);
  EXPECT_EQ(RunFlags.ClickWaitCount, 0);
}

TEST_F(Commands, OutsideCommandsEraseTheWindowAndToggleTheAutomaticModes) {
  RunFlags.ClickWaitCount = 1;
  platform::WindowEvent fromOutside;
  fromOutside.kind = platform::WindowEventKind::Command;
  fromOutside.command = 40045;
  engine::DispatchWindowEvent(fromOutside);
  EXPECT_EQ(engine::GameMode, 5);
  // The same command hides the window and shows it again, whether it comes as an event or as a
  // direct call.
  Command(40045);
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_TRUE(Command(40046));
  EXPECT_EQ(RunFlags.AutoModeFlag, 1);
  engine::GameMode = 2;
  EXPECT_FALSE(Command(40046));
  engine::GameMode = 0;
  // Auto-skip on an unread message with skip-read-only refuses; on a read one it lights SKIP.
  screens::OptionSettings.SkipFlag = 1;
  story::CurrentScriptNumber = 3;
  story::MessageNumber = 4;
  Command(40068);
  EXPECT_EQ(RunFlags.AutoSkipFlag, 0);
  // SkipFlag limits skipping to read messages, so this mark alone turns the refusal above into a
  // start.
  story::ReadFlags[3][4] = 1;
  EffectRecords[render::WindowStyleRecord].kind = 1;
  RunFlags.ClickWaitCount = 0;
  Command(40068);
  EXPECT_EQ(RunFlags.AutoSkipFlag, 1);
  EXPECT_EQ(RunFlags.AutoModeFlag, 0);
  EXPECT_EQ(EffectRecords[render::LitButtonMark].kind, 1);
  EXPECT_EQ(EffectRecords[render::LitButtonMark].x, 552 + 114);
  Command(40068);
  EXPECT_EQ(RunFlags.AutoSkipFlag, 0);
  EXPECT_EQ(EffectRecords[render::LitButtonMark].kind, 0);
  // Clear does not reach the read marks, so this one is taken back by hand.
  story::ReadFlags[3][4] = 0;
  Command(40069);
  EXPECT_EQ(engine::EngineStarted, 1);
}

TEST_F(Commands, TheHelpCommandLeavesFullScreenAndOpensTheReadme) {
  screens::OptionSettings.FullScreenFlag = 1;
  RunFlags.AutoSkipFlag = 1;
  EXPECT_TRUE(Command(40056));
  EXPECT_EQ(screens::OptionSettings.FullScreenFlag, 0);
  EXPECT_TRUE(platform::IsMainWindowMinimised());
  EXPECT_EQ(RunFlags.AutoSkipFlag, 0);
  const std::vector<platform::ShellRequest> requests = platform::TakeShellRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].verb, "open");
  EXPECT_EQ(requests[0].target, "readme.txt");
  engine::GameMode = 8;
  // Taking the first request emptied the list, so an empty one here means that mode 8 sent
  // nothing.
  Command(40056);
  EXPECT_TRUE(platform::TakeShellRequests().empty());
}

// The slot is the command number less 40031, so 40034 stands for slot 3 and data/save03.qvx. The
// file goes from absent to unusable to valid, and the boxes from none to one for the question,
// then two: question and error.
TEST_F(Commands, LoadingASlotFromOutsideAsksFirstAndFadesIntoTheLoad) {
  // No file: no question.
  Command(40031 + 3);
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());
  std::filesystem::create_directory("data");
  { std::ofstream("data/save03.qvx") << "x"; }
  Command(40031 + 3);
  ASSERT_EQ(platform::TakeRaisedMessageBoxes().size(), 1u);
  EXPECT_EQ(engine::GameMode, 0);  // cancelled
  // Stays in force for the rest of the test, so the valid file further down is confirmed as well.
  platform::SetHeadlessOkCancelAnswer(true);
  // OK on a file that is no save: the box says so and nothing starts.
  Command(40031 + 3);
  EXPECT_EQ(platform::TakeRaisedMessageBoxes().size(), 2u);
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_EQ(EffectRecords[render::ScreenTransitionRecord].kind, 0);
  scenario_test::UseStoryScripts({"%SetFlag(1);"});
  ASSERT_TRUE(tools::WriteFileBytes("data/save03.qvx", tools::SaveFileBytes({})));
  engine::GameMode = 12;
  // OK does not load on the spot: the slot waits in PendingTarget while the engine sits in mode 8
  // until the fade it awaits is over. PreviousPicture has gone from its 0x22 fill to 0.
  Command(40031 + 3);
  EXPECT_EQ(engine::GameMode, 8);
  EXPECT_EQ(engine::PendingTarget, 3);
  EXPECT_EQ(render::AwaitedEffect, render::ScreenTransitionRecord);
  EXPECT_EQ(EffectRecords[render::ScreenTransitionRecord].kind, 0x40000000);
  EXPECT_EQ(EffectRecords[render::ScreenTransitionRecord].speed, 4500);
  EXPECT_EQ(EffectRecords[render::BackgroundRecord].kind, 1);
  EXPECT_EQ(previous_[0], 0);
  EXPECT_EQ(RunFlags.RenderEnable, 1);
}

// In the replay view too the wheel spends one count at a time: 2 becomes 1, and the script keeps
// waiting.
TEST_F(Commands, TheWheelBackInTheReplayViewCountsThePageDown) {
  engine::GameMode = 23;
  RunFlags.ClickWaitCount = 2;
  Wheel(-1);
  EXPECT_EQ(RunFlags.ClickWaitCount, 1);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 0);
}

// A screen opened by the script ends the skip run: the reader reads nothing there, so the run
// would otherwise take "go on" from it without end.
TEST_F(Commands, TheOptionScreenFromTheScriptEndsTheSkipRun) {
  scenario_test::UseStoryScripts({"%SetOptionSetting();%SetMode(1);%SetMode(1);"});
  ASSERT_TRUE(story::JumpToScript(0));
  story::CurrentScriptNumber = 0;
  story::MessageNumber = 0;
  // The message counts as read, so an unread page cannot be what stops the skip run.
  story::ReadFlags[0][0] = 1;
  RunFlags.AutoSkipFlag = 1;
  RunFlags.ScriptGoFlag = 1;
  EXPECT_TRUE(engine::StepScript());
  EXPECT_EQ(engine::GameMode, 50);
  // One step ran one command: the two after it wait until the option screen is left, although both
  // skip and go-on were set.
  EXPECT_EQ(story::CommandCounter, 1);
  EXPECT_EQ(engine::OptionReturnState.GameMode, 0);
  story::ReadFlags[0][0] = 0;
}

// Only the number is looked at, and Clear puts the position back to 0 afterwards.
TEST_F(Commands, SetMenuItemTextKeepsOnlyThePosition) {
  engine::SetMenuItemText("menu", 9);
  EXPECT_EQ(engine::MenuBarPosition, 9);
}

}  // namespace
