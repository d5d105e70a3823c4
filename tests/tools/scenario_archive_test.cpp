/*
 * Compares scenario archives with layouts written out by hand. The plain file is eight zero bytes,
 * then for each script its data offset and a zero field as eight hex digits each, then ffffffff
 * and the scripts end to end. The whole file, header included, is then XORed with a key that falls
 * by one per byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Keys.h"
#include "lib/ScenarioArchive.h"

namespace {

// A literal with zero bytes in it would be cut at the first one on its way into a std::string.
std::string Zeros(size_t n) { return std::string(n, '\0'); }

struct ScenarioCase {
  const char* name;
  std::vector<std::string> scripts;
  uint8_t key;
  // Adds one more entry whose offset is the total script length, 2 + 3 = 5 for "ab" and "cde".
  bool endEntry;
  std::string plain;  // the file before scrambling, assembled by hand
};

TEST(ScenarioArchive, PlainLayoutThenPositionScramble) {
  const std::string x300(300, 'x');
  const ScenarioCase cases[] = {
      {"no scripts", {}, 0xA7, false, Zeros(8) + "ffffffff"},
      {"two scripts", {"%A();", "%B();"}, 0xA7, false,
       Zeros(8) + "00000000" "00000000" "00000005" "00000000" "ffffffff" "%A();%B();"},
      {"end entry", {"ab", "cde"}, 0x10, true,
       Zeros(8) + "00000000" "00000000" "00000002" "00000000" "00000005" "00000000" "ffffffff" "abcde"},
      {"past offset 255", {x300}, 0xA7, false, Zeros(8) + "00000000" "00000000" "ffffffff" + x300},
  };
  for (const ScenarioCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> stored = tools::BuildScenarioArchive(c.scripts, c.key, c.endEntry);
    // Has to stop the test on a mismatch, as the loop below indexes plain by the stored size.
    ASSERT_EQ(stored.size(), c.plain.size());
    for (size_t i = 0; i < stored.size(); ++i) {
      // The mask wraps the key below zero: with key 0x10, byte 17 uses 16 - 17 = -1, which is
      // 0xFF.
      ASSERT_EQ(stored[i], static_cast<uint8_t>(static_cast<uint8_t>(c.plain[i]) ^ ((c.key - static_cast<int>(i)) & 0xFF)))
          << "offset " << i;
    }
  }
}

TEST(ScenarioArchive, StoredBytesAtChosenOffsets) {
  const std::vector<uint8_t> two = tools::BuildScenarioArchive({"%A();", "%B();"}, 0xA7);
  EXPECT_EQ(two[0], 0xA7);   // 0 ^ 0xA7
  EXPECT_EQ(two[8], 0xAF);   // '0' ^ 0x9F
  EXPECT_EQ(two[40], 0x19);  // 'f' ^ 0x7F: the terminator
  EXPECT_EQ(two[48], 0x52);  // '%' ^ 0x77: the data origin holds the first command
  const std::vector<uint8_t> wrap = tools::BuildScenarioArchive({std::string(300, 'x')}, 0xA7);
  EXPECT_EQ(wrap[255], 0xD0);  // 'x' ^ 0xA8
  EXPECT_EQ(wrap[256], 0xDF);  // 'x' ^ 0xA7: the key comes round again
  EXPECT_EQ(wrap[300], 0x03);  // 'x' ^ 0x7B
}

TEST(ScenarioArchive, ScrambleIsItsOwnInverse) {
  std::vector<uint8_t> bytes = tools::BuildScenarioArchive({"%A();"}, 0x3C);
  platform::ScramblePositions(bytes, 0x3C);
  // Skips the eight zero bytes and the single 16-character entry.
  EXPECT_EQ(std::string(bytes.begin() + 24, bytes.end()), "ffffffff%A();");
}

}  // namespace
