// The flag, counter and test commands run as scripts: each script sets its state, runs the command
// under test and ends with a test whose branch shows the result ("#T#F": T when it holds).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/GameMode.h"
#include "platform/Rand15.h"
#include "screens/OptionSettings.h"
#include "story/GameVariables.h"
#include "story/ScenarioFixture.h"
#include "story/ScriptReader.h"
#include "story/VariableCases.h"

using namespace scenario_test;
using variable_cases::kSetters;
using variable_cases::kTests;
using variable_cases::Case;

namespace {

void ClearTables() {
  story::GameVariables = {};
  std::memset(story::OmakeFlags, 0, sizeof story::OmakeFlags);
  engine::GameMode = 0;
  story::CommandCounter = 0;
}

// Runs every command of the script; the text left is the branch the last test chose.
char RunToBranch(const std::string& script) {
  ClearTables();
  UseStoryScripts({script + "#T#F"});
  for (int i = 0; i < 64 && Rest().find('%') != std::string_view::npos; ++i) story::ExecuteScriptCommand();
  return Rest().empty() ? '?' : Rest()[0];
}

TEST(VariableCommands, SettersStoreByEachCommandsRule) {
  for (const Case& c : kSetters) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(RunToBranch(c.script), c.branch);
  }
}

TEST(VariableCommands, TestsChooseTheirBranch) {
  for (const Case& c : kTests) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(RunToBranch(c.script), c.branch);
  }
}

TEST(VariableCommands, EveryCommandGoesOnButGetModeFlagAndSubCountPlus) {
  const char* const goOn[] = {"SetFlag(1)",   "EraseFlag(1)",      "SetOmake(0,1)",    "EraseOmake(0,1)",
                              "SetCount(1,1)", "AddCount(1,1)",    "SumCount(1,1)",    "RandCount(1,1,1)",
                              "SubCount(1,1,1,0)", "SetLCount(1,1)", "AddLCount(1,1)", "SumLCount(1,1)",
                              "RandLCount(1,1,1)", "SubLCount(1,1,1,0)", "GetAverage(1,1,1)",
                              "GetLAverage(1,1,1)", "GetOmake+(0,1,0,1)", "GetLOmake+(0,1,0,1)", "GetFlag(1)",
                              "CheckFlag(1)", "GetOmake(0,1)", "GetCount(1,1)", "CheckCount(1,1)",
                              "ComCount(1,1)", "CheckLCount(1,1)", "GetMultiFlag(0,0,0,0,0,0)"};
  for (const char* command : goOn) {
    SCOPED_TRACE(command);
    ClearTables();
    UseStoryScripts({std::string("%") + command + ";#T#F"});
    EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandGoOn);
  }
  for (const char* command : {"GetModeFlag()", "SubCount+(1,1,1,0)"}) {
    SCOPED_TRACE(command);
    ClearTables();
    UseStoryScripts({std::string("%") + command + ";#T#F"});
    EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
  }
}

TEST(VariableCommands, GetModeFlagTestsTheWindowToggle) {
  for (uint8_t toggle : {0, 1, 2}) {
    SCOPED_TRACE(int{toggle});
    screens::OptionSettings.WindowToggleFlag = toggle;
    EXPECT_EQ(RunToBranch("%GetModeFlag();"), toggle != 0 ? 'T' : 'F');
  }
}

// The seed after which Rand15 returns r.
uint32_t SeedGiving(int r) {
  uint32_t inverse = 214013u;  // Newton's iteration for the inverse of an odd number mod 2^32
  for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
  const uint32_t next = static_cast<uint32_t>(r) << 16;
  return (next - 2531011u) * inverse;
}

TEST(VariableCommands, RandomValuesScaleTheRandomNumberAndTruncateTowardZero) {
  struct RandomCase {
    int r;
    const char* script;
  } cases[] = {
      {0, "%RandCount(0,1,3);%CheckCount(0,1);"},
      {32766, "%RandCount(0,1,3);%CheckCount(0,3);"},
      {32767, "%RandCount(0,1,3);%CheckCount(0,4);"},  // the top only for the largest number
      {32767, "%RandCount(0,10-20,);%CheckCount(0,246);"},
      {16383, "%RandCount(0,0-3,);%CheckCount(0,255);"},  // -1.49995 truncates to -1
      {0, "%RandLCount(0-5,3);%CheckLCount(0,251);"},
      {32767, "%RandLCount(0,300,0);%CheckLCount(0,44);"},
      {32767, "%RandLCount(0,2147483647,2147483647);%CheckLCount(0,0);"},  // beyond 32 bits
  };
  for (const RandomCase& c : cases) {
    SCOPED_TRACE(c.script);
    platform::SeedRand15(SeedGiving(c.r));
    EXPECT_EQ(RunToBranch(c.script), 'T');
  }
}

}  // namespace
