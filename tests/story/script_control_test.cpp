// Moving between scripts, the call level, and the system commands beside them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/GameMode.h"
#include "engine/LogicTick.h"
#include "engine/RunBudgetClock.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Backend.h"
#include "movie/MovieControl.h"
#include "platform/Window.h"
#include "sound/SoundEngineState.h"
#include "story/CallScript.h"
#include "story/Commands.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"
#include "story/Navigation.h"
#include "story/ScenarioFixture.h"
#include "story/ScriptControl.h"
#include "story/ScriptReader.h"

using namespace scenario_test;
using story::ScenarioStore;

namespace {

// Script position, counters, archives and read marks are globals that outlive a test, so SetUp
// puts back those that the commands here depend on. It installs no archive: each test brings its
// own scripts, and tests that loop over cases call SetUp again for each one.
class ScriptControl : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameMode = 0;
    story::CommandCounter = 0;
    story::MessageNumber = 0;
    story::CurrentScriptNumber = 0;
    story::CallScriptRecord = {};
    // An empty optional means that no caller is waiting to be resumed.
    ScenarioStore.CallReturnPosition.reset();
    // The marks are cleared as a whole because one test adds up the complete table.
    std::memset(story::ReadFlags, 0, sizeof story::ReadFlags);
    engine::RunFlags.QuitFlag = 0;
  }
  // The mode and the quit flag would otherwise reach whichever test runs next in the process.
  void TearDown() override {
    engine::GameMode = 0;
    engine::RunFlags.QuitFlag = 0;
  }

  // Makes script n of the story archive current, the position at its start.
  static void StartIn(const std::vector<std::string>& scripts, int n) {
    UseStoryScripts(scripts);
    story::CurrentScriptNumber = n;
    ASSERT_TRUE(story::JumpToScript(n));
  }

  // Runs commands until the next one to read is the first in the rest of the script.
  static void RunUntilRestStartsWith(std::string_view text) {
    // After a command the position is in front of its ';', so the text is compared from the next
    // '%' on. If that command already matches, nothing runs, and 32 commands are the limit for a
    // text that does not come. A '%' must lie ahead, since substr throws when find returns npos.
    for (int i = 0; i < 32 && Rest().substr(Rest().find('%')).substr(0, text.size()) != text; ++i) {
      story::ExecuteScriptCommand();
    }
  }

  // The name of the command the reader would read next.
  static std::string NextCommand() {
    const std::string_view rest = Rest();
    // From ";%B();%C();" the '%' is at 1 and the '(' at 3, which leaves the one letter "B". With
    // no '%' ahead the result is empty.
    const size_t at = rest.find('%');
    if (at == std::string_view::npos) return "";
    return std::string(rest.substr(at + 1, rest.find('(', at) - at - 1));
  }
};

TEST_F(ScriptControl, SetScriptPosZeroRestartsTheScriptWithTheCounterAtZero) {
  // The SetScriptPos(1) on the way is itself the first one in the script, so it goes on behind
  // itself and the run reaches SetScriptPos(0).
  StartIn({"%A();", "%B();text%SetScriptPos(1);%C();%SetScriptPos(0);%D();"}, 1);
  RunUntilRestStartsWith("%SetScriptPos(0)");
  story::ExecuteScriptCommand();
  EXPECT_EQ(story::CommandCounter, 0);
  // The position is the first byte of script 1, not of the archive, which starts with A.
  EXPECT_EQ(Rest().substr(0, 6), "%B();t");
}

