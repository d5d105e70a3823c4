// The timed animations on the virtual clock: slideshow switches, rule wipes, captions, the
// countdown and the end of a screen effect beside the text.
#include "SceneFixture.h"

#include "lib/FileBytes.h"
#include "lib/PictureArchive.h"
#include "render/CompositorDraw.h"
#include "screens/ConfirmPrompt.h"

namespace {

using render::EffectRecords;
using render::FrameBuffers;

class Timed : public Scene {
 protected:
  static uint32_t Now() { return platform::NowMs(); }
  static void Advance(uint32_t ms) { platform::AdvanceVirtualClock(ms); }
};

TEST_F(Timed, FadeAlphaIsSinglePrecisionAndTruncated) {
  struct Case {
    int32_t speed;
    uint32_t elapsed;
    int alpha;
  } cases[] = {{1600, 1593, 254}, {1600, 1594, 255}, {255, 10000, 255}, {169, 10000, 168}, {-1, 5000, 0},
               {INT32_MAX, UINT32_MAX, INT32_MAX}};
  // Alpha is elapsed x speed / 10000, cut to a whole number: 1593 x 1600 / 10000 = 254.88 gives
  // 254 and 1594 gives 255. Single precision puts speed 169 at 10000 ms just below 169, hence 168;
  // -0.5 is cut to 0, and the largest input stops at INT32_MAX instead of overflowing.
  for (const Case& c : cases) EXPECT_EQ(render::TimedFadeAlpha(c.elapsed, c.speed), c.alpha) << c.speed;
}

TEST_F(Timed, CrossFadeSlideshowSwitchesPicturesInOrder) {
  const std::vector<tools::Picture> pictures = {
      tools::SolidPicture(kW, kH, {10, 0, 0}), tools::SolidPicture(kW, kH, {20, 0, 0}),
      tools::SolidPicture(kW, kH, {30, 0, 0}), tools::SolidPicture(kW, kH, {40, 0, 0})};
  const auto archive = tools::BuildScreenArchive(pictures);
  ASSERT_TRUE(archive);
  ASSERT_TRUE(tools::WriteFileBytes("Data00.qvx", *archive));
  auto& show = EffectRecords[render::SlideshowRecord];
  // Pictures 1-3 of the archive, 2 s apart, a full fade in 1 s.
  show = {3, 0, 0, 0, 2000, static_cast<int32_t>(Now()), 0, 1, 0x2, 2550};
  render::SlideshowEnabled = 1;
  std::vector<int> backgrounds;
  // A switch is due after 2000 ms and 61 ticks of 33 ms make 2013, so seven rounds of 61 give
  // seven switches.
  for (int tick = 0; tick < 7 * 61; ++tick) {
    Advance(33);
    render::UpdateTimedAnimations();
    // SlideshowLoading is set on the tick of a switch. Byte 2 of a pixel is red, the channel in
    // which the pictures differ.
    if (render::SlideshowLoading) backgrounds.push_back(FrameBuffers.BackgroundBuffer[2]);
    EXPECT_GE(show.alpha, 0);
    EXPECT_LE(show.alpha, 255);
  }
  // Each switch keeps the picture loaded at the previous one: first what SlideshowPicture held.
  const std::vector<int> expected = {0, 20, 30, 40, 20, 30, 40};
  // The numbers wrap from 3 back to 1: red 40 is followed by 20, and picture 0 with red 10 does
  // not appear.
  EXPECT_EQ(backgrounds, expected);
}

TEST_F(Timed, SlideshowStandsStillWhileDisabledAndWithoutPictures) {
  auto& show = EffectRecords[render::SlideshowRecord];
  show = {3, 0, 0, 0, 10, 0, 7, 1, 0x2, 2550};
  render::SlideshowEnabled = 0;
  render::SlideshowLoading = 1;
  render::UpdateTimedAnimations();
  EXPECT_EQ(show.alpha, 7);
  EXPECT_EQ(render::SlideshowLoading, 1);
  render::SlideshowEnabled = 1;
  for (int32_t kind : {0x2, 0x4, 0x14, 0x20, 0x100, 0x200}) {
    show = {0, 0, 0, 0, 10, 0, 7, 1, kind, 0};  // n = 0 and a step of 0 divide nothing
    render::UpdateTimedAnimations();
  }
}

TEST_F(Timed, RuleWipesEndAtTheirThresholds) {
  struct Case {
    int32_t kind;
    int steps;
  } cases[] = {{0x4 | 0x10, 51}, {0x4, 26}};
  // The threshold starts at 255 and falls by 10. With 0x10 the wipe goes on down to 255 - 51 x 10
  // = -255; without it the wipe ends at the first value below 0, 255 - 26 x 10 = -5.
  for (const Case& c : cases) {
    auto& show = EffectRecords[render::SlideshowRecord];
    show = {1, 0, 0, 0, 0, 0, 255, 500, c.kind, 10};
    render::SlideshowEnabled = 1;
    int steps = 0;
    do {
      Advance(33);
      render::UpdateTimedAnimations();
      ++steps;
    } while (!render::SlideshowLoading && steps < 100);
    EXPECT_EQ(steps, c.steps) << c.kind;
    EXPECT_EQ(show.alpha, 255);
  }
}

TEST_F(Timed, CaptionFadeInStopsAtItsSubKind) {
  auto& caption = EffectRecords[render::CaptionRecord];
  // Here subKind is the alpha to stop at: 500 ms give 127.5, cut to 127, and 900 ms would give
  // 229, so the fade ends at 200.
  caption = {0, 0, 0, 0, 0, 0, 0, 200, 0x2, 2550};
  render::EffectStartTime = Now();
  render::AwaitedEffect = render::CaptionRecord;
  Advance(500);
  render::UpdateTimedAnimations();
  EXPECT_EQ(caption.alpha, 127);
  Advance(400);
  render::UpdateTimedAnimations();
  EXPECT_EQ(caption.alpha, 200);
  EXPECT_EQ(caption.kind, 1);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
}

TEST_F(Timed, CountdownStepsPerFrameAndExpires) {
  engine::GameMode = 9;
  screens::ObjectRecord& gauge = screens::ObjectTable[4];
  gauge.kind = 1;
  gauge.eighth = 30;
  gauge.extra = 3;  // frames per count
  render::SetCountdownTick(30);
  EffectRecords[render::ChoiceWindowRecord].alpha = 2;
  int frames = 0;
  while (gauge.kind == 1 && frames < 1000) {
    render::StepChoiceCountdown();
    ++frames;
    // Animations are updated on even frames, and the gauge runs out on frame 93, an odd one, so
    // its kind is still 16 when the loop ends.
    if (frames % 2 == 0) render::UpdateTimedAnimations();
  }
  // 31 counts, one more than the start value 30, at three frames each.
  EXPECT_EQ(frames, 31 * 3);
  EXPECT_EQ(gauge.kind, 16);
  EXPECT_EQ(render::LastCountdownTick, 0);
  // The next update turns the expiry into the mode change and keeps the old mode 9 in ReturnMode.
  render::UpdateTimedAnimations();
  EXPECT_EQ(gauge.kind, 2);
  EXPECT_EQ(screens::ObjectTable[5].kind, 1);
  EXPECT_EQ(engine::GameMode, 21);
  EXPECT_EQ(engine::ReturnMode, 9);
  EXPECT_EQ(EffectRecords[render::ChoiceWindowRecord].subKind, 0);
  // The gauge holds this state for 30 frames; the thirtieth hands over to the choice window's
  // effect, which is then awaited.
  for (int f = 0; f < 29; ++f) render::StepChoiceCountdown();
  EXPECT_EQ(gauge.kind, 2);
  render::StepChoiceCountdown();
  EXPECT_EQ(gauge.kind, 4);
  EXPECT_EQ(EffectRecords[render::ChoiceWindowRecord].kind, 0x40000);
  EXPECT_EQ(EffectRecords[render::ChoiceWindowRecord].alpha, 5);
  EXPECT_EQ(render::AwaitedEffect, render::ChoiceWindowRecord);
  EXPECT_EQ(screens::ObjectTable[0].kind, 4);
}

TEST_F(Timed, CountdownWithoutFramesPerCountNeverRunsOut) {
  engine::GameMode = 9;
  screens::ObjectRecord& gauge = screens::ObjectTable[4];
  // The cleared record leaves extra, the frames per count, at 0; such a gauge stays in kind 1.
  gauge = {};
  gauge.kind = 1;
  gauge.eighth = 30;
  gauge.seventh = INT32_MAX;
  for (int f = 0; f < 100; ++f) render::StepChoiceCountdown();
  EXPECT_EQ(gauge.kind, 1);
}

TEST_F(Timed, SyncedScreenEffectEndsOnceItsDurationHasStrictlyPassed) {
  auto& effect = EffectRecords[render::ScreenEffectRecord];
  const uint32_t start = Now();
  effect = {0, 1000, 0, 0, 0, 0, static_cast<int32_t>(start), 0, render::QuakeBit, 0};
  render::ExtraEffectRecords[31].kind = 1;
  // Exactly 1000 ms are not enough: 1001 end the effect and clear extra record 31 with it.
  Advance(1000);
  render::UpdateTimedAnimations();
  EXPECT_EQ(effect.kind, render::QuakeBit);
  Advance(1);
  render::UpdateTimedAnimations();
  EXPECT_EQ(effect.kind, 0);
  EXPECT_EQ(render::ExtraEffectRecords[31].kind, 0);
}

TEST_F(Timed, LayerCrossChangeAlphas) {
  auto& stage = EffectRecords[render::LayerMoveRecord];
  auto& parts = EffectRecords[render::LayerPartsMoveRecord];
  auto& slot = EffectRecords[render::LayerPictureRecord + 1];
  struct Case {
    uint32_t elapsed;
    int stageAlpha, slotAlpha;
    bool done;
  } cases[] = {{1000, 255, 128, false}, {1502, 255, 0, false}, {1506, 255, 0, false}, {1510, 255, 255, true}};
  // The stage fade is full after 1000 x 2550 / 10000 = 255. The slot is then half faded, is gone
  // at 1502 ms, and the change still runs at 1506; once it is over the slot returns to 255 at the
  // stage's position, x 10.
  for (const Case& c : cases) {
    stage = {10, 20, 0, 0, 64, 64, 0, 0, 0x2, 2550};
    parts = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    slot = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
    render::EffectStartTime = Now() - c.elapsed;
    render::UpdateTimedAnimations();
    EXPECT_EQ(stage.kind == 0, c.done) << c.elapsed;
    if (!c.done) {
      EXPECT_EQ(stage.alpha, c.stageAlpha) << c.elapsed;
    }
    EXPECT_EQ(slot.alpha, c.slotAlpha) << c.elapsed;
  }
  EXPECT_EQ(slot.x, 10);
}

}  // namespace

