// The slideshow commands: the layer set up for the timed animations, switching pictures while the
// script runs on, and the commands that stop, remove, wait for or burn in the layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "render/TimedAnimations.h"
#include "story/Commands.h"
#include "story/SceneScript.h"

namespace {

using SlideshowScript = SceneScript;

TEST_F(SlideshowScript, ScreenBackGroundSwitchesPicturesWhileTheScriptRunsOn) {
  Run("%SetBackGround(1,0);%ScreenBackGround(2,3,0,0,1);%SetFlag(5);");
  Ticks(2);
  // Record 30 holds the slideshow layer, and its general fields serve as show state: x is the
  // picture count, sourceX the index of the next picture, width the interval in milliseconds,
  // height the start time and speed the fade time.
  const auto& show = Rec(30);
  EXPECT_EQ(show.kind, 2);
  EXPECT_EQ(show.subKind, 2);
  EXPECT_EQ(show.x, 3);
  EXPECT_EQ(show.sourceX, 0);
  EXPECT_EQ(show.width, 2000);
  EXPECT_EQ(static_cast<uint32_t>(show.height), TimeOfTick(1));
  EXPECT_EQ(show.speed, 1593);
  EXPECT_EQ(render::SlideshowEnabled, 1);
  EXPECT_EQ(render::IsSlideshowLoading(), 1);
  // The layer starts out with the background's picture, so nothing changes on screen before the
  // first switch.
  EXPECT_EQ(At(render::FrameBuffers.SlideshowPicture, 0, 0), ColourOf(1));
  Tick();
  EXPECT_TRUE(Flag(5));
  // A switch every 2,000 ms (the first on tick 62), each picture then fading in over 1.6 s.
  const int switches[] = {62, 123, 184, 245};
  // The show has three pictures starting at 2, so the fourth switch wraps round to 2.
  const int pictures[] = {2, 3, 4, 2};
  for (int i = 0; i < 4; ++i) {
    // Ticks count from 0, so this stops just before the switch tick and the old picture must still
    // be shown in full. The 52 ticks after it outlast the fade but end before the next switch, 61
    // ticks on.
    Ticks(switches[i] - tick_);
    EXPECT_TRUE(Shows(FramePixel(), i == 0 ? 1 : pictures[i - 1])) << i;
    Ticks(52);
    EXPECT_TRUE(Shows(FramePixel(), pictures[i])) << i;
  }
}

TEST_F(SlideshowScript, TheShownFirstPictureIsSkipped) {
  Run("%SetBackGround(2,0);%ScreenBackGroundRnd(2,3,0,500,0);");
  Ticks(2);
  EXPECT_EQ(Rec(30).kind, 0x20);
  // Picture 2 is already the background, so the show starts at index 1, which is picture 3.
  EXPECT_EQ(Rec(30).sourceX, 1);
  // The delay argument is added to a base of 2,000 ms: 500 gives 2,500.
  EXPECT_EQ(Rec(30).width, 2500);
  EXPECT_EQ(Rec(30).speed, -1);
  // The last argument picks the fade time, and values above 3 share the slowest one; 0 gave -1
  // above.
  for (int v : {2, 3, 4, 9}) {
    story::ScreenBackGround(Args({2, 3, 0, 0, v}));
    EXPECT_EQ(Rec(30).speed, v == 2 ? 2800 : v == 3 ? 4500 : 6200) << v;
  }
}

TEST_F(SlideshowScript, WaitScreenWaitsForTheNextSwitchThenRemovesTheLayer) {
  Run("%SetBackGround(1,0);%ScreenBackGround(2,3,0,0,1);%WaitScreen();%SetFlag(5);");
  Ticks(3);
  // Waiting, WaitScreen is read again each tick and not counted.
  const int32_t counted = story::CommandCounter;
  // Only SetBackGround and ScreenBackGround have counted so far.
  EXPECT_EQ(counted, 2);
  Ticks(59);
  EXPECT_FALSE(Flag(5));
  EXPECT_EQ(Rec(30).kind, 2);
  EXPECT_EQ(story::CommandCounter, counted);
  Tick();  // tick 62: the switch, and the layer goes
  EXPECT_EQ(Rec(30).kind, 0);
  EXPECT_FALSE(Flag(5));
  Tick();
  EXPECT_TRUE(Flag(5));
  // WaitScreen counts once, when it finishes, and SetFlag makes four.
  EXPECT_EQ(story::CommandCounter, 4);
}

TEST_F(SlideshowScript, WaitScreenEndsAtOnceWhenNoSwitchCanCome) {
  const std::string cases[] = {
      "",                                                           // no slideshow
      "%ScreenBackGround(2,3,0,0,1);%StopScreen();",                // stopped
      "%ScreenMaskBackGround(2,3,1,0,0,5);",                        // never enabled
      "%ScreenBackGround(2,0,0,0,1);",                              // no pictures
  };
  for (const std::string& before : cases) {
    // Each case gets a fresh fixture by hand, on top of the one the test framework sets up around
    // the whole test.
    SetUp();
    Run("%SetBackGround(1,0);" + before + "%WaitScreen();%SetFlag(5);");
    // One command runs per tick from tick 0, so the last of n runs on tick n - 1. With
    // ScreenBackGround and StopScreen in front there are five commands and the flag is set on tick
    // 4, far sooner than a wait for a switch would allow.
    const int commands = 3 + static_cast<int>(std::count(before.begin(), before.end(), '%'));
    EXPECT_EQ(TicksUntilFlag(5, 100), commands - 1) << before;
    EXPECT_EQ(Rec(30).kind, 0) << before;
    TearDown();
  }
}

TEST_F(SlideshowScript, ScreenMaskBackGroundSetsTheRuleLayerUp) {
  for (int masked : {0, 1}) {
    SetUp();
    story::SetBackGround(Args({1, 0}));
    EXPECT_EQ(story::ScreenMaskBackGround(Args({1, 4, 2, 300, masked, 8})), 0);
    const auto& show = Rec(30);
    // The masked form adds the bit 0x10 to the kind.
    EXPECT_EQ(show.kind, masked ? 0x14 : 0x4);
    EXPECT_EQ(show.alpha, 255);
    EXPECT_EQ(show.y, 2);
    EXPECT_EQ(show.width, 2300);
    EXPECT_EQ(show.speed, 8);
    EXPECT_EQ(show.sourceX, 1);
    // This command sets the layer up without enabling the show, which is why WaitScreen does not
    // wait for it.
    EXPECT_EQ(render::SlideshowEnabled, 0);
    EXPECT_EQ(render::IsSlideshowLoading(), 1);
    EXPECT_GT(At(render::FrameBuffers.RulePicture, 799, 0)[0], 200);
    // Masked, the layer starts from the current background; otherwise it starts from black.
    EXPECT_EQ(At(render::FrameBuffers.SlideshowPicture, 0, 0), (masked ? ColourOf(1) : Bgr{0, 0, 0}));
    TearDown();
  }
}

TEST_F(SlideshowScript, UnlockedShowsNeedTheirPictures) {
  struct Case {
    bool random;
    std::vector<int> unlocked;
    // 1 means that no show was started, 0 that it was. The plain show needs one unlocked picture
    // in its set, the random one at least two.
    int result;
  } cases[] = {{false, {}, 1}, {false, {3}, 0}, {true, {3}, 1}, {true, {0, 3}, 0}, {false, {4}, 1}};
  for (const Case& c : cases) {
    SetUp();
    // Page 1 is the first page; index 4 lies past the set of four.
    for (int i : c.unlocked) story::OmakeFlags[0][50 + i] = 1;
    const story::ScriptArgs args = Args({10, 4, 1, 50, 2, 700, 0, 9});
    EXPECT_EQ(c.random ? story::ScreenMaskBackGroundRnd(args) : story::ScreenMaskBackGroundEx(args), c.result);
    const auto& show = Rec(30);
    if (c.result == 1) {
      EXPECT_EQ(show.kind, 0);
      EXPECT_EQ(render::SlideshowEnabled, 0);
    } else {
      EXPECT_EQ(show.kind, c.random ? 0x200 : 0x100);
      EXPECT_EQ(show.y, 1);
      EXPECT_EQ(show.sourceY, 50);
      // Unlike the other slideshow commands, these take the interval as given, without the 2,000
      // ms base.
      EXPECT_EQ(show.width, 700);
      EXPECT_EQ(show.height, 0);
      EXPECT_EQ(show.speed, 9);
      EXPECT_EQ(render::SlideshowEnabled, 1);
    }
    TearDown();
  }
}

TEST_F(SlideshowScript, StopEraseAndRenderScreen) {
  story::SetBackGround(Args({1, 0}));
  story::ScreenBackGround(Args({2, 3, 0, 0, 1}));
  // Record 29 is filled by hand to show that removing the layer clears it along with record 30,
  // whereas StopScreen only disables the show.
  Rec(29).kind = 5;
  EXPECT_EQ(story::StopScreen(Args({})), 0);
  EXPECT_EQ(render::SlideshowEnabled, 0);
  EXPECT_EQ(Rec(30).kind, 2);
  EXPECT_EQ(story::EraseScreen(Args({})), 0);
  EXPECT_EQ(Rec(30).kind, 0);
  EXPECT_EQ(Rec(29).kind, 0);

  // EraseScreen removed the layer, so it is set up again for RenderScreen.
  story::ScreenBackGround(Args({2, 3, 0, 0, 1}));
  Fill(render::FrameBuffers.SlideshowPicture, ColourOf(7));
  // Half opacity tells a real blend at the record's alpha from a plain copy of the layer.
  Rec(30).alpha = 128;
  Rec(29).kind = 5;
  EXPECT_EQ(story::RenderScreen(Args({})), 0);
  EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), Blended(ColourOf(1), ColourOf(7), 128));
  EXPECT_EQ(Rec(30).kind, 0);
  EXPECT_EQ(Rec(29).kind, 0);
}

TEST_F(SlideshowScript, FastForwardStopScreenKeepsTheIncomingPictureBeforeTheSwitch) {
  for (bool beforeSwitch : {true, false}) {
    SetUp();
    story::SetBackGround(Args({1, 0}));
    story::ScreenBackGround(Args({2, 3, 0, 0, 1}));
    Fill(render::FrameBuffers.PreviousPicture, ColourOf(6));
    // 2,500 ms is past the first switch at 2,000 ms. Before it, the picture in PreviousPicture is
    // copied to the background; after it, the background keeps picture 1.
    if (!beforeSwitch) platform::AdvanceVirtualClock(2500);
    EXPECT_NE(story::StopScreenInstant(Args({})), 16);
    EXPECT_EQ(Rec(30).kind, 0);
    EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), beforeSwitch ? ColourOf(6) : ColourOf(1));
    TearDown();
  }
}

}  // namespace
