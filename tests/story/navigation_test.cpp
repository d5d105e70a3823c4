/*
 * Moves the reading position through a scenario block and checks where it comes to rest. Each test
 * loads a block, sets the position if the starting point matters, calls one of the movers and then
 * looks at the position or at the text that remains from it. The block, the position and the
 * return address live in one global store, and the command counter is global too, so a test sets
 * up what it relies on. Forward scans that find nothing end at the block's end; jumps and backward
 * scans that fail leave the position alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "story/MessageRecords.h"
#include "story/Navigation.h"
#include "story/ScenarioFixture.h"
#include "story/ScenarioStore.h"

using namespace scenario_test;
using story::ScenarioStore;

namespace {

// The scripts are 6, 16 and 6 bytes long, which gives the starts 0, 6 and 22 used below.
const std::vector<std::string> kThreeScripts = {"%A(0);", "%B(1);text%C(2);", "%D(3);"};

// Plain archive bytes written by hand: 8 header bytes, then the given index bytes and data.
std::vector<uint8_t> RawBlock(std::string_view indexAndData) {
  // The header is built by count because a literal of zero bytes would be cut at its first one.
  const std::string text = std::string(8, '\0') + std::string(indexAndData);
  return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

TEST(JumpToScript, LandsOnEachScriptStartCountedFromTheDataOrigin) {
  UseStoryScripts(kThreeScripts);
  const size_t origin = DataOrigin(3);
  const size_t starts[] = {origin, origin + 6, origin + 22};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    // The position is moved off before each jump, so the landing place can't depend on the jump
    // before it.
    ScenarioStore.ScriptPosition = 1;
    EXPECT_TRUE(story::JumpToScript(n));
    EXPECT_EQ(ScenarioStore.ScriptPosition, starts[n]);
  }
  EXPECT_EQ(Rest().substr(0, 6), "%D(3);");
}

// The skip stops just behind the '%' of the second command, C. The next '%' from there is
// therefore the one of D.
TEST(JumpToScript, ThenSkipCommandsMakesTheNextCommandTheOneAfterThoseSkipped) {
  UseStoryScripts({"%A(0);", "%B(1);text%C(2);%D(3);%E(4);"});
  ASSERT_TRUE(story::JumpToScript(1));
  ASSERT_TRUE(story::SkipCommands(2));
  const std::string_view rest = Rest();
  EXPECT_EQ(rest.substr(rest.find('%'), 3), "%D(");
}

TEST(JumpToScript, RefusesWhatTheIndexDoesNotHoldAndKeepsThePosition) {
  std::vector<uint8_t> pastTheEnd = PlainArchive(kThreeScripts);
  // An index entry takes 16 bytes and begins with eight hex digits, so script 1's entry starts at
  // 8 + 16 = 24.
  std::memcpy(pastTheEnd.data() + 8 + 16, "00000100", 8);  // script 1 starts 256 bytes into a short data area
  std::vector<uint8_t> upperCase = PlainArchive(kThreeScripts);
  std::memcpy(upperCase.data() + 8, "00000A00", 8);  // 'A' counts as 17 below 'a': far past the end
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
    int n;
  } cases[] = {
      {"the terminator's own entry", PlainArchive(kThreeScripts), 3},
      {"far beyond the index", PlainArchive(kThreeScripts), 1000000},
      {"the largest number", PlainArchive(kThreeScripts), 0x7FFFFFFF},
      {"a negative number", PlainArchive(kThreeScripts), -1},
      {"an offset past the end", std::move(pastTheEnd), 1},
      {"an upper-case digit", std::move(upperCase), 0},
      {"no terminator in the file", RawBlock("00000000........00000001........%A();"), 0},
      {"non-hex digits, no terminator", RawBlock("zz%(;,-\"zz%(;,-\"zz%(;,-\"zz%(;,-\"zz%(;,-\""), 0},
      {"non-hex digits as the offset", RawBlock("zzzzzzzz........ffffffff%A();"), 0},
      {"an entry cut by the file's end", RawBlock("0000000"), 0},
      {"a terminator cut by the file's end", RawBlock("00000000........fffffff"), 0},
      {"an empty block", {}, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The size is read before the block is moved away; afterwards the vector's content can't be
    // relied on.
    const size_t size = c.block.size();
    UseStoryBlock(std::move(c.block));
    // The start is held within the block: for the empty block it becomes 0 instead of 5. The same
    // value is expected after the refusal.
    ScenarioStore.ScriptPosition = std::min<size_t>(5, size);
    EXPECT_FALSE(story::JumpToScript(c.n));
    EXPECT_EQ(ScenarioStore.ScriptPosition, std::min<size_t>(5, size));
  }
}

// The block's size is a legal position that means nothing is left to read. Entry 3 leads exactly
// there, and 4 has no entry.
TEST(JumpToScript, MayLandOnTheBlockEndButNotPastIt) {
  UseStoryScripts(kThreeScripts, /*endEntry=*/true);
  ASSERT_TRUE(story::JumpToScript(3));  // the end entry: the data length
  EXPECT_EQ(ScenarioStore.ScriptPosition, story::CurrentScenarioBlock().size());
  EXPECT_FALSE(story::JumpToScript(4));
}

