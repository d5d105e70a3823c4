/*
 * Checks how StepEffectRecord advances the awaited record on a test clock, and what it leaves
 * behind when the effect ends. A test makes a record the awaited one with Await, fills in its kind
 * and timing, moves the clock with At and steps. Most fades are probed one millisecond before and
 * at their end, because alpha comes from elapsed time and not from the number of steps. Records
 * reuse their fields by kind, so alpha may hold a deadline and y a duration. The wait,
 * ScriptGoFlag and the picture buffers are shared globals, and the tests check them with the
 * record.
 */
#include <utility>

#include "EffectFixture.h"
#include "render/EffectStepper.h"

namespace effects_test {
namespace {

using render::EffectRecords;
using render::ExtraEffectRecords;
using render::StepEffectRecord;

// Alpha is speed x milliseconds / 10000, cut to a whole number: 1600 x 1593 gives 254.88 and so
// 254, 1594 ms gives 255.04 and so 255. The result is not capped at 255, and the steppers use the
// values above it as the sign that a fade is over.
TEST_F(EffectTest, TimedAlphaRoundsThroughSinglePrecision) {
  struct Case {
    int speed;
    uint32_t elapsed;
    int alpha;
  };
  // 255 x 10 s gives 255 only through the single-precision product (a double gives 254); 169
  // gives 168 where integer arithmetic would give 169.
  const Case cases[] = {{1600, 1593, 254}, {1600, 1594, 255}, {1600, 1599, 255}, {1600, 1600, 256},
                        {255, 10'000, 255}, {169, 10'000, 168}, {8000, 0, 0},       {1593, 1000, 159}};
  for (const Case& c : cases) {
    EXPECT_EQ(render::TimedAlpha(c.speed, kStart + c.elapsed), c.alpha) << c.speed << " at " << c.elapsed;
  }
  // A speed of 0 or below is past the end at once, so its fade cannot hang.
  EXPECT_GT(render::TimedAlpha(0, kStart), 255);
  EXPECT_GT(render::TimedAlpha(-5, kStart + 100), 255);
}

TEST_F(EffectTest, FadeInFinishesAtTheFirstStepPast255) {
  auto& r = Await(2);
  r.kind = 2;
  r.speed = 1600;
  // At 1599 ms the value is 255.84, cut to 255, so the record already shows full alpha but is
  // still running. 1600 ms gives 256 and ends it.
  for (uint32_t ms : {1593u, 1594u, 1599u}) {
    At(ms);
    EXPECT_EQ(StepEffectRecord(), 1);
  }
  EXPECT_EQ(r.alpha, 255);
  EXPECT_EQ(r.kind, 2);
  EXPECT_FALSE(Finished());
  At(1600);
  EXPECT_EQ(StepEffectRecord(), 2);
  EXPECT_EQ(r.kind, 1);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(StepEffectRecord(), 0);
}

TEST_F(EffectTest, FadesOfTheSteppedKinds) {
  struct Case {
    int k;
    int32_t kind;
    // Kind 0x20000000 takes its speed from subKind; the other kinds in the table take it from
    // speed.
    bool speedInSubKind;
    int32_t endKind;
    int32_t endAlpha;
  };
  const Case cases[] = {
      {2, 0x4, false, 0, 0},         {2, 0x8, false, 0, 0},        {3, 0x400000, false, 1, 255},
      {3, 0x20000000, true, 0, 0},   {3, 0x2, false, 1, 255},
  };
  for (const Case& c : cases) {
    // The cases share records 2 and 3, so what one leaves behind must not reach the next.
    ResetScene();
    auto& r = Await(c.k);
    r.kind = c.kind;
    (c.speedInSubKind ? r.subKind : r.speed) = 6200;
    EffectRecords[7].kind = 1;
    // 6200 x 412 / 10000 is 255.44 and still runs; 413 ms gives 256.06 and ends the fade.
    At(412);
    EXPECT_EQ(StepEffectRecord(), 1) << std::hex << c.kind;
    EXPECT_EQ(r.kind, c.kind);
    At(413);
    EXPECT_EQ(StepEffectRecord(), 2) << std::hex << c.kind;
    EXPECT_EQ(r.kind, c.endKind) << std::hex << c.kind;
    EXPECT_EQ(r.alpha, c.endAlpha) << std::hex << c.kind;
    EXPECT_TRUE(Finished()) << std::hex << c.kind;
    if (c.kind == 0x400000) {
      EXPECT_EQ(EffectRecords[7].kind, 0);
    }
  }
}

TEST_F(EffectTest, CrossFadeEndCopiesTheNewPictureAndTheSwapFadeWaitsForAClick) {
  Fill(render::FrameBuffers.PreviousPicture, 0x77);
  auto& r = Await(2);
  r.kind = 0x8;
  r.speed = 8000;
  At(321);
  EXPECT_EQ(StepEffectRecord(), 2);
  // The 0x8 fade copies the bytes into the background buffer, so its pointer stays valid for the
  // new picture.
  EXPECT_EQ(render::FrameBuffers.BackgroundBuffer[1234], 0x77);

  // Kept because 0x800000 exchanges the pointers instead of copying: a pointer taken before the
  // step then names the previous picture.
  uint8_t* before = render::FrameBuffers.BackgroundBuffer;
  auto& s = Await(2);
  s.kind = 0x800000;
  s.speed = 8000;
  At(321);
  EXPECT_EQ(StepEffectRecord(), 2);
  EXPECT_EQ(render::FrameBuffers.PreviousPicture, before);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
}

TEST_F(EffectTest, WindowFadeOutTakesWindowPlateAndTextDown) {
  EffectRecords[5] = Rec({.alpha = 255, .kind = 4});
  EffectRecords[6] = Rec({.alpha = 255, .kind = 1});
  EffectRecords[8] = Rec({.alpha = 255, .subKind = 3, .kind = 1});
  EffectRecords[16].kind = 1;
  render::WindowToggleMark.kind = 1;
  ExtraEffectRecords[1] = Rec({.kind = 1, .speed = 2800});
  ExtraEffectRecords[11].kind = 1;
  story::MessageRecords[0].namePlateIndex = 4;
  // Record 1 gets no speed here. The fade runs at the 2800 in ExtraEffectRecords[1], which gives
  // 140 at 500 ms, 255 at 914 ms and 256, the end, at 915 ms.
  Await(1);
  At(500);
  EXPECT_EQ(StepEffectRecord(), 1);
  EXPECT_EQ(EffectRecords[5].alpha, 255 - 140);
  EXPECT_EQ(EffectRecords[8].alpha, 255 - 140);
  EXPECT_EQ(EffectRecords[6].alpha, 255 - 140);
  At(914);
  EXPECT_EQ(StepEffectRecord(), 1);
  At(915);
  EXPECT_EQ(StepEffectRecord(), 2);
  for (int r : {5, 6, 8, 16}) EXPECT_EQ(EffectRecords[r].kind, 0) << r;
  EXPECT_EQ(EffectRecords[8].subKind, 0);
  EXPECT_EQ(render::WindowToggleMark.kind, 0);
  EXPECT_EQ(ExtraEffectRecords[1].kind, 0);
  EXPECT_EQ(ExtraEffectRecords[11].kind, 0);
  EXPECT_EQ(story::MessageRecords[0].namePlateIndex, 0);
  EXPECT_TRUE(Finished());
}

TEST_F(EffectTest, AwaitedValuesThatNameNoRecordAreSteppedSafely) {
  EXPECT_EQ(StepEffectRecord(), 0);
  // These values match no record to step, so the wait is left for whoever set it: 100, for
  // example, is ended by StepFadeRecord in the last test.
  for (int k : {32, 100, 64, 1000, -1}) {
    render::AwaitedEffect = k;
    EXPECT_EQ(StepEffectRecord(), 1) << k;
    EXPECT_EQ(render::AwaitedEffect, k);
  }
  // A wait on character motion with nothing moving is over at once.
  render::AwaitedEffect = render::AwaitedCharacterMotion;
  EXPECT_EQ(StepEffectRecord(), 2);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  // A finished record (kind 1) and the unstepped bits are passed over.
  for (int32_t kind : {1, 0x20, 0}) {
    auto& r = Await(3);
    r.kind = kind;
    EXPECT_EQ(StepEffectRecord(), 1);
    EXPECT_EQ(render::AwaitedEffect, 3);
  }
}

TEST_F(EffectTest, FadeOutStyleTwoCoverComesUpButTheChartLeavingFadeIsLeftToItsOwner) {
  auto& cover = Await(10);
  cover = Rec({.kind = 0x20});
  EXPECT_EQ(StepEffectRecord(), 2);
  EXPECT_EQ(cover.kind, 1);
  EXPECT_EQ(cover.alpha, 255);
  EXPECT_TRUE(Finished());

  // cover still refers to record 10, so it sees this new value. In mode 58 the step leaves 0x20
  // alone, where in the first half it brought the cover to full alpha in one step.
  Await(10) = Rec({.kind = 0x20});
  engine::GameMode = 58;
  EXPECT_EQ(StepEffectRecord(), 1);
  EXPECT_EQ(cover.kind, 0x20);
  EXPECT_FALSE(Finished());
}

TEST_F(EffectTest, TimedWaitEndsAtItsDeadlineOrOnEnter) {
  engine::ReturnMode = 1;
  engine::GameMode = 12;
  auto& r = Await(12);
  r.kind = 0x10000000;
  // For this kind alpha holds the clock time at which the wait ends, not a brightness. The
  // deadline itself counts as reached: 999 ms runs on, 1000 ms ends.
  r.alpha = static_cast<int32_t>(kStart + 1000);
  engine::RunFlags.ClickWaitCount = 1;
  At(999);
  EXPECT_EQ(StepEffectRecord(), 1);
  At(1000);
  EXPECT_EQ(StepEffectRecord(), 2);
  EXPECT_EQ(r.kind, 0);
  EXPECT_EQ(engine::GameMode, 1);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0);
  EXPECT_TRUE(Finished());

