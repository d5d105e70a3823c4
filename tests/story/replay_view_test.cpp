// The replay view: ViewMode's scan over the scene ahead (View marks, GetOmake hits and branches,
// ViewDec, digits in quotes, the closing ViewMode and the block's end), the steps forward and back,
// the wheel; and a replayed scene played headless, checked on the composed frames.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MessageFixture.h"
#include "ScenarioFixture.h"
#include "engine/Commands.h"
#include "engine/Input.h"
#include "engine/LogicTick.h"
#include "engine/RenderThread.h"
#include "engine/Shell.h"
#include "platform/Window.h"
#include "story/GameVariables.h"
#include "story/Interpreter.h"
#include "story/Navigation.h"
#include "story/ReplayView.h"

namespace {

using engine::RunFlags;
using story::ReplayViewState;

class ReplayScan : public ::testing::Test {
 protected:
  // The scan over script from its first byte, as ViewMode starts it.
  static void Scan(const std::string& script, int argument = 0) {
    scenario_test::UseStoryScripts({script});
    story::ScenarioStore.ScriptPosition = scenario_test::DataOrigin(1);
    ASSERT_TRUE(story::StartViewMode(argument));
  }
  static std::vector<int> Marks() {
    std::vector<int> marks;
    for (int i = 0; i < story::ReplayMarkCount; ++i)
      if (ReplayViewState.markPresent[i]) marks.push_back(i);
    return marks;
  }
  // The script text that follows mark n's position.
  static std::string After(int n) {
    return std::string(scenario_test::BlockText().substr(ReplayViewState.markPosition[n], 12));
  }
  // A page waits for its click, no effect awaited.
  static void PageWaits() {
    RunFlags.ClickWaitCount = 1;
    render::AwaitedEffect = 0;
  }
};

TEST_F(ReplayScan, MarksSitAtTheirSemicolonAndTheArgumentIsKept) {
  Scan("%SetFlag(1);%View(0);%SetFlag(2);%View(4);%SetFlag(3);", 7);
  EXPECT_EQ(ReplayViewState.active, 1);
  EXPECT_EQ(ReplayViewState.argument, 7);
  EXPECT_EQ(Marks(), (std::vector<int>{0, 4}));
  EXPECT_EQ(After(0), ";%SetFlag(2)");
  EXPECT_EQ(After(4), ";%SetFlag(3)");
  EXPECT_EQ(ReplayViewState.viewableCount, 0);
  EXPECT_EQ(story::ScenarioStore.ScriptPosition, scenario_test::DataOrigin(1)) << "the scan moves nothing";
}

TEST_F(ReplayScan, GetOmakeCountsItsUnlockedIndexesAndTakesItsBranch) {
  story::OmakeFlags[1][3] = 1;
  story::OmakeFlags[1][5] = 1;
  // Two of three set: the test fails, the scan goes on after the second '#'.
  Scan("%GetOmake(1,3,4,5);#%View(1);%ViewDec();#%View(2);");
  EXPECT_EQ(ReplayViewState.viewableCount, 2);
  EXPECT_EQ(Marks(), (std::vector<int>{2}));
  // All set: after the first '#', and the other branch is scanned as well.
  Scan("%GetOmake(1,3,5,0,4);#%View(1);%ViewDec();#%View(2);");
  EXPECT_EQ(ReplayViewState.viewableCount, 1);
  EXPECT_EQ(Marks(), (std::vector<int>{1, 2}));
  // A page or an index outside the flags reads as not set.
  Scan("%GetOmake(3,3);#%View(1);#%GetOmake(4294967295,3);#%View(2);#%GetOmake(1,1024);#%View(3);#%View(4);");
  EXPECT_EQ(ReplayViewState.viewableCount, 0);
  EXPECT_EQ(Marks(), (std::vector<int>{4}));
}

TEST_F(ReplayScan, DigitsCommasAndMinusSignsInsideQuotesCount) {
  story::OmakeFlags[0][2] = 1;
  story::OmakeFlags[0][12] = 1;
  Scan("%GetOmake(0,\"2,12\");#%View(\"9\");#%SetMessage(255,255,255,0,0,\"-\");%View(1\"3\");");
  EXPECT_EQ(ReplayViewState.viewableCount, 2);
  EXPECT_EQ(Marks(), (std::vector<int>{9, 13}));
}

TEST_F(ReplayScan, ViewDecLowersTheCountBelowTheHits) {
  story::OmakeFlags[0][1] = 1;
  Scan("%GetOmake(0,1);##%ViewDec();%ViewDec();%ViewDec();");
  EXPECT_EQ(ReplayViewState.viewableCount, -2);
  EXPECT_FALSE(story::ViewModeNext());
  EXPECT_EQ(ReplayViewState.stepCounter, 0);
}

TEST_F(ReplayScan, TheScanEndsAtTheClosingViewModeOrAtTheBlocksEnd) {
  Scan("%View(1);%ViewMode(0,0);%View(2);");
  EXPECT_EQ(Marks(), (std::vector<int>{1}));
  // No closing ViewMode: the block's end, also inside a test's branches or a command.
  for (const std::string tail : {"%GetOmake(0,1);#%View(5);", "%GetOmake(0,1", "%View(3", "%View", "%"}) {
    Scan("%View(1);" + tail);
    EXPECT_EQ(Marks(), (std::vector<int>{1})) << tail;
  }
}

TEST_F(ReplayScan, MarksOutsideTheTableAreNotRecorded) {
  Scan("%View(31);%View(32);%View(4294967295);%View(100000);");
  EXPECT_EQ(Marks(), (std::vector<int>{31}));
}

TEST_F(ReplayScan, ForwardStepsUpToTheViewableCount) {
  story::OmakeFlags[0][1] = story::OmakeFlags[0][2] = 1;
  Scan("%GetOmake(0,1,2);##");
  EXPECT_TRUE(story::ViewModeNext());
  EXPECT_TRUE(story::ViewModeNext());
  EXPECT_FALSE(story::ViewModeNext());
  EXPECT_EQ(ReplayViewState.stepCounter, 2);
  story::ClearViewMode();
  EXPECT_EQ(ReplayViewState.active, 0);
  EXPECT_EQ(ReplayViewState.viewableCount, 0);
}

TEST_F(ReplayScan, BackGoesToTheNearestMarkBelowTheCurrentOne) {
  story::OmakeFlags[0][1] = story::OmakeFlags[0][2] = story::OmakeFlags[0][3] = 1;
  Scan("%GetOmake(0,1,2,3);##%View(0);%SetFlag(1);%View(2);%SetFlag(2);%View(3);%SetFlag(3);");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(story::ViewModeNext());
  story::SetViewIndex(3);
  PageWaits();
  RunFlags.ScriptGoFlag = 0;
  ASSERT_TRUE(story::ViewModeBack());
  EXPECT_EQ(ReplayViewState.currentMark, 2);
  EXPECT_EQ(ReplayViewState.stepCounter, 2);
  EXPECT_EQ(RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(RunFlags.ClickWaitCount, 0);
  EXPECT_EQ(scenario_test::Rest().substr(0, 12), ";%SetFlag(2)");
  PageWaits();
  ASSERT_TRUE(story::ViewModeBack());
  EXPECT_EQ(ReplayViewState.currentMark, 0) << "mark 1 is not there";
  EXPECT_EQ(scenario_test::Rest().substr(0, 12), ";%SetFlag(1)");
  PageWaits();
  EXPECT_FALSE(story::ViewModeBack()) << "at the first mark";
  // A mark index beyond the table searches from the top of it.
  story::SetViewIndex(5000);
  EXPECT_TRUE(story::ViewModeBack());
  EXPECT_EQ(ReplayViewState.currentMark, 3);
  story::SetViewIndex(-3);
  PageWaits();
  EXPECT_FALSE(story::ViewModeBack());
}

TEST_F(ReplayScan, BackWaitsForACompletePageAndAStepTaken) {
  Scan("%View(0);%View(1);");
  story::SetViewIndex(1);
  const size_t at = story::ScenarioStore.ScriptPosition;
  struct Case { bool active; int clicks; int awaited; int steps; };
  for (const Case c : {Case{false, 1, 0, 1}, {true, 0, 0, 1}, {true, 1, 6, 1}, {true, 1, 0, 0}}) {
    ReplayViewState.active = c.active;
    ReplayViewState.stepCounter = c.steps;
    RunFlags.ClickWaitCount = c.clicks;
    render::AwaitedEffect = c.awaited;
    RunFlags.ScriptGoFlag = 0;
    EXPECT_FALSE(story::ViewModeBack()) << c.active << c.clicks << c.awaited << c.steps;
    EXPECT_EQ(story::ScenarioStore.ScriptPosition, at);
    EXPECT_EQ(ReplayViewState.currentMark, 1);
    EXPECT_EQ(RunFlags.ScriptGoFlag, 0);
  }
}

TEST_F(ReplayScan, TheWheelBackwardDecidesOnlyWhenItTurnsAWaitingPage) {
  story::OmakeFlags[0][1] = 1;
  Scan("%GetOmake(0,1);##");
  struct Case { int clicks; int clicksAfter; uint8_t go; int steps; };
  // No page waiting (the text still revealing); two clicks still needed; the page turns; then no
  // step left: the page stays.
  for (const Case c : {Case{0, 0, 0, 0}, {2, 1, 0, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}}) {
    RunFlags.ClickWaitCount = c.clicks;
    RunFlags.ScriptGoFlag = 0;
    engine::OnWheelDownCount();
    EXPECT_EQ(RunFlags.ClickWaitCount, c.clicksAfter) << c.clicks;
    EXPECT_EQ(RunFlags.ScriptGoFlag, c.go) << c.clicks;
    EXPECT_EQ(ReplayViewState.stepCounter, c.steps) << c.clicks;
  }
}

// A scene of four pages with a mark before each and a GetOmake after each of the first three,
// two of whose flags the story unlocked, played in mode 23 with the wheel and the button.
class ReplayRun : public MessageScene {
 protected:
  void SetUp() override {
    MessageScene::SetUp();
    std::memset(&story::GameVariables, 0, sizeof story::GameVariables);
    std::memset(story::OmakeFlags, 0, sizeof story::OmakeFlags);
    story::OmakeFlags[0][1] = story::OmakeFlags[0][2] = 1;
    std::string script = "%SetMode(23);%ViewMode(0,1);";
    for (int p = 1; p <= 4; ++p) {
      const Bgr c = PageColour(p);
      script += "%View(" + std::to_string(p - 1) + ");%SetMessage(" + std::to_string(c[2]) + "," + std::to_string(c[1]) +
                "," + std::to_string(c[0]) + ",0,0,\"" + Glyphs(1) + "\");%MoveAll(1);";
      if (p < 4) script += "%GetOmake(0," + std::to_string(p) + ");##";
    }
    script += "%ViewMode(0,0);%SetFlag(9);";
    scenario_test::UseStoryScripts({script});
    RunFlags.ScriptGoFlag = 1;
    RunFlags.RenderEnable = 1;
    Text().x = 100;
    Text().y = 100;
  }
  void TearDown() override {
    platform::WindowEvent e;
    while (platform::PollWindowEvent(e)) {
    }
    platform::ResetInputState();
    MessageScene::TearDown();
  }

  static Bgr PageColour(int p) { return {static_cast<uint8_t>(40 * p), 200, 70}; }
  static void Tick(std::initializer_list<platform::WindowEvent> events = {}) {
    for (const platform::WindowEvent& e : events) platform::QueueHeadlessEvent(e);
    platform::WindowEvent e;
    while (platform::PollWindowEvent(e)) engine::DispatchWindowEvent(e);
    engine::LogicTick();
    engine::RenderFrame();
  }
  // Ticks until the page waits for its click and its text is shown, bounded; the script reads a
  // command a tick in this mode.
  static void Settle() {
    for (int i = 0; i < 40 && (RunFlags.ClickWaitCount == 0 || render::AwaitedEffect != 0); ++i) Tick();
    Tick();
  }
  static platform::WindowEvent Wheel(int w) {
    return {platform::WindowEventKind::Wheel, platform::Key::Other, false, w, 0, 0, 0};
  }
  static void Click() {
    Tick({{platform::WindowEventKind::ButtonDown, platform::Key::LeftButton, false, 0, 400, 300, 0}});
    Tick({{platform::WindowEventKind::ButtonUp, platform::Key::LeftButton, false, 0, 400, 300, 0}});
    Settle();
  }
  // The page whose colour the frame's text shows; 0 none.
  static int ShownPage() {
    int shown = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const Bgr pixel = At(Frame(), x, y);
        for (int p = 1; p <= 4; ++p) {
          bool near = true;
          for (size_t i = 0; i < 3; ++i) near = near && pixel[i] + 3 >= PageColour(p)[i] && pixel[i] <= PageColour(p)[i] + 3;
          if (near) shown = p;
        }
      }
    }
    return shown;
  }
  static bool Flag(int n) { return story::GameVariables.GameFlags[n] != 0; }
};

