/*
 * Story scripts are read one command at a time from a shared read position, and the tests follow
 * that position together with a global command counter. UseStoryScripts loads a script,
 * ReadScriptCommand parses the next "%name(...)" into a record of name, ten integers and six
 * strings, and ExecuteScriptCommand does the same reading but also runs and counts the command.
 * Both leave the position on the ';' that ends the command, and Rest() shows the script from
 * there. Return values tell the caller whether to go on or to yield.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameMode.h"
#include "story/ScenarioFixture.h"
#include "story/ScenarioStore.h"
#include "story/ScriptReader.h"
#include "story/Vocabulary.h"

using namespace scenario_test;
using story::ScenarioStore;

namespace {

// The mode and the counter are globals that outlive a test. The counter tests compare absolute
// values, and the save and load screen test ends with mode 53, so both ends of a test reset what
// the next one relies on.
class ScriptReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameMode = 0;
    story::CommandCounter = 0;
  }
  void TearDown() override { engine::GameMode = 0; }
};

struct ArgumentCase {
  std::string script;
  std::string name;
  std::vector<int32_t> integers;  // the first ones; the rest of the ten must be 0
  std::vector<std::string> strings;
  std::string rest;  // the script from the read position on
};

// The longest text a string slot keeps: of the 204 characters in the case below, the last five are
// dropped.
const std::string k199(199, 'q');

// A minus ends the number before it, even an empty one, and its sign is kept only when a comma
// follows the digits. So "1-5,3" gives 1, -5, 3, while "1,-5" gives 1, then 0 for the empty
// number, then 5 without its sign. Integers wrap to 32 bits: 123456789012 less 29 times 2^32 is
// -1097262572. Strings and integers fill separate slots, so a string between two numbers leaves no
// gap.
const ArgumentCase kArgumentCases[] = {
    {"%A(1-5,3);", "A", {1, -5, 3}, {}, ";"},
    {"%A(1,-5);", "A", {1, 0, 5}, {}, ";"},
    {"%A(-5,3);", "A", {0, -5, 3}, {}, ";"},
    {"%A(1-5);", "A", {1, 5}, {}, ";"},
    {"%A(12,,7);", "A", {12, 0, 7}, {}, ";"},
    {"%A(1,\"text\",2);", "A", {1, 2}, {"text"}, ";"},
    {"%A(\"one\",\"two\");", "A", {}, {"one", "two"}, ";"},
    // The byte after the closing quote is passed over, so a ';' there doesn't end the command.
    {"%A(\"a\";%B(7);%C(1);", "A", {7}, {"a"}, ";%C(1);"},
    {"%A(123456789012);", "A", {-1097262572}, {}, ";"},
    {"%A(-2147483648,);", "A", {0, INT32_MIN}, {}, ";"},
    {"%A(\"x%B(1);y\");", "A", {}, {"x%B(1);y"}, ";"},
    {"%A( 4 , 5 )\r\n;tail", "A", {4, 5}, {}, ";tail"},
    {"text before%SetFlag(9);", "SetFlag", {9}, {}, ";"},
    {"% SetFlag(1);", " SetFlag", {1}, {}, ";"},
    // Beyond the record's limits the rest is read and dropped.
    {"%A(1,2,3,4,5,6,7,8,9,10,11,12);%B();", "A", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, ";%B();"},
    {"%A(\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\");", "A", {}, {"1", "2", "3", "4", "5", "6"}, ";"},
    {"%A(\"" + k199 + "extra\");", "A", {}, {k199}, ";"},
    {"%" + std::string(63, 'n') + "overlong(5);", std::string(63, 'n'), {5}, {}, ";"},
    // A script that runs out: the command is read as far as it goes.
    {"%A(1,2", "A", {1, 2}, {}, ""},
    {"%A(3,\"open", "A", {3}, {"open"}, ""},
    {"%A(\"closed\"", "A", {}, {"closed"}, ""},
    {"%NoParenthesis", "NoParenthesis", {}, {}, ""},
    {"%", "", {}, {}, ""},
};

TEST_F(ScriptReaderTest, ReadsNameIntegersAndStringsByTheArgumentRules) {
  for (const ArgumentCase& c : kArgumentCases) {
    SCOPED_TRACE(c.script);
    UseStoryScripts({c.script});
    story::ScriptArgs args;
    // Reading succeeds even when the script breaks off inside the command; false is not used to
    // report a cut-off one.
    ASSERT_TRUE(story::ReadScriptCommand(args));
    EXPECT_EQ(std::string(args.name), c.name);
    // Slots past the listed values are compared as well, so an unused slot must read as 0 or as
    // empty text.
    for (size_t i = 0; i < story::kScriptIntegerCount; ++i) {
      EXPECT_EQ(args.integers[i], i < c.integers.size() ? c.integers[i] : 0) << "integer " << i;
    }
    for (size_t i = 0; i < story::kScriptStringCount; ++i) {
      EXPECT_EQ(std::string(args.strings[i]), i < c.strings.size() ? c.strings[i] : "") << "string " << i;
    }
    EXPECT_EQ(Rest(), c.rest);
  }
}

TEST_F(ScriptReaderTest, NoCommandLeftLeavesThePositionAtTheEndAndCountsNothing) {
  UseStoryScripts({"%SetFlag(1); plain text # without a mark"});
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandGoOn);
  // Repeated calls show that the end is a stable state: each yields, and the position stays at the
  // text's size instead of running past it.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
    EXPECT_EQ(ScenarioStore.ScriptPosition, BlockText().size());
  }
  EXPECT_EQ(story::CommandCounter, 1);
}

TEST_F(ScriptReaderTest, RunsExactlyOneCommandPerCall) {
  UseStoryScripts({"%SetFlag(1);\r\ntext%SetFlag(2);%SetFlag(3);\r\n%SetFlag(4);%SetFlag(5);"});
  // Entry k - 1 is what must follow after k calls. It reaches through the next command to show
  // that this one is still unread.
  const std::string after[] = {";\r\ntext%SetFlag(2);", ";%SetFlag(3);", ";\r\n%SetFlag(4);", ";%SetFlag(5);", ";"};
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    story::ExecuteScriptCommand();
    EXPECT_EQ(story::CommandCounter, k);
    EXPECT_EQ(Rest().substr(0, after[k - 1].size()), after[k - 1]);
  }
}

// A name runs from the first '%' to the '(', whatever lies between, so the second '%' becomes part
// of the name and SetFlag(1) is lost.
TEST_F(ScriptReaderTest, AStrayPercentInTextSwallowsTheNextCommand) {
  UseStoryScripts({"It is 100% true%SetFlag(1);%SetFlag(2);"});
  story::ScriptArgs args;
  ASSERT_TRUE(story::ReadScriptCommand(args));
  EXPECT_EQ(std::string(args.name), " true%SetFlag");
  EXPECT_EQ(args.integers[0], 1);
  ASSERT_TRUE(story::ReadScriptCommand(args));
  EXPECT_EQ(std::string(args.name), "SetFlag");
  EXPECT_EQ(args.integers[0], 2);

  // Executed instead of only read, the swallowed command counts as one unknown name, and the
  // command behind it remains for the next call.
  UseStoryScripts({"It is 100% true%SetFlag(1);%SetFlag(2);"});
  EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
  EXPECT_EQ(story::CommandCounter, 1);
  EXPECT_EQ(Rest(), ";%SetFlag(2);");
}

TEST_F(ScriptReaderTest, UnknownAndMarkerNamesYieldAndCountOne) {
  // Near misses in spelling, case and spacing show that names must match exactly. The explicit
  // length 9 keeps the zero byte and the 'x' behind it, which a plain C string would cut to
  // "SetFlag".
  const std::string names[] = {"SetCharacter", "setCharactor", "SetCharactor ", " SetCharactor", "CP_Start",
                               "SetAddLoadPos", "EndSkip", "ViewDec", "MovieScript_EndPlay", "EraseTelopMode",
                               std::string("SetFlag\0x", 9), std::string(70, 'Z')};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    UseStoryScripts({"%" + name + "(1,2);%SetFlag(3);"});
    // Starting at 41 tells an increment from a counter that is merely set to 1.
    story::CommandCounter = 41;
    EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
    EXPECT_EQ(story::CommandCounter, 42);
    EXPECT_EQ(Rest(), ";%SetFlag(3);");
  }
}

TEST_F(ScriptReaderTest, OptionSaveAndLoadScreensReadNothing) {
  for (int mode : {50, 51, 52}) {
    SCOPED_TRACE(mode);
    UseStoryScripts({"%Unknown(1);"});
    engine::GameMode = mode;
    // A position inside the command shows that the call neither advances nor rewinds it.
    ScenarioStore.ScriptPosition = 3;
    EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandGoOn);
    EXPECT_EQ(ScenarioStore.ScriptPosition, 3u);
    EXPECT_EQ(story::CommandCounter, 0);
  }
  // The modes on either side of 50 to 52 read as usual, which pins both ends of the range.
  for (int mode : {49, 53}) {
    SCOPED_TRACE(mode);
    UseStoryScripts({"%Unknown(1);"});
    engine::GameMode = mode;
    EXPECT_EQ(story::ExecuteScriptCommand(), story::kCommandYield);
    EXPECT_EQ(Rest(), ";");
  }
}

TEST_F(ScriptReaderTest, CounterWrapsInsteadOfOverflowing) {
  UseStoryScripts({"%Unknown();"});
  // Signed overflow is undefined in C++, so the counter has to wrap by other means than a plain
  // signed increment.
  story::CommandCounter = INT32_MAX;
  story::ExecuteScriptCommand();
  EXPECT_EQ(story::CommandCounter, INT32_MIN);
}

TEST_F(ScriptReaderTest, TestBranchGoesOnAfterTheFirstMarkWhenTrueAndTheSecondWhenFalse) {
  const std::string script = "%GetFlag(1);#%A(1);#%B(2);";
  for (bool holds : {true, false}) {
    SCOPED_TRACE(holds);
    UseStoryScripts({script});
    story::ScriptArgs args;
    ASSERT_TRUE(story::ReadScriptCommand(args));
    // GetFlag is only read here, not run; the outcome is passed in by hand. The true branch starts
    // behind the first '#' and still has the second one ahead of it, while the false branch skips
    // both.
    story::BranchOnTest(holds);
    EXPECT_EQ(Rest(), holds ? "%A(1);#%B(2);" : "%B(2);");
  }
}

}  // namespace
