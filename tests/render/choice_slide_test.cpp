// The choice window's slides, step by step: rows spreading, sliding in from the left, dropping,
// opening as curtains, the single row, and the slide out with its end state.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "render/ChoiceSlide.h"
#include "render/EffectRecords.h"
#include "screens/ScreenTables.h"
#include "story/ChoiceTimer.h"

namespace {

using render::EffectRecords;
using screens::ObjectTable;

// The tables, modes and flags are global, so each test starts from cleared ones. GameMode and the
// awaited effect get values that a finished slide must change.
class ChoiceSlide : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    std::memset(ObjectTable, 0, sizeof ObjectTable);
    story::ChoiceTimer = {};
    engine::GameMode = 21;
    engine::ReturnMode = 0;
    engine::RunFlags.ScriptGoFlag = 0;
    render::AwaitedEffect = render::ChoiceWindowRecord;
  }
  static render::EffectRecord& Window() { return EffectRecords[render::ChoiceWindowRecord]; }
  // Kind 0x40000 marks a running slide, alpha selects which one, and subKind holds the row count
  // less 2, so 2 to 4 rows are stored as 0 to 2. Clearing the record first drops the speed an
  // earlier slide left.
  static void Start(int progress, int rows) {
    Window() = {};
    Window().kind = 0x40000;
    Window().alpha = progress;
    Window().subKind = rows - 2;
  }
  // Fields such as srcX and value keep what the table held, so a test that depends on them sets
  // them itself.
  static void Row(int i, int x, int y, int w, int kind = 1) {
    ObjectTable[i].x = x;
    ObjectTable[i].y = y;
    ObjectTable[i].w = w;
    ObjectTable[i].h = 48;
    ObjectTable[i].kind = kind;
  }
  static void Step() { render::StepChoiceWindowSlide(); }
};

TEST_F(ChoiceSlide, TwoRowsSpreadFourStepsThenSnap) {
  Start(1, 2);
  Row(0, 76, 254, 664);
  Row(1, 76, 236, 664);
  // The rows part by 12 a step: 254 - 4 * 12 = 206 and 236 + 4 * 12 = 284. Standing on the goal
  // does not end the slide yet; the fifth step does.
  const std::vector<std::pair<int, int>> trace = {{242, 248}, {230, 260}, {218, 272}, {206, 284}};
  for (const auto& [y0, y1] : trace) {
    Step();
    EXPECT_EQ(ObjectTable[0].y, y0);
    EXPECT_EQ(ObjectTable[1].y, y1);
    EXPECT_EQ(Window().kind, 0x40000);
  }
  Step();
  EXPECT_EQ(ObjectTable[0].y, 206);
  EXPECT_EQ(ObjectTable[1].y, 284);
  EXPECT_EQ(Window().kind, 1);
  EXPECT_EQ(engine::GameMode, 9);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
}

TEST_F(ChoiceSlide, RowsFromTheLeftGrowThenMoveThenStand) {
  Start(2, 2);
  Row(0, 76, 206, 664, 1);
  Row(1, -280, 284, -96, 0);
  struct Tick { int x, w, kind; };
  std::vector<Tick> expected = {{-280, 0, 1}};
  // Row 1 begins at width -96, so its first step only brings it to 0 and shows it. It widens to
  // 576; another 96 would make 672, so it is held at 664 and x moves in that same step. x then
  // goes by 40 to 80, past its place, and the final step sets 76.
  for (int w = 96; w <= 576; w += 96) expected.push_back({-280, w, 1});
  for (int x = -240; x <= 80; x += 40) expected.push_back({x, 664, 1});
  expected.push_back({76, 664, 1});
  for (size_t t = 0; t < expected.size(); ++t) {
    Step();
    EXPECT_EQ(ObjectTable[1].x, expected[t].x) << "step " << t + 1;
    EXPECT_EQ(ObjectTable[1].w, expected[t].w) << "step " << t + 1;
    EXPECT_EQ(ObjectTable[1].kind, expected[t].kind) << "step " << t + 1;
    const bool last = t + 1 == expected.size();
    EXPECT_EQ(Window().kind, last ? 1 : 0x40000) << "step " << t + 1;
  }
  EXPECT_EQ(Window().speed, 2);
  EXPECT_EQ(engine::GameMode, 9);
}

