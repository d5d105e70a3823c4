// Shakes, quake and negative on the finished frame.
#include "SceneFixture.h"

namespace {

using render::EffectRecords;

class ScreenEffects : public Scene {
 protected:
  // Every stored row r holds the value r & 0xff + 1 in all its bytes (never 0, so black shows).
  static void PaintRows() {
    for (int r = 0; r < kH; ++r)
      std::memset(Frame() + static_cast<size_t>(r) * kW * 3, (r & 0xff) + 1, size_t{kW} * 3);
  }
  // Rows the picture moved down the screen (negative: up), read at the frame's middle.
  static int RowsMovedDown() {
    // Rows are stored bottom up, so a picture moved down by d leaves the value of row r + d in row
    // r. With 600 rows, a move of 8 puts 308's value, 53, in row 300, and 53 - 1 - 44 = 8. This
    // holds only while r + d stays within the same block of 256 rows. Column 400 lies clear of the
    // narrow black bands at the sides.
    const int stored = kH / 2;
    const int value = Frame()[static_cast<size_t>(stored) * kW * 3 + 3 * 400];
    return value - 1 - (stored & 0xff);
  }
  static int ColumnsOfBlackAtLeft() {
    int n = 0;
    while (n < kW && Frame()[static_cast<size_t>(kH / 2) * kW * 3 + 3 * static_cast<size_t>(n)] == 0) ++n;
    return n;
  }
};

TEST_F(ScreenEffects, VerticalShakeCyclesByAmplitude) {
  struct Case {
    int amplitude;
    std::vector<int> moves;  // rows down per frame
  } cases[] = {
      {8, {8, 0, -8, 0, 8, 0, -8, 0}},
      {9, {9, 0, -9, 9, 0, -9}},
  };
  for (const Case& c : cases) {
    // The first field, x, carries the amplitude; the last two are kind and speed. Speed serves as
    // the frame counter and must start at 0 for the cycle to begin at its first move.
    EffectRecords[render::ScreenEffectRecord] = {c.amplitude, 0, 0, 0, 0, 0, 0, 0, render::VerticalShakeBit, 0};
    for (size_t f = 0; f < c.moves.size(); ++f) {
      PaintRows();
      render::ApplyScreenEffects();
      EXPECT_EQ(RowsMovedDown(), c.moves[f]) << "amplitude " << c.amplitude << " frame " << f;
      const uint8_t* top = Frame() + static_cast<size_t>(kH - 1) * kW * 3;
      EXPECT_EQ(top[0] == 0, c.moves[f] > 0) << "black band at the top, frame " << f;
      EXPECT_EQ(Frame()[0] == 0, c.moves[f] < 0) << "black band at the bottom, frame " << f;
    }
    EXPECT_EQ(EffectRecords[render::ScreenEffectRecord].speed, static_cast<int>(c.moves.size()));
  }
}

TEST_F(ScreenEffects, HorizontalShakeLeavesTheLeftColumnsBlackOnPhaseZero) {
  EffectRecords[render::ScreenEffectRecord] = {8, 0, 0, 0, 0, 0, 0, 0, render::HorizontalShakeBit, 0};
  // Zero says only that the left edge is not black; a band at the right would go unseen.
  const int expected[] = {8, 0, 0, 0};
  for (int f = 0; f < 4; ++f) {
    PaintRows();
    render::ApplyScreenEffects();
    EXPECT_EQ(ColumnsOfBlackAtLeft(), expected[f]) << "frame " << f;
  }
}

TEST_F(ScreenEffects, QuakeNeverRepeatsItsDirection) {
  EffectRecords[render::ScreenEffectRecord] = {6, 0, 0, 0, 0, 0, 0, 0, render::QuakeBit, 0};
  // The first frame is also compared, with whatever direction was left from before. Free choice
  // among four directions would pass 40 such checks about once in 100,000 runs.
  int last = render::LastQuakeDirection;
  for (int f = 0; f < 40; ++f) {
    PaintRows();
    render::ApplyScreenEffects();
    const int d = render::LastQuakeDirection;
    EXPECT_NE(d, last) << "frame " << f;
    // d 0 and 2 move the picture up, 1 and 3 down; 0 and 1 right, 2 and 3 left.
    EXPECT_EQ(RowsMovedDown(), d % 2 == 0 ? -6 : 6) << "frame " << f;
    EXPECT_EQ(ColumnsOfBlackAtLeft(), d < 2 ? 6 : 0) << "frame " << f;
    last = d;
  }
}

TEST_F(ScreenEffects, NegativeInvertsAndAShakeBitWins) {
  EffectRecords[render::ScreenEffectRecord] = {0, 0, 0, 0, 0, 0, 0, 0, render::NegativeBit, 7};
  PaintRows();
  render::ApplyScreenEffects();
  // Stored row 0 was painted 1, and 255 - 1 = 254. Speed stays 7 because the negative does not
  // advance the counter.
  EXPECT_EQ(Frame()[0], 254);
  EXPECT_EQ(EffectRecords[render::ScreenEffectRecord].speed, 7);
  EffectRecords[render::ScreenEffectRecord].kind = render::NegativeBit | render::VerticalShakeBit;
  EffectRecords[render::ScreenEffectRecord].x = 4;
  EffectRecords[render::ScreenEffectRecord].speed = 0;
  PaintRows();
  render::ApplyScreenEffects();
  EXPECT_EQ(RowsMovedDown(), 4);
  EXPECT_EQ(Frame()[static_cast<size_t>(kH / 2) * kW * 3 + 1200], (((kH / 2 + 4) & 0xff) + 1));
}

TEST_F(ScreenEffects, AmplitudesOutsideTheScreenStayInside) {
  // Nothing is compared here; the calls just have to return without touching memory outside the
  // frame. INT32_MIN has no positive counterpart in 32 bits, and a speed of INT32_MAX leaves the
  // counter no room to step.
  for (int a : {-50, 600, 100000, INT32_MIN}) {
    for (int32_t bit : {render::VerticalShakeBit, render::HorizontalShakeBit, render::QuakeBit}) {
      EffectRecords[render::ScreenEffectRecord] = {a, 0, 0, 0, 0, 0, 0, 0, bit, INT32_MAX};
      PaintRows();
      render::ApplyScreenEffects();
    }
  }
}

}  // namespace
