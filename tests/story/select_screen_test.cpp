// The custom choice screen read from its layout section: frames, mouse areas, text origins, the
// already-chosen marking by kind and the drawing of its frames.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "render/EffectRecords.h"
#include "screens/LayoutFixture.h"
#include "story/Commands.h"
#include "story/GameVariables.h"
#include "story/SelectLayout.h"
#include "story/SelectScreen.h"

namespace {

class SelectScreen : public layout_test::LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    story::SelectLayout = {};
    engine::GameMode = 0;
    // Frame values differ by field, by choice and by frame, so a mixed-up one shows: choice 2 has
    // 110 as its normal x and 111 as its chosen x. The last two commands name choices 5 and 0,
    // which must be dropped.
    WriteLayout({"$",
                 "%SetSelectWindow(1,10,20,30,40,50,60);%SetReadedWindow(1,11,21,31,41,51,61);"
                 "%SetSelectWindow(2,110,120,130,140,150,160);%SetReadedWindow(2,111,121,131,141,151,161);"
                 "%SetRollWindow(2,1,2,3,4,5,6);%SetMouseArea(100,100,50,50,2);%SetMouseArea(300,300,5,5,2);"
                 "%SetSelectFont(2,7,8);%SetSelectWindow(5,1,1,1,1,1,1);%SetMouseArea(1,1,1,1,0);$"});
  }
  // SetSelectCst leaves the mode at 63, so it is reset before the base fixture is taken down.
  void TearDown() override {
    story::SelectLayout = {};
    engine::GameMode = 0;
    LayoutFixture::TearDown();
  }
  // The kind goes to integer 3 and the flag numbers of the two answers to integers 4 and 5; the
  // slots not copied stay zero.
  static story::ScriptArgs Args(int kind, int f1, int f2) {
    story::ScriptArgs a{};
    const int32_t values[] = {1, 0, 0, kind, f1, f2, 0, 0};
    std::memcpy(a.integers, values, sizeof values);
    std::strcpy(a.strings[0], "first");
    std::strcpy(a.strings[1], "second");
    return a;
  }
};

TEST_F(SelectScreen, LayoutSectionFillsTheChoicesItNames) {
  ASSERT_TRUE(story::OpenSelectLayout(1, 0));
  // Choices are indexed by their own number, so slot 0 belongs to no answer.
  const story::SelectChoice& two = story::SelectLayout.choices[2];
  EXPECT_EQ(two.normal.x, 110);
  EXPECT_EQ(two.normal.shown, 1);
  EXPECT_EQ(two.chosen.srcY, 161);
  EXPECT_EQ(two.hover.w, 3);
  // Areas fill in script order, one slot for each SetMouseArea.
  EXPECT_EQ(two.areas[0].used, 1);
  EXPECT_EQ(two.areas[1].x, 300);
  EXPECT_EQ(two.textX, 7);
  EXPECT_EQ(two.textY, 8);
  EXPECT_EQ(story::SelectLayout.choices[0].areas[0].used, 0) << "choice numbers outside 1-4 are dropped";
  EXPECT_EQ(story::SelectLayout.choices[4].normal.shown, 0);
  story::SelectLayout.choices[2].normal.x = 999;
  ASSERT_TRUE(story::OpenSelectLayout(1, 0));
  EXPECT_EQ(story::SelectLayout.choices[2].normal.x, 110) << "read again from a cleared layout";
  // Without the clearing, the second reading would append its two areas behind the old ones and
  // use this slot.
  EXPECT_EQ(story::SelectLayout.choices[2].areas[2].used, 0);
}

TEST_F(SelectScreen, SetSelectCstMarksChosenAnswersUnlessKindIs10) {
  // Flag 4 belongs to the second answer and flag 0 to the first, so only the second counts as
  // already chosen.
  story::GameVariables.GameFlags[4] = 1;
  for (int kind : {0, 10}) {
    ASSERT_EQ(story::SetSelectCst(Args(kind, 0, 4)), 0);
    EXPECT_EQ(engine::GameMode, 63);
    EXPECT_EQ(story::SelectLayout.choices[1].normal.x, 10) << "answer 1's flag is clear";
    // Marking replaces the normal frame by the chosen one: x turns from 110 to 111, except for
    // kind 10.
    EXPECT_EQ(story::SelectLayout.choices[2].normal.x, kind == 10 ? 110 : 111) << "kind " << kind;
    EXPECT_STREQ(story::SelectLayout.choices[2].text, "second");
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
    // Cleared so that the next pass has to set mode 63 itself.
    engine::GameMode = 0;
  }
  EXPECT_EQ(render::ExtraEffectRecords[15].subKind, 1);
}

}  // namespace