TEST_F(ChoiceSlide, RowsFromTheLeftStartOneAfterAnother) {
  Start(2, 3);
  // Negative widths stagger the start. At 96 a step row 1 goes -120, -24, 72 and row 2 goes -240,
  // -144, -48, 48, so they appear in steps 2 and 3. Kind is 0 or 1 here, which lets the sum count
  // the rows shown.
  for (int i = 0; i < 3; ++i) Row(i, 0, 168 + 78 * i, -120 * i, 0);
  std::vector<int> started;
  for (int step = 1; step <= 3; ++step) {
    Step();
    int shown = 0;
    for (int i = 0; i < 3; ++i) shown += ObjectTable[i].kind;
    started.push_back(shown);
  }
  EXPECT_EQ(started, (std::vector<int>{1, 2, 3}));
}

TEST_F(ChoiceSlide, DroppingRowsLandOnTheirPlaces) {
  for (int n = 2; n <= 4; ++n) {
    // The test framework runs SetUp once per test, so it is called by hand to clear what the
    // previous row count left.
    SetUp();
    Start(3, n);
    for (int i = 0; i < n; ++i) Row(i, 76, 0, 664);
    int steps = 0;
    // The limit of 50 keeps a slide that does not end from hanging the test; the step count below
    // then fails.
    while (Window().kind == 0x40000 && steps < 50) {
      Step();
      ++steps;
    }
    // Both tables are indexed by n - 2, and the rows stand 78 apart. Shorter lists are padded with
    // zeros that the loop over n does not reach.
    static constexpr int kY[3][4] = {{206, 284}, {168, 246, 324}, {128, 206, 284, 362}};
    static constexpr int kSteps[3] = {7, 9, 10};
    EXPECT_EQ(steps, kSteps[n - 2]) << n << " rows";
    for (int i = 0; i < n; ++i) EXPECT_EQ(ObjectTable[i].y, kY[n - 2][i]) << n << " rows, row " << i;
    EXPECT_EQ(Window().speed, n);
    EXPECT_EQ(engine::ReturnMode, 0);
  }
}

TEST_F(ChoiceSlide, CurtainsOpenRowAfterRow) {
  Start(4, 2);
  // Row 0 opens from the left edge with its right end showing first, so its source column goes
  // back as its width grows. Row 1 opens from the right edge at 800.
  Row(0, 0, 206, 0);
  ObjectTable[0].srcX = 720;
  Row(1, 800, 284, 0);
  ObjectTable[1].srcX = 80;
  Step();
  EXPECT_EQ(ObjectTable[0].w, 80);
  EXPECT_EQ(ObjectTable[0].srcX, 640);
  EXPECT_EQ(ObjectTable[1].x, 800) << "row 1 waits for row 0 to reach 160";
  Step();
  EXPECT_EQ(ObjectTable[1].x, 720);
  EXPECT_EQ(ObjectTable[1].w, 80);
  int steps = 2;
  while (Window().kind == 0x40000 && steps < 50) {
    Step();
    ++steps;
  }
  // Row 1 moves in steps 2 to 10, and nine times 80 takes it from 800 to 80.
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(ObjectTable[0].x, 80);
  EXPECT_EQ(ObjectTable[1].x, 80);
  EXPECT_EQ(ObjectTable[0].w, 656);
  EXPECT_EQ(ObjectTable[1].w, 656);
}

TEST_F(ChoiceSlide, SlideOutChainsTheRowsAndEndsWithTheLast) {
  Start(5, 2);
  engine::ReturnMode = 10;
  // Kind 4 marks a row on its way out, moving 80 a step. Rows are handled in index order, which is
  // why a row started by the one before it can still move in the same step.
  Row(0, 236, 206, 664, 4);
  Row(1, 76, 284, 664, 1);
  story::ChoiceTimer.flag = 1;
  Step();
  EXPECT_EQ(ObjectTable[0].x, 316);
  EXPECT_EQ(ObjectTable[1].kind, 4) << "316 starts the next row in the same step";
  EXPECT_EQ(ObjectTable[1].x, 156) << "and it moves in that step, after the row that started it";
  for (int x = 396; x <= 716; x += 80) Step();
  EXPECT_EQ(ObjectTable[0].x, 716);
  // Five steps have taken x from 316 to 716. At 796 no width is left, but the slide runs on until
  // the last row is out too.
  Step();
  EXPECT_EQ(ObjectTable[0].x, 796);
  EXPECT_EQ(ObjectTable[0].w, 0);
  while (Window().kind == 0x40000 && ObjectTable[1].x < 760) Step();
  EXPECT_EQ(ObjectTable[1].x, 796);
  // The end comes one step after the last row has reached 796, and GameMode then follows from
  // ReturnMode: 10 gives 0.
  Step();
  EXPECT_EQ(Window().kind, 0) << "gone once the last row has left";
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(story::ChoiceTimer.flag & 1, 0);
  EXPECT_EQ(ObjectTable[1].w, 0) << "the table is cleared";
}

