// Random backgrounds on the seeded generator: the choice by mode, the cross-fade and rule-picture
// commands, and the fast-forward form.
#include <gtest/gtest.h>

#include "platform/Rand15.h"
#include "story/Commands.h"
#include "story/RandomBackground.h"
#include "story/SceneScript.h"

namespace {

using RandomBackground = SceneScript;

// A seed whose first random number scales to r among n.
uint32_t SeedDrawing(int r, int n) {
  // Seeds are tried from 1 until the first draw scales to r, with no upper bound, so r must be an
  // index that some draw can give. With n = 5, r = 2 needs a draw from 13,107 to 19,660.
  for (uint32_t seed = 1;; ++seed) {
    platform::SeedRand15(seed);
    if (static_cast<int>(static_cast<float>(platform::Rand15()) * static_cast<float>(n) / 32767.0f) == r) {
      // Testing the seed used up its first number, so it is seeded again for the code under test
      // to draw that same number.
      platform::SeedRand15(seed);
      return seed;
    }
  }
}

// With 12 shown, only draw 2 lands on the shown picture (10 + 2) and moves on to 13; the other
// draws stand as 10 + r.
TEST_F(RandomBackground, ModeZeroTakesTheDrawButNeverTheShownPicture) {
  for (int r = 0; r < 5; ++r) {
    SetUp();
    Rec(1).subKind = 12;
    SeedDrawing(r, 5);
    int32_t p = -1;
    ASSERT_TRUE(story::ChooseRandomBackground(0, 10, 0, 5, p));
    EXPECT_EQ(p, r == 2 ? 13 : 10 + r) << r;
    TearDown();
  }
  // The last index moves on to the first.
  SetUp();
  // Draw 4 hits the shown 14, and the step past index 4 wraps to index 0, picture 10.
  Rec(1).subKind = 14;
  SeedDrawing(4, 5);
  int32_t p = -1;
  ASSERT_TRUE(story::ChooseRandomBackground(0, 10, 0, 5, p));
  EXPECT_EQ(p, 10);
}

TEST_F(RandomBackground, TheLargestRandomNumberCountsAsTheLastIndex) {
  // 32,767 scales to n itself.
  for (uint32_t seed = 1; seed < 2'000'000; ++seed) {
    platform::SeedRand15(seed);
    if (platform::Rand15() != 32767) continue;
    platform::SeedRand15(seed);
    int32_t p = -1;
    ASSERT_TRUE(story::ChooseRandomBackground(0, 10, 0, 5, p));
    EXPECT_EQ(p, 14);
    return;
  }
  FAIL() << "no seed draws 32,767";
}

// Index i is a candidate when flag 20 + i is set, and the search goes upward from the draw and
// wraps. With 1 and 3 set, draw 2 finds 3 (picture 13), while draw 4 passes 4 and 0 to reach 1
// (picture 11).
TEST_F(RandomBackground, FlagModesTakeTheNextCandidateFromTheDraw) {
  struct Case {
    int mode;
    std::vector<int> set;  // indexes set from the flag base 20
    int draw, picture;
  } cases[] = {
      {1, {2}, 0, 12}, {1, {2}, 4, 12}, {1, {1, 3}, 2, 13}, {1, {1, 3}, 4, 11},
      {2, {0}, 3, 10}, {3, {4}, 1, 14}, {4, {2, 3}, 3, 13},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int i : c.set) {
      // Mode 1 reads the game flags; modes 2 to 4 read rows 0 to 2 of OmakeFlags.
      if (c.mode == 1) {
        story::GameVariables.GameFlags[20 + i] = 1;
      } else {
        story::OmakeFlags[c.mode - 2][20 + i] = 1;
      }
    }
    // The shown picture is not avoided here.
    Rec(1).subKind = c.picture;
    SeedDrawing(c.draw, 5);
    int32_t p = -1;
    ASSERT_TRUE(story::ChooseRandomBackground(c.mode, 10, 20, 5, p)) << c.mode;
    EXPECT_EQ(p, c.picture) << c.mode << " draw " << c.draw;
    TearDown();
  }
}

TEST_F(RandomBackground, NoCandidateNoChoice) {
  int32_t p = 77;
  for (int mode : {1, 2, 3, 4, 5, -1}) EXPECT_FALSE(story::ChooseRandomBackground(mode, 10, 20, 5, p)) << mode;
  EXPECT_FALSE(story::ChooseRandomBackground(0, 10, 20, 0, p));
  // Flags past the table are never candidates: only index 4 (flag 99) is.
  story::GameVariables.GameFlags[99] = 1;
  // No seed is needed: with a single candidate, the search reaches it from whatever index is
  // drawn.
  ASSERT_TRUE(story::ChooseRandomBackground(1, 10, 95, 35, p));
  EXPECT_EQ(p, 14);
}

