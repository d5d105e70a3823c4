// The fast-forward reader against the normal one, its stops, the tick that runs it under Ctrl, and
// the scene skip's pass to its end mark.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/GameMode.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "render/EffectRecords.h"
#include "screens/OptionSettings.h"
#include "story/FastForwardReader.h"
#include "story/GameVariables.h"
#include "story/ScenarioFixture.h"
#include "story/ScriptControl.h"
#include "story/ScriptReader.h"
#include "story/VariableCases.h"

using namespace scenario_test;
using story::ScenarioStore;

namespace {

constexpr int kStop = engine::kInstantStop;

void ClearStory() {
  story::GameVariables = {};
  std::memset(story::OmakeFlags, 0, sizeof story::OmakeFlags);
  std::memset(story::ReadFlags, 0, sizeof story::ReadFlags);
  std::memset(story::SaveTitle, 0, sizeof story::SaveTitle);
  engine::GameMode = 0;
  engine::RunFlags.ScriptGoFlag = 1;
  story::CommandCounter = 0;
  story::MessageNumber = 0;
  story::CurrentScriptNumber = 0;
}

bool FlagSet(int n) { return story::GameVariables.GameFlags[n] == 1; }

// What a reader leaves behind a script: the branch text it stopped in front of and the tables.
struct Outcome {
  char branch;
  int32_t commands;
  story::GameVariablesRecord variables;
  std::vector<uint8_t> omake;
};

Outcome RunScript(const std::string& script, bool instant) {
  ClearStory();
  UseStoryScripts({script + "#T#F"});
  for (int i = 0; i < 64 && Rest().find('%') != std::string_view::npos; ++i) {
    if (instant) {
      EXPECT_NE(story::ExecuteScriptCommandInstant(), kStop);
    } else {
      story::ExecuteScriptCommand();
    }
  }
  const uint8_t* omake = &story::OmakeFlags[0][0];
  return {Rest().empty() ? '?' : Rest()[0], story::CommandCounter, story::GameVariables,
          std::vector<uint8_t>(omake, omake + sizeof story::OmakeFlags)};
}

TEST(FastForward, EveryTestAndSetterLeavesTheSameBranchAndTablesAsTheNormalReader) {
  std::vector<variable_cases::Case> cases(std::begin(variable_cases::kSetters), std::end(variable_cases::kSetters));
  cases.insert(cases.end(), std::begin(variable_cases::kTests), std::end(variable_cases::kTests));
  for (const variable_cases::Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Outcome normal = RunScript(c.script, false);
    const Outcome fast = RunScript(c.script, true);
    EXPECT_EQ(normal.branch, c.branch);
    EXPECT_EQ(fast.branch, normal.branch);
    EXPECT_EQ(fast.commands, normal.commands);
    EXPECT_EQ(std::memcmp(&fast.variables, &normal.variables, sizeof normal.variables), 0);
    EXPECT_EQ(fast.omake, normal.omake);
  }
}

// Each script ends in "%SetFlag(9);": the flag tells whether the run went on past the command.
TEST(FastForward, StopsOnlyWhereItsVocabularySaysAndPassesOverTheRest) {
  struct Case {
    const char* command;
    bool goesOn;
  } cases[] = {
      {"%SetFlag(1);", true},
      {"%SetEffect(1,2);", true},  // known only to the normal reader
      {"%GetModeFlag();", true},
      {"%SetSelect++(1);", true},
      {"%SetCharactor ();", true},  // mistyped
      {"%EndSkip();", true},        // a marker
      {"%CP_Start(1);", true},
      {"%NoSuchCommand(1,\"a\");", true},
      {"%SetObjParts(1,2,3);", true},
      {"%SubCount+(0,1,2,3);", true},  // yields in the normal reader
      {"%AutoSave();", true},
      {"%SkipScript(0);", true},
      {"%MoveAll(1);", false},
      {"%EraseTelopMode();", false},
      {"%SetSelect(\"a\",\"b\");", false},
      {"%SetSelectEx+(\"a\",\"b\");", false},
      {"%CP_End();", false},  // stops with or without a call to return from
      {"%SetCstMenuMode(1);", false},
      {"%SetChartMode(1);", false},
      {"%SetupRChart(1);", false},
      {"%LoadMovieWMV(\"a.wmv\");", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ClearStory();
    UseStoryScripts({std::string(c.command) + "%SetFlag(9);"});
    int result = 0;
    for (int i = 0; i < 4 && result != kStop; ++i) result = story::ExecuteScriptCommandInstant();
    EXPECT_EQ(FlagSet(9), c.goesOn);
    EXPECT_EQ(story::CommandCounter, c.goesOn ? 2 : 1);
  }
}

TEST(FastForward, ANameLongerThanTheRecordIsPassedOverAndTheEndOfTheScriptStops) {
  ClearStory();
  UseStoryScripts({"%" + std::string(63, 'A') + "SetFlag(1);%" + std::string(200, 'B') + "();%SetFlag(2);"});
  EXPECT_NE(story::ExecuteScriptCommandInstant(), kStop);
  EXPECT_NE(story::ExecuteScriptCommandInstant(), kStop);
  EXPECT_NE(story::ExecuteScriptCommandInstant(), kStop);
  EXPECT_FALSE(FlagSet(1));
  EXPECT_TRUE(FlagSet(2));
  EXPECT_EQ(story::CommandCounter, 3);
  EXPECT_EQ(story::ExecuteScriptCommandInstant(), kStop);
  EXPECT_EQ(story::CommandCounter, 3);
}

TEST(FastForward, GameEndGoesOnWhileMinimisedAndStopsWhenItEndsTheGame) {
  platform::SetBackend(platform::Backend::Headless);
  ASSERT_TRUE(platform::CreateMainWindow("t", 800, 600));
  platform::MinimiseMainWindow();
  for (bool force : {false, true}) {
    SCOPED_TRACE(force);
    ClearStory();
    engine::RunFlags.QuitFlag = 0;
    UseStoryScripts({force ? "%Game_END(1);%SetFlag(9);" : "%Game_END(0);%SetFlag(9);"});
    EXPECT_EQ(story::ExecuteScriptCommandInstant() == kStop, force);
    if (!force) story::ExecuteScriptCommandInstant();
    EXPECT_EQ(FlagSet(9), !force);
    EXPECT_EQ(engine::RunFlags.QuitFlag, force ? 1 : 0);
  }
  engine::RunFlags.QuitFlag = 0;
  platform::RestoreMainWindow();
  platform::DestroyMainWindow();
}

// The logic tick with Ctrl held and the real readers.
class CtrlTick : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetBackend(platform::Backend::Headless);
    platform::UseVirtualClock(1'000'000);
    platform::ResetInputState();
    engine::ResetGameState();
    ClearStory();
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    std::memset(render::ExtraEffectRecords, 0, sizeof render::ExtraEffectRecords);
    screens::OptionSettings = {};
    platform::NoteKeyState(platform::Key::Ctrl, true);
  }
  void TearDown() override {
    platform::ResetInputState();
    engine::GameMode = 0;
  }
};

