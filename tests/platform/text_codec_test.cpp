#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/TextCodec.h"

namespace {
const std::string kReplacement = "\xEF\xBF\xBD";
}

TEST(TextCodec, JapaneseTextRoundTrips) {
  struct Case {
    std::string cp932;
    std::string utf8;
  };
  const Case cases[] = {
      {"\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81\x42",
       "ファイルが存在しません。"},
      {"\x95\x5C\x8E\xA6", "表示"},         // trail byte 0x5C
      {"\x83\x41\x83\x61", "アヂ"},         // trail bytes that are ASCII letters
      {"\xB1\xB2\xDF", "ｱｲﾟ"},              // half-width kana, one byte each
      {"Snd\\data00.qvx ~", "Snd\\data00.qvx ~"},  // 0x5C and 0x7E stay ASCII
      {"\x81\x60", "\xEF\xBD\x9E"},         // wave dash as CP932 has it (U+FF5E)
      {"\x87\x40", "①"},                    // row 13 symbols
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
    EXPECT_EQ(platform::Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
  }
}

TEST(TextCodec, InvalidBytesBecomeReplacementCharacters) {
  struct Case {
    std::string cp932;
    std::string utf8;
  };
  const Case cases[] = {
      {"a\x80z", "a" + kReplacement + "z"},
      {"\xFD\xFE\xFF", kReplacement + kReplacement + kReplacement},
      {"ab\x81", "ab" + kReplacement},                       // lead byte cut off at the end
      {"\x81\x20x", kReplacement + " x"},                    // no trail byte: the space survives
      {"\xEB\x40\x82\xA0", kReplacement + "あ"},             // an unassigned pair is one character
      {"\xEB\x5C\\", kReplacement + "\\"},                   // ... and its 0x5C no separator
      {std::string("\0\x82\xA0", 3), std::string("\0", 1) + "あ"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Cp932ToUtf8(c.cp932), c.utf8);
}

TEST(TextCodec, TextOutsideCp932IsRefused) {
  const char* refused[] = {
      "caf\xC3\xA9",          // é
      "\xF0\x9F\x98\x80",     // emoji
      "\xED\x95\x9C",         // Hangul
      "\xE3\x81",             // cut-off UTF-8
      "\xFF",                 // not UTF-8 at all
  };
  for (const char* text : refused) EXPECT_EQ(platform::Utf8ToCp932(text), std::nullopt) << text;
}
