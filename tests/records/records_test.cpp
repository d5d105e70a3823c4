#include <gtest/gtest.h>

#include <algorithm>

#include "screens/ScreenTables.h"

namespace {

TEST(ScreenTables, AnimeTableSharesItsFirstFourRecordsWithWindowLayout) {
  using screens::AnimeTable;
  using screens::LayoutRecord;
  using screens::WindowLayout;
  std::ranges::fill(screens::LayoutRecordStore, LayoutRecord{});

  AnimeTable[1].item = 7;  // the layout script's SetWindowParts writes AnimeTable n + 4
  EXPECT_EQ(WindowLayout[17].eleventh, 7);
  WindowLayout[19].twelfth = 1;  // side-menu lock state
  EXPECT_EQ(AnimeTable[3].frameCount, 1);

  // Clearing the window's own records leaves the shared ones alone.
  std::fill(WindowLayout.begin(), WindowLayout.begin() + screens::WindowLayoutOwnCount,
            LayoutRecord{});
  EXPECT_EQ(AnimeTable[1].item, 7);

  std::ranges::fill(AnimeTable, LayoutRecord{});
  EXPECT_EQ(WindowLayout[17].eleventh, 0);
  EXPECT_EQ(WindowLayout[19].twelfth, 0);
}

}  // namespace