TEST_F(ScriptControl, SetScriptPosGoesOnBehindTheNthSetScriptPos) {
  // The second SetScriptPos is the fifth command; names without '%' or with more letters don't count.
  const std::string script =
      "%A();%SetScriptPos(1);SetScriptPos(%SetScriptPosX(1);%B();%SetScriptPos(2);%C();%SetScriptPos(2);";
  StartIn({"%Z();", script}, 1);
  RunUntilRestStartsWith("%SetScriptPos(2);");
  RunUntilRestStartsWith("%SetScriptPos(2);");
  // A count that cannot be right, to show that it is worked out anew from the script's start and
  // not continued.
  story::CommandCounter = 40;
  // Five bytes is the length of "%C();", so the next command is the last SetScriptPos(2), which
  // has to move backward.
  ScenarioStore.ScriptPosition = OffsetOf("%C();") + 5;
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandGoOn);
  // Counted as A, SetScriptPos, SetScriptPosX, B and the second SetScriptPos: the longer name is a
  // command and raises the count, but it is no match.
  EXPECT_EQ(story::CommandCounter, 5);
  // The position is right behind the name, with its arguments still ahead. The reader passes over
  // them to the next '%', so C runs next and the SetScriptPos is not repeated.
  EXPECT_EQ(Rest().substr(0, 9), "(2);%C();");
  story::ExecuteScriptCommand();
  EXPECT_EQ(story::CommandCounter, 6);
  EXPECT_EQ(Rest().substr(0, 16), ";%SetScriptPos(2");
}

TEST_F(ScriptControl, SetScriptPosBeyondItsCountStopsAtTheBlocksEnd) {
  StartIn({"%A();%SetScriptPos(9);%B();", "%SetScriptPos(1);"}, 0);
  ScenarioStore.ScriptPosition = OffsetOf("%SetScriptPos(9)");
  story::ExecuteScriptCommand();
  // The search does not stop where script 0 ends. It runs through script 1 too, finds two of the
  // nine asked for and stays at the end of the archive.
  EXPECT_EQ(ScenarioStore.ScriptPosition, BlockText().size());
  // The four are A, SetScriptPos and B of script 0 and the SetScriptPos of script 1.
  EXPECT_EQ(story::CommandCounter, 4);  // every name in the block after the script's start
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
}

// System script 0 calls checkpoint 7 of story script 1.
class CallAndReturn : public ScriptControl {
 protected:
  // Leaves the system script in front of its CallScript with A already counted, so that each
  // test's next command makes the call. Mode 1 is needed for CP_End to return, and message number
  // 4 is what the return has to bring back.
  void SetUp() override {
    ScriptControl::SetUp();
    ScenarioStore.systemArchive = PlainArchive({"%A();%CallScript(1,7);%B();%C();"});
    ScenarioStore.storyArchive =
        PlainArchive({"%X();", "%Y();%CP_Start(3);%Q();%CP_Start(7);%Z();%CP_End();%W();"});
    story::SelectScenarioArchive(0);
    story::JumpToScript(0);
    engine::GameMode = 1;
    story::MessageNumber = 4;
    story::ExecuteScriptCommand();
  }
};

TEST_F(CallAndReturn, CallScriptJumpsToTheCheckpointAndCPEndResumesTheCaller) {
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandGoOn);
  EXPECT_EQ(story::GetScenarioArchive(), 1);
  EXPECT_EQ(story::CurrentScriptNumber, 1);
  EXPECT_EQ(story::CommandCounter, 0);
  EXPECT_EQ(story::MessageNumber, 0);
  // The search passed the CP_Start with the number 3 and stopped behind the one with 7.
  EXPECT_EQ(NextCommand(), "Z");
  EXPECT_EQ(story::CallScriptRecord.active, 1);
  EXPECT_EQ(story::CallScriptRecord.callerScript, 0);
  // A and the CallScript itself: the caller's count is taken with the call included.
  EXPECT_EQ(story::CallScriptRecord.callerCommandCount, 2);
  EXPECT_EQ(story::CallScriptRecord.callerMessageNumber, 4);
  EXPECT_EQ(story::CallScriptRecord.calledScript, 1);

  story::ExecuteScriptCommand();
  // Changed inside the called script, so that the 4 below can only come from the call record.
  story::MessageNumber = 9;
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
  EXPECT_EQ(story::GetScenarioArchive(), 0);
  EXPECT_EQ(story::CurrentScriptNumber, 0);
  EXPECT_EQ(story::CommandCounter, 2);
  EXPECT_EQ(story::MessageNumber, 4);
  EXPECT_EQ(story::CallScriptRecord.active, 0);
  EXPECT_FALSE(ScenarioStore.CallReturnPosition);
  // The caller resumes behind its CallScript; resuming in front of it would make the same call
  // again.
  EXPECT_EQ(NextCommand(), "B");
}

