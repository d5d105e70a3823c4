/*
 * Runs slides, rule fades and pattern wipes step by step and checks the pixels and the number of
 * steps to the end. A record filled with Rec holds the position or threshold and the step size;
 * Await names the record whose end Finished then reports. For the cover wipes the moving threshold
 * sits in ExtraEffectRecords[PatternWipeState], while EffectRecords[10] receives the resulting
 * cover state and is the one awaited.
 */
#include "EffectFixture.h"
#include "render/EffectStepper.h"
#include "render/Transitions.h"

namespace effects_test {
namespace {

using render::EffectRecords;
using render::ExtraEffectRecords;

class Slide : public EffectTest {
 protected:
  // Frames composed until the side code is 0.
  int FramesToEnd() {
    int frames = 0;
    while (EffectRecords[2].alpha != 0 && frames < 100) {
      render::SlideTransitionStep(frame_.data());
      ++frames;
    }
    return frames;
  }
  uint8_t FramePixel(int row, int column) const { return frame_[(static_cast<size_t>(row) * kW + column) * 3]; }
};

TEST_F(Slide, FramesToTheEndBySideAndStep) {
  struct Case {
    int side;
    int step;
    int frames;
  };
  // The count is the screen size over the step, rounded up: 800 / 96 = 8.3 gives 9 frames for the
  // sides, 600 / 96 = 6.25 gives 7 for top and bottom.
  for (const Case& c : {Case{1, 100, 8}, Case{1, 96, 9}, Case{2, 96, 9}, Case{3, 96, 7}, Case{4, 96, 7}}) {
    const bool fromRight = c.side == 1, fromLeft = c.side == 2;
    // Each side has its own start: x at 800 from the right, sourceX at 800 from the left, y at 600
    // from the bottom, all 0 from the top.
    EffectRecords[2] = Rec({.x = fromRight ? kW : 0, .y = c.side == 4 ? kH : 0, .sourceX = fromLeft ? kW : 0,
                            .alpha = c.side, .speed = c.step});
    EXPECT_EQ(FramesToEnd(), c.frames) << c.side << " " << c.step;
  }
}

TEST_F(Slide, TheNewPicturePushesTheOldOneOut) {
  // Despite the names, BackgroundBuffer is the picture leaving and PreviousPicture the one coming
  // in.
  Fill(render::FrameBuffers.BackgroundBuffer, 0x10);
  Fill(render::FrameBuffers.PreviousPicture, 0xF0);
  EffectRecords[2] = Rec({.x = kW, .alpha = 1, .speed = 100});
  render::SlideTransitionStep(frame_.data());
  // Every step draws, though a 100-pixel span is no whole number of 8-byte blend groups. A copy at
  // alpha 255 over black: old 0x10 -> 15, new 0xF0 -> 239.
  EXPECT_EQ(FramePixel(0, 0), 15);
  EXPECT_EQ(FramePixel(300, 699), 15);
  EXPECT_EQ(FramePixel(300, 700), 239);
  render::SlideTransitionStep(frame_.data());
  EXPECT_EQ(FramePixel(300, 599), 15);
  EXPECT_EQ(FramePixel(300, 600), 239);
  while (EffectRecords[2].alpha != 0) render::SlideTransitionStep(frame_.data());
  EXPECT_EQ(EffectRecords[2].sourceX, kW);
  EXPECT_GT(FramePixel(0, 0), 200);

  // From the top the new picture's bottom rows enter at the top of the screen (the last buffer rows).
  frame_.assign(frame_.size(), 0);
  EffectRecords[2] = Rec({.alpha = 3, .speed = 200});
  render::SlideTransitionStep(frame_.data());
  EXPECT_EQ(FramePixel(399, 5), 15);
  EXPECT_EQ(FramePixel(400, 5), 239);
}

class Rule : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // The ramp gives pixel n the rule value n, so Mask(n) and byte 3 x n show what happens at that
    // value.
    RampRule();
  }
};

