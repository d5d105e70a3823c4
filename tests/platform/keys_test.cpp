/*
 * Checks how lines of the form name = hexadecimal value replace the scramble keys, first through
 * the parser alone and then through the loader that reads Yomite-Keys.INI from a scratch folder.
 * Both work all or nothing: a single bad line leaves the keys as they were. The loader changes
 * keys shared by the whole process, so the test that uses it has to put them back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ScratchFolder.h"
#include "platform/Keys.h"

TEST(ParseKeyOverrides, AcceptsHexadecimalAssignments) {
  platform::ScrambleKeys keys;
  std::string error;
  ASSERT_TRUE(platform::ParseKeyOverrides(
      "# comment\n"
      "; another\n"
      "\n"
      "SystemIniKey = 0x11\n"
      "  ScenarioKey=22  \r\n"
      "LayoutKey\t=\t0XfF\n"
      "JpegOffsetKey = FFFFFFFF\n"
      "JpegCountKey = 0x0000000000001\n"
      "PackConstant = 0xdeadBEEF\n"
      "PackSeed = 0\n"
      "SaveKeyA = 1\nSaveKeyB = 2\nSaveKeyC = 3\n"
      "SaveKeyC = 4",  // the last assignment wins; no final line break
      keys, error))
      << error;
  EXPECT_EQ(keys.SystemIniKey, 0x11);
  // Digits are hexadecimal with or without the 0x prefix, so the plain 22 in the text is read as
  // 0x22, not as 22.
  EXPECT_EQ(keys.ScenarioKey, 0x22);
  EXPECT_EQ(keys.LayoutKey, 0xFF);
  EXPECT_EQ(keys.JpegOffsetKey, 0xFFFFFFFFu);
  EXPECT_EQ(keys.JpegCountKey, 1u);
  EXPECT_EQ(keys.JpegSizeKey, 0x7A8B9Cu);  // untouched default
  EXPECT_EQ(keys.PackConstant, 0xDEADBEEFu);
  EXPECT_EQ(keys.PackSeed, 0);
  EXPECT_EQ(keys.SaveKeyA, 1);
  EXPECT_EQ(keys.SaveKeyB, 2);
  EXPECT_EQ(keys.SaveKeyC, 4);

  platform::ScrambleKeys unchanged;
  EXPECT_TRUE(platform::ParseKeyOverrides("", unchanged, error));
  EXPECT_TRUE(unchanged == platform::ScrambleKeys{});
}

TEST(ParseKeyOverrides, RefusesBadLinesAndNamesThem) {
  struct Case {
    const char* text;
    int line;  // counting the good first line every case starts with
  };
  const Case cases[] = {
      {"Nonsense = 1", 2},
      {"SystemIniKey = 1\nsystemInikey = 2", 3},  // names are exact
      {"SystemIniKey 0x10", 2},
      {"SystemIniKey =", 2},
      {"SystemIniKey = 0x", 2},
      {"SystemIniKey = 0x1G", 2},
      {"SystemIniKey = -1", 2},
      {"SystemIniKey = 1 2", 2},
      {"SystemIniKey = 0x100", 2},  // wider than one byte
      {"\n\n# ok\nPackSeed = 1FF", 5},
      {"PackConstant = 0x100000000", 2},  // wider than 32 bits
      {"JpegSizeKey = 0xFFFFFFFFFFFFFFFFFFFF", 2},
      {"= 5", 2},
  };
  for (const Case& c : cases) {
    platform::ScrambleKeys keys;
    std::string error;
    EXPECT_FALSE(platform::ParseKeyOverrides(std::string("ScenarioKey = 1\n") + c.text, keys, error)) << c.text;
    EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + " ", 0), 0u) << c.text << " -> " << error;
    EXPECT_TRUE(keys == platform::ScrambleKeys{}) << c.text;  // even the good first line is dropped
  }
}

class KeyFileTest : public ScratchFolder {};

TEST_F(KeyFileTest, LoadsTheGameFoldersOverridesOnlyWhenAllAreGood) {
  // This is a copy, so it still holds the old values after a load has changed the live keys.
  const platform::ScrambleKeys before = platform::Keys();

  platform::LoadKeyOverrides();  // no file: nothing changes
  EXPECT_TRUE(platform::Keys() == before);

  Put("Yomite-Keys.INI", "SaveKeyA = 0x01\nBogus = 2\n");
  // The loader returns nothing to check here, so its complaint is read from stderr. The capture
  // has to begin before the call.
  testing::internal::CaptureStderr();
  platform::LoadKeyOverrides();
  std::string complaint = testing::internal::GetCapturedStderr();
  EXPECT_NE(complaint.find("line 2"), std::string::npos) << complaint;
  EXPECT_TRUE(platform::Keys() == before);

  Put("Yomite-Keys.INI", "SaveKeyA = 0x01\nPackConstant = 12345678\n");
  platform::LoadKeyOverrides();
  EXPECT_EQ(platform::Keys().SaveKeyA, 0x01);
  EXPECT_EQ(platform::Keys().PackConstant, 0x12345678u);

  // Put the keys back for the tests that follow in this process.
  char restore[128];
  // %x writes no 0x prefix and the parser needs none. Two keys are enough, because the accepted
  // file assigned only these two.
  std::snprintf(restore, sizeof restore, "SaveKeyA = %x\nPackConstant = %x\n", before.SaveKeyA, before.PackConstant);
  Put("Yomite-Keys.INI", restore);
  platform::LoadKeyOverrides();
  EXPECT_TRUE(platform::Keys() == before);
}