  auto& w = Await(12);
  w.kind = 0x10000000;
  w.alpha = static_cast<int32_t>(platform::NowMs() + 60'000);
  EXPECT_EQ(StepEffectRecord(), 1);
  // The clock has not moved and the deadline is 60 seconds off, so the key alone ends this wait.
  platform::NoteKeyState(platform::Key::Enter, true);
  EXPECT_EQ(StepEffectRecord(), 2);
  EXPECT_TRUE(Finished());
}

TEST_F(EffectTest, ScreenEffectTimerHoldsTheTickUntilItsDurationHasPassed) {
  for (int32_t notWaited : {0, 1}) {
    auto& r = Await(12);
    // Here alpha is the start time, y the duration and sourceX tells that the script is not
    // waiting. The end comes after the duration, at 501 ms and not at 500, and the step returns 2
    // while running too.
    r = Rec({.y = 500, .sourceX = notWaited, .alpha = static_cast<int32_t>(platform::NowMs()), .kind = 0x2000000});
    At(500);
    EXPECT_EQ(StepEffectRecord(), 2);
    EXPECT_EQ(r.kind, 0x2000000);
    At(501);
    EXPECT_EQ(StepEffectRecord(), 2);
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.sourceX, 0);
    EXPECT_EQ(render::AwaitedEffect, 0);
    // A script that did not wait must not be set going by the timer's end, so the flag is raised
    // just for sourceX 0.
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, notWaited == 0 ? 1 : 0);
  }
}

