/*
 * Checks the command line parser, which fills an options structure or refuses the arguments with
 * an error text. Numbers must be plain decimal and within range, an option may not be repeated,
 * and scripted input, frame dumps and WAV output need the headless backend.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/RunOptions.h"

namespace {

// Takes the arguments as a vector by value so that a test can write them as a braced list. The
// views point at string literals, which outlive the call.
bool Parse(std::vector<std::string_view> args, platform::RunOptions& options, std::string& error) {
  return platform::ParseRunOptions(args, options, error);
}

TEST(RunOptions, AcceptsEveryOption) {
  platform::RunOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"--game", "g", "--headless", "--ticks", "10", "--input", "in.txt", "--dump-frame", "9:a.bmp",
                     "--dump-frame", "0:dir/b:c.bmp", "--events", "e.txt", "--seed", "4294967295", "--wav", "o.wav",
                     "--font", "f.ttf"},
                    o, error))
      << error;
  EXPECT_EQ(o.gameDir, "g");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.ticks, 10);
  EXPECT_EQ(o.inputPath, "in.txt");
  ASSERT_EQ(o.frameDumps.size(), 2u);
  EXPECT_EQ(o.frameDumps[0].tick, 9);
  EXPECT_EQ(o.frameDumps[0].path, "a.bmp");
  EXPECT_EQ(o.frameDumps[1].tick, 0);
  EXPECT_EQ(o.frameDumps[1].path, "dir/b:c.bmp");  // only the first colon separates
  EXPECT_EQ(o.eventsPath, "e.txt");
  // 4294967295 is the largest seed that fits 32 bits. The next number up is among the refused
  // cases below.
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.wavPath, "o.wav");
  EXPECT_EQ(o.fontPath, "f.ttf");
  EXPECT_FALSE(o.help);
}

TEST(RunOptions, DefaultsWhenNothingIsGiven) {
  platform::RunOptions o;
  std::string error;
  ASSERT_TRUE(Parse({}, o, error));
  EXPECT_FALSE(o.headless);
  // Ticks and seed are optional values, so leaving them out can be told apart from giving 0, which
  // is valid for both.
  EXPECT_FALSE(o.ticks.has_value());
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_TRUE(o.gameDir.empty());
  EXPECT_TRUE(o.frameDumps.empty());
  ASSERT_TRUE(Parse({"--help"}, o, error));
  EXPECT_TRUE(o.help);
  ASSERT_TRUE(Parse({"--ticks", "0", "--seed", "0"}, o, error));  // SDL runs may stop after N ticks too
  EXPECT_EQ(o.ticks, 0);
}

TEST(RunOptions, RefusesBadCommandLines) {
  // Each entry should be wrong in one way only. The malformed frame dumps therefore include
  // --headless, as they would otherwise be refused for lacking it. The ticks and seed values cover
  // signs, trailing letters, empty text, overflow and a hexadecimal prefix.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--bogus"},
      {"game"},
      {"-h"},
      {"--ticks"},
      {"--ticks", "-1"},
      {"--ticks", "10x"},
      {"--ticks", ""},
      {"--ticks", "+5"},
      {"--ticks", "99999999999999999999"},
      {"--ticks", "1", "--ticks", "2"},
      {"--seed", "4294967296"},
      {"--seed", "-1"},
      {"--seed", "0x10"},
      {"--headless", "--dump-frame", "9"},
      {"--headless", "--dump-frame", "x:f.bmp"},
      {"--headless", "--dump-frame", "9:"},
      {"--headless", "--dump-frame", ":f.bmp"},
      {"--game", "a", "--game", "b"},
      {"--game", ""},
      {"--headless", "--headless"},
      {"--input", "in.txt"},      // scripted input needs the headless backend
      {"--dump-frame", "1:f.bmp"},
      {"--wav", "o.wav"},
      {"--ticks=10"},
  };
  for (const auto& args : bad) {
    // New options and a new error text for each case, so a message left by the previous case
    // cannot satisfy the check below.
    platform::RunOptions o;
    std::string error;
    std::string line;
    for (std::string_view a : args) line += std::string(a) + " ";
    EXPECT_FALSE(Parse(args, o, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

}  // namespace
