/*
 * Checks the stamp and thumbnail that save slots carry, first through the single functions and
 * then through whole save files. Synthetic pictures with a computable value in each byte are
 * reduced to 256 x 192 thumbnails, so the expected averages follow from the coordinates alone.
 * Label texts are compared byte by byte, and the virtual clock makes dates repeatable. The fixture
 * tests join these parts: a slot is saved, its date read into the slot table, and its thumbnail
 * loaded into the shared frame buffers, so each depends on the save made before it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SaveFixture.h"
#include "lib/FileBytes.h"
#include "platform/Clock.h"
#include "savedata/SaveFile.h"
#include "savedata/SaveSlot.h"
#include "savedata/SaveStamp.h"
#include "screens/Screens.h"

namespace {

using render::ThumbnailBytes;

// A picture of width x height whose byte c of pixel (column x, stored row y) is f(x, y, c).
template <class F>
std::vector<uint8_t> PictureOf(int width, int height, F f) {
  // Three bytes per pixel without row padding; row 0 comes first in memory and is the bottom row
  // of the screen.
  std::vector<uint8_t> p(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) p[(static_cast<size_t>(y) * width + x) * 3 + c] = f(x, y, c);
  return p;
}

std::vector<uint8_t> Thumbnail(const std::vector<uint8_t>& picture, int width, int height) {
  // The 0x55 filling exposes any byte the reduction leaves unwritten, as the tests compare whole
  // thumbnails with pure 255 or 0.
  std::vector<uint8_t> t(ThumbnailBytes, 0x55);
  savedata::WriteSaveThumbnail(picture.data(), width, height, t.data());
  return t;
}

// Row y counts in stored order, from the bottom. The pointer leads into the vector passed in, so
// that vector must outlive it, and x and y must stay below 256 and 192.
const uint8_t* At(const std::vector<uint8_t>& thumbnail, int x, int y) { return &thumbnail[(y * 256 + x) * 3]; }

TEST(SaveThumbnail, AWhiteScreenGivesAWhiteThumbnailAndTheUnusedEdgesLeaveNoTrace) {
  const auto white = PictureOf(800, 600, [](int, int, int) { return 255; });
  EXPECT_EQ(Thumbnail(white, 800, 600), std::vector<uint8_t>(ThumbnailBytes, 255));
  // Stored rows 580-599 (the top 20 screen rows) and the side columns differ: no trace of them.
  const auto edges = PictureOf(800, 600, [](int x, int y, int) { return y >= 580 || x < 16 || x >= 784 ? 0 : 255; });
  // Thumbnail column 255 ends at source column 3 x 255 + 18 = 783 and row 191 at stored row 3 x
  // 191 + 6 = 579, so black beyond those limits must not darken even an edge pixel.
  EXPECT_EQ(Thumbnail(edges, 800, 600), std::vector<uint8_t>(ThumbnailBytes, 255));
}

TEST(SaveThumbnail, EachByteIsTheMeanOfItsNineSourceBytes) {
  // Blue the column, green the stored row, red their sum over 8 (all below 256 where probed).
  const auto ramp = PictureOf(800, 600, [](int x, int y, int c) {
    // Blue starts over at column 256. Thumbnail column 80 reads columns 256 to 258, whose blues 0,
    // 1 and 2 average to 1.
    return static_cast<uint8_t>(c == 0 ? x % 256 : c == 1 ? y % 256 : (x + y) / 8);
  });
  const auto t = Thumbnail(ramp, 800, 600);
  struct Probe {
    int x, y;
    uint8_t b, g;
  };
  // Columns 3x+16..3x+18, stored rows 3y, 3y+3, 3y+6; column 256 is blue 0 again.
  for (const Probe p : {Probe{0, 0, 17, 3}, Probe{10, 5, 47, 18}, Probe{70, 60, 227, 183}, Probe{80, 0, 1, 3}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    // For pixel (10, 5), columns 46 to 48 average to blue 47, and rows 15, 18 and 21 to green 18.
    // Three adjacent rows would give 16 instead, so the green probe pins the row spacing.
    EXPECT_EQ(At(t, p.x, p.y)[0], p.b);
    EXPECT_EQ(At(t, p.x, p.y)[1], p.g);
  }
  // Red changes along both axes, so it needs all nine samples. Row 15 gives 7 three times and rows
  // 18 and 21 give 8 six times: 69 / 9 truncates to 7, where rounding would give 8.
  int sum = 0;
  for (int row : {15, 18, 21})
    for (int column : {46, 47, 48}) sum += (column + row) / 8;
  EXPECT_EQ(At(t, 10, 5)[2], sum / 9);
}

TEST(SaveThumbnail, A640By480ScreenIsReducedByFiveByFiveBlocks) {
  const auto ramp = PictureOf(640, 480, [](int x, int y, int c) { return static_cast<uint8_t>(c == 0 ? x / 3 : c == 1 ? y / 2 : 9); });
  // The 640 x 480 screen has no unused edge: 128 x 96 blocks of 5 x 5 cover it and give two
  // thumbnail pixels each way. The middle column and row of a block count for both neighbours.
  const auto t = Thumbnail(ramp, 640, 480);
  // Block (n, m) gives pixels (2n + a, 2m + b) from columns 5n + 2a .. + 2 and rows 5m + 2b .. + 2.
  const auto blue = [](int x) { const int c0 = 5 * (x / 2) + 2 * (x % 2); return (c0 / 3 + (c0 + 1) / 3 + (c0 + 2) / 3) * 3 / 9; };
  // The factor 3 stands for the three samples across the other axis, which share one value. For y
  // = 3 the rows are 7, 8 and 9, giving (3 + 4 + 4) x 3 / 9 = 3.
  const auto green = [](int y) { const int r0 = 5 * (y / 2) + 2 * (y % 2); return (r0 / 2 + (r0 + 1) / 2 + (r0 + 2) / 2) * 3 / 9; };
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 3}, {255, 191}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_EQ(At(t, x, y)[0], blue(x));
    EXPECT_EQ(At(t, x, y)[1], green(y));
    EXPECT_EQ(At(t, x, y)[2], 9);
  }
}

TEST(SaveThumbnail, AnyOtherScreenSizeGivesABlackOne) {
  const auto white = PictureOf(1024, 768, [](int, int, int) { return 255; });
  // The target has to be cleared for an unsupported size; returning early would leave the 0x55
  // filling and fail here.
  EXPECT_EQ(Thumbnail(white, 1024, 768), std::vector<uint8_t>(ThumbnailBytes, 0));
}

platform::LocalTime Time(uint16_t month, uint16_t day, uint16_t hour, uint16_t minute, uint16_t second) {
  // The day of the week stays 0 whatever the date, so the expected labels can't depend on it.
  return {2001, month, 0, day, hour, minute, second, 0};
}

TEST(SaveLabel, DatesInFullWidthDigitsWithEmptyCellsForMissingTens) {
  // "/s３月/s７日/r/s/s０９：０５：３０"
  const std::string march =
      "/s\x82\x52\x8C\x8E/s\x82\x56\x93\xFA/r/s/s\x82\x4F\x82\x58\x81\x46\x82\x4F\x82\x54\x81\x46\x82\x52\x82\x4F";
  // "１２月１０日/r/s/s２３：５９：５９"
  const std::string december =
      "\x82\x50\x82\x51\x8C\x8E\x82\x50\x82\x4F\x93\xFA/r/s/s\x82\x51\x82\x52\x81\x46\x82\x54\x82\x58\x81\x46\x82\x54"
      "\x82\x58";
  // No month: only the zeroed day and time.
  const std::string none = "/s\x82\x4F\x93\xFA/r/s/s\x82\x4F\x82\x4F\x81\x46\x82\x4F\x82\x4F\x81\x46\x82\x4F\x82\x4F";
  // Month and day put "/s" in place of a missing tens digit, while hour, minute and second are
  // padded with a full-width zero.
  EXPECT_EQ(savedata::SaveSlotLabelText(Time(3, 7, 9, 5, 30)), march);
  EXPECT_EQ(savedata::SaveSlotLabelText(Time(12, 10, 23, 59, 59)), december);
  EXPECT_EQ(savedata::SaveSlotLabelText(Time(0, 0, 0, 0, 0)), none);
  // Days 20 and 31, hour 10: the tens digits.
  EXPECT_EQ(savedata::SaveSlotLabelText(Time(13, 20, 10, 0, 0)).substr(0, 4), "\x82\x51\x82\x4F");
  // Month 13 yields no month text, as month 0 does, so the label opens with the day. Each
  // full-width digit takes two bytes, which makes the first four bytes the day's two digits.
  EXPECT_EQ(savedata::SaveSlotLabelText(Time(13, 31, 10, 0, 0)).substr(0, 4), "\x82\x52\x82\x50");
  EXPECT_NE(savedata::SaveSlotLabelText(Time(13, 31, 10, 0, 0)).find("/r/s/s\x82\x50\x82\x4F"), std::string::npos);
}

TEST(SaveLocalTime, TheVirtualClockStartsOnItsFixedDateAndAdvancesWithIt) {
  platform::UseVirtualClock(1'000'000);
  platform::LocalTime t = platform::LocalTimeNow();
  EXPECT_EQ(t.year, 2001);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 3);
  EXPECT_EQ(t.dayOfWeek, 6);
  EXPECT_EQ(t.hour, 4);
  EXPECT_EQ(t.minute, 5);
  EXPECT_EQ(t.second, 6);
  EXPECT_EQ(t.milliseconds, 0);
  // One day and 1.5 seconds in milliseconds: Saturday (6) wraps to Sunday (0), and 6.0 seconds
  // become 7.5.
  platform::AdvanceVirtualClock(86'400'000 + 1'500);
  t = platform::LocalTimeNow();
  EXPECT_EQ(t.day, 4);
  EXPECT_EQ(t.dayOfWeek, 0);
  EXPECT_EQ(t.second, 7);
  EXPECT_EQ(t.milliseconds, 500);
}

class SaveStamps : public savetest::SaveFixture {};

TEST_F(SaveStamps, ASlotCarriesItsStampAndThumbnailWhereTheLoadScreensReadThem) {
  std::memset(render::FrameBuffers.BackgroundBuffer, 0, 800 * 600 * 3);
  render::EffectRecords[render::BackgroundRecord] = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
  render::LoadScreenPicture(render::FrameBuffers.BackgroundBuffer, 0, 5);
  // Moves the clock from 04:05:06 to 04:06:07. The stamp checked below thus shows the time of the
  // save, not the start time. It must come before SaveSlot.
  platform::AdvanceVirtualClock(61'000);
  ASSERT_TRUE(savedata::SaveSlot(12));
  const std::vector<uint8_t> file = *tools::ReadFileBytes("data/save12.qvx");
  // The composed screen, kept in GdiPresenter, reduced into place; the blend takes the colour to
  // within one step.
  std::vector<uint8_t> expected(ThumbnailBytes);
  savedata::WriteSaveThumbnail(render::FrameBuffers.GdiPresenter, 800, 600, expected.data());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + 10'974));
  const tools::Rgb colour = savetest::PictureColour(5);
  EXPECT_NEAR(file[10'974], colour.b, 1);
  // The thumbnail takes 256 x 192 x 3 = 147,456 bytes from offset 10,974, so 158,429 is its last
  // byte, the red of the final pixel.
  EXPECT_NEAR(file[158'429], colour.r, 1);
  ASSERT_TRUE(savedata::ReadSlotDate(12));
  const platform::LocalTime& t = savedata::SlotTimeTable[12];
  EXPECT_EQ(t.year, 2001);
  EXPECT_EQ(t.minute, 6);
  EXPECT_EQ(t.second, 7);

  ASSERT_TRUE(savedata::LoadSaveThumbnail(12));
  EXPECT_EQ(0, std::memcmp(render::FrameBuffers.ThumbnailBuffer, file.data() + 10'974, ThumbnailBytes));
  EXPECT_EQ(render::FrameBuffers.ThumbnailMask[3], 0xFF);
  // Slot 13 was not saved. A failed load must also blank the buffer, or the picture of slot 12
  // would appear under an empty slot.
  EXPECT_FALSE(savedata::LoadSaveThumbnail(13));
  EXPECT_EQ(std::vector<uint8_t>(render::FrameBuffers.ThumbnailBuffer, render::FrameBuffers.ThumbnailBuffer + ThumbnailBytes),
            std::vector<uint8_t>(ThumbnailBytes, 0));

  platform::InputFile in("data\\save12.qvx");
  EXPECT_FALSE(savedata::ReadSaveSlotTime(in, 100)) << "past the table";
}

TEST_F(SaveStamps, TheLabelStripTakesTheSlotFillColourAndTheThumbnailComesWithIt) {
  ASSERT_TRUE(savedata::SaveSlot(3));
  ASSERT_TRUE(savedata::ReadSlotDate(3));
  screens::SetSlotFillColor(10, 20, 30);
  // Cleared first, so that the 0xFF found at the end can only come from building the label.
  std::memset(render::FrameBuffers.ThumbnailMask, 0, 4);
  EXPECT_TRUE(savedata::BuildSaveSlotLabel(3, render::FrameBuffers.TextStripColor, nullptr));
  const uint8_t* strip = render::FrameBuffers.TextStripColor;
  // The first and last pixels of the filled area. The colour was set as red, green, blue but lies
  // in memory as blue, green, red.
  for (size_t pixel : {size_t{0}, size_t{800 * 128 - 1}}) {
    EXPECT_EQ(strip[3 * pixel], 30);
    EXPECT_EQ(strip[3 * pixel + 1], 20);
    EXPECT_EQ(strip[3 * pixel + 2], 10);
  }
  EXPECT_NE(strip[3 * 800 * 128], 30) << "only screen width x 128 pixels";
  EXPECT_EQ(render::FrameBuffers.ThumbnailMask[0], 0xFF);
}

}  // namespace