TEST_F(CtrlTick, LoadScriptGoesOnInTheSameTickAndLoadSysScriptStops) {
  ScenarioStore.systemArchive = PlainArchive({"%SetFlag(7);"});
  UseStoryScripts({"%SetFlag(1);%LoadScript(1);%SetFlag(2);", "%SetFlag(3);%LoadSysScript(0);%SetFlag(4);"});
  engine::GameMode = 1;
  engine::LogicTick();
  EXPECT_FALSE(FlagSet(2));
  EXPECT_TRUE(FlagSet(1) && FlagSet(3));
  EXPECT_FALSE(FlagSet(4));
  EXPECT_FALSE(FlagSet(7));
  EXPECT_EQ(engine::GameMode, 8);
  EXPECT_EQ(story::GetScenarioArchive(), 0);
  EXPECT_EQ(story::CommandCounter, 0);
  EXPECT_EQ(Rest(), "%SetFlag(7);");
}

TEST_F(CtrlTick, ARunWithoutAStopEndsAtTheTickBoundAndGoesOnNextTick) {
  std::string script;
  for (int i = 0; i < engine::kMaxCommandsPerTick + 5; ++i) script += "%SetFlag(1);";
  script += "%MoveAll(1);%SetFlag(2);";
  UseStoryScripts({script});
  engine::LogicTick();
  EXPECT_EQ(story::CommandCounter, engine::kMaxCommandsPerTick);
  EXPECT_TRUE(FlagSet(1));
  engine::LogicTick();
  EXPECT_EQ(story::CommandCounter, engine::kMaxCommandsPerTick + 6);
  EXPECT_FALSE(FlagSet(2));
}

TEST_F(CtrlTick, AnUnreadMessageWithSkipReadOnlyIsNotFastForwarded) {
  screens::OptionSettings.SkipFlag = 1;
  UseStoryScripts({"%SetFlag(1);%EraseTelopMode();%SetFlag(2);%MoveAll(1);"});
  engine::LogicTick();
  // The skip run of the normal reader: EraseTelopMode is unknown there and yields.
  EXPECT_TRUE(FlagSet(1));
  EXPECT_FALSE(FlagSet(2));
  EXPECT_EQ(story::CommandCounter, 2);
}

// Caption mode has its own click and step rules and its closing commands are unknown to the
// fast-forward reader: the run stops on entering it and the normal reader finishes the captions.
TEST_F(CtrlTick, ACaptionUnderCtrlReturnsToItsModeAndTheRunGoesOnAfterIt) {
  UseStoryScripts({"%SetTelopMode(0,0,0);%SetTelopMessage(255,255,255,10,10,24,32,0,0,\"a\");"
                   "%EraseTelopMessage(0,0,0);%EndTelopMode(0,0);%SetFlag(3);%MoveAll(1);%SetFlag(4);"});
  engine::LogicTick();
  EXPECT_EQ(engine::GameMode, 21);
  EXPECT_EQ(story::CommandCounter, 1);
  for (int tick = 0; tick < 8 && !FlagSet(3); ++tick) engine::LogicTick();
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_EQ(engine::RunFlags.SystemLock, 0);
  EXPECT_TRUE(FlagSet(3));
  EXPECT_FALSE(FlagSet(4));
}