// Leaving the chart loads the background and both standing slots again from their picture numbers:
// the chart drew its node pictures over them.
TEST_F(Timed, LeavingTheChartLoadsTheBackgroundAndBothStandingSlotsAgain) {
  ASSERT_TRUE(tools::WriteFileBytes("Data00.qvx", *tools::BuildScreenArchive({tools::SolidPicture(kW, kH, {10, 0, 0}),
                                                                              tools::SolidPicture(kW, kH, {20, 0, 0})})));
  ASSERT_TRUE(tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive({tools::SolidPicture(kW, kH, {30, 0, 0}),
                                                                              tools::SolidPicture(kW, kH, {40, 0, 0})})));
  EffectRecords[render::BackgroundRecord].subKind = 1;
  EffectRecords[render::SlotARecord].subKind = 0;
  EffectRecords[render::SlotBRecord].subKind = 1;
  // 99 occurs in neither archive, so a buffer that was not loaded again shows.
  for (uint8_t* p : {FrameBuffers.BackgroundBuffer, FrameBuffers.SlideshowBuffer, FrameBuffers.SlotBPicture})
    Fill(p, {99, 99, 99});
  engine::GameMode = 58;
  // modeUnder is the mode to go back to when the fade is over.
  screens::PromptState.modeUnder = 1;
  auto& fade = EffectRecords[render::ScreenTransitionRecord];
  fade = {0, 0, 0, 0, 0, 0, 0, 0, 0x20, 6200};
  render::EffectStartTime = Now();
  for (int tick = 0; tick < 30 && engine::GameMode == 58; ++tick) {
    Advance(33);
    render::UpdateTimedAnimations();
  }
  EXPECT_EQ(engine::GameMode, 1);
  EXPECT_EQ(At(FrameBuffers.BackgroundBuffer, 400, 300)[2], 20);
  // SlideshowBuffer holds standing slot A: picture 0 of data01, red 30.
  EXPECT_EQ(At(FrameBuffers.SlideshowBuffer, 400, 300)[2], 30);
  EXPECT_EQ(At(FrameBuffers.SlotBPicture, 400, 300)[2], 40);
}