TEST_F(Rule, HardFadeCopiesFifteenStepsAndEndsAtTheSixteenth) {
  Fill(render::FrameBuffers.PreviousPicture, 0xEE);
  auto& r = Await(27);
  r = Rec({.alpha = 255, .kind = 0x2, .speed = 17});
  EXPECT_EQ(render::StepEffectRecord(), 1);
  EXPECT_EQ(r.alpha, 238);
  // Pixels whose rule value is at or above the threshold are copied: 238 is, 237 is not yet.
  EXPECT_EQ(render::FrameBuffers.BackgroundBuffer[3 * 238], 0xEE);
  EXPECT_EQ(render::FrameBuffers.BackgroundBuffer[3 * 237], 0);
  int steps = 1;
  while (!Finished() && steps < 100) {
    render::StepEffectRecord();
    ++steps;
  }
  // Fifteen steps of 17 bring 255 to 0, which still copies; the sixteenth gives -17 and ends.
  EXPECT_EQ(steps, 16);
  EXPECT_EQ(r.alpha, -17);
  EXPECT_EQ(r.kind, 0);
  EXPECT_EQ(render::FrameBuffers.BackgroundBuffer[3 * 5], 0xEE);
}

TEST_F(Rule, SoftFadeRunsWhileTheThresholdIsAboveItsBound) {
  auto& r = Await(27);
  r = Rec({.alpha = 255, .kind = 0x14, .speed = 10});
  int steps = 0;
  while (!Finished() && steps < 100) {
    render::StepEffectRecord();
    ++steps;
  }
  // After 50 steps the threshold is -245, above the bound 10 x trunc(-255 / 10) = -250; step 51
  // gives -255 and ends.
  EXPECT_EQ(steps, 51);
  EXPECT_EQ(r.alpha, -255);
  EXPECT_EQ(Mask(255), 255);
  // Rule value 0 gains 10 on each of the 25 steps from -5 to -245, and the ending step adds none.
  EXPECT_EQ(Mask(0), 250);

  // A step of 0 or below ends at once.
  for (int s : {0, -4}) {
    Await(27) = Rec({.alpha = 255, .kind = 0x4, .speed = s});
    render::StepEffectRecord();
    EXPECT_TRUE(Finished()) << s;
  }
}

TEST_F(Rule, GradientCoverWipeShowsASoftEdge) {
  auto& w = ExtraEffectRecords[render::PatternWipeState];
  w = Rec({.alpha = 255, .kind = 0x8});
  Await(10);
  EffectRecords[10].subKind = 1;
  int steps = 0;
  while (w.kind == 0x8 && steps < 100) {
    render::StepEffectRecord();
    ++steps;
    // The mask is rule value minus threshold, held within a byte: 100 - 90 = 10, 100 - 45 = 55,
    // and 100 + 165 stops at 255.
    if (w.alpha == 90) {
      EXPECT_EQ(Mask(100), 10);
    }
    if (w.alpha == 45) {
      EXPECT_EQ(Mask(100), 55);
    }
    if (w.alpha <= -165 && w.kind == 0x8) {
      EXPECT_EQ(Mask(100), 255);
    }
  }
  EXPECT_EQ(w.alpha, -255);
  EXPECT_EQ(w.kind, 0x1000000);
  EXPECT_EQ(EffectRecords[10].kind, 1);
  EXPECT_EQ(EffectRecords[10].subKind, 0);
  EXPECT_FALSE(Finished());
  // Kind 0x1000000 means the threshold has run its course but the wait is still open; one more
  // step ends it.
  render::StepEffectRecord();
  EXPECT_TRUE(Finished());
  EXPECT_EQ(w.kind, 0);
}