TEST_F(CallAndReturn, CPEndDoesNothingOutsideTheStoryModeOrAfterReleaseScript) {
  for (bool released : {false, true}) {
    SCOPED_TRACE(released);
    // The second round needs a new call, as the first one has used up the scene.
    SetUp();
    story::ExecuteScriptCommand();
    if (released) {
      // ReleaseScript gives up the return while the mode is still 1; the other round keeps the
      // call but leaves mode 1. Either alone is enough to stop CP_End from returning.
      story::ScriptArgs none{};
      EXPECT_EQ(story::ReleaseScript(none), 0);
    } else {
      engine::GameMode = 0;
    }
    story::ExecuteScriptCommand();
    EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
    EXPECT_EQ(story::GetScenarioArchive(), 1);
    EXPECT_EQ(story::CurrentScriptNumber, 1);
    // Z and CP_End, counted from the 0 set by the call: CP_End is read like any command and the
    // called script simply goes on to W.
    EXPECT_EQ(story::CommandCounter, 2);
    EXPECT_EQ(NextCommand(), "W");
  }
}

TEST_F(CallAndReturn, ASecondCallReplacesTheCaller) {
  story::ExecuteScriptCommand();
  story::ScriptArgs again{};
  // The first integer is the script, the second the checkpoint in it.
  again.integers[0] = 1;
  again.integers[1] = 3;
  // A value set by hand that no command count here reaches, so it can be recognised in the record
  // and after the return.
  story::CommandCounter = 11;
  story::CallScript(again);
  EXPECT_EQ(NextCommand(), "Q");
  // There is one call record and no stack: the second call writes over the system script's place
  // with that of the story script.
  EXPECT_EQ(story::CallScriptRecord.callerScript, 1);
  EXPECT_EQ(story::CallScriptRecord.callerCommandCount, 11);
  // Runs Q, the CP_Start with 7 and Z; checkpoint marks met on the way do not end the called part.
  RunUntilRestStartsWith("%CP_End");
  story::ExecuteScriptCommand();
  // Back in the story script behind the second call, with its counter; the first caller is lost.
  EXPECT_EQ(story::GetScenarioArchive(), 1);
  EXPECT_EQ(story::CurrentScriptNumber, 1);
  EXPECT_EQ(story::CommandCounter, 11);
  EXPECT_EQ(NextCommand(), "Z");
  EXPECT_EQ(story::CallScriptRecord.active, 0);
}

TEST_F(CallAndReturn, AMissingCheckpointLeavesThePositionAtTheBlocksEnd) {
  story::ScriptArgs call{};
  call.integers[0] = 1;
  call.integers[1] = 99;
  story::CallScript(call);
  // The call is still carried out, but the search for 99 finds no match and ends behind the last
  // byte, where the next command has nothing to read.
  EXPECT_EQ(ScenarioStore.ScriptPosition, BlockText().size());
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
}

