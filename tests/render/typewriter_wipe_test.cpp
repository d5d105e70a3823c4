/*
 * Calls StepEffectRecord against a clock the tests set and checks the record and mask it leaves. A
 * text reveal keeps its whole state in one record: sourceX is the time unit, width the start time,
 * height the total, speed the cells shown and subKind the next wait mark. A wipe uses the same
 * record type with speed as its step size, and paints white into the mask. Await picks the record
 * the step works on, so it comes before the step in each test.
 */
#include <cstring>

#include "EffectFixture.h"
#include "render/EffectStepper.h"

namespace effects_test {
namespace {

using render::EffectRecords;
using render::StepEffectRecord;

class Typewriter : public EffectTest {
 protected:
  // Record 6 reveals total cells at unit u (u x 10 ms a cell) from now.
  render::EffectRecord& Start(int total, int u = 3) {
    auto& r = Await(6);
    r = Rec({.sourceX = u, .width = static_cast<int32_t>(platform::NowMs()), .height = total, .kind = 0x40});
    return r;
  }
  // A cell is two bytes, so cell 40 starts at byte 80. Just the two bytes of the mark are copied,
  // not its ending zero.
  static void RevealCopyHas(int cell, const char* mark) { std::memcpy(story::RevealCopy + 2 * cell, mark, 2); }
};

TEST_F(Typewriter, RevealsOneCellPerUnitAndFinishesPastTheTotal) {
  auto& r = Start(10);
  struct Step {
    uint32_t ms;
    int revealed;
    bool done;
  };
  // At 30 ms a cell, 329 ms still gives 10 cells; 330 ms gives an 11th, which is past the total.
  // The last cell therefore stands for a full unit before the record ends, with speed held at 10.
  for (const Step& s : {Step{29, 0, false}, Step{30, 1, false}, Step{300, 10, false}, Step{329, 10, false},
                        Step{330, 10, true}}) {
    At(s.ms);
    EXPECT_EQ(StepEffectRecord(), 2) << s.ms;
    EXPECT_EQ(r.speed, s.revealed) << s.ms;
    EXPECT_EQ(r.kind, s.done ? 1 : 0x40) << s.ms;
    EXPECT_EQ(Finished(), s.done) << s.ms;
  }
}

TEST_F(Typewriter, TextSpeedZeroShowsRecordSixAtOnceButNotOtherRecords) {
  screens::OptionSettings.FontRank = 0;
  auto& r = Start(40);
  EXPECT_EQ(StepEffectRecord(), 2);
  EXPECT_EQ(r.speed, 40);
  EXPECT_TRUE(Finished());

  auto& other = Await(31);
  // Same unit and total as record 6, so only the record's number keeps it on the clock: 90 ms at
  // 30 ms a cell shows 3 of 40.
  other = Rec({.sourceX = 3, .width = static_cast<int32_t>(platform::NowMs()), .height = 40, .kind = 0x40});
  At(90);
  EXPECT_EQ(StepEffectRecord(), 2);
  EXPECT_EQ(other.speed, 3);
  EXPECT_FALSE(Finished());
}

TEST_F(Typewriter, AUnitOfZeroOrBelowShowsTheTextAtOnce) {
  for (int u : {0, -3}) {
    auto& r = Start(12, u);
    EXPECT_EQ(StepEffectRecord(), 2) << u;
    EXPECT_EQ(r.speed, 12);
    EXPECT_TRUE(Finished());
  }
}

TEST_F(Typewriter, AWaitMarkStopsTheRevealForAClick) {
  render::WaitMarkList[0] = 30;
  render::WaitMarkList[1] = 50;
  auto& r = Start(60);
  At(1350);  // 45 cells due
  EXPECT_EQ(StepEffectRecord(), 2);
  EXPECT_EQ(r.speed, 30);
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.subKind, 1);
  // The used mark is cleared and subKind has moved on to 1, so the same cell cannot stop the
  // reveal twice.
  EXPECT_EQ(render::WaitMarkList[0], 0);
  EXPECT_EQ(engine::GameMode, 8);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(EffectRecords[7].kind, 1);
  EXPECT_EQ(EffectRecords[7].subKind, static_cast<int32_t>(platform::NowMs()));

