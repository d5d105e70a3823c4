// Menus a story script puts up with SetMenu and SetMode, answered by clicks: the object menu, the
// flag-gated menu with overlapping items and the menu list's page item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "render/EffectRecords.h"
#include "screens/LayoutFixture.h"
#include "screens/ScreenTables.h"
#include "story/GameVariables.h"
#include "story/Navigation.h"
#include "story/ScenarioFixture.h"
#include "story/ScriptReader.h"

using namespace scenario_test;

namespace {

// RunStory brings a script to its menu, Click answers it, and the tests read the new mode and
// script number.
class ScriptMenus : public layout_test::LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    engine::GameMode = 0;
    engine::RunFlags.ScriptGoFlag = 1;
    // Cleared so that the fade a menu item starts is seen as a change.
    render::AwaitedEffect = 0;
  }
  void TearDown() override {
    engine::GameMode = 0;
    LayoutFixture::TearDown();
  }
  // Script 1 runs its menu commands; scripts 2 and 3 are the targets.
  static void RunStory(const std::string& script) {
    // %Zero(); fills slot 0, so a menu item's target number is also the script's index here.
    UseStoryScripts({"%Zero();", script, "%Two();", "%Three();"});
    story::CurrentScriptNumber = 1;
    ASSERT_TRUE(story::JumpToScript(1));
    // The count of 8 ends the loop even if no command clears ScriptGoFlag.
    for (int i = 0; i < 8 && engine::RunFlags.ScriptGoFlag; ++i) story::ExecuteScriptCommand();
  }
  static std::string NextCommand() {
    // Takes the name between the next % and its bracket: %Three(); gives Three, and no % gives an
    // empty string.
    const std::string_view rest = Rest();
    const size_t at = rest.find('%');
    return at == std::string_view::npos ? "" : std::string(rest.substr(at + 1, rest.find('(', at) - at - 1));
  }
  static void Click(int x, int y) {
    // Lets two clicks in a row both count, with no wait between them.
    engine::PointerState.ClickDebounceDeadline = 0;
    engine::OnLeftClick(x, y);
  }
};

TEST_F(ScriptMenus, ObjectMenuJumpsToTheFirstItemUnderThePoint) {
  // Both items cover the same rectangle, x 100 to 180 and y 100 to 140; the seventh argument is
  // the target script, 3 and then 2.
  WriteLayout({"$", "%SetMenu(100,100,80,40,0,0,3,0);%SetMenu(100,100,80,40,0,0,2,1);$"});
  RunStory("%SetMenu(1);%SetMode(2);%After();");
  ASSERT_EQ(engine::GameMode, 2);
  ASSERT_EQ(screens::MenuItemTable[0].label, 3);
  Click(50, 50);
  EXPECT_EQ(engine::GameMode, 2) << "nothing under the point";
  Click(140, 120);
  EXPECT_EQ(engine::GameMode, 19);
  EXPECT_EQ(story::CurrentScriptNumber, 3) << "record 0 comes first";
  EXPECT_EQ(NextCommand(), "Three");
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
}

TEST_F(ScriptMenus, FlagMenuItemsActInTableOrder) {
  // The last argument is the flag an item needs, 5 and 6. Once both are set both items act in
  // turn, so the second one's script, 3, is the one that stays.
  WriteLayout({"$", "%SetMenu_Flg(100,100,80,40,0,0,2,0,5);%SetMenu_Flg(100,100,80,40,0,0,3,1,6);$"});
  RunStory("%SetMenu(1);%SetMode(14);%After();");
  ASSERT_EQ(engine::GameMode, 14);
  story::GameVariables.GameFlags[6] = 1;
  Click(140, 120);
  EXPECT_EQ(engine::GameMode, 14) << "the first item's flag is clear and ends the scan";
  story::GameVariables.GameFlags[5] = 1;
  Click(140, 120);
  EXPECT_EQ(engine::GameMode, 7);
  EXPECT_EQ(story::CurrentScriptNumber, 3);
}

TEST_F(ScriptMenus, MenuListPageItemStartsItsFade) {
  WriteLayout({"$", "%SetMenu(300,400,80,40,0,0,2,14);$"});
  RunStory("%SetMenu(1);%SetMode(4);%After();");
  ASSERT_EQ(engine::GameMode, 4);
  Click(310, 410);
  EXPECT_EQ(engine::GameMode, 20);
  EXPECT_EQ(story::CurrentScriptNumber, 2);
  EXPECT_EQ(render::AwaitedEffect, render::ScreenTransitionRecord);
}

}  // namespace
