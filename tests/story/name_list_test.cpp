/*
 * Looks up names in list files and checks the line number that comes back, with a base added to
 * it. The lists are written into a scratch folder, either built from names or as raw bytes where
 * the exact line ends matter, and are then read through the function under test. A result of -1
 * means not found, whatever the base.
 */
#include <gtest/gtest.h>

#include "lib/NameList.h"
#include "platform/ScratchFolder.h"
#include "story/NameList.h"

namespace {

class FindInList : public ScratchFolder {
 protected:
  // The view carries its own length and points into the local vector, so it is valid only during
  // this call.
  static void PutList(const std::string& file, const std::vector<std::string>& names) {
    const std::vector<uint8_t> bytes = tools::BuildNameList(names);
    Put(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
};

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("chara" + std::to_string(i));
  return names;
}

}  // namespace

TEST_F(FindInList, GivesBasePlusTheLineAmongTheFirst101Lines) {
  PutList("data01.lst", Numbered(120));
  struct Case {
    const char* name;
    int base;
    int expected;
  } cases[] = {
      {"chara0", 0, 0},    {"chara57", 0, 57},  {"chara100", 0, 100}, {"chara101", 0, -1},
      {"chara119", 0, -1}, {"chara5", 10, 15},  {"chara100", 10, 110}, {"chara101", 10, -1},
      {"chara", 0, -1},    {"chara00", 0, -1},  {"", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.base);
    EXPECT_EQ(story::FindInList(c.name, "data01.lst", c.base), c.expected);
  }
}

TEST_F(FindInList, ComparesWholeLinesByteForByte) {
  // A CR before the LF stays in the line; a 255-byte line is whole; the last line needs no LF.
  const std::string longName(255, 'x');
  Put("data05.lst", "crlf\r\n" + longName + "\n\x83\x4c\x83\x83\x83\x89\nlast");
  EXPECT_EQ(story::FindInList("crlf", "data05.lst", 0), -1);
  EXPECT_EQ(story::FindInList("crlf\r", "data05.lst", 0), 0);
  EXPECT_EQ(story::FindInList(longName, "data05.lst", 0), 1);
  EXPECT_EQ(story::FindInList(std::string(254, 'x'), "data05.lst", 0), -1);
  EXPECT_EQ(story::FindInList("\x83\x4c\x83\x83\x83\x89", "data05.lst", 0), 2);
  EXPECT_EQ(story::FindInList("last", "DATA05.LST", 0), 3);
}

TEST_F(FindInList, LongLinesCountAsOneLine) {
  Put("data01.lst", std::string(600, 'y') + "\nafter\n");
  EXPECT_EQ(story::FindInList("after", "data01.lst", 0), 1);
  EXPECT_EQ(story::FindInList(std::string(255, 'y'), "data01.lst", 0), -1);
}

TEST_F(FindInList, AMissingListFindsNothing) {
  EXPECT_EQ(story::FindInList("chara0", "data01.lst", 0), -1);
  // An empty file has no line at all, so even the empty name isn't found.
  Put("data01.lst", "");
  EXPECT_EQ(story::FindInList("", "data01.lst", 0), -1);
}