TEST_F(ScriptControl, LoadScriptMarksReadOnlyInModeZeroWithTheStoryArchive) {
  struct Case {
    int mode;
    int archive;
    bool marked;
  } cases[] = {{0, 1, true}, {1, 1, false}, {0, 0, false}, {8, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " archive " << c.archive);
    // Clears the read marks as well; the mark of the first case would otherwise show up in the
    // later ones.
    SetUp();
    const std::vector<uint8_t> block = PlainArchive({"%A();%LoadScript(1);%B();", "%C();"});
    (c.archive == 1 ? ScenarioStore.storyArchive : ScenarioStore.systemArchive) = block;
    story::SelectScenarioArchive(c.archive);
    engine::GameMode = c.mode;
    story::CurrentScriptNumber = 3;
    story::MessageNumber = 17;
    // Goes straight to the command, as StartIn would select the story archive in the cases that
    // need the system one.
    ScenarioStore.ScriptPosition = OffsetOf("%LoadScript");
    EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
    // The mark belongs to the script and message being left, 3 and 17, so it has to be made before
    // both numbers change.
    EXPECT_EQ(story::ReadFlags[3][17], c.marked ? 1 : 0);
    EXPECT_EQ(story::CurrentScriptNumber, 1);
    // LoadScript is not counted in the script it loads, which starts from 0.
    EXPECT_EQ(story::CommandCounter, 0);
    EXPECT_EQ(story::MessageNumber, 0);
    EXPECT_EQ(Rest(), "%C();");
  }
}

TEST_F(ScriptControl, ReadMarksOutsideTheTableWriteNothing) {
  // The table has rows 0 to 511 and columns 0 to 1023. The pairs lie just outside each edge and
  // far beyond it.
  for (auto [script, message] : {std::pair{512, 0}, {0, 1024}, {-1, 5}, {3, -1}, {65279, 65279}}) {
    story::MarkMessageRead(script, message);
  }
  story::MarkMessageRead(511, 1023);
  // The sum over the whole table catches a write that lands in another row: in a flat layout the
  // pair 0, 1024 would be row 1, column 0. One mark means that only the valid corner was written.
  size_t marks = 0;
  for (const auto& row : story::ReadFlags)
    for (uint8_t b : row) marks += b;
  EXPECT_EQ(marks, 1u);
  EXPECT_EQ(story::ReadFlags[511][1023], 1);
}

TEST_F(ScriptControl, LoadSysScriptMarksReadEntersModeEightAndGoesOn) {
  ScenarioStore.systemArchive = PlainArchive({"%S0();", "%S1();"});
  StartIn({"%A();%LoadSysScript(1);"}, 0);
  story::MessageNumber = 2;
  RunUntilRestStartsWith("%LoadSysScript");
  // Unlike LoadScript, this one lets the reader go on to the next command in the same step.
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandGoOn);
  // The message left behind is marked as LoadScript does in mode 0, under the old script number 0.
  EXPECT_EQ(story::ReadFlags[0][2], 1);
  EXPECT_EQ(engine::GameMode, 8);
  EXPECT_EQ(story::GetScenarioArchive(), 0);
  EXPECT_EQ(story::CurrentScriptNumber, 1);
  // Script 1 of the system archive; the story archive here has no such script.
  EXPECT_EQ(Rest(), "%S1();");
}

TEST_F(ScriptControl, LoadAdvScriptClearsTheMessagesOnlyInTheNormalReader) {
  for (bool instant : {false, true}) {
    SCOPED_TRACE(instant);
    SetUp();
    ScenarioStore.storyArchive = PlainArchive({"%A();", "%B();"});
    ScenarioStore.systemArchive = PlainArchive({"%LoadAdvScript(1);"});
    story::SelectScenarioArchive(0);
    story::MessageNumber = 6;
    // SetUp does not touch the message records, so both rounds fill them. Two records far apart
    // show that the normal command clears more than the current one.
    story::MessageRecords[0].voiceNumber = 5;
    story::MessageRecords[69].seNumber = 8;
    story::ScriptArgs args{};
    args.integers[0] = 1;
    // The fast-forward variant is called directly with its arguments. It switches archive, script
    // and message number like the command, leaves the records as they are and returns the value
    // that ends fast-forward.
    if (instant) {
      EXPECT_EQ(story::LoadAdvScriptInstant(args), engine::kInstantStop);
    } else {
      EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
    }
    EXPECT_EQ(story::MessageRecords[0].voiceNumber, instant ? 5 : 0);
    EXPECT_EQ(story::MessageRecords[69].seNumber, instant ? 8 : 0);
    EXPECT_EQ(story::GetScenarioArchive(), 1);
    EXPECT_EQ(story::CurrentScriptNumber, 1);
    EXPECT_EQ(story::MessageNumber, 0);
    EXPECT_EQ(Rest(), "%B();");
  }
}

