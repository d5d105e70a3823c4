/*
 * Checks the bytes of a built System.ini: two strings, each behind a four-digit length and XORed
 * with the key, then a size byte, a digit byte and 144 caption bytes. Lengths, size, digit and
 * captions stay unscrambled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/SystemIni.h"

namespace {

// Three captions share 48 slots of three bytes, byte k of caption n at 3 * k + n, so "XY", "Z" and
// "" begin X, Z, 0, Y. Unused places are zero.
std::string Captions(const std::string& interleavedStart) {
  std::string c = interleavedStart;
  c.resize(144, '\0');
  return c;
}

struct IniCase {
  const char* name;
  tools::SystemIniContents contents;
  uint8_t key;
  std::string expected;
};

TEST(SystemIni, ByteLayout) {
  const std::string caption50 = std::string(47, 'a') + "XYZ";
  // Literals are split after a hex escape because the escape would otherwise swallow a following
  // digit, and those with a zero byte inside pass their length.
  const IniCase cases[] = {
      {"empty strings", {}, 0x5A, std::string("0000" "0000" "\x01" "0") + Captions("")},
      {"scrambled strings, interleaved captions",
       {"ab", "T", 1, '0', {"XY", "Z", ""}},
       0x5A,
       std::string("0002\x3B\x38" "0001\x0E" "\x01" "0") + Captions(std::string("XZ\0Y", 4))},
      {"CP932 title, size 0, other digit",
       {"", "\x83\x65\x83\x58\x83\x67", 0, '7', {}},
       0x5A,
       std::string("0000" "0006\xD9\x3F\xD9\x02\xD9\x3D" "\x00" "7", 16) + Captions("")},
      {"size byte written as given", {"", "", '1', '0', {}}, 0x00, std::string("0000" "0000" "1" "0") + Captions("")},
      {"caption cut at 48 bytes",
       {"", "", 1, '0', {"", "", caption50}},
       0x5A,
       std::string("0000" "0000" "\x01" "0") + [&] {
         std::string c(144, '\0');
         // Only 47 a's and the X fit; the X lands on the last byte, 3 * 47 + 2 = 143.
         for (size_t k = 0; k < 48; ++k) c[3 * k + 2] = caption50[k];
         return c;
       }()},
  };
  for (const IniCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = tools::BuildSystemIni(c.contents, c.key);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.expected);
  }
}

TEST(SystemIni, LengthIs154PlusBothStrings) {
  tools::SystemIniContents contents{"first", "title-string", 1, '0', {"a", "b", "c"}};
  // The fixed part is 4 + 4 + 1 + 1 + 144 = 154; caption lengths do not change it.
  EXPECT_EQ(tools::BuildSystemIni(contents, 0x5A).size(), 154u + 5 + 12);
}

}  // namespace