TEST(JumpToScript, AcceptsADirectTerminatorAndIgnoresTheEntryTails) {
  // Entry tails and the header are never read; the terminator may follow the last entry directly.
  UseStoryBlock(RawBlock("00000003zzzzzzzzffffffffabc%A();"));
  // The offset 3 counts from the byte right behind the terminator, so it passes "abc" and lands on
  // the command.
  ASSERT_TRUE(story::JumpToScript(0));
  EXPECT_EQ(Rest(), "%A();");
}

// In "x#a#b" a count of 2 passes the marks at offsets 1 and 3 and leaves "b". A count of 0 or less
// succeeds without moving, while a count that can't be met returns false.
TEST(SkipToChar, StepsPastTheNthMarkCountingOneAtThePosition) {
  struct Case {
    const char* text;
    char c;
    int n;
    bool moved;
    const char* rest;
  } cases[] = {
      {"#a#b#c", '#', 1, true, "a#b#c"},  // on a '#': just past it
      {"x#a#b", '#', 1, true, "a#b"},
      {"x#a#b", '#', 2, true, "b"},
      {"x#a#b", '#', 0, true, "x#a#b"},
      {"x#a#b", '#', -3, true, "x#a#b"},
      {"x#a#b", '#', 3, false, ""},  // runs out: stops at the block's end
      {"abc#", '#', 1, true, ""},
      {"", '#', 1, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " " << c.c << " " << c.n);
    UseStoryBlock(std::vector<uint8_t>(c.text, c.text + std::strlen(c.text)));
    EXPECT_EQ(story::SkipToChar(c.c, c.n), c.moved);
    EXPECT_EQ(Rest(), c.rest);
  }
}

TEST(SkipCommands, SkipsPercentSignsAndDoesNothingBelowOne) {
  UseStoryBlock(RawBlock("%A();%B();%C();"));
  ScenarioStore.ScriptPosition = 0;
  for (int n : {0, -3}) {
    EXPECT_TRUE(story::SkipCommands(n));
    EXPECT_EQ(ScenarioStore.ScriptPosition, 0u);
  }
  // The first command starts at offset 8 and the second at 13, so two skips end at 14, just behind
  // the second '%'.
  EXPECT_TRUE(story::SkipCommands(2));  // the header's zero bytes hold no '%'
  EXPECT_EQ(Rest(), "B();%C();");
  // Only one '%' is left, so the second step runs out and the position goes to the end in spite of
  // the first success.
  EXPECT_FALSE(story::SkipCommands(2));
  EXPECT_EQ(Rest(), "");
  EXPECT_FALSE(story::SkipCommands(1));  // at the block's end it stays there
  EXPECT_EQ(ScenarioStore.ScriptPosition, story::CurrentScenarioBlock().size());
}

