/*
 * Checks the functions that draw straight into the background buffer: solid lines, lines of every
 * fifth point, and rectangles copied from the parts picture. The fixture supplies zeroed 800 x 600
 * buffers, so any nonzero byte is something a call has drawn. Tests gather the lit points in
 * screen coordinates and compare them with exact sets, or require the whole buffer to be untouched
 * after refused calls.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "screens/BackgroundDraw.h"
#include "screens/LayoutFixture.h"
#include "screens/ScreenTables.h"

namespace {

using Points = std::set<std::pair<int, int>>;

class BackgroundDraw : public layout_test::LayoutFixture {
 protected:
  // The lit points of the background inside the box (x0, y0)-(x1, y1).
  Points LitIn(int x0, int y0, int x1, int y1) const {
    // Both corners belong to the box. Points lit outside it go unseen, so a caller picks a box
    // with room around the expected shape.
    Points lit;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (Lit(x, y)) lit.insert({x, y});
      }
    }
    return lit;
  }
  bool Untouched() const {
    for (uint8_t b : background_) {
      if (b != 0) return false;
    }
    return true;
  }
};

// The buffer index is written out here instead of using Pixel, which pins the memory layout
// itself: screen row 0 is buffer row 599.
TEST_F(BackgroundDraw, LineSpriteWritesBlueGreenRedBottomRowFirst) {
  screens::LineSprite(3, 0, 3, 0, 10, 20, 30);
  EXPECT_EQ(background_[(599 * 800 + 3) * 3 + 0], 30);
  EXPECT_EQ(background_[(599 * 800 + 3) * 3 + 1], 20);
  EXPECT_EQ(background_[(599 * 800 + 3) * 3 + 2], 10);
  EXPECT_EQ(LitIn(0, 0, 799, 599), (Points{{3, 0}}));
}

TEST_F(BackgroundDraw, LineSpriteWalksEveryPointBothEndsIncluded) {
  struct Case {
    int x0, y0, x1, y1;
    Points points;
  } cases[] = {
      {10, 10, 13, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
      {13, 10, 10, 11, {{13, 10}, {12, 10}, {11, 11}, {10, 11}}},
      {10, 10, 11, 14, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {11, 14}}},
  };
  for (const Case& c : cases) {
    // Gives 10010, 10013, 13011 and 10014, a distinct number for each case.
    SCOPED_TRACE(c.x0 * 1000 + c.y1);
    // Points of earlier cases would otherwise stay lit and join the next set.
    std::fill(background_.begin(), background_.end(), 0);
    screens::LineSprite(c.x0, c.y0, c.x1, c.y1, 255, 255, 255);
    // The longer axis advances by one and the other is rounded. From (10, 10) to (11, 14), x gains
    // a quarter per row, so row 12 at exactly one half already moves to column 11.
    EXPECT_EQ(LitIn(0, 0, 40, 40), c.points);
  }
}

TEST_F(BackgroundDraw, LineSpriteExWritesEveryFifthPoint) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    Points points;
  } cases[] = {
      {"a horizontal line of 12 steps", 0, 5, 12, 5, {{0, 5}, {5, 5}, {10, 5}, {12, 5}}},
      {"a point to itself", 7, 7, 7, 7, {{7, 7}}},
      {"a steep line of 12 steps: no end point", 20, 0, 22, 12, {{20, 0}, {21, 5}, {22, 10}}},
      {"a steep line of 10 steps: its end point", 30, 0, 31, 10, {{30, 0}, {31, 5}, {31, 10}}},
      {"45 degrees counts as shallow", 40, 0, 46, 6, {{40, 0}, {45, 5}, {46, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::fill(background_.begin(), background_.end(), 0);
    screens::LineSpriteEx(c.x0, c.y0, c.x1, c.y1, 1, 2, 3);
    // Shallow lines get their end point even off the step of five, as at (12, 5). Steep ones get
    // it only when the length is a multiple of five: 12 steps stop at row 10, while 10 steps end
    // on their last point.
    EXPECT_EQ(LitIn(0, 0, 60, 20), c.points);
  }
}

TEST_F(BackgroundDraw, LinesLeavingTheScreenAreNotDrawn) {
  // A line with one end outside is dropped whole, not clipped, although most of its points would
  // fit. The third case uses the largest int, where adding to a coordinate would overflow.
  const int cases[][4] = {{0, 0, 800, 0}, {0, 0, 0, 600}, {799, 599, 2147483647, 2147483647}, {-1, 0, 5, 5}};
  for (const auto& c : cases) {
    screens::LineSprite(c[0], c[1], c[2], c[3], 9, 9, 9);
    screens::LineSpriteEx(c[0], c[1], c[2], c[3], 9, 9, 9);
  }
  EXPECT_TRUE(Untouched());
  screens::LineSprite(799, 599, 799, 599, 9, 9, 9);
  EXPECT_EQ(background_[799 * 3], 9);  // the bottom-right corner: the last pixel of the first row in memory
}

TEST_F(BackgroundDraw, WriteObjectBlitCopiesTheRectangleAtFullAlpha) {
  // A source row of 8 pixels (24 bytes) at (16, 100) in the parts picture, 2 rows high.
  for (int row = 0; row < 2; ++row) {
    // The two rows differ by one, 200 and 201, so a copy with its rows swapped would fail the
    // checks on 199 and 200.
    for (int i = 0; i < 24; ++i) parts_[((599 - 100 - row) * 800 + 16) * 3 + i] = static_cast<uint8_t>(200 + row);
  }
  // Copies 8 x 2 pixels from (16, 100) in the parts picture to (40, 10) on the screen.
  screens::ObjectTable[5] = {40, 10, 8, 2, 16, 100, 0, 0, 1, 0, 0, 0};
  EXPECT_TRUE(screens::WriteObjectBlit(5));
  EXPECT_EQ(Pixel(40, 10)[0], 199);  // 255 over 0 keeps a difference of one
  EXPECT_EQ(Pixel(47, 10)[2], 199);
  EXPECT_EQ(Pixel(40, 11)[1], 200);
  EXPECT_EQ(LitIn(0, 0, 100, 30).size(), 16u);
}

TEST_F(BackgroundDraw, WriteObjectBlitRefusesWhatLeavesTheScreen) {
  const screens::ObjectRecord cases[] = {
      {793, 0, 8, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 599, 8, 2, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 8, 1, 793, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 8, 2, 0, 599, 0, 0, 0, 0, 0, 0},
      {0, 0, 8, 2147483647, 0, 0, 0, 0, 0, 0, 0, 0},
      {-8, 0, 8, 1, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  // A nonzero source makes any wrongly accepted copy visible to the final check.
  std::fill(parts_.begin(), parts_.end(), 100);
  for (const screens::ObjectRecord& c : cases) {
    screens::ObjectTable[0] = c;
    // Target and source are each tested one past the edge: 793 + 8 = 801 columns and 599 + 2 = 601
    // rows.
    EXPECT_FALSE(screens::WriteObjectBlit(0));
  }
  EXPECT_FALSE(screens::WriteObjectBlit(-1));
  // Index 48 is refused like -1, so a slot number is checked before its record is used.
  EXPECT_FALSE(screens::WriteObjectBlit(48));
  EXPECT_TRUE(Untouched());
}

}  // namespace