TEST_F(ScriptControl, SkipScriptPassesCommandsAndCountsThem) {
  StartIn({"%SkipScript(3);%A();%B();%C();%D();"}, 0);
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
  // SkipScript itself and the three it passes, as if they had been read.
  EXPECT_EQ(story::CommandCounter, 1 + 3);
  EXPECT_EQ(NextCommand(), "D");
}

TEST_F(ScriptControl, ReadScriptRunsTheNextCommandsAtOnceAndLetsTheScriptGoOn) {
  StartIn({"%ReadScript(2);%SetFlag(1);%SetFlag(2);%SetFlag(3);"}, 0);
  story::GameVariables = {};
  // Starts at 0 so that the 1 below is known to come from ReadScript.
  engine::RunFlags.ScriptGoFlag = 0;
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(story::GameVariables.GameFlags[2], 1);
  EXPECT_EQ(story::GameVariables.GameFlags[3], 0);
  // ReadScript and the two SetFlags it ran, all within one call of ExecuteScriptCommand; the third
  // is left for the next.
  EXPECT_EQ(story::CommandCounter, 3);
  EXPECT_EQ(NextCommand(), "SetFlag");
}

TEST_F(ScriptControl, ANestedReadScriptRunsItsCommandsInTheSameRun) {
  StartIn({"%ReadScript(2);%SetFlag(1);%ReadScript(2);%SetFlag(2);%SetFlag(3);%SetFlag(4);"}, 0);
  story::GameVariables = {};
  story::ExecuteScriptCommand();
  // SetFlag(1) and the inner ReadScript use up the outer count of two, and the inner one adds two
  // more, SetFlag(2) and SetFlag(3). With the outer ReadScript that makes a count of 5.
  EXPECT_EQ(story::GameVariables.GameFlags[3], 1);
  EXPECT_EQ(story::GameVariables.GameFlags[4], 0);
  EXPECT_EQ(story::CommandCounter, 5);
}

TEST_F(ScriptControl, AReadScriptThatLoopsIntoItselfEnds) {
  // The count is the largest 32-bit int and LoadScript(0) leads back to the same ReadScript, so
  // the run meets itself long before the count is used up. It must finish for good, not stop
  // halfway as paused.
  StartIn({"%ReadScript(2147483647,);%SetFlag(1);%LoadScript(0);"}, 0);
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_FALSE(story::ReadScriptPaused());
}

// A ReadScript of two and a half budgets' worth of commands, then a command it leaves unread.
std::string LongReadScript(int& n) {
  // The half budget makes the last step shorter than a full one: a budget of 100 would give 250
  // commands, run as 100, 100 and 50.
  n = static_cast<int>(engine::RunBudgetMs()) * 5 / 2;
  std::string script = "%ReadScript(" + std::to_string(n) + ");";
  for (int i = 0; i < n; ++i) script += "%SetFlag(2);";
  return script + "%SetFlag(1);";
}