// The block has 8 + 5 = 13 bytes. Positions 8 and 13 are accepted, 14 and -1 are refused, and a
// refusal keeps the last good position.
TEST(SetScriptPointer, MovesWithinTheBlockOnly) {
  UseStoryBlock(RawBlock("%A();"));
  const int64_t size = static_cast<int64_t>(story::CurrentScenarioBlock().size());
  EXPECT_TRUE(story::SetScriptPointer(8));
  EXPECT_EQ(Rest(), "%A();");
  EXPECT_TRUE(story::SetScriptPointer(size));
  EXPECT_EQ(Rest(), "");
  for (int64_t bad : {size + 1, int64_t{-1}, int64_t{0x7FFFFFFF}}) {
    EXPECT_FALSE(story::SetScriptPointer(bad));
    EXPECT_EQ(ScenarioStore.ScriptPosition, static_cast<size_t>(size));
  }
}

TEST(FindCheckpoint, StopsAtTheSemicolonOfTheFirstMatchingCheckpoint) {
  const std::string data =
      "%CP_Start(2);a%CP_StartX(1);b%CP_Start(1,9);c%CP_Start(0);d%CP_Start(1);e"
      "%Name%CP_Start(7);f%CP_Start(\"4\");g%CP_Start(-5);h%CP_Start(12-5);i";
  UseStoryBlock(RawBlock(data));
  struct Case {
    int n;
    const char* rest;
  } cases[] = {
      {2, ";a%CP_StartX"},
      {1, ";c%CP_Start(0)"},  // CP_StartX is another name; a second integer doesn't matter
      {0, ";d%CP_Start(1)"},
      {4, ";g%CP_Start(-5)"},  // digits inside quotes count here
      {12, ";i"},              // a '-' ends the first integer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // The search only goes forward, so each case has to start again from the block's beginning.
    ScenarioStore.ScriptPosition = 0;
    EXPECT_TRUE(story::FindCheckpoint(c.n));
    EXPECT_EQ(Rest().substr(0, std::strlen(c.rest)), c.rest);
  }
  // The '%' inside "%Name%CP_Start(" belongs to the name, so checkpoint 7 isn't there.
  ScenarioStore.ScriptPosition = 0;
  // A search that fails isn't undone: the position is left at the end of the block.
  EXPECT_FALSE(story::FindCheckpoint(7));
  EXPECT_EQ(Rest(), "");
}

TEST(FindCheckpoint, StartsFromThePositionAndStopsAtTheBlockEnd) {
  UseStoryBlock(RawBlock("%CP_Start(3);a%CP_Start(3);b%CP_Start(5"));
  ASSERT_TRUE(story::FindCheckpoint(3));
  // The first search rests on the ';' of its own checkpoint, so repeating it with the same number
  // finds the second one and not the same again.
  EXPECT_TRUE(story::FindCheckpoint(3));  // at a ';': the next command on
  EXPECT_EQ(Rest().substr(0, 2), ";b");
  EXPECT_FALSE(story::FindCheckpoint(5));  // never closed
  EXPECT_EQ(Rest(), "");
  UseStoryBlock(RawBlock("%CP_St"));
  EXPECT_FALSE(story::FindCheckpoint(0));
}

TEST(BackToAddLoadPos, ReturnsToTheMarkerAndCountsEveryCommandPassed) {
  UseStoryBlock(RawBlock("%A();%SetAddLoadPos();%B(1);%SetAddLoadPosX();%C(2);"));
  ScenarioStore.ScriptPosition = OffsetOf("%C(2)") + 5;  // the third command's ';'
  story::CommandCounter = 10;
  // Four commands are passed on the way back, so the counter goes from 10 to 6. The name with the
  // extra X is counted but isn't taken as the marker, since the '(' has to follow the name
  // directly.
  ASSERT_TRUE(story::BackToAddLoadPos());
  EXPECT_EQ(story::CommandCounter, 6);  // C, the look-alike, B and SetAddLoadPos
  EXPECT_EQ(ScenarioStore.ScriptPosition, OffsetOf("%SetAddLoadPos()"));
  // Standing on the marker it finds that one again.
  EXPECT_TRUE(story::BackToAddLoadPos());
  EXPECT_EQ(story::CommandCounter, 5);
  EXPECT_EQ(ScenarioStore.ScriptPosition, OffsetOf("%SetAddLoadPos()"));
}

