/*
 * Checks how script text and names become bytes. Text that passes the strict UTF-8 test is
 * converted to CP932, and text that fails it is taken as CP932 already and kept as it is.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/NameList.h"
#include "lib/ScriptText.h"

namespace {

TEST(ScriptText, Utf8Validity) {
  struct Case {
    std::string bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"", true},
      {"%SetMessage(\"a\");", true},
      {"\xE3\x81\x82", true},          // U+3042
      {"\xF0\x9F\x98\x80", true},      // U+1F600
      {"\x82\xA0", false},             // the same character in CP932
      {"\xE3\x81", false},             // cut short
      {"\xC0\x80", false},             // overlong
      {"\xED\xA0\x80", false},         // surrogate
      {"\xF4\x90\x80\x80", false},     // above U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(tools::IsUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(ScriptText, ToCp932) {
  EXPECT_EQ(tools::ScriptTextToCp932("%A(\"\xE3\x81\x82\");"), "%A(\"\x82\xA0\");");
  EXPECT_EQ(tools::ScriptTextToCp932("%A(\"\x82\xA0\");"), "%A(\"\x82\xA0\");");  // CP932 already
  // A leading byte order mark is dropped, not converted.
  EXPECT_EQ(tools::ScriptTextToCp932("\xEF\xBB\xBF%A();"), "%A();");
  // CP932 has no code for U+1F600, so the whole conversion fails; no substitute character is put
  // in.
  EXPECT_FALSE(tools::ScriptTextToCp932("\xF0\x9F\x98\x80"));
}

TEST(NameList, OneLfPerName) {
  // An empty name keeps its own line, so later names hold their positions, and the last name ends
  // in a line feed too.
  const std::vector<uint8_t> list = tools::BuildNameList({"bg01", "", "\x83\x65"});
  EXPECT_EQ(std::string(list.begin(), list.end()), std::string("bg01\n\n\x83\x65\n"));
  EXPECT_TRUE(tools::BuildNameList({}).empty());
}

}  // namespace
