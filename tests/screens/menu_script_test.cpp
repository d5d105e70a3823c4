/*
 * Runs menu scripts and checks the global tables they fill. Run writes a layout file with the
 * script as section 1 and executes it; the tests then read the item, object, animation and popup
 * tables. Those tables keep their contents between runs, so tests that reuse a record for several
 * cases call ClearState first. The conditional blocks also depend on game flags and counters,
 * which are set before the script runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/LayoutFixture.h"
#include "screens/MenuScript.h"
#include "story/Navigation.h"
#include "story/ScenarioFixture.h"

using screens::AnimeStartTable;
using screens::MenuItemTable;
using screens::ObjectTable;
using screens::PopupTable;
using story::GameVariables;

namespace {

class MenuScript : public layout_test::LayoutFixture {
 protected:
  // Runs the text as section 1 of a fresh "data06.qvx".
  bool Run(const std::string& text, int group = 0) {
    // Section 0 writes to item 47, so a run of the wrong section leaves a mark there.
    WriteLayout({"%SetMenu(9,9,9,9,9,9,9,47);$", text});
    return screens::RunMenuScript(1, group);
  }
  // Labels of MenuItemTable 0-9 that a script set (0 for those it did not).
  static std::vector<int32_t> Labels() {
    std::vector<int32_t> labels;
    for (int i = 0; i < 10; ++i) labels.push_back(MenuItemTable[i].label);
    return labels;
  }
};

// "%SetMenu(0,0,0,0,0,0,label,n);"
std::string Item(int n, int label) {
  return "%SetMenu(0,0,0,0,0,0," + std::to_string(label) + "," + std::to_string(n) + ");";
}

TEST_F(MenuScript, SetMenuFillsItsRecord) {
  // The reader skips the minus sign, so -2 arrives as 2 in y.
  ASSERT_TRUE(Run("%SetMenu(1,-2,3,4,5,6,7,8);\r\n$"));
  const screens::MenuItemRecord& item = MenuItemTable[8];
  EXPECT_EQ(item.x, 1);
  EXPECT_EQ(item.y, 2);
  EXPECT_EQ(item.w, 3);
  EXPECT_EQ(item.h, 4);
  EXPECT_EQ(item.hoverX, 5);
  EXPECT_EQ(item.hoverY, 6);
  EXPECT_EQ(item.label, 7);
  EXPECT_EQ(item.kind, 1);
  EXPECT_EQ(MenuItemTable[47].kind, 0);  // section 0 did not run
}

TEST_F(MenuScript, ItemCommandsSetKindAndConditions) {
  // The commands order their arguments differently. SetMovieModeMenu and SetSymtemMenu give the
  // hover position 5, 6 before the size 3, 4, and the item number is not the last argument where
  // conditions follow it. The record must come out the same whatever the order.
  struct Case {
    const char* command;
    int n;
    int32_t kind, label, condA, condB;
  } cases[] = {
      {"%SetMenu_Flg(1,2,3,4,5,6,7,0,9);", 0, 1, 7, 9, 0},
      {"%SetMenu_Cnt(1,2,3,4,5,6,7,1,9,10);", 1, 1, 7, 9, 10},
      {"%SetExtraMenu(1,2,3,4,5,6,7,2,1,33);", 2, 2, 7, 1, 33},
      {"%SetExtraSPMenu(1,2,3,4,5,6,7,3,1,33);", 3, 32, 7, 1, 33},
      {"%SetSysMenu(1,2,3,4,5,6,7,4,1,33);", 4, 18, 7, 1, 33},
      {"%SetPageButton(1,2,3,4,5,6,12,5);", 5, 2, 12, 0, 0},
      {"%SetMovieModeMenu(1,2,5,6,3,4,6,7);", 6, 1, 7, 0, 0},
      {"%SetSymtemMenu(1,2,5,6,3,4,7);", 7, 256, 0, 0, 0},
      {"%SetMovieModeAutoMatic(3,1,2,3,4,5,6,10,11,8);", 8, 8, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The cases need no clearing between them because each writes its own item, and the checks
    // after the loop read several of these items.
    ASSERT_TRUE(Run(std::string(c.command) + "$"));
    const screens::MenuItemRecord& item = MenuItemTable[c.n];
    EXPECT_EQ(item.x, 1);
    EXPECT_EQ(item.y, 2);
    EXPECT_EQ(item.w, 3);
    EXPECT_EQ(item.h, 4);
    EXPECT_EQ(item.kind, c.kind);
    EXPECT_EQ(item.label, c.label);
    EXPECT_EQ(item.condA, c.condA);
    EXPECT_EQ(item.condB, c.condB);
  }
  // SetPageButton stores its fifth and sixth arguments as a picture position, where SetMenu takes
  // a hover position.
  EXPECT_EQ(MenuItemTable[5].picX, 5);
  EXPECT_EQ(MenuItemTable[5].hoverX, 0);
  EXPECT_EQ(MenuItemTable[6].hoverX, 5);
  EXPECT_EQ(MenuItemTable[8].hoverX, 5);
  EXPECT_EQ(MenuItemTable[8].picY, 11);
}

// The last argument of IfFlag is the reverse of what it may seem: 0 asks for a flag that is set
// and 1 for one that is not. With flag 1 set, IfFlag(1,0) is true and IfFlag(1,1) is false.
TEST_F(MenuScript, ConditionalBlocks) {
  GameVariables.GameFlags[1] = 1;
  // The third argument of IfCounter picks the comparison. Comparison 3 leaves out equality:
  // against 20 it is false for a count of 20 and true for 25.
  GameVariables.GameCounts[3] = 20;
  GameVariables.GameCounts[4] = 25;
  GameVariables.GameLCounts[2] = -5;
  story::OmakeFlags[2][7] = 1;
  // In the IfLCounter case the inner command is ignored, so the first %endif closes the IfFlag
  // block and item 1 is set outside it. The second %endif then stands at top level without a '('
  // and swallows the text up to the next one, which is the SetMenu of item 2. That item is
  // therefore never set.
  struct Case {
    const char* what;
    std::string script;
    std::vector<int32_t> labels;  // of items 0-9
  } cases[] = {
      {"IfCounter op 3 is false at 20", "%IfCounter(3,20,3);" + Item(0, 1) + "%else;" + Item(1, 1) + "%endif;" + Item(2, 1) + "$",
       {0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"IfCounter op 3 is true at 25", "%IfCounter(4,20,3);" + Item(0, 1) + "%else;" + Item(1, 1) + "%endif;" + Item(2, 1) + "$",
       {1, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"IfCounter ops 0-2 and an unknown op",
       "%IfCounter(3,21,0);" + Item(0, 1) + "%endif;%IfCounter(3,20,1);" + Item(1, 1) + "%endif;%IfCounter(3,19,2);" +
           Item(2, 1) + "%endif;%IfCounter(3,0,4);" + Item(3, 1) + "%endif;$",
       {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"IfLCounter reads the signed long counters", "%IfLCounter(2,0,0);" + Item(0, 1) + "%endif;$",
       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"IfFlag want 0 and 1", "%IfFlag(1,0);" + Item(0, 1) + "%endif;%IfFlag(1,1);" + Item(1, 1) + "%endif;$",
       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"IfFlag want 2 is never true: its else runs", "%IfFlag(5,2);" + Item(0, 1) + "%else;" + Item(1, 1) + "%endif;$",
       {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"IfOmake", "%IfOmake(2,7,0);" + Item(0, 1) + "%endif;%IfOmake(2,8,0);" + Item(1, 1) + "%endif;$",
       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a false block skips a nested block whole",
       "%IfFlag(0,0);" + Item(0, 1) + "%IfFlag(1,0);" + Item(1, 1) + "%else;" + Item(2, 1) + "%endif;" + Item(3, 1) +
           "%else;" + Item(4, 1) + "%endif;" + Item(5, 1) + "$",
       {0, 0, 0, 0, 1, 1, 0, 0, 0, 0}},
      {"a true block runs its nested block and skips its own else",
       "%IfFlag(1,0);%IfFlag(0,0);" + Item(0, 1) + "%else;" + Item(1, 1) + "%endif;" + Item(2, 1) + "%else;" + Item(3, 1) +
           "%IfFlag(1,0);" + Item(4, 1) + "%endif;" + Item(5, 1) + "%endif;" + Item(6, 1) + "$",
       {0, 1, 1, 0, 0, 0, 1, 0, 0, 0}},
      {"markers written with parentheses", "%IfFlag(0,0);" + Item(0, 1) + "%else();" + Item(1, 1) + "%endif();" + Item(2, 1) + "$",
       {0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"'$' inside a running block ends the section", "%IfFlag(1,0);" + Item(0, 1) + "$" + Item(1, 1) + "%endif;" + Item(2, 1) + "$",
       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"'$' inside a skipped block ends the section", "%IfFlag(0,0);" + Item(0, 1) + "$%endif;" + Item(1, 1) + "$",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"IfLCounter inside a block is no command and no nesting",
       "%IfFlag(1,0);%IfLCounter(2,0,1);" + Item(0, 1) + "%endif;" + Item(1, 1) + "%endif;" + Item(2, 1) + "$",
       {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a top-level-only command does nothing inside a block", "%IfFlag(1,0);%SetPageButton(1,1,1,1,1,1,1,0);%endif;$",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing removes the labels of the case before, but also the flags and counters, so these
    // have to be set again after it and before the script runs.
    ClearState();
    GameVariables.GameFlags[1] = 1;
    GameVariables.GameCounts[3] = 20;
    GameVariables.GameCounts[4] = 25;
    GameVariables.GameLCounts[2] = -5;
    story::OmakeFlags[2][7] = 1;
    EXPECT_TRUE(Run(c.script));
    EXPECT_EQ(Labels(), c.labels);
  }
}

TEST_F(MenuScript, VariablesOutsideTheirTablesReadAsZero) {
  // Each condition is written to be true for a value of 0, so the items appear only if the outside
  // index reads as 0. The flag number 4000000000 does not fit an int32_t and arrives as
  // 2147483647.
  ASSERT_TRUE(Run("%IfCounter(100,0,1);" + Item(0, 1) + "%endif;%IfFlag(4000000000,1);" + Item(1, 1) +
                  "%endif;%IfOmake(3,0,1);" + Item(2, 1) + "%endif;%SetValue(0,0,0,0,0,0,3,10,5);$"));
  EXPECT_EQ(Labels(), (std::vector<int32_t>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ObjectTable[5].value, 0);
}

TEST_F(MenuScript, ObjectCommands) {
  GameVariables.GameCounts[7] = 42;
  // This one flag serves two SetValue commands. Kind 5 reads page 1 at index 6, and kind 4 reads
  // page 0 at index 1030, which is 1024 + 6 and so lands on the same flag.
  story::OmakeFlags[1][1030 - 1024] = 1;
  ASSERT_TRUE(Run(
      "%SetValue(1,2,3,4,5,6,2,7,0);%SetValue(1,2,3,4,5,6,5,6,1);%SetValue(1,2,3,4,5,6,4,1030,2);"
      "%SetObject(1,2,3,4,5,6,3);%SetObjectEx(1,2,3,4,5,6,4,9);$"));
  EXPECT_EQ(ObjectTable[0].kind, 2);
  EXPECT_EQ(ObjectTable[0].value, 42);
  EXPECT_EQ(ObjectTable[0].extra, 42);
  EXPECT_EQ(ObjectTable[1].value, 1);
  EXPECT_EQ(ObjectTable[2].value, 1);  // an index past 1023 reaches into the next page
  EXPECT_EQ(ObjectTable[3].kind, 1);
  EXPECT_EQ(ObjectTable[3].srcY, 6);
  EXPECT_EQ(ObjectTable[4].kind, 2);
  EXPECT_EQ(ObjectTable[4].extra, 9);
  EXPECT_EQ(render::EffectRecords[render::MenuAnimationRecord].kind, 1);
}

TEST_F(MenuScript, SetAnimeObjectStartsEachSlide) {
  // The script gives position 100, 200, size 60 by 50, source 30, 40, step 4 and delay 3.
  // Directions 0 to 2 turn the delay into distance, 4 x 3 = 12 pixels beyond the screen's edge,
  // and store a delay of 0. Directions 4 and 5 start 20 pixels to the side and keep the delay.
  struct Case {
    int direction;
    int32_t x, y, w, h, srcX, srcY, delay, step;
  } cases[] = {
      {0, 800 + 4 * 3, 200, 0, 50, 30, 40, 0, 4},
      {1, -12, 200, 0, 50, 30 + 60, 40, 0, 4},
      {2, 100, -12, 60, 0, 30, 40 + 50, 0, 4},
      {3, 100, 600, 60, 0, 30, 40, 0, 4},
      {4, 120, 200, 60, 50, 30, 40, 3, 4},
      {5, 80, 200, 60, 50, 30, 40, 3, 4},
      {6, 100, 200, 60, 50, 30, 40, 0, 6},  // the plain copy: its step field is the direction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    ClearState();
    ASSERT_TRUE(Run("%SetAnimeObject(100,200,60,50,30,40,4,3," + std::to_string(c.direction) + ",47);$"));
    const screens::AnimeStartRecord& start = AnimeStartTable[47];
    EXPECT_EQ(ObjectTable[47].kind, 4);
    EXPECT_EQ(ObjectTable[47].extra, c.direction);
    EXPECT_EQ(start.x, c.x);
    EXPECT_EQ(start.y, c.y);
    EXPECT_EQ(start.w, c.w);
    EXPECT_EQ(start.h, c.h);
    EXPECT_EQ(start.srcX, c.srcX);
    EXPECT_EQ(start.srcY, c.srcY);
    EXPECT_EQ(start.delay, c.delay);
    EXPECT_EQ(start.step, c.step);
  }
  ClearState();
  // With EffectFlag at 1 no slide is prepared: the object is a plain one of kind 1 at its final
  // place, and the start record stays empty.
  screens::OptionSettings.EffectFlag = 1;
  ASSERT_TRUE(Run("%SetAnimeObject(100,200,60,50,30,40,4,3,0,5);$"));
  EXPECT_EQ(ObjectTable[5].kind, 1);
  EXPECT_EQ(ObjectTable[5].x, 100);
  EXPECT_EQ(AnimeStartTable[5].x, 0);
}

TEST_F(MenuScript, AnimationsAndPopups) {
  story::OmakeFlags[1][10] = 1;
  // The value 3 checks that a flag counts once however large it is: flags 10 to 14 hold three that
  // are set, so the count is 3 of 5.
  story::OmakeFlags[1][12] = 3;
  story::OmakeFlags[1][14] = 1;
  // The second LinkExtraMenu looks at flags 15 to 18, where none is set. The marker 77 shows that
  // it leaves its popup untouched instead of clearing it.
  PopupTable[4].kind = 77;
  ASSERT_TRUE(Run(
      "%RollAnime(3,10,20,50,40,600,100,6,0);%SelectAnime(3,10,20,50,40,0,100,6,31);%SetAnimeParts(1,2,3,4,9,9,9,9,9,1);"
      "%RollLink(99,1,2,3,4,0);%LinkExtraMenu(1,5,1,10,100,200,7,8,20,30);%LinkExtraMenu(4,4,1,15,1,1,1,1,1,1);"
      "%LinkPopUp(2,1,2,3,4,5,6);$"));
  const screens::LayoutRecord& roll = screens::AnimeTable[0];
  EXPECT_EQ(roll.kind, 1);
  EXPECT_EQ(roll.item, 3);
  EXPECT_EQ(roll.frameCount, 6);
  EXPECT_EQ(roll.framesPerRow, 4);  // 600 + 4 x 50 is the screen's edge
  EXPECT_EQ(screens::AnimeTable[31].kind, 16);
  // From source column 0 a row could hold 800 / 50 = 16 frames, so the number is limited by the
  // six frames there are.
  EXPECT_EQ(screens::AnimeTable[31].framesPerRow, 6);
  EXPECT_EQ(screens::AnimeTable[1].w, 3);
  EXPECT_EQ(screens::WindowLayout[16].kind, 1);  // AnimeTable 0 is WindowLayout 16
  EXPECT_EQ(screens::WindowLayout[17].w, 3);
  EXPECT_EQ(PopupTable[0].kind, 2);
  EXPECT_EQ(PopupTable[0].x, 1);
  EXPECT_EQ(PopupTable[0].linkValue, 4);
  const screens::PopupRecord& extra = PopupTable[1];
  EXPECT_EQ(extra.kind, 16);
  EXPECT_EQ(extra.count, 3);
  EXPECT_EQ(extra.total, 5);
  // The last two arguments are taken off the position: 100 - 20 = 80 and 200 - 30 = 170.
  EXPECT_EQ(extra.x, 80);
  EXPECT_EQ(extra.y, 170);
  EXPECT_EQ(extra.srcX, 7);
  EXPECT_EQ(PopupTable[4].kind, 77);  // no flag set in its range
  EXPECT_EQ(PopupTable[2].kind, 32);
  EXPECT_EQ(PopupTable[2].h, 6);
}

TEST_F(MenuScript, FrameAndTitleAnimations) {
  ASSERT_TRUE(Run("%SetFrame(1,2,3,4,5,6,70,31);%SetFile(1502,90,0);$", 4));
  const screens::FrameEntry& entry = screens::FrameTable[4].frames[31];
  // The record stores the fifth and sixth arguments first and the first four after them.
  EXPECT_EQ(std::vector<int32_t>(entry.stored, entry.stored + 6), (std::vector<int32_t>{5, 6, 1, 2, 3, 4}));
  EXPECT_EQ(entry.duration, 70);
  EXPECT_EQ(screens::FrameTable[4].frames[0].pictureNumber, 1502);
  EXPECT_EQ(screens::FrameTable[4].frames[0].duration, 90);
  // Group 5 has no table of frames. The command is dropped, but the script still counts as run.
  ASSERT_TRUE(Run("%SetFrame(1,2,3,4,5,6,70,0);$", 5));  // no such slot
  ASSERT_TRUE(Run("%SetTitleAnime(2,8,3,40,16,5);%ObjectFrame(1,2,3,4,5,6,7,8,9,31,2);$"));
  const screens::TitleAnimeRecord& title = screens::TitleAnimeTable[2];
  EXPECT_EQ(title.frameCount, 8);
  EXPECT_EQ(title.subCycleLength, 3);
  EXPECT_EQ(title.pause, 40);
  EXPECT_EQ(title.subStep, 16);
  EXPECT_EQ(title.storedValue, 5);
  EXPECT_EQ(title.state, 1);
  EXPECT_EQ(title.frames[31].duration, 9);
  // The last two arguments of ObjectFrame are the frame and the animation, so frame 31 of
  // animation 2 gets the eighth argument as dy and the ninth as its duration.
  EXPECT_EQ(title.frames[31].dy, 8);
}

TEST_F(MenuScript, RightClickTargetIsTheBackItem) {
  ASSERT_TRUE(Run("%SetRbutton(12);$"));
  // The target goes to the fixed item 31, so a script that also sets item 31 itself would share
  // this record.
  EXPECT_EQ(MenuItemTable[31].kind, 1);
  EXPECT_EQ(MenuItemTable[31].label, 12);
}

TEST_F(MenuScript, SetSkipMovesTheScenarioPosition) {
  scenario_test::UseStoryScripts({"%A(0);%B(1);%C(2);%D(3);"});
  ASSERT_TRUE(story::JumpToScript(0));
  ASSERT_TRUE(Run("%SetSkip(2);$"));
  // SetSkip counts from 1: 2 leads to the second command, with the position just past its '%'.
  EXPECT_EQ(scenario_test::Rest().substr(0, 5), "B(1);");
}

TEST_F(MenuScript, QuickLoadMenuGreysTheItemOnlyWithoutAQuickSave) {
  // QuickLoadMenu has to come last because it changes what the two commands before it wrote. Run
  // earlier, its kind of 0 would be overwritten by SetMenu.
  const std::string script = "%SetMenu(0,0,10,10,0,0,3,6);%SetObject(0,0,10,10,100,0,6);%QuickLoadMenu(6);$";
  ASSERT_TRUE(Run(script));
  EXPECT_EQ(MenuItemTable[6].kind, 0);
  // Without a quick save the source moves from 100 to 90, where the grey picture is taken from,
  // and the kind of 0 takes the item out of use.
  EXPECT_EQ(ObjectTable[6].srcX, 90);
  EXPECT_EQ(AnimeStartTable[6].srcX, 90);
  // One byte is enough: the menu asks only whether the file exists, not whether it can be read.
  Put("data/save99.qvx", "x");
  ASSERT_TRUE(Run(script));
  EXPECT_EQ(MenuItemTable[6].kind, 1);
  EXPECT_EQ(ObjectTable[6].srcX, 100);
}

TEST_F(MenuScript, SetLoadMenuMakesTheItemAndClearsOnlyItsStrip) {
  Put("data/save03.qvx", std::string(160'790, '\0'));
  ASSERT_TRUE(Run("%SetLoadMenu(10,20,3,2);%SetLoadMenu(10,50,4,3);$"));
  EXPECT_EQ(MenuItemTable[2].kind, 1);
  EXPECT_EQ(MenuItemTable[2].label, 3);
  // condB tells whether a save with that number was found: 1 for save 3, 0 for save 4.
  EXPECT_EQ(MenuItemTable[2].condB, 1);
  // The size and the hover position are fixed by the command; the script gives just a position, a
  // save number and an item.
  EXPECT_EQ(MenuItemTable[2].w, 435);
  EXPECT_EQ(MenuItemTable[2].h, 20);
  EXPECT_EQ(MenuItemTable[2].hoverX, 400);
  EXPECT_EQ(MenuItemTable[3].kind, 1);  // no such save: still an item, dashes for its title
  EXPECT_EQ(MenuItemTable[3].condB, 0);
  constexpr size_t strip = 84'480;
  // Strip n starts at n x 84480 in WorkBuffer. Items 2 and 3 clear strips 2 and 3, and the 0xAA
  // bytes directly before and after show that the neighbours were left alone.
  EXPECT_EQ(work_[2 * strip - 1], 0xAA);
  EXPECT_EQ(work_[2 * strip], 0);
  EXPECT_EQ(work_[4 * strip - 1], 0);
  EXPECT_EQ(work_[4 * strip], 0xAA);
  EXPECT_EQ(stripColor_[383], 255);
  EXPECT_EQ(stripColor_[384], 0);
}

TEST_F(MenuScript, SetLoadMenuDrawsNoStripThatWouldLeaveWorkBuffer) {
  ASSERT_TRUE(Run("%SetLoadMenu(0,0,1,21);%SetLoadMenu(0,0,1,22);%SetLoadMenu(0,0,1,47);%SetLoadMenu(0,0,1,48);$"));
  constexpr size_t strip = 84'480;
  // Strip 21 ends at byte 22 x 84480 = 1858560 and is still cleared. Strip 22 would need 1943040
  // bytes and is not drawn, although its item is made.
  EXPECT_EQ(work_[22 * strip - 1], 0);
  EXPECT_EQ(work_[22 * strip], 0xAA);
  EXPECT_EQ(work_.back(), 0xAA);
  EXPECT_EQ(MenuItemTable[22].kind, 1);
  EXPECT_EQ(MenuItemTable[47].kind, 1);
}

TEST_F(MenuScript, RecordsPastTheirTablesAreLeftAlone) {
  // The numbers are mostly the first ones past their table, such as 48 for items and 32 for
  // animations, where a limit that is off by one would show. 4294967295 arrives as 2147483647, not
  // as -1.
  ASSERT_TRUE(Run(
      "%SetMenu(1,1,1,1,1,1,1,48);%SetObject(1,1,1,1,1,1,48);%RollAnime(1,1,1,1,1,1,1,1,32);%LinkPopUp(32,1);"
      "%SetFrame(1,1,1,1,1,1,1,32);%ObjectFrame(1,1,1,1,1,1,1,1,1,32,0);%SetTitleAnime(3,1);%SetAnimeObject(1,1,1,1,1,1,1,1,1,48);"
      "%WriteObject(1,1,1,1,1,1,4294967295);%QuickLoadMenu(48);$"));
  for (const screens::MenuItemRecord& item : MenuItemTable) EXPECT_EQ(item.kind, 0);
  for (const screens::ObjectRecord& object : ObjectTable) EXPECT_EQ(object.kind, 0);
  EXPECT_EQ(screens::TitleAnimeTable[0].frames[0].duration, 0);
}

TEST_F(MenuScript, AMissingFileQuitsAndRunsNothing) {
  EXPECT_FALSE(screens::RunMenuScript(0, 0));
  EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
  EXPECT_EQ(platform::TakeRaisedMessageBoxes().size(), 1u);
  // Now the file exists but holds section 0 alone. Asking for section 1 fails, and the commands of
  // section 0 are not run in its place.
  WriteLayout({"%SetMenu(1,1,1,1,1,1,1,1);$"});
  EXPECT_FALSE(screens::RunMenuScript(1, 0));
  EXPECT_EQ(MenuItemTable[1].kind, 0);
}

}  // namespace