// A marker name without its '(' isn't a marker. The counter has to stay at 3 even where commands
// were passed, so a failed scan must not leave a partial count behind.
TEST(BackwardScans, FindNothingBeforeTheBlockStartAndChangeNothing) {
  for (const char* text : {"%A();%SetAddLoadPos", "no commands", "%SetAddLoadPos;", ""}) {
    SCOPED_TRACE(text);
    UseStoryBlock(std::vector<uint8_t>(text, text + std::strlen(text)));
    const size_t end = story::CurrentScenarioBlock().size();
    ScenarioStore.ScriptPosition = end;
    story::CommandCounter = 3;
    EXPECT_FALSE(story::BackToAddLoadPos());
    EXPECT_FALSE(story::RestoreVoiceFromScript());
    EXPECT_EQ(story::CommandCounter, 3);
    EXPECT_EQ(ScenarioStore.ScriptPosition, end);
  }
}

// The scan has to include offset 0. It passes two commands, A and the marker, and the counter may
// go below zero: 0 becomes -2.
TEST(BackToAddLoadPos, FindsAMarkerAtTheBlocksFirstByte) {
  const char text[] = "%SetAddLoadPos();%A();";
  UseStoryBlock(std::vector<uint8_t>(text, text + std::strlen(text)));
  ScenarioStore.ScriptPosition = story::CurrentScenarioBlock().size();
  story::CommandCounter = 0;
  ASSERT_TRUE(story::BackToAddLoadPos());
  EXPECT_EQ(ScenarioStore.ScriptPosition, 0u);
  EXPECT_EQ(story::CommandCounter, -2);
}

TEST(SelectScenarioArchive, PicksABlockAtItsFirstByte) {
  ScenarioStore.systemArchive = PlainArchive({"%Sys();"});
  ScenarioStore.storyArchive = PlainArchive({"%Story();"});
  ASSERT_TRUE(story::SelectScenarioArchive(1));
  EXPECT_EQ(story::GetScenarioArchive(), 1);
  ASSERT_TRUE(story::JumpToScript(0));
  EXPECT_EQ(Rest(), "%Story();");
  ASSERT_TRUE(story::SelectScenarioArchive(0));
  EXPECT_EQ(story::GetScenarioArchive(), 0);
  // Selecting a block also resets the position, which would otherwise be an offset into the other
  // block.
  EXPECT_EQ(ScenarioStore.ScriptPosition, 0u);
  ASSERT_TRUE(story::JumpToScript(0));
  EXPECT_EQ(Rest(), "%Sys();");
  // The refusal comes before anything is changed: archive 0 stays selected and the position stays
  // on its script.
  EXPECT_FALSE(story::SelectScenarioArchive(2));  // a damaged save's archive byte
  EXPECT_EQ(story::GetScenarioArchive(), 0);
  EXPECT_EQ(Rest(), "%Sys();");
}

TEST(RestoreScriptPointer, ReturnsToTheCallerInItsArchiveOnce) {
  ScenarioStore.systemArchive = PlainArchive({"%CallScript(0,1);%Next();"});
  ScenarioStore.storyArchive = PlainArchive({"%CP_Start(1);%CP_End();"});
  story::SelectScenarioArchive(0);
  ASSERT_TRUE(story::JumpToScript(0));
  ScenarioStore.ScriptPosition = OffsetOf(";%Next");
  // The return address is saved before the other archive is selected, because selecting sets the
  // position to 0. It holds the archive as well as the offset, as an offset alone wouldn't tell
  // which block it belongs to.
  ScenarioStore.CallReturnPosition = story::ScriptPointer{0, ScenarioStore.ScriptPosition};
  story::SelectScenarioArchive(1);
  ASSERT_TRUE(story::JumpToScript(0));
  ASSERT_TRUE(story::FindCheckpoint(1));
  ASSERT_TRUE(story::RestoreScriptPointer());
  EXPECT_EQ(story::GetScenarioArchive(), 0);
  EXPECT_EQ(Rest(), ";%Next();");
  // Returning uses the address up, so a second return has nothing to go to.
  EXPECT_FALSE(ScenarioStore.CallReturnPosition);
  EXPECT_FALSE(story::RestoreScriptPointer());  // nothing saved: the position stays
  EXPECT_EQ(Rest(), ";%Next();");
}