  // A pause longer than the whole reveal, then the click: the reveal goes on from the mark, and
  // the next mark stops it again.
  At(9000);
  render::ResumeRevealAfterWaitMark(platform::NowMs());
  EXPECT_EQ(render::AwaitedEffect, 6);
  EXPECT_EQ(r.kind, 0x40);
  // The long pause does not count: 300 ms after the click add 10 cells to the 30 shown. After 900
  // ms 60 would be due, and the mark at 50 holds them back.
  At(9000 + 300);
  EXPECT_EQ(StepEffectRecord(), 2);
  EXPECT_EQ(r.speed, 40);
  EXPECT_EQ(r.kind, 0x40);
  At(9000 + 900);
  StepEffectRecord();
  EXPECT_EQ(r.speed, 50);
  EXPECT_EQ(r.subKind, 2);
  EXPECT_EQ(r.kind, 1);
}

TEST_F(Typewriter, AMarkAtCellZeroIsPassedAndTheListIsNeverReadPastItsEnd) {
  render::WaitMarkList[0] = 0;  // "/w" before the first cell
  render::WaitMarkList[1] = 20;
  auto& r = Start(60);
  // 25 cells are due. One step passes the mark at 0 without stopping and stops at the next, which
  // leaves the index at 2.
  At(750);
  StepEffectRecord();
  EXPECT_EQ(r.speed, 20);
  EXPECT_EQ(r.subKind, 2);

  // After ten stops the index is 10: no further mark exists.
  auto& s = Start(60);
  s.subKind = render::WaitMarkCount;
  At(750);
  StepEffectRecord();
  EXPECT_EQ(s.speed, 25);
  EXPECT_EQ(s.kind, 0x40);
}

TEST_F(Typewriter, AnEarlyLineEndPassesOverTheRestOfItsLine) {
  RevealCopyHas(40, "/r");
  RevealCopyHas(52, "/r");
  auto& r = Start(78);
  const int32_t t0 = r.width;
  At(1200);  // cell 40
  StepEffectRecord();
  EXPECT_EQ(r.speed, 40);
  // Cell 40 is 12 cells short of the next line at 52. Moving the start back by 12 x 30 = 360 ms
  // makes 1560 ms elapsed, so the second step shows 52 although the clock stands still.
  EXPECT_EQ(r.width, t0 - 12 * 30);
  StepEffectRecord();
  EXPECT_EQ(r.speed, 52);  // a line start costs nothing more
  EXPECT_EQ(r.width, t0 - 12 * 30);

  // Not for a message laid out again left-aligned.
  story::MessageRecords[0].layoutFlag = 1;
  auto& s = Start(78);
  At(1200);
  StepEffectRecord();
  EXPECT_EQ(s.width, static_cast<int32_t>(render::EffectStartTime));
}

TEST_F(Typewriter, AnAddedTextCountsOnFromTheCellsAlreadyShown) {
  auto& added = render::ExtraEffectRecords[render::AddedTextRecord];
  auto& r = Start(30);
  // height is the count already on screen: 150 ms give 20 + 5 = 25 cells, and 330 ms give 31, past
  // the total of 30. Finishing also sets this record's kind to 0.
  added = Rec({.width = static_cast<int32_t>(platform::NowMs()), .height = 20, .kind = 1});
  At(150);
  StepEffectRecord();
  EXPECT_EQ(r.speed, 25);
  At(330);
  StepEffectRecord();
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.speed, 30);
  EXPECT_EQ(added.kind, 0);
  EXPECT_TRUE(Finished());
}

class Wipe : public EffectTest {
 protected:
  // Samples the top, middle and bottom rows in place of the whole column.
  static bool ColumnWhite(int column) {
    for (int row : {0, 299, 599}) {
      if (Mask(row * kW + column) != 255) return false;
    }
    return true;
  }
  static bool RowWhite(int row) { return Mask(row * kW) == 255 && Mask(row * kW + kW - 1) == 255; }
};

