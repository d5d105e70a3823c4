// The logic tick's script stepping: the skip run, the Ctrl branch and their bounds, with a fake
// script reader in place of the interpreter.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameMode.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "engine/RunBudgetClock.h"
#include "screens/OptionSettings.h"
#include "story/GameVariables.h"
#include "story/ScenarioStore.h"

namespace {

// The fake reader answers from a list, then repeats its last answer.
std::vector<int> answers;
size_t answered = 0;
int FakeReader() {
  const int r = answers[answered < answers.size() ? answered : answers.size() - 1];
  ++answered;
  return r;
}

class Tick : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetBackend(platform::Backend::Headless);
    platform::UseVirtualClock(1'000'000);
    platform::ResetInputState();
    engine::ResetGameState();
    engine::GameMode = 0;
    engine::RunFlags.ScriptGoFlag = 1;
    screens::OptionSettings = {};
    story::CurrentScriptNumber = 3;
    story::MessageNumber = 7;
    story::ReadFlags[3][7] = 1;
    answered = 0;
    if (engine::ScriptCommandReader != FakeReader) {
      realReader_ = engine::ScriptCommandReader;
      realInstant_ = engine::InstantCommandReader;
    }
    engine::ScriptCommandReader = FakeReader;
    engine::InstantCommandReader = FakeReader;
  }
  void TearDown() override {
    story::ReadFlags[3][7] = 0;
    engine::ScriptCommandReader = realReader_;
    engine::InstantCommandReader = realInstant_;
    platform::ResetInputState();
  }
  int (*realReader_)() = nullptr;
  int (*realInstant_)() = nullptr;
  static void HoldCtrl() { platform::NoteKeyState(platform::Key::Ctrl, true); }
};

TEST_F(Tick, SkipRunActsOnTheReaderResults) {
  struct Case {
    std::vector<int> answers;
    size_t commands;     // commands run in the tick
    bool autoSkipAfter;
  } cases[] = {
      {{5, 1, 0}, 3, true},   // 0 stops
      {{1, 1, 2}, 3, false},  // 2 stops and ends auto-skip
      {{4, 3}, 2, true},      // 3 clicks and stops
  };
  for (const Case& c : cases) {
    SetUp();
    answers = c.answers;
    engine::RunFlags.AutoSkipFlag = 1;
    engine::StepScript();
    EXPECT_EQ(answered, c.commands);
    EXPECT_EQ(engine::RunFlags.AutoSkipFlag != 0, c.autoSkipAfter);
  }
}

TEST_F(Tick, NormalRunIsOneCommandAndScreensStopTheScript) {
  answers = {1};
  engine::StepScript();
  EXPECT_EQ(answered, 1u);
  for (int mode : {50, 70}) {
    answered = 0;
    engine::GameMode = mode;
    engine::StepScript();
    EXPECT_EQ(answered, 0u) << mode;
  }
  answered = 0;
  engine::GameMode = 0;
  engine::RunFlags.ScriptGoFlag = 0;
  engine::StepScript();
  EXPECT_EQ(answered, 0u);
  // Auto-skip outside the story modes is the normal step.
  engine::RunFlags.ScriptGoFlag = 1;
  engine::RunFlags.AutoSkipFlag = 1;
  engine::GameMode = 22;
  engine::StepScript();
  EXPECT_EQ(answered, 1u);
}

// A command that opens a screen answers "go on" without reading: the run ends with the mode.
int OpensSaveScreen() {
  ++answered;
  engine::GameMode = 51;
  return 1;
}

TEST_F(Tick, SkipRunEndsWhenTheModeLeavesTheStory) {
  engine::ScriptCommandReader = OpensSaveScreen;
  engine::RunFlags.AutoSkipFlag = 1;
  engine::StepScript();
  EXPECT_EQ(answered, 1u);
}

TEST_F(Tick, RunsThatNeverStopEndForTheTick) {
  answers = {1};
  engine::RunFlags.AutoSkipFlag = 1;
  engine::StepScript();
  EXPECT_EQ(answered, static_cast<size_t>(engine::kMaxCommandsPerTick));

  answered = 0;
  answers = {5};
  engine::RunFlags.AutoSkipFlag = 0;
  HoldCtrl();
  engine::LogicTick();
  EXPECT_EQ(answered, static_cast<size_t>(engine::kMaxCommandsPerTick));
}

// A clock that moves a millisecond at each reading: every run ends after RunBudgetMs() commands,
// and the next tick goes on from there.
TEST_F(Tick, RunsEndWhenTheirTimeIsSpentAndGoOnNextTick) {
  engine::RunBudgetClock = engine_test::SteppingBudgetClock;
  answers = {1};
  engine::RunFlags.AutoSkipFlag = 1;
  engine::StepScript();
  EXPECT_EQ(answered, size_t{engine::RunBudgetMs()});
  engine::StepScript();
  EXPECT_EQ(answered, size_t{2 * engine::RunBudgetMs()});

  answered = 0;
  answers = {5};
  engine::RunFlags.AutoSkipFlag = 0;
  HoldCtrl();
  engine::LogicTick();
  EXPECT_EQ(answered, size_t{engine::RunBudgetMs()});
}

TEST_F(Tick, CtrlFastForwardsUntilTheReaderStops) {
  answers = {5, 5, engine::kInstantStop};
  engine::RunFlags.AutoSkipFlag = 1;
  HoldCtrl();
  engine::LogicTick();
  EXPECT_EQ(answered, 3u);
  EXPECT_EQ(engine::RunFlags.AutoSkipFlag, 0);
}

TEST_F(Tick, CtrlOnAnUnreadMessageWithSkipReadOnlyTakesTheSkipRun) {
  screens::OptionSettings.SkipFlag = 1;
  story::ReadFlags[3][7] = 0;
  story::SelectScenarioArchive(1);  // read marks count in the story archive only
  HoldCtrl();
  answers = {1, 2};
  engine::LogicTick();  // the skip run, not the fast-forward: 2 stops it
  EXPECT_EQ(answered, 2u);

  // While the page waits for clicks nothing runs.
  answered = 0;
  engine::RunFlags.ClickWaitCount = 1;
  engine::LogicTick();
  EXPECT_EQ(answered, 0u);
  story::SelectScenarioArchive(0);
}

TEST_F(Tick, MessageNumbersOutsideTheReadTableCountAsUnread) {
  story::ReadFlags[3][7] = 0;
  EXPECT_TRUE(engine::CurrentMessageUnread());
  for (auto [script, message] : {std::pair{-1, 0}, {512, 0}, {0, 1024}, {65279, 65279}, {3, -1}}) {
    story::CurrentScriptNumber = script;
    story::MessageNumber = message;
    EXPECT_TRUE(engine::CurrentMessageUnread()) << script << " " << message;
  }
}

TEST_F(Tick, TheTickKeepsItsPeriod) {
  answers = {1};
  const uint32_t t0 = platform::NowMs();
  engine::LogicTick();
  EXPECT_EQ(platform::NowMs() - t0, 33u);
}

}  // namespace
