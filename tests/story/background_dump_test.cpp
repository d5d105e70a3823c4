// The built program, headless, runs a background fade from the system script and dumps its frames.
#include <gtest/gtest.h>

#include "engine/GameFolder.h"
#include "lib/PictureArchive.h"
#include "platform/Keys.h"

namespace {

namespace fs = std::filesystem;

// Pixel (x, y from the top) of an 800 x 600 24-bit dump: blue, green, red.
std::array<uint8_t, 3> DumpPixel(const std::string& bmp, int x, int y) {
  // The pixels follow a 54-byte header, bottom row first, and a row of 800 x 3 = 2400 bytes is a
  // multiple of 4, so it has no padding. For (400, 300): (299 * 800 + 400) * 3 + 54 = 718854.
  const size_t at = 54 + (static_cast<size_t>(599 - y) * 800 + static_cast<size_t>(x)) * 3;
  // A plain char may be signed, so a channel of 200 has to be cast before it is compared.
  return {static_cast<uint8_t>(bmp[at]), static_cast<uint8_t>(bmp[at + 1]), static_cast<uint8_t>(bmp[at + 2])};
}

bool Near(std::array<uint8_t, 3> p, tools::Rgb c) {
  const int want[3] = {c.b, c.g, c.r};
  for (int i = 0; i < 3; ++i)
    if (p[static_cast<size_t>(i)] + 3 < want[i] || p[static_cast<size_t>(i)] > want[i] + 3) return false;
  return true;
}

TEST(BackgroundDump, TheProgramFadesTheNewBackgroundIn) {
  const fs::path dir = engine_test::FreshFolder("background-dump");
  const fs::path game = dir / "game";
  engine_test::WriteSystemIni(game, "background-dump");
  const uint8_t key = platform::ScrambleKeys{}.ScenarioKey;
  // The script's picture numbers 1 and 2 are positions in the archive built below; position 0 is a
  // black filler.
  engine_test::WriteBytes(game / "data02.qvx",
                          tools::BuildScenarioArchive({"%SetBackGround(1,0);%SetBackGround(2,1);\r\n"}, key));
  engine_test::WriteBytes(game / "data03.qvx", tools::BuildScenarioArchive({"%SetBGM(2);\r\n"}, key));
  const tools::Rgb first{200, 30, 40}, second{20, 220, 120};
  const auto pictures = tools::BuildScreenArchive(
      {tools::SolidPicture(800, 600, {0, 0, 0}), tools::SolidPicture(800, 600, first), tools::SolidPicture(800, 600, second)});
  ASSERT_TRUE(pictures);
  engine_test::WriteBytes(game / "Data00.qvx", *pictures);

  // The single quotes keep a binary path with spaces in one piece. The program's error output
  // lands in err.txt, which is printed when the exit status isn't 0.
  ASSERT_EQ(engine_test::RunIn(dir, "'" YOMITE_BINARY "' --headless --game game --ticks 80 --dump-frame 1:a.bmp "
                                    "--dump-frame 6:b.bmp --dump-frame 79:c.bmp 2>err.txt"),
            0)
      << engine_test::ReadText(dir / "err.txt");
  const std::string a = engine_test::ReadText(dir / "a.bmp"), b = engine_test::ReadText(dir / "b.bmp"),
                    c = engine_test::ReadText(dir / "c.bmp");
  // The sizes are asserted before DumpPixel indexes the strings, as a short dump would be read
  // past its end.
  ASSERT_EQ(a.size(), 54u + 800 * 600 * 3);
  ASSERT_EQ(b.size(), a.size());
  ASSERT_EQ(c.size(), a.size());
  EXPECT_TRUE(Near(DumpPixel(a, 400, 300), first));
  // Early in the 1.6 s fade (each frame blends over the last) neither picture shows alone.
  EXPECT_FALSE(Near(DumpPixel(b, 400, 300), first));
  EXPECT_FALSE(Near(DumpPixel(b, 400, 300), second));
  EXPECT_TRUE(Near(DumpPixel(c, 10, 590), second));
  // A failed ASSERT returns before this line, so the folder and its dumps stay for a look.
  fs::remove_all(dir);
}

}  // namespace