TEST_F(Wipe, StripesPaintOneColumnPerStripeEachStepAndEndAtTheEndColumn) {
  uint8_t* oldBackground = render::FrameBuffers.BackgroundBuffer;
  render::WipeDirection = 1;
  auto& r = Await(2);
  // Stripes are 32 columns wide. Shift 1 moves one column a step, so after step n column n - 1 of
  // a stripe is white and column n is not yet.
  r = Rec({.sourceX = 32, .height = kH, .alpha = 255, .kind = 0x10, .speed = 1});
  for (int tick = 1; tick <= 31; ++tick) {
    ASSERT_EQ(StepEffectRecord(), 1);
    for (int stripe : {0, 12, 24}) {
      EXPECT_TRUE(ColumnWhite(32 * stripe + tick - 1)) << tick;
      EXPECT_FALSE(ColumnWhite(32 * stripe + tick)) << tick;
    }
  }
  EXPECT_FALSE(Finished());
  EXPECT_EQ(StepEffectRecord(), 1);  // the 32nd
  EXPECT_TRUE(Finished());
  EXPECT_EQ(r.kind, 0);
  EXPECT_EQ(render::FrameBuffers.PreviousPicture, oldBackground);
}

TEST_F(Wipe, StripesOfShiftZeroPaintEveryOtherColumn) {
  render::WipeDirection = 1;
  auto& r = Await(2);
  r = Rec({.sourceX = 32, .alpha = 255, .kind = 0x10, .speed = 0});
  int ticks = 0;
  // The cap turns a wipe that never ends into a wrong count instead of a hung test.
  while (!Finished() && ticks < 100) {
    StepEffectRecord();
    ++ticks;
  }
  // Shift 0 moves two columns a step: 32 / 2 = 16 steps, with the odd columns left unpainted.
  EXPECT_EQ(ticks, 16);
  for (int c = 0; c < 32; ++c) EXPECT_EQ(ColumnWhite(32 * 3 + c), c % 2 == 0) << c;
}

TEST_F(Wipe, BandsPaintOneRowPerBandAndEndPastTheEndRow) {
  render::WipeDirection = 2;
  auto& r = Await(2);
  r = Rec({.sourceY = 32, .alpha = 255, .kind = 0x10, .speed = 1});
  StepEffectRecord();
  // Bands fill upwards: the first step paints rows 32, 64 and so on to 576, the second paints row
  // 31.
  for (int b = 1; b <= 18; ++b) EXPECT_TRUE(RowWhite(32 * b)) << b;
  EXPECT_FALSE(RowWhite(31));
  StepEffectRecord();
  EXPECT_TRUE(RowWhite(31));
  int ticks = 2;
  while (!Finished() && ticks < 100) {
    EXPECT_EQ(StepEffectRecord(), 1);
    ++ticks;
  }
  // One step more than the stripes need for 32, because a band wipe ends only once it is past its
  // end row.
  EXPECT_EQ(ticks, 33);
  EXPECT_EQ(r.height, 0);
}

TEST_F(Wipe, UnknownDirectionsAndShiftsEndInsteadOfHanging) {
  uint8_t* oldBackground = render::FrameBuffers.BackgroundBuffer;
  render::WipeDirection = 3;
  Await(2) = Rec({.alpha = 255, .kind = 0x10, .speed = 1});
  EXPECT_EQ(StepEffectRecord(), 1);
  EXPECT_TRUE(Finished());
  // Even a wipe that ends at once hands the old background buffer over as the previous picture.
  EXPECT_EQ(render::FrameBuffers.PreviousPicture, oldBackground);

  // A negative or oversized shift wipes as shift 0 does.
  for (int shift : {-1, 32, 1000}) {
    render::WipeDirection = 1;
    Await(2) = Rec({.sourceX = 32, .alpha = 255, .kind = 0x10, .speed = shift});
    int ticks = 0;
    while (!Finished() && ticks < 100) {
      StepEffectRecord();
      ++ticks;
    }
    EXPECT_EQ(ticks, 16) << shift;
  }
}

}  // namespace
}  // namespace effects_test
