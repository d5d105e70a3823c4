/*
 * Checks the table of script commands against fixed totals and hand-written lists. The loops walk
 * ScriptVocabulary itself, while the single checks go through FindScriptCommand, so both the
 * entries and the lookup are covered. The totals depend on each other: adding, removing or
 * remarking a command means changing the handler, owner and fast-forward counts together. The last
 * test stands apart: it runs a shell script over a small source tree and reads back the number it
 * prints.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "platform/ScratchFolder.h"
#include "story/Vocabulary.h"

using story::FastForward;
using story::FindScriptCommand;
using story::ScriptCommand;
using story::ScriptVocabulary;
using story::Subsystem;

namespace {

TEST(Vocabulary, HoldsEachNameOnceWithAHandlerForEveryNormalCommand) {
  std::set<std::string_view> names;
  size_t normal = 0;
  for (const ScriptCommand& command : ScriptVocabulary) {
    EXPECT_TRUE(names.insert(command.name).second) << command.name;
    EXPECT_LE(command.name.size(), 63u);
    // Compares addresses, so the lookup has to return the table's own entry and not one that
    // merely has an equal name.
    EXPECT_EQ(FindScriptCommand(command.name), &command);
    if (command.handler != nullptr) ++normal;
  }
  // The table has 237 entries, the sum of the owner counts 182, 23 and 32; EraseTelopMode is the
  // one without a normal handler.
  EXPECT_EQ(normal, 236u);
  const ScriptCommand* onlyFastForward = FindScriptCommand("EraseTelopMode");
  ASSERT_NE(onlyFastForward, nullptr);
  EXPECT_EQ(onlyFastForward->handler, nullptr);
  EXPECT_EQ(onlyFastForward->fastForward, FastForward::Stops);
}

TEST(Vocabulary, MatchesTheScriptsOwnSpellingsExactly) {
  for (std::string_view name :
       {"SetCharactor", "SetBGRandam", "Anime_Srart", "StartPatrsEffect", "MovieScript_Randmize", "SetCnCharctor",
        "SetSelect++", "SetSelectEx+", "SubCount+", "GetOmake+", "GetLOmake+", "CP_End", "Game_END"}) {
    EXPECT_NE(FindScriptCommand(name), nullptr) << name;
  }
  // Near misses: corrected spellings, another case, a trailing blank, one plus sign too few or too
  // many, and the empty name. A lookup that trims, folds case or matches prefixes would fail here.
  for (std::string_view name : {"SetCharacter", "SetBGRandom", "Anime_Start", "StartPartsEffect",
                                "MovieScript_Randomize", "SetCnCharactor", "setcharactor", "SetCharactor ", "SetSelect+",
                                "SetSelect+++", "", "CP_Start", "SetAddLoadPos", "EndSkip", "ViewDec",
                                "MovieScript_EndPlay"}) {
    EXPECT_EQ(FindScriptCommand(name), nullptr) << name;
  }
}

TEST(Vocabulary, OwnersAreStorySoundAndMovie) {
  size_t counts[3] = {};
  // The owner serves directly as an index, so its values must stay below 3; a further subsystem
  // needs a larger array.
  for (const ScriptCommand& command : ScriptVocabulary) ++counts[static_cast<size_t>(command.owner)];
  EXPECT_EQ(counts[static_cast<size_t>(Subsystem::Story)], 182u);  // EraseTelopMode included
  EXPECT_EQ(counts[static_cast<size_t>(Subsystem::Sound)], 23u);
  EXPECT_EQ(counts[static_cast<size_t>(Subsystem::Movie)], 32u);
  EXPECT_EQ(FindScriptCommand("InitializeLine")->owner, Subsystem::Sound);
  EXPECT_EQ(FindScriptCommand("SaveFakePoint")->owner, Subsystem::Movie);
  EXPECT_EQ(FindScriptCommand("SetTelopMode")->owner, Subsystem::Story);
}

TEST(Vocabulary, FastForwardMarksKnowAndStopWhereTheFastReaderDoes) {
  const std::set<std::string_view> alwaysStops = {
      "SetSelect",   "SetSelectEx",    "SetSelectExM",  "SetSelectCst", "SetSelectSingle", "SetSelectTM",
      "SetSelectEx+", "MoveAll",       "EraseTelopMode", "LoadAdvScript", "LoadSysScript",  "CP_End",
      "Reset",       "SetMode",        "SetCstMenuMode", "SetChartMode", "SetupRChart",     "LoadMovieEx",
      "LoadMovieMPG", "LoadMovieWMV"};
  const std::set<std::string_view> mayStop = {"Game_END", "StartMovieEx", "StopMovie", "StopMovieEx"};
  size_t known = 0;
  size_t knownByBoth = 0;
  for (const ScriptCommand& command : ScriptVocabulary) {
    SCOPED_TRACE(command.name);
    if (command.fastForward != FastForward::Unknown) ++known;
    if (command.fastForward != FastForward::Unknown && command.handler != nullptr) ++knownByBoth;
    // The comparison works both ways: a listed command without the mark fails, and so does a
    // marked command that is not listed.
    EXPECT_EQ(command.fastForward == FastForward::Stops, alwaysStops.count(command.name) == 1);
    EXPECT_EQ(command.fastForward == FastForward::MayStop, mayStop.count(command.name) == 1);
  }
  // 20 names that stop and 4 that may stop leave 104 commands with some other known mark.
  EXPECT_EQ(known, 128u);
  // One less than known, because EraseTelopMode has a mark but no handler.
  EXPECT_EQ(knownByBoth, 127u);
  for (std::string_view name : {"GetModeFlag", "SetSelect++", "SelectExcMode", "SetObjParts", "InitializeLine"}) {
    EXPECT_EQ(FindScriptCommand(name)->fastForward, FastForward::Unknown) << name;
  }
}

TEST(Vocabulary, ResultsOfTheNormalForms) {
  struct Case {
    std::string_view name;
    story::ResultSet results;
  };
  const Case cases[] = {
      {"MoveAll", story::kEndsPage},         {"SetupRChart", story::kClicks},
      {"SetBackGround", story::kGoesOn},     {"SetSelect++", story::kGoesOn},
      {"SetSelect", story::kYields},         {"EffectBackGround", story::kYieldsOrGoesOn},
      {"SetBGM", story::kYieldsOrGoesOn},    {"SetMode", story::kYieldsOrGoesOn},
      {"GetModeFlag", story::kYields},       {"SubCount+", story::kYields},
      {"GetLOmake+", story::kGoesOn},        {"CheckRandMovie", story::kYieldsOrGoesOn},
      {"LoadSysScript", story::kGoesOn},     {"LoadScript", story::kYields},
      {"SetCVEx", story::kYieldsOrGoesOn},   {"SetFontPosition", story::kYields},
  };
  // Compares the whole result set, so a command that yields or goes on does not pass as one that
  // only yields.
  for (const Case& c : cases) EXPECT_EQ(FindScriptCommand(c.name)->results, c.results) << c.name;
  // The flag and counter commands all go on, but the two named above.
  for (std::string_view name : {"SetFlag", "SubCount", "GetOmake+", "GetMultiFlag", "CheckLCount", "RandLCount"}) {
    EXPECT_EQ(FindScriptCommand(name)->results, story::kGoesOn) << name;
  }
}

using PendingCount = ScratchFolder;

TEST_F(PendingCount, PrintsTheStandInsOfEveryPendingFileTogetherOnItsLastLine) {
  // Three functions to count. The braces in the string, in the character literal and after the
  // comment sign must not upset the script's brace matching, or Three's end would be misplaced.
  Put("src/a/pending.cpp",
      "#include \"a/A.h\"\n\nnamespace a {\n\nint One(int) { return 1; }\nvoid Two() {}\n"
      "bool Three() {\n  if (x) { return \"{\"[0] == '{'; }  // {\n  return true;\n}\n\n}  // namespace a\n");
  // Functions inside nested namespaces count too, which makes four with the three above.
  Put("src/b/pending.cpp", "namespace b {\nnamespace inner {\nvoid Four() {}\n}\n}\n");
  Put("src/c/other.cpp", "void NotCounted() {}\n");
  // Found from this source file's own folder, not from the working directory.
  const std::filesystem::path script = std::filesystem::path(__FILE__).parent_path() / "../../tools/pending-count";
  // The quotes keep paths with spaces whole. The output goes to the working directory, where it is
  // read back below.
  const std::string command = "bash '" + script.string() + "' '" + root_.string() + "' > out.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream out("out.txt");
  std::string line;
  std::string last;
  while (std::getline(out, line)) last = line;
  EXPECT_EQ(last, "4");
}

}  // namespace