TEST_F(EffectTest, SlideWaitCopiesTheNewPictureOnceTheSlideIsDone) {
  Fill(render::FrameBuffers.PreviousPicture, 0x42);
  auto& r = Await(3);
  r.kind = 0x20000;
  // Alpha of record 2 is the sign that the slide is still moving: at 1 the wait goes on, at 0 the
  // copy is made. The finishing step still returns 1, so that value does not mean the wait lasts.
  EffectRecords[2] = Rec({.alpha = 1, .kind = 1});
  EXPECT_EQ(StepEffectRecord(), 1);
  EXPECT_EQ(r.kind, 0x20000);
  EffectRecords[2].alpha = 0;
  EXPECT_EQ(StepEffectRecord(), 1);
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(EffectRecords[2].kind, 0);
  EXPECT_EQ(render::FrameBuffers.BackgroundBuffer[99], 0x42);
  EXPECT_TRUE(Finished());
}

TEST_F(EffectTest, StandingPicturesFadeInIntoTheirSlotAndFadeOutTogether) {
  Fill(render::FrameBuffers.PreviousPicture, 0x31);
  Fill(render::FrameBuffers.WorkBuffer, 0xFF);
  auto& r = Await(2);
  // subKind 1 picks slot B, whose record is 4. At the end the previous picture becomes the slot's
  // picture and the work buffer its mask.
  r = Rec({.subKind = 1, .kind = 0x80, .speed = 8000});
  At(200);
  EXPECT_EQ(StepEffectRecord(), 1);
  EXPECT_EQ(r.alpha, 160);
  At(321);
  EXPECT_EQ(StepEffectRecord(), 1);
  EXPECT_EQ(render::FrameBuffers.SlotBPicture[5], 0x31);
  EXPECT_EQ(render::FrameBuffers.SlotBMask[5], 0xFF);
  EXPECT_EQ(EffectRecords[4].kind, 1);
  EXPECT_EQ(EffectRecords[4].alpha, 255);
  EXPECT_TRUE(Finished());

  EffectRecords[3] = Rec({.alpha = 100, .subKind = 7, .kind = 1});
  EffectRecords[4] = Rec({.alpha = 255, .subKind = 8, .kind = 1});
  auto& out = Await(2);
  out = Rec({.kind = 0x200, .speed = 8000});
  At(100);  // f = 175: only the brighter slot drops to it
  EXPECT_EQ(StepEffectRecord(), 1);
  EXPECT_EQ(EffectRecords[3].alpha, 100);
  EXPECT_EQ(EffectRecords[4].alpha, 175);
  At(321);
  EXPECT_EQ(StepEffectRecord(), 1);
  for (int s : {3, 4}) {
    EXPECT_EQ(EffectRecords[s].kind, 0);
    EXPECT_EQ(EffectRecords[s].subKind, 0);
  }
  EXPECT_TRUE(Finished());
}