// A text revealed by itself clears ScriptGoFlag until the reveal ends; in a fast-forward run that
// then stops at a command that is no page end, no click would let the story go on.
TEST_F(CtrlTick, AFormThatGoesOnNeverLeavesTheStoryWaitingAtAStopNoClickEnds) {
  ScenarioStore.systemArchive = PlainArchive({"%SetTelopMessage(255,255,255,10,10,24,32,1,1,\"a\");"
                                              "%LoadAdvScript(0);"});
  ScenarioStore.storyArchive = PlainArchive({"%SetFlag(5);%MoveAll(1);"});
  story::SelectScenarioArchive(0);
  engine::LogicTick();
  EXPECT_EQ(story::GetScenarioArchive(), 1);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  engine::LogicTick();
  EXPECT_TRUE(FlagSet(5));
}

TEST_F(CtrlTick, APageEndsTheRunAndTheNextTickClicksItAwayAndReadsOn) {
  UseStoryScripts({"%SetFlag(1);%MoveAll(1);%SetFlag(2);"});
  engine::LogicTick();
  EXPECT_EQ(story::CommandCounter, 2);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1);
  engine::LogicTick();  // the key poll's click ends the page; the fast-forward goes on in the same tick
  EXPECT_EQ(story::CommandCounter, 3);
  EXPECT_TRUE(FlagSet(2));
}

class EndSkip : public ::testing::Test {
 protected:
  void SetUp() override { ClearStory(); }
};

TEST_F(EndSkip, AppliesFlagsOfBothBranchesOfOtherTestsAndStopsRightAfterTheMark) {
  UseStoryScripts({"%SetFlag(1);%CheckFlag(8);#%SetFlag(3);#%SetFlag(4);"
                   "%GetFlag(8);#%SetFlag(5);#%SetFlag(6);"
                   "%SetTitle(\"Scene\");%SetOmake(1,2);%SetCount(1,5);%SetMessage(\"x\");%EraseFlag(1);"
                   "%EndSkip();%SetFlag(7);%EndSkip();"});
  EXPECT_TRUE(story::FastForwardToEndSkip());
  EXPECT_TRUE(FlagSet(1));  // EraseFlag has no effect here
  EXPECT_TRUE(FlagSet(3));  // the false branch of CheckFlag
  EXPECT_TRUE(FlagSet(4));
  EXPECT_FALSE(FlagSet(5));  // GetFlag branches
  EXPECT_TRUE(FlagSet(6));
  EXPECT_FALSE(FlagSet(7));
  EXPECT_STREQ(story::SaveTitle, "Scene");
  EXPECT_EQ(story::OmakeFlags[1][2], 1);
  EXPECT_EQ(story::GameVariables.GameCounts[1], 0);
  EXPECT_EQ(story::CommandCounter, 12);  // the EndSkip included
  EXPECT_EQ(Rest().substr(0, 1), ";");
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandGoOn);
  EXPECT_TRUE(FlagSet(7));
}

TEST_F(EndSkip, FollowsLoadScriptWithTheCounterRestartedAndEndsAtTheScriptsEnd) {
  UseStoryScripts({"%SetFlag(1);%LoadScript(1);%SetFlag(2);", "%SetTitle(\"Two\");%SetFlag(3);%EndSkip();%SetFlag(4);",
                   "%SetFlag(5);"});
  story::MessageNumber = 4;
  EXPECT_TRUE(story::FastForwardToEndSkip());
  EXPECT_TRUE(FlagSet(1) && FlagSet(3));
  EXPECT_FALSE(FlagSet(2));
  EXPECT_FALSE(FlagSet(4));
  EXPECT_EQ(story::CurrentScriptNumber, 1);
  EXPECT_EQ(story::MessageNumber, 0);
  EXPECT_EQ(story::CommandCounter, 3);  // counted from the new script's start, as a save restores it
  EXPECT_EQ(story::ReadFlags[0][4], 0);  // the skip marks nothing read

  // Without an EndSkip the pass ends with the script.
  ClearStory();
  UseStoryScripts({"%SetFlag(1);%SetFlag(2);"});
  EXPECT_TRUE(story::FastForwardToEndSkip());
  EXPECT_TRUE(FlagSet(2));
  EXPECT_EQ(Rest(), "");
}

TEST_F(EndSkip, AStretchThatLoopsThroughLoadScriptEnds) {
  UseStoryScripts({"%SetFlag(1);%LoadScript(0);"});
  EXPECT_TRUE(story::FastForwardToEndSkip());
  EXPECT_TRUE(FlagSet(1));
}

}  // namespace
