#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Rand15.h"

TEST(Clock, VirtualClockMovesOnlyWhenSleptOrAdvanced) {
  platform::UseVirtualClock(1'000'000);
  EXPECT_EQ(platform::NowMs(), 1'000'000u);
  platform::SleepMs(33);
  EXPECT_EQ(platform::NowMs(), 1'000'033u);
  platform::AdvanceVirtualClock(0xFFFFFFFFu);
  EXPECT_EQ(platform::NowMs(), 1'000'032u);  // wraps like a 32-bit millisecond counter
}

TEST(Rand15, MatchesTheLinearCongruentialSequence) {
  platform::SeedRand15(1);
  // x = x * 214013 + 2531011, result (x >> 16) & 0x7FFF, from seed 1.
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expected) EXPECT_EQ(platform::Rand15(), e);
}