TEST_F(Rule, HardCoverUpFinishesOneStepAfterItsFullMaskAndSoftOnTheSameStep) {
  auto& w = ExtraEffectRecords[render::PatternWipeState];
  w = Rec({.alpha = 255, .kind = 0x2, .speed = 128});
  Await(10);
  render::StepEffectRecord();  // 127
  EXPECT_EQ(Mask(127), 255);
  EXPECT_EQ(Mask(126), 0);
  render::StepEffectRecord();  // -1: the whole mask
  EXPECT_EQ(Mask(0), 255);
  EXPECT_EQ(EffectRecords[10].alpha, 255);
  EXPECT_FALSE(Finished());
  render::StepEffectRecord();
  EXPECT_TRUE(Finished());

  // The full mask left by the hard wipe would hide what the soft one adds.
  Fill(render::FrameBuffers.WorkBuffer, 0);
  w = Rec({.alpha = 255, .kind = 0x4, .speed = 200});
  Await(10);
  render::StepEffectRecord();  // 55
  EXPECT_EQ(Mask(55), 200);
  render::StepEffectRecord();  // -145, above the bound 200 x trunc(-255 / 200) = -200
  EXPECT_EQ(Mask(0), 200);
  EXPECT_FALSE(Finished());
  render::StepEffectRecord();  // -345
  EXPECT_TRUE(Finished());
  EXPECT_EQ(w.kind, 0);
}

TEST_F(Rule, CoverDownClearsTheMaskUpToTheThreshold) {
  Fill(render::FrameBuffers.WorkBuffer, 255);
  auto& w = ExtraEffectRecords[render::PatternWipeState];
  w = Rec({.kind = 0x200, .speed = 51});
  EffectRecords[10] = Rec({.alpha = 255, .kind = 1});
  Await(10);
  render::StepEffectRecord();
  EXPECT_EQ(Mask(51), 0);
  EXPECT_EQ(Mask(52), 255);
  for (int i = 0; i < 4; ++i) render::StepEffectRecord();
  EXPECT_EQ(w.alpha, 255);
  EXPECT_EQ(w.kind, 0x1000000);
  EXPECT_EQ(EffectRecords[10].kind, 0);
  render::StepEffectRecord();
  EXPECT_TRUE(Finished());
}

TEST_F(Rule, SystemMenuFadesAndWipesEndInTheMenuModes) {
  for (int menu : {0, 1}) {
    EffectRecords[9].subKind = menu;
    EffectRecords[10] = Rec({.alpha = 255, .kind = 4, .speed = 1600});
    render::EffectStartTime = platform::NowMs();
    engine::GameMode = 65;
    // At 1599 ms the fade computes 255.84, cut to 255, so alpha is 0 but the fade is not over;
    // 1600 ms give 256 and end it.
    EffectTest::At(1599);
    render::UpdateTransition();
    EXPECT_EQ(EffectRecords[10].alpha, 0);
    EXPECT_EQ(engine::GameMode, 65);
    EffectTest::At(1600);
    render::UpdateTransition();
    EXPECT_EQ(EffectRecords[10].kind, 0);
    // The subKind of record 9 chooses the mode that follows: 67 for 0, 66 for 1.
    EXPECT_EQ(engine::GameMode, menu ? 66 : 67);
  }

  EffectRecords[10] = Rec({.kind = 2, .speed = 1600});
  Await(10);
  EffectTest::At(1600);
  render::UpdateTransition();
  EXPECT_EQ(EffectRecords[10].kind, 1);
  EXPECT_TRUE(Finished());

  Fill(render::FrameBuffers.WorkBuffer, 255);
  auto& w = ExtraEffectRecords[render::PatternWipeState];
  w = Rec({.kind = 0x400, .speed = 100});
  EffectRecords[10] = Rec({.alpha = 255, .subKind = 1, .kind = 0x40});
  render::AwaitedEffect = 10;
  int steps = 0;
  while (w.kind == 0x400 && steps < 100) {
    render::UpdateTransition();
    ++steps;
  }
  EXPECT_EQ(steps, 5);  // t = 100 to 400 under the bound 100 x trunc(255 / 100) + 255; 500 ends
  EXPECT_EQ(w.kind, 0x1000000);
  render::UpdateTransition();
  EXPECT_EQ(EffectRecords[10].kind, 0);
  EXPECT_EQ(render::AwaitedEffect, 0);
}

}  // namespace
}  // namespace effects_test