// With a clock that moves a millisecond at each reading, each step runs RunBudgetMs() commands; the
// steps after the first go on with the rest, whatever ScriptGoFlag says, and only while no prompt
// is up; the run ends where one run would have.
TEST_F(ScriptControl, AReadScriptPastItsBudgetGoesOnAtTheNextStepsAndEndsAsOneRunWould) {
  int n = 0;
  StartIn({LongReadScript(n)}, 0);
  story::GameVariables = {};
  // Stays 0 for as long as the run is paused and becomes 1 only when it ends.
  engine::RunFlags.ScriptGoFlag = 0;
  engine::RunBudgetClock = engine_test::SteppingBudgetClock;
  const int budget = static_cast<int>(engine::RunBudgetMs());
  // The commands the run has read, besides the ReadScript itself.
  const auto ran = [] { return story::CommandCounter - 1; };

  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
  EXPECT_TRUE(story::ReadScriptPaused());
  // The budget ran out before the count did, so the command returned with the rest still to do.
  EXPECT_EQ(ran(), budget);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
  // Mode 70 stands for the open prompt. The step must read nothing then, and the paused run must
  // survive it.
  engine::GameMode = 70;
  engine::StepScript();
  EXPECT_EQ(ran(), budget) << "the prompt holds the run";
  engine::GameMode = 0;
  engine::StepScript();
  EXPECT_EQ(ran(), 2 * budget);
  while (story::ReadScriptPaused()) engine::StepScript();
  // The clock is a global hook, so the frozen one goes back before the checks.
  engine::RunBudgetClock = engine_test::FrozenBudgetClock;

  EXPECT_EQ(ran(), n);
  // Flag 1 belongs to the command behind the run; if it were set, the pauses would have let the
  // run go one too far.
  EXPECT_EQ(story::GameVariables.GameFlags[1], 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(story::CommandCounter, n + 1);
  EXPECT_EQ(Rest().substr(Rest().find('%'), 12), "%SetFlag(1);");
}

TEST_F(ScriptControl, AResetForgetsAReadScriptCutShort) {
  int n = 0;
  StartIn({LongReadScript(n)}, 0);
  engine::RunBudgetClock = engine_test::SteppingBudgetClock;
  story::ExecuteScriptCommand();
  // Put back ahead of the ASSERT, which leaves the test at once if it fails and would keep the
  // stepping clock for the tests after it.
  engine::RunBudgetClock = engine_test::FrozenBudgetClock;
  ASSERT_TRUE(story::ReadScriptPaused());
  // Without this a later StepScript would go on with the rest of the old run in the new game
  // state.
  engine::ResetGameState();
  EXPECT_FALSE(story::ReadScriptPaused());
}

TEST_F(ScriptControl, SetTitleKeepsAtMost47Bytes) {
  StartIn({"%SetTitle(\"" + std::string(60, 't') + "\");%SetTitle(\"short\");"}, 0);
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandGoOn);
  // Reading SaveTitle as a C string also shows that a zero byte follows the 47 kept ones.
  EXPECT_EQ(std::string(story::SaveTitle), std::string(47, 't'));
  story::ExecuteScriptCommand();
  // A short title after a long one leaves no tail of the old text.
  EXPECT_EQ(std::string(story::SaveTitle), "short");
}

TEST_F(ScriptControl, ResetClearsTheTablesOfOnePlayThroughAndReleaseKeepsThem) {
  // Both commands run over the same filled tables. Reset clears the flags, the counts and the
  // random play state; GameLCounts, the omake flags and the read marks outlive both commands, and
  // both enter mode 7.
  for (const char* command : {"Reset", "Release"}) {
    SCOPED_TRACE(command);
    const bool reset = std::string(command) == "Reset";
    StartIn({std::string("%") + command + "();"}, 0);
    story::GameVariables.GameFlags[5] = 1;
    story::GameVariables.GameCounts[5] = 9;
    story::GameVariables.GameLCounts[5] = 9;
    story::OmakeFlags[0][5] = 1;
    story::ReadFlags[0][5] = 1;
    // Filled with non-zero values, so that a cleared state can be told from an untouched one.
    movie::RandomPlayState = {40, 2, 1, 3, 1};
    sound::SoundEngineState.lastVoiceArchiveNumber = 2;
    engine::GameMode = 1;
    EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandGoOn);
    EXPECT_EQ(movie::RandomPlayState.active, reset ? 0 : 1);
    EXPECT_EQ(movie::RandomPlayState.loopStart, reset ? 0 : 40);
    EXPECT_EQ(sound::SoundEngineState.lastVoiceArchiveNumber, 0) << "the last voice's character";
    EXPECT_EQ(story::GameVariables.GameFlags[5], reset ? 0 : 1);
    EXPECT_EQ(story::GameVariables.GameCounts[5], reset ? 0 : 9);
    EXPECT_EQ(story::GameVariables.GameLCounts[5], 9);
    EXPECT_EQ(story::OmakeFlags[0][5], 1);
    EXPECT_EQ(story::ReadFlags[0][5], 1);
    EXPECT_EQ(engine::GameMode, 7);
  }
}

