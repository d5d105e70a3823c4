/*
 * Builds a route chart from layout text and checks which nodes show, where the marker stands, what
 * the hover loads and how a click leaves the chart. The story flags and counters are read while
 * the chart opens, so tests set them first, and they set the game mode afterwards because it
 * decides what a click or the right button does. A jump is followed through the shared state it
 * leaves behind: the script, the awaited transition and the count of awaited clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Commands.h"
#include "engine/GameMode.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "screens/MenuScreenFixture.h"
#include "screens/RouteChart.h"

using menu_screen_test::Bgr;
using screens::ChartButtons;
using screens::ChartNode;

namespace {

// The order is blue, green, red, so kBlue has its 255 first.
constexpr Bgr kBlue{255, 0, 0}, kRed{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255};

class RouteChart : public menu_screen_test::MenuScreen {
 protected:
  void SetUp() override {
    MenuScreen::SetUp();
    // The chart reacts to the hover only while a click is awaited, so the count must not be 0
    // here.
    engine::RunFlags.ClickWaitCount = 1;
  }

  // Section 1 holds the text. The pictures are the tests' own, put straight into the buffers.
  bool Open(const std::string& text) {
    WriteLayout({"%SetExitLink(0);$", text + "$"});
    // The chart is opened before the buffers are filled, so that nothing read by the opening can
    // replace the plain colours. Red then marks the nodes picture and green the hover frame, and
    // the white masks let both through whole.
    const bool opened = screens::OpenChart(1);
    auto& b = render::FrameBuffers;
    Fill(b.BackgroundBuffer, kBlue);
    Fill(b.SlideshowBuffer, kRed);
    Fill(b.SlideshowMask, kWhite);
    Fill(b.SlotBPicture, kGreen);
    Fill(b.SlotBMask, kWhite);
    return opened;
  }

  // The condition kind and its index decide whether the node shows, the 3 after them is its info
  // picture, and the node's number n comes last.
  static std::string Node(int n, int x, int kind, int index) {
    return "%SetChartObject(" + std::to_string(x) + ",100,40,20," + std::to_string(kind) + "," + std::to_string(index) +
           ",3,0,0,80,40," + std::to_string(n) + ");";
  }
};

TEST_F(RouteChart, NodesShowByTheirConditionKind) {
  story::GameVariables.GameFlags[4] = 1;
  story::OmakeFlags[2][4] = 1;
  ASSERT_TRUE(Open(Node(0, 0, 0, 0) + Node(1, 100, 1, 4) + Node(2, 200, 1, 5) + Node(3, 300, 4, 4) +
                   Node(4, 400, 5, 4) + Node(5, 500, 2, 4)));
  // Kind 0 needs no flag. Kind 1 follows GameFlags, set for index 4 and clear for 5. Index 4 is
  // also set in row 2 of OmakeFlags, which shows the node of kind 4 but not those of kinds 5 and
  // 2.
  const int shown[] = {1, 1, 0, 1, 0, 0};
  for (int n = 0; n < 6; ++n) EXPECT_EQ(ChartNode[n].state, shown[n]) << n;
  engine::GameMode = 55;
  Compose();
  EXPECT_TRUE(Near(At(Frame(), 110, 110), kRed));   // the nodes picture at the node's own place
  EXPECT_TRUE(Near(At(Frame(), 210, 110), kBlue));  // hidden
}

TEST_F(RouteChart, TheMarkerSourceDependsOnItsNodeAndACounterPastTheTableMarksNothing) {
  // The counter's value is the number of the node to mark: 0 puts the marker at x 0 and 1 at x
  // 100. 200 is past the limit of 128 and has to leave the marker off instead of reading beyond
  // the nodes.
  for (int counter : {0, 1, 200}) {
    SCOPED_TRACE(counter);
    story::GameVariables.GameCounts[7] = static_cast<uint8_t>(counter);
    ASSERT_TRUE(Open(Node(0, 0, 0, 0) + Node(1, 100, 0, 0) + "%SetChartPosition(7);"));
    EXPECT_EQ(ChartButtons.marker.on, counter < 128 ? 1 : 0);
    if (counter < 128) {
      EXPECT_EQ(ChartButtons.marker.srcY, counter == 0 ? 100 : 0);
      EXPECT_EQ(ChartButtons.marker.x, counter == 0 ? 0 : 100);
    }
  }
}

TEST_F(RouteChart, AClickOnANodeJumpsUnderAFadeInModeFiftyFiveEvenWithTheRightButton) {
  ASSERT_TRUE(Open(Node(0, 0, 0, 0) + Node(1, 100, 0, 0) + "%SetChartLink(1,6);"));
  engine::GameMode = 55;
  // The last argument is 1 for the right button. In mode 55 a node takes it like a left click,
  // while mode 56 treats it as the exit.
  screens::ChartClick(110, 110, 1);
  EXPECT_TRUE(AtScript(6));
  EXPECT_EQ(engine::PendingTarget, 6);
  EXPECT_EQ(story::CurrentScriptNumber, 6);
  // The wait for a click is over once the jump is made, so a second click or a hover does not act
  // on a chart that is already fading.
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0);
  EXPECT_EQ(render::AwaitedEffect, render::ScreenTransitionRecord);
  EXPECT_EQ(render::EffectRecords[render::ScreenTransitionRecord].kind, 0x400000);
  EXPECT_EQ(ChartButtons.hoveredId, -1);
  // The clicked look stays as the background: the node and its hover frame.
  EXPECT_TRUE(Near(At(render::FrameBuffers.BackgroundBuffer, 105, 105), kGreen));
}

TEST_F(RouteChart, ModeFiftySixLeavesByItsExitOnlyWhenThereIsOne) {
  ASSERT_TRUE(Open(Node(0, 300, 0, 0) + "%SetExitLink(8);"));
  engine::GameMode = 56;
  screens::ChartClick(0, 0, 0);  // no exit button: a click at its empty rectangle does nothing
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1);
  screens::ChartClick(310, 110, 1);  // a right click, on a node too, takes the exit label
  EXPECT_TRUE(AtScript(8));
  EXPECT_EQ(render::EffectRecords[render::ScreenTransitionRecord].kind, 0x200000);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0);
  EXPECT_TRUE(Plays().empty());  // without the click sound

  ASSERT_TRUE(Open("%SetChartExit(700,500,40,20,0,0);%SetExitLink(9);"));
  // The exit before this one used up the awaited click, so it is given back first.
  engine::RunFlags.ClickWaitCount = 1;
  screens::ChartClick(720, 510, 0);
  EXPECT_TRUE(AtScript(9));
  EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(RouteChart, TheExitInModeFiftyFiveAsksAndAButtonBelowDoesNotReplaceThePrompt) {
  // Exit and save share one rectangle, so a single click hits both. The prompt of the exit has to
  // remain, with mode 55 kept as the one to go back to.
  ASSERT_TRUE(Open("%SetChartExit(700,500,40,20,0,0);%SetChartSave(700,500,40,20,0,0);"));
  engine::GameMode = 55;
  screens::ChartClick(720, 510, 1);
  EXPECT_EQ(engine::GameMode, 70);
  EXPECT_EQ(screens::PromptState.action, screens::kTitleFadePrompt);
  EXPECT_EQ(screens::PromptState.modeUnder, 55);
}

TEST_F(RouteChart, ModeFiftyNineLeavesOnlyFromItsExitOrAtOnceByTheRightButton) {
  ASSERT_TRUE(Open("%SetChartExit(700,500,40,20,0,0);"));
  engine::GameMode = 59;
  screens::LeaveChart(10, 10, 0);
  EXPECT_EQ(engine::GameMode, 59);
  // The same empty place that ignored the left button leaves at once with the right one, and
  // without a sound.
  screens::LeaveChart(10, 10, 1);
  EXPECT_EQ(engine::GameMode, 58);
  const render::EffectRecord& fade = render::EffectRecords[render::ScreenTransitionRecord];
  EXPECT_EQ(fade.kind, 0x20);
  EXPECT_EQ(fade.speed, 9000);
  EXPECT_TRUE(Plays().empty());
  // Leaving has changed the mode to 58, so it is set back to try the exit button, which does play
  // its sound.
  engine::GameMode = 59;
  screens::LeaveChart(720, 510, 0);
  EXPECT_EQ(engine::GameMode, 58);
  EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(RouteChart, MovingBetweenNodesReloadsTheInfoPictureAndSoundsOncePerChange) {
  // Info picture 3 of "data01.qvx": white.
  std::vector<tools::Picture> sprites(4, tools::SolidPicture(800, 600, {255, 255, 255}));
  // Node() asks for info picture 3, so the archive needs four sprites, numbered 0 to 3.
  ASSERT_TRUE(tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive(sprites)));
  ASSERT_TRUE(Open(Node(0, 0, 0, 0) + Node(1, 100, 0, 0)));
  engine::GameMode = 55;
  screens::ChartHover(10, 110);
  EXPECT_EQ(ChartButtons.hoveredId, 0);
  EXPECT_EQ(ChartButtons.panel.on, 1);
  EXPECT_EQ(ChartButtons.panel.x, 640);
  // The loaded picture is painted over by hand. Red that survives the next hover proves that
  // nothing was read, and white after the move to node 1 that the picture was read again.
  Fill(render::FrameBuffers.PreviousPicture, kRed);
  screens::ChartHover(12, 112);  // the same node: nothing read again
  EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 0, 0), kRed);
  screens::ChartHover(110, 110);
  EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 0, 0), kWhite);
  EXPECT_EQ(Plays().size(), 2u);
  screens::ChartHover(600, 10);
  EXPECT_EQ(ChartButtons.hoveredId, -1);
  EXPECT_EQ(ChartButtons.panel.on, 0);
  engine::RunFlags.ClickWaitCount = 0;
  screens::ChartHover(10, 110);  // no hover while no click is awaited
  EXPECT_EQ(ChartButtons.hoveredId, -1);
}

TEST_F(RouteChart, TheValueDisplayHoldsToThreeDigits) {
  // 5000 does not fit in three digits and is shown as 999, not as its last digits 000.
  story::GameVariables.GameLCounts[1] = 5000;
  for (int d = 0; d < 10; ++d)
    FillRect(render::FrameBuffers.SystemPartsPicture, 16 * d, 0, 16, 8, {0, 0, static_cast<uint8_t>(d * 20)});
  Fill(render::FrameBuffers.SystemPartsMask, kWhite);
  ASSERT_TRUE(Open("%SetValue(100,300,16,8,0,0,3,1);"));
  // The strip is painted again after the opening, so the digits drawn are surely these. Digit d is
  // 20 * d in red, which makes a 9 the value 180.
  for (int d = 0; d < 10; ++d)
    FillRect(render::FrameBuffers.SystemPartsPicture, 16 * d, 0, 16, 8, {0, 0, static_cast<uint8_t>(d * 20)});
  engine::GameMode = 55;
  Compose();
  // The digits are 16 wide but stand 14 apart, so the three begin at x 100, 114 and 128.
  for (int x : {100, 114, 128}) EXPECT_TRUE(Near(At(Frame(), x + 1, 302), (Bgr{0, 0, 180}))) << x;
}

TEST_F(RouteChart, AMissingLayoutFileQuitsWithItsMessage) {
  // The chart is opened directly, since the fixture's Open would write the layout file first.
  EXPECT_FALSE(screens::OpenChart(1));
  EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
  EXPECT_EQ(platform::TakeRaisedMessageBoxes().size(), 1u);
}

}  // namespace
