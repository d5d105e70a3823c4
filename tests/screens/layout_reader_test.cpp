/*
 * Checks how a layout archive is turned into commands: finding a section through the index,
 * splitting its text, and filling the integer slots. Most tests build an archive in memory, undo
 * its scrambling and pass it to Read, which collects the commands the reader hands to its
 * callback. The last tests go through the file on disk instead and also cover the reactions to a
 * missing one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "lib/LayoutArchive.h"
#include "lib/ScenarioArchive.h"
#include "screens/LayoutFixture.h"
#include "screens/LayoutReader.h"

using layout_test::LayoutFixture;
using screens::LayoutCommand;

namespace {

constexpr uint8_t kKey = 0x71;

// Holds its own copies of a command's name and numbers, so they can be compared after the callback
// has returned.
struct Seen {
  std::string name;
  std::vector<int32_t> a;
};

std::vector<uint8_t> PlainImage(const std::vector<std::string>& sections) {
  std::vector<uint8_t> image = tools::BuildLayoutArchive(sections, kKey);
  // Scrambling with the key used for building brings the plain bytes back, which is the form
  // ReadLayoutImage and FindLayoutSection take.
  platform::ScramblePositions(image, kKey);
  return image;
}

// The commands of a section as the reader hands them on; nullopt when the section is refused.
std::optional<std::vector<Seen>> Read(std::span<const uint8_t> image, int section, int slots = 20) {
  std::vector<Seen> seen;
  const bool read = screens::ReadLayoutImage(image, section, slots, [&](const LayoutCommand& c, screens::LayoutCursor&) {
    seen.push_back({std::string(c.name), std::vector<int32_t>(c.a.begin(), c.a.end())});
    // Answering true makes the reader go on to the next command.
    return true;
  });
  if (!read) return std::nullopt;
  return seen;
}

std::vector<int32_t> Slots(std::initializer_list<int32_t> head) {
  std::vector<int32_t> a(head);
  // The list is filled up with zeros to the full width, so a comparison also proves that the slots
  // a command did not fill are 0.
  a.resize(screens::LayoutSlotsMax, 0);
  return a;
}

const std::vector<std::string> kThree = {"%A(0);$", "%B(1);$", "%C(2);%D(3);$"};

}  // namespace

TEST(LayoutSection, EachSectionStartsAtItsOffsetFromTheDataOrigin) {
  const std::vector<uint8_t> image = PlainImage(kThree);
  for (int section = 0; section < 3; ++section) {
    SCOPED_TRACE(section);
    size_t start = 0;
    ASSERT_TRUE(screens::FindLayoutSection(image, section, start));
    // Three entries and the terminator take 16 bytes each, so the data starts at byte 64. The
    // first two sections are 7 bytes long, which puts section 2 at 64 + 14 = 78.
    EXPECT_EQ(start, 16 * 4 + 7 * size_t(section));
  }
  // The last section: its entry is followed at once by the terminator.
  const auto last = Read(image, 2);
  ASSERT_TRUE(last);
  ASSERT_EQ(last->size(), 2u);
  EXPECT_EQ((*last)[0].name, "C");
  EXPECT_EQ((*last)[1].name, "D");
  EXPECT_EQ((*last)[1].a, Slots({3}));
}

TEST(LayoutSection, RefusesSectionsTheIndexDoesNotHold) {
  std::vector<uint8_t> pastTheFile = PlainImage(kThree);
  // An index entry is 16 bytes with its offset as eight hexadecimal digits in the second half, so
  // this is entry 1. Its new offset, 4096, lies far past an image of 92 bytes.
  std::memcpy(pastTheFile.data() + 8 + 16, "00001000", 8);
  std::vector<uint8_t> noTerminator = PlainImage(kThree);
  // The fourth entry is the terminator. With this value it no longer counts as one, and the index
  // has no end.
  std::memcpy(noTerminator.data() + 8 + 48, "fffffffe", 8);
  std::vector<uint8_t> cut = PlainImage(kThree);
  // 30 bytes stop inside the second entry, which covers bytes 16 to 31.
  cut.resize(30);
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    // The largest numbers are there because the section number times the entry size of 16 does not
    // fit an int.
    int section;
  } cases[] = {
      {"the terminator's entry", PlainImage(kThree), 3},
      {"far past the index", PlainImage(kThree), 1'000'000},
      {"the largest number", PlainImage(kThree), std::numeric_limits<int>::max()},
      {"a negative number", PlainImage(kThree), -1},
      {"an offset past the file", std::move(pastTheFile), 1},
      {"an index without terminator", std::move(noTerminator), 0},
      {"an image cut inside its index", std::move(cut), 0},
      {"an empty image", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read gives nullopt only for a refused section; an empty list of commands would still count
    // as read and fail here.
    EXPECT_FALSE(Read(c.image, c.section));
  }
}

TEST(LayoutSection, UpperCaseHexadecimalIsNoDigit) {
  // The blanks bring section 1 to 19 bytes. With the 7 of section 0, section 2 starts at 26, or
  // 0x1a, an offset that contains a letter digit.
  std::vector<uint8_t> image = PlainImage({"%A(0);$", std::string(0x1a - 14, ' ') + "%B(1);$", "%C(2);$"});
  size_t right = 0;
  ASSERT_TRUE(screens::FindLayoutSection(image, 2, right));
  ASSERT_EQ(std::string_view(reinterpret_cast<const char*>(image.data()) + 8 + 32, 8), "0000001a");
  std::memcpy(image.data() + 8 + 32, "0000001A", 8);  // 'A' counts as 17
  size_t wrong = 0;
  ASSERT_TRUE(screens::FindLayoutSection(image, 2, wrong));
  // 'A' minus '0' is 17, so the offset reads as 16 + 17 = 33 instead of 26 and the section is
  // found 7 bytes too late, without being refused.
  EXPECT_EQ(wrong, right + 0x21 - 0x1a);
}

TEST(LayoutSection, EndsAtTheFirstDollarOutsideACommand) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> names;
  } cases[] = {
      {"'$' between commands", "%A(1);\r\n$%B(2);$", {"A"}},
      {"'$' inside the arguments is skipped", "%A(1$2);%B(3);$", {"A", "B"}},
      {"'$' in a name is part of it", "%A$B(1);%C(2);$", {"A$B", "C"}},
      {"comments and line ends between commands", "; menu\r\n%A(1);  note\r\n%B(2);\r\n$%C(3);", {"A", "B"}},
      {"no '$': the image's end ends it", "%A(1);%B(2);", {"A", "B"}},
      {"a command cut off by the end is not run", "%A(1);%B(2", {"A"}},
      {"a name cut off by the end is not run", "%A(1);%Bxx", {"A"}},
      {"a top-level marker without '(' runs on to the next '('", "%endif;\r\n%B(7);%C(1);$", {"endif;\r\n%B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The text is put in section 1, the last one, so a Z in the result would mean the wrong
    // section was read, and a text without '$' runs up to the end of the image.
    const auto seen = Read(PlainImage({"%Z(9);$", c.text}), 1);
    ASSERT_TRUE(seen);
    std::vector<std::string> names;
    for (const Seen& s : *seen) names.push_back(s.name);
    EXPECT_EQ(names, c.names);
  }
}

TEST(LayoutSection, ArgumentsFillTheIntegerSlots) {
  const std::string big = std::string(300, 'N');
  // Only a comma moves on to the next slot. Other bytes that are not digits are passed over
  // without ending the number, so " 1 2 " gives 12 and "a3b" gives 3.
  struct Case {
    const char* what;
    std::string command;
    int slots;
    std::vector<int32_t> a;
  } cases[] = {
      {"a minus sign is skipped", "%X(1,-2,3);", 20, Slots({1, 2, 3})},
      {"missing numbers are 0", "%X(,5,,);", 20, Slots({0, 5})},
      {"no arguments", "%X();", 20, Slots({})},
      {"any other byte is skipped", "%X( 1 2 ,a3b, \x82\xa0 4);", 20, Slots({12, 3, 4})},
      {"digits past INT32_MAX keep INT32_MAX", "%X(99999999999,2147483647,2147483648);", 20,
       Slots({2147483647, 2147483647, 2147483647})},
      {"numbers past the last of 20 slots are dropped",
       "%X(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22);", 20,
       Slots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})},
      {"a reader of 16 slots leaves the rest 0", "%X(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18);", 16,
       Slots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto seen = Read(PlainImage({c.command + "$"}), 0, c.slots);
    ASSERT_TRUE(seen);
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].name, "X");
    EXPECT_EQ((*seen)[0].a, c.a);
  }
  const auto longName = Read(PlainImage({"%" + big + "(1);%B(2);$"}), 0);
  ASSERT_TRUE(longName);
  ASSERT_EQ(longName->size(), 2u);
  // The name is cut to LayoutNameMax, but the reader still goes on to the real '(' and so finds B
  // next.
  EXPECT_EQ((*longName)[0].name, big.substr(0, screens::LayoutNameMax));
  EXPECT_EQ((*longName)[1].name, "B");
}

TEST(LayoutSection, ABlockLineNameAlsoEndsAtASemicolon) {
  const std::string text = "  %endif;%else(3);$";
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  LayoutCommand command;
  // The result is the number of bytes used, from which the caller continues: two blanks and
  // "%endif;" make 9, and "%else(3);" makes another 9. With just '$' left there is no command and
  // the answer is -1.
  EXPECT_EQ(screens::ParseCommandArgs(bytes, 20, screens::LayoutLine::Block, command), 9);
  EXPECT_EQ(command.name, "endif");
  EXPECT_EQ(screens::ParseCommandArgs(bytes.subspan(9), 20, screens::LayoutLine::Block, command), 9);
  EXPECT_EQ(command.name, "else");
  EXPECT_EQ(command.a[0], 3);
  EXPECT_EQ(screens::ParseCommandArgs(bytes.subspan(18), 20, screens::LayoutLine::Block, command), -1);
}

TEST(LayoutSection, TheVocabularyEndsTheSectionWhenItAnswersFalse) {
  int calls = 0;
  EXPECT_TRUE(screens::ReadLayoutImage(PlainImage({"%A(1);%B(2);%C(3);$"}), 0, 20,
                                       [&](const LayoutCommand& c, screens::LayoutCursor&) {
                                         ++calls;
                                         return c.name != "B";
                                       }));
  // The callback sees A and B but not C. Stopping early is no failure, so ReadLayoutImage still
  // returns true.
  EXPECT_EQ(calls, 2);
}

class LayoutFile : public LayoutFixture {};

TEST_F(LayoutFile, ReadsTheScrambledFileWithTheLayoutKey) {
  WriteLayout({"%A(1);$", "%B(2,3);$"});
  std::vector<std::string> names;
  EXPECT_TRUE(screens::ReadLayoutSection(1, 20, screens::MissingLayoutFile::QuitWithMessage,
                                         [&](const LayoutCommand& c, screens::LayoutCursor&) {
                                           names.emplace_back(c.name);
                                           // Slot 1 is 3 in section 1 only, so this also shows
                                           // that section 0 was not the one read.
                                           EXPECT_EQ(c.a[1], 3);
                                           return true;
                                         }));
  EXPECT_EQ(names, std::vector<std::string>{"B"});
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());
}

TEST_F(LayoutFile, AMissingFileReactsAsTheCallerAsks) {
  // "エラーコード[0x50388778]", "エラーコード[0x05746852]", "ファイルが存在しません。"
  const std::string missing = "\x83\x47\x83\x89\x81\x5b\x83\x52\x81\x5b\x83\x68[0x50388778]";
  const std::string variant = "\x83\x47\x83\x89\x81\x5b\x83\x52\x81\x5b\x83\x68[0x05746852]";
  const std::string caption =
      "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x91\xb6\x8d\xdd\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x81\x42";
  struct Case {
    screens::MissingLayoutFile reaction;
    // Points into the strings above, which have to outlive the table.
    const char* text;  // nullptr: no box
    uint8_t quit;
  } cases[] = {
      {screens::MissingLayoutFile::QuitWithMessage, missing.c_str(), 1},
      {screens::MissingLayoutFile::Silent, nullptr, 0},
      {screens::MissingLayoutFile::VariantPanelMessage, variant.c_str(), 0},
  };
  for (const Case& c : cases) {
    // The first case sets the flag and the later ones expect 0, so it is cleared each time.
    engine::RunFlags.QuitFlag = 0;
    bool ran = false;
    EXPECT_FALSE(screens::ReadLayoutSection(0, 20, c.reaction, [&](const LayoutCommand&, screens::LayoutCursor&) {
      ran = true;
      return true;
    }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(engine::RunFlags.QuitFlag, c.quit);
    // Taking the boxes also empties the queue; otherwise the silent case would find the box of the
    // case before it.
    const std::vector<platform::QueuedMessageBox> boxes = platform::TakeRaisedMessageBoxes();
    if (c.text == nullptr) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, c.text);
      EXPECT_EQ(boxes[0].caption, caption);
    }
  }
}