TEST_F(ScriptControl, AutoSaveLeavesTheCounterAsItWas) {
  StartIn({"%A();%AutoSave();"}, 0);
  story::ExecuteScriptCommand();
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
  // A and AutoSave itself: saving adds nothing to the count and takes nothing away.
  EXPECT_EQ(story::CommandCounter, 2);
}

TEST_F(ScriptControl, SystemSkipAndLocksSetTheirCells) {
  engine::RunFlags.AutoModeFlag = 1;
  engine::RunFlags.AutoSkipFlag = 1;
  StartIn({"%System_Skip(0);%System_Lock();%System_Skip(3);%System_UnLock();"}, 0);
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandGoOn);
  // An argument of 0 forbids skipping and also ends auto mode and auto skip if they are running.
  EXPECT_EQ(engine::RunFlags.SkipForbidden, 1);
  EXPECT_EQ(engine::RunFlags.AutoModeFlag, 0);
  EXPECT_EQ(engine::RunFlags.AutoSkipFlag, 0);
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
  EXPECT_EQ(engine::RunFlags.SystemLock, 1);
  // Switched on again to show that allowing skips, with 3 here, leaves auto mode alone; only the
  // forbidding call turns it off.
  engine::RunFlags.AutoModeFlag = 1;
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandGoOn);
  EXPECT_EQ(engine::RunFlags.SkipForbidden, 0);
  EXPECT_EQ(engine::RunFlags.AutoModeFlag, 1);
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
  EXPECT_EQ(engine::RunFlags.SystemLock, 0);
}

TEST_F(ScriptControl, WriteLogFileSetsTheCurrentMessagesReplayNumbers) {
  StartIn({"%WriteLogFile(12,34);"}, 0);
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
  // SetUp left the message number at 0, so record 0 is the current one. The first argument is the
  // voice, the second the sound effect.
  EXPECT_EQ(story::MessageRecords[0].voiceNumber, 12);
  EXPECT_EQ(story::MessageRecords[0].seNumber, 34);
}

TEST_F(ScriptControl, GameEndWithForceSetsTheQuitFlagAndStopsFastForward) {
  story::ScriptArgs force{};
  force.integers[0] = 1;
  EXPECT_EQ(story::Game_ENDInstant(force), engine::kInstantStop);
  EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
  // Once quitting, nothing more: fast-forward goes on.
  EXPECT_EQ(story::Game_ENDInstant(force), 1);
  StartIn({"%Game_END(1);"}, 0);
  // Lowered again, because with the flag still up the command would show nothing of its own.
  engine::RunFlags.QuitFlag = 0;
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandGoOn);
  EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
}

TEST_F(ScriptControl, GameEndWithoutForceOpensNothingWhilePromptedOrMinimised) {
  // The minimised case needs a main window, and the headless backend supplies one without a
  // display.
  platform::SetBackend(platform::Backend::Headless);
  ASSERT_TRUE(platform::CreateMainWindow("t", 800, 600));
  story::ScriptArgs ask{};
  engine::GameMode = 70;
  EXPECT_EQ(story::Game_ENDInstant(ask), 1);
  // Leaves the prompt mode, so that the minimised window is the only reason left for opening
  // nothing.
  engine::GameMode = 1;
  platform::MinimiseMainWindow();
  EXPECT_EQ(story::Game_ENDInstant(ask), 1);
  platform::RestoreMainWindow();
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
  // The window is shared by the process, so it is restored and destroyed before the next test.
  platform::DestroyMainWindow();
}

}  // namespace
