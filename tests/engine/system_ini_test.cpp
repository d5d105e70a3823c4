/*
 * Builds system ini images in memory, parses them into a record and checks the fields, the limits
 * and the refusals. Most tests start from one typical set of contents, change a field or the
 * finished bytes, and parse into a local record. The title key test and the folder tests go
 * through the global engine::SystemIni instead, so what they load outlasts them. The folder tests
 * write the image to the working folder first and also count the message boxes raised.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/ScratchFolder.h"
#include "lib/SystemIni.h"

namespace {

std::vector<uint8_t> Ini(const tools::SystemIniContents& contents) {
  return tools::BuildSystemIni(contents, platform::Keys().SystemIniKey);
}

tools::SystemIniContents Typical() {
  tools::SystemIniContents contents;
  contents.first = "first";
  contents.title = "Yomite Demo";
  // Code 1 stands for 800 x 600 and code 0 for 640 x 480; the parsed record holds the pixels, not
  // the code.
  contents.screenSize = 1;
  contents.digit = '3';
  contents.captions = {"Alice", "Bob", "Carol"};
  return contents;
}

TEST(SystemIni, TypicalFileFillsEveryField) {
  engine::SystemIniStrings ini;
  ASSERT_TRUE(engine::ParseSystemIni(Ini(Typical()), ini));
  EXPECT_STREQ(ini.FirstString, "first");
  EXPECT_STREQ(ini.Title, "Yomite Demo");
  EXPECT_EQ(ini.Width, 800);
  EXPECT_EQ(ini.Height, 600);
  EXPECT_EQ(ini.Digit, '3');
  EXPECT_STREQ(ini.Captions[0], "Alice");
  EXPECT_STREQ(ini.Captions[1], "Bob");
  EXPECT_STREQ(ini.Captions[2], "Carol");
}

// One row of the length and size table. Width and height are compared only for accepted rows, so
// refused ones leave the defaults.
struct IniCase {
  const char* name;
  size_t firstLength;
  size_t titleLength;
  uint8_t screenSize;
  bool accepted;
  int width = 800;
  int height = 600;
};

TEST(SystemIni, LengthsAndScreenSizes) {
  const IniCase cases[] = {
      {"both empty", 0, 0, 1, true},
      {"47-byte strings", 47, 47, 1, true},
      {"48-byte first string", 48, 4, 1, false},
      {"48-byte title", 4, 48, 1, false},
      {"640 x 480", 4, 4, 0, true, 640, 480},
      // Read, with no size: loading refuses it.
      {"size 2", 4, 4, 2, true, 0, 0},
      {"size as the digit '1'", 4, 4, '1', true, 0, 0},
  };
  for (const IniCase& c : cases) {
    tools::SystemIniContents contents = Typical();
    contents.first.assign(c.firstLength, 'f');
    contents.title.assign(c.titleLength, 't');
    contents.screenSize = c.screenSize;
    engine::SystemIniStrings ini;
    EXPECT_EQ(engine::ParseSystemIni(Ini(contents), ini), c.accepted) << c.name;
    if (c.accepted) {
      EXPECT_EQ(std::strlen(ini.FirstString), c.firstLength) << c.name;
      EXPECT_EQ(std::strlen(ini.Title), c.titleLength) << c.name;
      EXPECT_EQ(ini.Width, c.width) << c.name;
      EXPECT_EQ(ini.Height, c.height) << c.name;
    }
  }
}

TEST(SystemIni, NonDigitInEitherLengthIsRefused) {
  const tools::SystemIniContents contents = Typical();
  const std::vector<uint8_t> good = Ini(contents);
  // The title's length field follows the first string, which has a four-byte length field of its
  // own. With "first" that is 4 + 5 = 9, so the loop damages bytes 0, 3, 9 and 12: both ends of
  // each field.
  const size_t titleLengthAt = 4 + contents.first.size();
  for (size_t at : {size_t{0}, size_t{3}, titleLengthAt, titleLengthAt + 3}) {
    // '/' and ':' are the ASCII neighbours of '0' and '9', so a digit check that is off by one at
    // either end fails here.
    for (uint8_t bad : {uint8_t{'a'}, uint8_t{'/'}, uint8_t{':'}, uint8_t{' '}, uint8_t{0}}) {
      std::vector<uint8_t> bytes = good;
      bytes[at] = bad;
      engine::SystemIniStrings ini;
      EXPECT_FALSE(engine::ParseSystemIni(bytes, ini)) << "byte " << at << " = " << int(bad);
    }
  }
}

TEST(SystemIni, EveryShortenedFileIsRefusedAndLeavesTheRecord) {
  const std::vector<uint8_t> good = Ini(Typical());
  for (size_t n = 0; n < good.size(); ++n) {
    engine::SystemIniStrings ini;
    // A marker in the record: a refused file must leave the title as it was, even when the cut
    // comes after the title's bytes.
    std::strcpy(ini.Title, "kept");
    EXPECT_FALSE(engine::ParseSystemIni(std::span(good.data(), n), ini)) << n << " bytes";
    EXPECT_STREQ(ini.Title, "kept");
  }
  // Bytes past the last field are ignored, so only a file that is too short is refused.
  std::vector<uint8_t> longer = good;
  longer.push_back(0xEE);
  engine::SystemIniStrings ini;
  EXPECT_TRUE(engine::ParseSystemIni(longer, ini));
}

TEST(SystemIni, FullCaptionsAreTerminatedAndKeepHighBytes) {
  tools::SystemIniContents contents = Typical();
  // A caption may fill all 48 bytes, while the two strings before it stop at 47. Building a
  // std::string from the parsed caption relies on a terminator after the 48th byte.
  contents.captions = {std::string(48, 'a'), std::string(48, '\x82'), ""};
  contents.title = "\x83\x65\x83\x58\x83\x67";  // CP932 bytes, scrambled and restored as they are
  engine::SystemIniStrings ini;
  ASSERT_TRUE(engine::ParseSystemIni(Ini(contents), ini));
  EXPECT_EQ(std::string(ini.Captions[0]), contents.captions[0]);
  EXPECT_EQ(std::string(ini.Captions[1]), contents.captions[1]);
  EXPECT_STREQ(ini.Captions[2], "");
  EXPECT_EQ(std::string(ini.Title), contents.title);
}

TEST(SystemIni, ShortTitleGivesZeroKeys) {
  for (size_t length = 0; length <= 4; ++length) {
    tools::SystemIniContents contents = Typical();
    contents.title = std::string("\xC1\x02\x83\x7F", length);
    // Parsed into the global record because GetTitleKeyChar takes no record of its own. A title of
    // two bytes gives the keys 0xC1, 0x02, 0, 0.
    ASSERT_TRUE(engine::ParseSystemIni(Ini(contents), engine::SystemIni));
    for (int i = 0; i < 4; ++i) {
      const uint8_t expected = static_cast<size_t>(i) < length ? static_cast<uint8_t>(contents.title[i]) : 0;
      EXPECT_EQ(engine::GetTitleKeyChar(i), expected) << "title of " << length << ", key " << i;
    }
  }
  // An index outside the title gives 0 too.
  EXPECT_EQ(engine::GetTitleKeyChar(-1), 0);
  EXPECT_EQ(engine::GetTitleKeyChar(1000), 0);
}

class SystemIniFile : public ScratchFolder {};

TEST_F(SystemIniFile, LoadsFromTheWorkingFolder) {
  EXPECT_FALSE(engine::LoadSystemIni());
  const std::vector<uint8_t> bytes = Ini(Typical());
  // The odd case is deliberate: the file must be found whatever the case of its name.
  Put("system.INI", std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(engine::LoadSystemIni());
  EXPECT_STREQ(engine::SystemIni.Title, "Yomite Demo");
  EXPECT_EQ(engine::GetScreenWidth(), 800);
  EXPECT_EQ(engine::GetScreenHeight(), 600);
  EXPECT_EQ(engine::ScreenSize.Width, 800);
  EXPECT_EQ(engine::ScreenSize.Height, 600);
}

TEST_F(SystemIniFile, ASmallScreenLoadsAndAnUnknownSizeIsRefusedWithABox) {
  tools::SystemIniContents contents = Typical();
  contents.screenSize = 0;
  std::vector<uint8_t> bytes = Ini(contents);
  Put("System.ini", std::string(bytes.begin(), bytes.end()));
  // Drops boxes left by earlier code, so that the checks below see only those of these loads.
  platform::TakeRaisedMessageBoxes();
  ASSERT_TRUE(engine::LoadSystemIni());
  EXPECT_EQ(engine::ScreenSize.Width, 640);
  EXPECT_EQ(engine::ScreenSize.Height, 480);
  EXPECT_TRUE(engine::IsNarrowScreen());
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());

  contents.screenSize = 2;
  bytes = Ini(contents);
  Put("System.ini", std::string(bytes.begin(), bytes.end()));
  EXPECT_FALSE(engine::LoadSystemIni());
  EXPECT_EQ(platform::TakeRaisedMessageBoxes().size(), 1u);
  // The global record outlives this test, so a usable size is put back for code that runs later in
  // the process.
  engine::SystemIni.Width = 800;
  engine::SystemIni.Height = 600;
}

}  // namespace