TEST_F(ReplayRun, TwoUnlockedStepsForwardAndBackThenClicksPastTheCount) {
  Settle();
  ASSERT_EQ(engine::GameMode, 23);
  ASSERT_EQ(RunFlags.ClickWaitCount, 1);
  EXPECT_EQ(ReplayViewState.viewableCount, 2);
  EXPECT_EQ(ShownPage(), 1);
  Tick({Wheel(+1)});
  Settle();
  EXPECT_EQ(ShownPage(), 1) << "the wheel forward at the first mark";
  for (int page : {2, 3, 3, 3}) {
    Tick({Wheel(-1)});
    Settle();
    EXPECT_EQ(ShownPage(), page);
    EXPECT_EQ(RunFlags.ClickWaitCount, 1);
  }
  EXPECT_EQ(ReplayViewState.stepCounter, 2);
  for (int page : {2, 1, 1}) {
    Tick({Wheel(+1)});
    Settle();
    EXPECT_EQ(ShownPage(), page);
  }
  EXPECT_EQ(ReplayViewState.stepCounter, 0);
  for (int page : {2, 3, 4}) {
    Click();
    EXPECT_EQ(ShownPage(), page) << "clicks go on whatever the count says";
  }
  EXPECT_FALSE(Flag(9));
  Click();
  EXPECT_TRUE(Flag(9));
  EXPECT_EQ(ReplayViewState.active, 0) << "the closing ViewMode ends the view";
}

}  // namespace
