#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/SettingsFiles.h"

namespace {

TEST(SettingsFile, DefaultsUnderTheTitleKeys) {
  // K0 'A' 0x41, K1 'B' 0x42, K2 'C' 0x43.
  std::vector<uint8_t> expected;
  expected.push_back(0x4B);                          // music level 10
  expected.push_back(0x4D);                          // sound-effect level 12
  expected.insert(expected.end(), 21, 0x4B);         // voices 0-20 at 10
  expected.insert(expected.end(), 8, 0x41);          // voices 21-28 at 0
  expected.insert(expected.end(), 23, 0x40);         // music, effects, voices 0-20 on
  expected.insert(expected.end(), 8, 0x41);          // voices 21-28 off
  expected.insert(expected.end(), {0x43, 0x43, 0x40, 0x43});        // AutoRank 1, FontFlag 1, FontRank 2, FontShadow 1
  expected.insert(expected.end(), {0x43, 0x43, 0x43, 0x43, 0x42});  // full screen, wide, effects off, skip 0; AutoWait 1
  expected.insert(expected.end(), {1, 0, 1, 0});                    // movie repeat, movie menu, window toggle, quick save
  expected.insert(expected.end(), {0, 0, 0, 0});                    // window colour
  expected.insert(expected.end(), {12, 0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 0, 1, 0, 0, 0});
  ASSERT_EQ(expected.size(), tools::kSettingsFileBytes);
  EXPECT_EQ(tools::BuildSettingsFile({}, "ABC"), expected);
}

TEST(SettingsFile, SectionBoundariesAndRawFields) {
  tools::SettingsContents contents;
  contents.level[30] = 20;           // byte 30, last of the K0 levels
  contents.on[30] = 2;               // byte 61, last K0 byte
  contents.AutoRank = 3;             // byte 62, first K1 byte
  contents.FontShadow = 0;           // byte 65, last K1 byte
  contents.FullScreenFlag = 1;       // byte 66, first K2 byte
  contents.wideOption = 1;           // byte 67
  contents.AutoWait = 0;             // byte 70, last K2 byte
  contents.MovieRepeatFlag = 0;      // byte 71, plain
  contents.QuickSaveMark = 7;        // byte 74
  contents.WindowColor = {1, 2, 3, 4};
  contents.BgSoundSettings = {-1, 0x01020304, 0, 20};
  struct Probe {
    size_t offset;
    uint8_t byte;
  };
  const Probe probes[] = {
      {29, 0x5A ^ 0}, {30, 0x5A ^ 20}, {61, 0x5A ^ 2}, {62, 0x80 ^ 3}, {65, 0x80}, {66, 0x01 ^ 1}, {67, 0x01 ^ 1},
      {70, 0x01}, {71, 0}, {74, 7}, {75, 1}, {78, 4}, {79, 0xFF}, {82, 0xFF}, {83, 0x04}, {86, 0x01}, {91, 20},
  };
  // Title "Z\x80\x01": K0 0x5A, K1 0x80, K2 0x01.
  std::vector<uint8_t> bytes = tools::BuildSettingsFile(contents, "Z\x80\x01");
  ASSERT_EQ(bytes.size(), tools::kSettingsFileBytes);
  for (const Probe& p : probes) EXPECT_EQ(bytes[p.offset], p.byte) << "offset " << p.offset;
}

TEST(SettingsFile, ShortTitleLeavesLaterSectionsPlain) {
  tools::SettingsContents contents;
  std::vector<uint8_t> bytes = tools::BuildSettingsFile(contents, "Z");
  EXPECT_EQ(bytes[0], 0x5A ^ 10);
  EXPECT_EQ(bytes[62], 1);  // K1 counts as 0
  EXPECT_EQ(bytes[70], 1);  // K2 counts as 0
}

struct FlagProbe {
  size_t offset;
  uint8_t byte;
};

struct FlagCase {
  const char* name;
  std::vector<tools::ReadMark> marks;
  std::vector<tools::UnlockFlag> unlocks;
  std::vector<FlagProbe> probes;
};

TEST(FlagFile, MarksAndUnlocksUnderTheirKeys) {
  // Title "abc\xF0": K0 0x61, K3 0xF0, so K3 + r wraps to 0 at record 16.
  const FlagCase cases[] = {
      {"nothing set",
       {},
       {},
       {{0, 0x61}, {65535, 0x61}, {65536, 0xF0}, {65536 + 45 + 2, 0xFF}, {65536 + 48, 0x00}, {65919, 0x6F}}},
      {"read marks bit 0 first",
       {{0, 0}, {0, 9}, {1, 0}, {511, 1023}, {0, 0}},
       {},
       {{0, 0x60}, {1, 0x63}, {128, 0x60}, {65535, 0xE1}, {2, 0x61}}},
      {"unlock records by page",
       {},
       {{0, 0}, {2, 130}, {1, 1023}, {1, 0}},
       {{65536, 0xF1}, {65537, 0xF1}, {65536 + 48 + 2, 0x04}, {65536 + 381 + 1, 0xEF}, {65536 + 381 + 2, 0x6F}}},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::vector<uint8_t>> bytes = tools::BuildFlagFile(c.marks, c.unlocks, "abc\xF0");
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), tools::kFlagFileBytes);
    for (const FlagProbe& p : c.probes) EXPECT_EQ((*bytes)[p.offset], p.byte) << "offset " << p.offset;
  }
}

TEST(FlagFile, EmptyTitleStillKeysRecordsWithTheirNumber) {
  // K0 = K3 = 0: read marks are plain, unlock record r is XOR r.
  std::optional<std::vector<uint8_t>> bytes = tools::BuildFlagFile({{3, 17}}, {{2, 8}}, "");
  ASSERT_TRUE(bytes);
  EXPECT_EQ((*bytes)[0], 0x00);
  EXPECT_EQ((*bytes)[3 * 128 + 2], 0x02);
  EXPECT_EQ((*bytes)[65536], 0x00);
  EXPECT_EQ((*bytes)[65536 + 3], 0x01);
  EXPECT_EQ((*bytes)[65536 + 3 + 2], 0x00);  // flag bit 0 XOR key 1
  EXPECT_EQ((*bytes)[65919], 0x7F);
}

TEST(FlagFile, RefusesOutOfRangeFlags) {
  EXPECT_FALSE(tools::BuildFlagFile({{512, 0}}, {}, "t"));
  EXPECT_FALSE(tools::BuildFlagFile({{0, -1}}, {}, "t"));
  EXPECT_FALSE(tools::BuildFlagFile({{0, 1024}}, {}, "t"));
  EXPECT_FALSE(tools::BuildFlagFile({}, {{3, 0}}, "t"));
  EXPECT_FALSE(tools::BuildFlagFile({}, {{0, 1024}}, "t"));
}

}  // namespace