TEST_F(ChoiceSlide, ALeavingRowIsCutAtTheRightEdgeAndGoneNextStep) {
  Start(5, 2);
  engine::ReturnMode = 34;
  // 680 + 80 = 760 leaves 796 - 760 = 36 of the row's 664 columns.
  Row(0, 680, 206, 664, 4);
  Row(1, 900, 284, 664, 4);
  Step();
  EXPECT_EQ(ObjectTable[0].x, 760);
  EXPECT_EQ(ObjectTable[0].w, 36);
  EXPECT_EQ(Window().kind, 0x40000) << "row 1 is past the edge but the last row never left in a step";
}

TEST_F(ChoiceSlide, TheLastRowStartsNoRecordAfterIt) {
  Start(5, 4);
  engine::ReturnMode = 11;
  // Row 3 will reach 316, where a row starts its follower. Entry 4 is the gauge, so the chain has
  // to stop at the row count.
  for (int i = 0; i < 4; ++i) Row(i, 236, 128 + 78 * i, 664, i == 3 ? 4 : 0);
  Step();
  EXPECT_EQ(ObjectTable[3].x, 316);
  EXPECT_EQ(ObjectTable[4].kind, 0) << "the countdown gauge is no row";
}

TEST_F(ChoiceSlide, RowCountsFromDamagedRecordsStayWithinTheRows) {
  Start(5, 2);
  // By the rule that subKind is the count less 2, 24 would mean 26 rows. The count is held to 4,
  // which keeps the walk off entry 4 even though that is set up like a leaving row.
  Window().subKind = 24;
  engine::ReturnMode = 33;
  for (int i = 0; i < 4; ++i) Row(i, 760, 0, 40, 4);
  Row(4, 760, 0, 40, 4);
  Step();
  EXPECT_EQ(ObjectTable[4].x, 0) << "four rows left: the table is cleared, record 4 never moved";
  EXPECT_EQ(Window().kind, 0);
  EXPECT_EQ(engine::GameMode, 1);
}

TEST_F(ChoiceSlide, SingleRowSlidesInAndOut) {
  Start(32, 2);
  Window().subKind = 0;
  engine::ReturnMode = 1;
  Row(0, 0, 246, 0);
  int steps = 0;
  while (Window().kind == 0x40000 && steps < 50) {
    Step();
    ++steps;
  }
  EXPECT_EQ(ObjectTable[0].x, 76);
  EXPECT_EQ(ObjectTable[0].w, 664);
  EXPECT_EQ(engine::GameMode, 29);
  EXPECT_EQ(render::AwaitedEffect, 0);

  // The slide out takes the row from where the slide in left it, so the two halves depend on this
  // order. GameMode goes back to 21 to make the change at the end visible.
  Start(33, 2);
  engine::ReturnMode = 29;
  engine::GameMode = 21;
  ObjectTable[0].kind = 4;
  ObjectTable[4].kind = 1;
  steps = 0;
  while (Window().kind == 0x40000 && steps < 50) {
    Step();
    ++steps;
  }
  EXPECT_EQ(engine::GameMode, 1);
  EXPECT_EQ(ObjectTable[0].kind, 0);
  EXPECT_EQ(ObjectTable[4].kind, 0) << "the gauge goes with the row";
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
}

TEST_F(ChoiceSlide, TheGaugeFadesInWhileTheRowsMove) {
  Start(1, 2);
  Row(0, 76, 246, 664);
  Row(1, 76, 246, 664);
  // Entry 4 is the gauge. Its value gains 25 a step and is set to 255 when the rows stand, however
  // far it had come.
  ObjectTable[4].kind = 1;
  ObjectTable[4].value = 0;
  std::vector<int> alphas;
  for (int i = 0; i < 4; ++i) {
    Step();
    alphas.push_back(ObjectTable[4].value);
  }
  EXPECT_EQ(alphas, (std::vector<int>{25, 50, 75, 100}));
  Step();
  EXPECT_EQ(ObjectTable[4].value, 255) << "the rows stand: the gauge is reset";
  Start(99, 2);  // nothing moves, the gauge still fades
  // 204 goes to 229 and 254; the next step would make 279, so the value is held at 255.
  ObjectTable[4].value = 204;
  Step();
  EXPECT_EQ(ObjectTable[4].value, 229);
  Step();
  EXPECT_EQ(ObjectTable[4].value, 254);
  Step();
  EXPECT_EQ(ObjectTable[4].value, 255);
  EXPECT_EQ(ObjectTable[4].eighth, 30);
}

}  // namespace
