#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "story/StringCopy.h"

namespace {

// A field filled with a byte that is neither text nor terminator, to see what the copy touches.
template <size_t N>
void Fill(char (&field)[N]) {
  std::memset(field, 0x7F, N);
}

}  // namespace

TEST(StringCopy, CopiesCutToCapacityMinusOne) {
  char f48[48];
  char f100[100];
  char f200[200];
  char f512[512];
  struct Case {
    size_t length;
  } cases[] = {{0}, {1}, {46}, {47}, {48}, {99}, {100}, {511}, {512}, {2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string src(c.length, 'a');
    Fill(f48);
    Fill(f100);
    Fill(f200);
    Fill(f512);
    story::CopyString48(f48, src);
    story::CopyString100(f100, src);
    story::CopyString200(f200, src);
    story::CopyString512(f512, src);
    EXPECT_EQ(std::string(f48), src.substr(0, 47));
    EXPECT_EQ(std::string(f100), src.substr(0, 99));
    EXPECT_EQ(std::string(f200), src.substr(0, 199));
    EXPECT_EQ(std::string(f512), src.substr(0, 511));
  }
}

TEST(StringCopy, NeverSplitsADoubleByteCharacter) {
  char f48[48];
  // 46 single bytes, then a two-byte character that would need bytes 46 and 47.
  const std::string src = std::string(46, 'a') + "\x82\xa0" + "b";
  story::CopyString48(f48, src);
  EXPECT_EQ(std::string(f48), std::string(46, 'a'));
  // 45 single bytes: the character fits whole.
  story::CopyString48(f48, src.substr(1));
  EXPECT_EQ(std::string(f48), std::string(45, 'a') + "\x82\xa0");
  // Only double-byte characters: an even cut.
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += "\x88\x9f";
  story::CopyString48(f48, wide);
  EXPECT_EQ(std::string(f48), wide.substr(0, 46));
}

TEST(StringCopy, AppendsBehindTheTextUpToCapacity) {
  char f200[200];
  char f256[256];
  struct Case {
    std::string first, second;
    size_t kept200, kept256;  // bytes of first + second that remain
  } cases[] = {
      {"abc", "def", 6, 6},
      {"abc", std::string(300, 'z'), 199, 255},
      {std::string(199, 'q'), "more", 199, 203},
      {std::string(198, 'q'), "\x82\xa0", 198, 200},  // half a character is left out
      {"", std::string(255, 'r'), 199, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.size() * 1000 + c.second.size());
    Fill(f200);
    Fill(f256);
    story::CopyString200(f200, c.first);
    std::memcpy(f256, c.first.c_str(), c.first.size() + 1);
    story::AppendString200(f200, c.second);
    story::AppendString256(f256, c.second);
    const std::string joined = c.first + c.second;
    EXPECT_EQ(std::string(f200), joined.substr(0, c.kept200));
    EXPECT_EQ(std::string(f256), joined.substr(0, c.kept256));
  }
}

TEST(StringCopy, AppendingToAFieldWithoutTerminatorKeepsItTerminated) {
  char f200[200];
  Fill(f200);
  story::AppendString200(f200, "x");
  EXPECT_EQ(std::strlen(f200), 199u);
  EXPECT_EQ(f200[198], 0x7F);
}