TEST_F(EffectTest, OverlayShowsMovesToItsTargetAndHides) {
  auto& control = Await(24);
  // x and y are the target, sourceX and sourceY the distance moved in a step. x goes 20, then 30,
  // since the second move is cut at the target.
  control = Rec({.x = 30, .y = 10, .sourceX = 20, .sourceY = 4, .alpha = 2, .kind = 0x2000});
  EffectRecords[23] = Rec({.x = 0, .y = 0, .alpha = 255, .kind = 1});
  int steps = 0;
  while (!Finished() && steps < 10) {
    EXPECT_EQ(StepEffectRecord(), 1);
    ++steps;
  }
  EXPECT_EQ(EffectRecords[23].x, 30);
  EXPECT_EQ(EffectRecords[23].y, 10);
  EXPECT_EQ(steps, 4);  // y needs 3 moves (4, 8, 10); the step after both arrived ends the move
  EXPECT_EQ(control.kind, 0);

  // A step of 0 would never arrive: the overlay lands on its target.
  Await(24) = Rec({.x = 5, .y = 0, .sourceX = 0, .sourceY = 0, .alpha = 2, .kind = 0x2000});
  StepEffectRecord();
  // One step lands the overlay and the next one finds it arrived and ends the move.
  StepEffectRecord();
  EXPECT_EQ(EffectRecords[23].x, 5);
  EXPECT_TRUE(Finished());
}

TEST_F(EffectTest, ShakeEndsAfterItsSixteenthStepCentred) {
  auto& control = Await(4);
  control = Rec({.width = 800, .height = 600, .alpha = 4, .kind = 0x8000, .speed = 8});
  EffectRecords[3] = Rec({.subKind = 1, .kind = 1});
  int steps = 0;
  // The limit of 40 keeps a shake that fails to end from hanging the test.
  while (!Finished() && steps < 40) {
    EXPECT_EQ(StepEffectRecord(), 1);
    ++steps;
  }
  EXPECT_EQ(steps, 16);
  const auto& m = EffectRecords[3];
  // The last step has to put the picture back at 0,0 with its full 800 by 600, or it would stay
  // displaced after the shake.
  EXPECT_EQ(m.x, 0);
  EXPECT_EQ(m.y, 0);
  EXPECT_EQ(m.width, 800);
  EXPECT_EQ(m.height, 600);
  EXPECT_EQ(m.subKind, 1);
  EXPECT_EQ(control.kind, 1);
  EXPECT_EQ(control.alpha, 255);
}

TEST_F(EffectTest, PartsAnimationWaitNeverEndsByItselfAndBoundsItsRecord) {
  // For this kind speed carries a record number. 64 and -3 are out of range and must give the same
  // result as 19, with the wait kept.
  for (int32_t n : {19, 64, -3}) {
    auto& r = Await(3);
    r = Rec({.kind = 0x10000, .speed = n});
    EXPECT_EQ(StepEffectRecord(), 1);
    EXPECT_EQ(render::AwaitedEffect, 3);
  }
}

TEST_F(EffectTest, StepFadeRecordFadesTheFreePartsLayer) {
  auto& f = render::ExtraEffectRecords[render::FadeRecord];
  f = Rec({.kind = 2, .speed = 1600});
  render::AwaitedEffect = 100;
  At(800);
  // The awaited value 100 is no record index; this separate stepper advances the fade, with 1600 x
  // 800 / 10000 = 128 halfway, and clears the wait at its end.
  EXPECT_TRUE(render::StepFadeRecord());
  EXPECT_EQ(f.alpha, 128);
  At(1600);
  render::StepFadeRecord();
  EXPECT_EQ(f.kind, 1);
  EXPECT_EQ(f.alpha, 255);
  EXPECT_TRUE(Finished());

  f = Rec({.alpha = 9, .kind = 0x10, .speed = 1600});
  // The layer's kind 0x10 is not one this stepper fades, so alpha stays at 9.
  render::StepFadeRecord();
  EXPECT_EQ(f.alpha, 9);
}

}  // namespace
}  // namespace effects_test