TEST(FreeScenarioArchives, DropsBothBlocksAndEveryPosition) {
  ScenarioStore.systemArchive = PlainArchive({"%A();"});
  ScenarioStore.storyArchive = PlainArchive({"%B();"});
  story::SelectScenarioArchive(1);
  story::JumpToScript(0);
  ScenarioStore.CallReturnPosition = story::ScriptPointer{0, 3};
  story::FreeScenarioArchives();
  EXPECT_TRUE(ScenarioStore.systemArchive.empty());
  EXPECT_TRUE(ScenarioStore.storyArchive.empty());
  EXPECT_EQ(ScenarioStore.ScriptPosition, 0u);
  EXPECT_FALSE(ScenarioStore.CallReturnPosition);
  // With both blocks empty there is no index to read and no '%' to find, so both movers have to
  // fail.
  EXPECT_FALSE(story::JumpToScript(0));
  EXPECT_FALSE(story::SkipCommands(1));
}

// Three integers are read and later ones are ignored. A quoted string is passed over together with
// the one byte behind it: in (2,"a;b"9,8) this swallows the 9, the ',' then closes an empty second
// value as 0, and 8 becomes the third.
TEST(RestoreVoiceFromScript, TakesTheLastSetCVExBeforeThePositionIntoRecordOne) {
  struct Case {
    const char* command;
    int32_t voice, character, position;
  } cases[] = {
      {"%SetCVEx(1205,3,1);", 1205, 3, 1},
      {"%SetCVEx(7);", 7, 0, 0},
      {"%SetCVEx(4,5,6,7,8);", 4, 5, 6},
      {"%SetCVEx(-4,5);", 4, 5, 0},              // no signs here
      {"%SetCVEx(\"v01\",5,6,7);", 5, 6, 7},     // the string and the ',' behind it are passed over
      {"%SetCVEx(2,\"a;b\"9,8);", 2, 0, 8},      // a ';' inside quotes doesn't end it
      {"%SetCVEx(12,,9);", 12, 0, 9},
      {"%SetCVEx(3,4", 3, 4, 0},                 // unclosed: the next command's bytes add nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // An earlier SetCVEx with 1,1,1 stands in front, so a scan that took the first one instead of
    // the nearest would show up in the values.
    UseStoryBlock(RawBlock(std::string("%SetCVEx(1,1,1);%SetMessage(\"x\");") + c.command + "%SetMessage(\"y\");"));
    const size_t before = OffsetOf("\"y\"");
    ScenarioStore.ScriptPosition = before;
    story::MessageRecords[1] = {};
    // The 99 is a marker in a field that the command doesn't carry; it must survive, so the record
    // can't simply be wiped and refilled.
    story::MessageRecords[1].seNumber = 99;
    ASSERT_TRUE(story::RestoreVoiceFromScript());
    EXPECT_EQ(story::MessageRecords[1].voiceNumber, c.voice);
    EXPECT_EQ(story::MessageRecords[1].voiceCharacter, c.character);
    EXPECT_EQ(story::MessageRecords[1].speakerPosition, c.position);
    EXPECT_EQ(story::MessageRecords[1].seNumber, 99);
    // The voice is restored by looking back only, and the reading position has to be where it was.
    EXPECT_EQ(ScenarioStore.ScriptPosition, before);
  }
  // Cut off by the block's end, inside the integers or inside a string.
  for (const char* tail : {"%SetCVEx(3,4", "%SetCVEx(3,4,\"ab", "%SetCVEx(3,4,\"ab\""}) {
    SCOPED_TRACE(tail);
    // The command runs into the end of the block. The values completed so far are kept and the
    // missing third one is 0.
    UseStoryBlock(RawBlock(tail));
    ScenarioStore.ScriptPosition = story::CurrentScenarioBlock().size();
    ASSERT_TRUE(story::RestoreVoiceFromScript());
    EXPECT_EQ(story::MessageRecords[1].voiceNumber, 3);
    EXPECT_EQ(story::MessageRecords[1].voiceCharacter, 4);
    EXPECT_EQ(story::MessageRecords[1].speakerPosition, 0);
  }
}