TEST_F(RandomBackground, SetBGRandamCrossFadesToTheChosenPicture) {
  Run("%SetBackGround(12,0);%SetBGRandam(0,10,0,5,2);%SetFlag(5);");
  Tick();
  // Seeded between the ticks, so that the draw belongs to SetBGRandam on the second tick. Draw 2
  // names the shown 12, hence 13.
  SeedDrawing(2, 5);
  Tick();
  EXPECT_EQ(Rec(1).subKind, 13);
  EXPECT_EQ(Rec(2).kind, 8);
  EXPECT_EQ(Rec(2).speed, 2800);
  EXPECT_EQ(render::AwaitedEffect, 2);
  const int resumed = TicksUntilFlag(5, 60);
  // Alpha 255 at 2,800 per 10 seconds takes about 911 ms, which is 28 ticks of 33 ms; the script
  // goes on one tick later.
  EXPECT_EQ(resumed, 1 + 28);
  EXPECT_TRUE(Shows(FramePixel(), 13));
}

TEST_F(RandomBackground, SetBGRandamSpeeds) {
  struct Case {
    int v;
    int result;
    int32_t speed;
  } cases[] = {{0, 1, 255}, {1, 0, 1593}, {3, 0, 4500}, {4, 0, 6200}, {-1, 0, 6200}};
  for (const Case& c : cases) {
    SetUp();
    // Flag 22 makes index 2 the only candidate, so every case gets picture 12 without seeding.
    story::GameVariables.GameFlags[22] = 1;
    EXPECT_EQ(story::SetBGRandam(Args({1, 10, 20, 5, c.v})), c.result);
    EXPECT_EQ(Rec(1).subKind, 12);
    EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 0, 0), ColourOf(12));
    EXPECT_EQ(Rec(2).kind, 8);
    EXPECT_EQ(Rec(2).speed, c.speed);
    // Speed 0 starts at full alpha, where the other speeds start from 0.
    EXPECT_EQ(Rec(2).alpha, c.v == 0 ? 255 : 0);
    EXPECT_EQ(render::EffectStartTime, c.v == 0 ? 0u : kStart);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
    TearDown();
  }
  // Without a candidate nothing happens but the yield.
  SetUp();
  Rec(1).subKind = 3;
  EXPECT_EQ(story::SetBGRandam(Args({1, 10, 20, 5, 2})), 0);
  EXPECT_EQ(Rec(1).subKind, 3);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
}

TEST_F(RandomBackground, EffectBGRandamChangesThroughTheRule) {
  // Mode 2 looks in row 0, and flag 21 is base 20 plus index 1, giving picture 11.
  story::OmakeFlags[0][21] = 1;
  Run("%SetBackGround(2,0);%EffectBGRandam(2,10,20,5,1,0,40);%SetFlag(5);");
  Ticks(2);
  EXPECT_EQ(Rec(27).kind, 2);
  EXPECT_EQ(Rec(27).speed, 40);
  EXPECT_EQ(Rec(27).subKind, 10);
  EXPECT_EQ(Rec(1).subKind, 11);
  // The length of the change is left open; flag 5 only has to come within 20 ticks.
  EXPECT_GE(TicksUntilFlag(5, 20), 0);
  EXPECT_TRUE(Shows(FramePixel(0, 0), 11));
}

TEST_F(RandomBackground, EffectBGRandamWithAnUnmappedKindChangesAtOnce) {
  story::GameVariables.GameFlags[22] = 1;
  EXPECT_EQ(story::EffectBGRandam(Args({1, 10, 20, 5, 1, 7, 40})), 0);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), ColourOf(12));
}

TEST_F(RandomBackground, TheFastForwardFormShowsTheChoiceAtOnce) {
  story::GameVariables.GameFlags[22] = 1;
  EXPECT_NE(story::SetBGRandamInstant(Args({1, 10, 20, 5, 2})), 16);
  EXPECT_EQ(Rec(1).subKind, 12);
  EXPECT_EQ(Rec(1).kind, 1);
  EXPECT_EQ(Rec(1).alpha, 255);
  EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), ColourOf(12));
  EXPECT_EQ(render::AwaitedEffect, 0);
  story::GameVariables.GameFlags[22] = 0;
  // The first picture is now 3, so a wrong choice would give 3 to 7 and could not pass for the 12
  // kept from before.
  EXPECT_NE(story::SetBGRandamInstant(Args({1, 3, 20, 5, 2})), 16);
  EXPECT_EQ(Rec(1).subKind, 12);
}

}  // namespace

namespace {

TEST_F(RandomBackground, UnderCtrlTheFastForwardReaderShowsTheChoiceInOneTick) {
  story::GameVariables.GameFlags[22] = 1;
  Run("%SetBackGround(1,3);%SetBGRandam(1,10,20,5,2);%FadeOUT(4,2,0,0);%FadeIN(2);");
  // Ctrl has to be down before the tick for all four commands to run within it.
  platform::NoteKeyState(platform::Key::Ctrl, true);
  Tick();
  EXPECT_EQ(Rec(1).subKind, 12);
  EXPECT_EQ(Rec(1).kind, 1);
  EXPECT_EQ(Rec(10).kind, 0);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_TRUE(Shows(FramePixel(), 12));
}

}  // namespace
