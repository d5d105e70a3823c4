// The picture-variant panel in a run of the built program: a page over a background with a panel
// of two buttons, checked on frames, then the button states kept in "data\Flag.qvx" for the next run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameFolder.h"
#include "lib/LayoutArchive.h"
#include "lib/PictureArchive.h"
#include "lib/PromptArt.h"

namespace {

using namespace engine_test;

const char* kPage =
    "%SelectExcMode(500,500,240,40,2,0,40,1,30);%SetChMenu();%SetCnBackGround(3,0);%SetWindow(1,0);"
    "%SetMessage(255,255,255,0,0,\"ABC\");%MoveAll(1);%SetBackGround(2,0);%MoveAll(1);\r\n";

// Backgrounds 1 (red) and 2 (green) are the variants of background 3; button 0 picks 2.
void WriteGame(const fs::path& dir) {
  const uint8_t key = platform::ScrambleKeys{}.ScenarioKey;
  std::vector<tools::Picture> screens(30, tools::SolidPicture(800, 600, {0, 0, 0}));
  screens[1] = tools::SolidPicture(800, 600, {255, 0, 0});
  screens[2] = tools::SolidPicture(800, 600, {0, 255, 0});
  screens[3] = tools::SolidPicture(800, 600, {0, 0, 255});
  screens[tools::PromptArtNumber] = tools::PromptArtPicture();
  WriteBytes(dir / "Data00.qvx", *tools::BuildScreenArchive(screens));
  // The panel picture: off looks white, the on looks yellow a button height (32 rows) lower.
  tools::Picture panel = tools::SolidPicture(800, 600, {0, 0, 0});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 240; ++x) tools::SetPixel(panel, x, y, y < 32 ? tools::Rgb{255, 255, 255} : tools::Rgb{255, 255, 0});
  WriteBytes(dir / "data01.qvx", *tools::BuildSpriteArchive({tools::SolidPicture(800, 600, {0, 0, 0}), panel}));
  WriteBytes(dir / "data06.qvx",
             tools::BuildLayoutArchive({"$", "%SetMenuState(1);%SetMenuButton(504,504,112,32,0,0,0);"
                                             "%SetMenuButton(624,504,112,32,128,0,1);"
                                             "%SetChBackGround(1,0,9,9,9,0,3);%SetChBackGround(2,1,9,9,9,1,3);$"},
                                       platform::Keys().LayoutKey));
  WriteBytes(dir / "data02.qvx", tools::BuildScenarioArchive({kPage}, key));
  WriteBytes(dir / "data03.qvx", tools::BuildScenarioArchive({"%SetFlag(1);\r\n"}, key));
  WriteSystemIni(dir, "VariantPanelRun-" + std::to_string(::getpid()));
}

// Pixel (x, y from the top) of a BMP dump, as r, g, b.
std::vector<int> Pixel(const fs::path& bmp, int x, int y) {
  const std::string bytes = ReadText(bmp);
  if (bytes.size() < 54 + 800 * 600 * 3) return {};
  const size_t at = 54 + (static_cast<size_t>(599 - y) * 800 + static_cast<size_t>(x)) * 3;
  return {static_cast<uint8_t>(bytes[at + 2]), static_cast<uint8_t>(bytes[at + 1]), static_cast<uint8_t>(bytes[at])};
}

bool Near(const std::vector<int>& p, int r, int g, int b) {
  return p.size() == 3 && std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8;
}

TEST(VariantPanelRun, ButtonsFadeInUnderThePointerSwitchAtOnceAndAreKeptForTheNextRun) {
  const fs::path dir = FreshFolder("VariantPanelRun");
  WriteGame(dir);
  // Tick 60: the page waits. The pointer enters the panel at 70; button 0 at 100; between the
  // buttons at 130 (the page turns to background 2).
  {
    std::ofstream in(dir / "in.txt");
    in << "60 move 100 100\n70 move 520 510\n100 click 520 510\n120 move 620 510\n130 click 620 510\n";
  }
  const std::string dumps = " --dump-frame 69:a.bmp --dump-frame 75:b.bmp --dump-frame 95:c.bmp --dump-frame 101:d.bmp"
                            " --dump-frame 140:e.bmp";
  ASSERT_EQ(RunIn(dir, "'" YOMITE_BINARY "' --headless --game . --ticks 150 --input in.txt" + dumps + " 2>err.txt"), 0)
      << ReadText(dir / "err.txt");
  EXPECT_TRUE(Near(Pixel(dir / "a.bmp", 10, 10), 255, 0, 0)) << "background 3's first variant";
  EXPECT_TRUE(Near(Pixel(dir / "a.bmp", 510, 510), 255, 0, 0)) << "the buttons hidden until the pointer comes";
  const std::vector<int> fading = Pixel(dir / "b.bmp", 510, 510);
  EXPECT_TRUE(fading.size() == 3 && fading[1] > 20 && fading[1] < 235) << "fading in";
  EXPECT_TRUE(Near(Pixel(dir / "c.bmp", 510, 510), 255, 255, 255)) << "the off look, whole";
  EXPECT_TRUE(Near(Pixel(dir / "d.bmp", 10, 10), 0, 255, 0)) << "button 0 switched the background at once";
  EXPECT_TRUE(Near(Pixel(dir / "d.bmp", 510, 510), 255, 255, 0)) << "its on look";
  EXPECT_TRUE(Near(Pixel(dir / "e.bmp", 10, 10), 0, 255, 0)) << "the click between the buttons turned the page";

  // The next run starts with button 0 on: the other variant at once.
  ASSERT_EQ(RunIn(dir, "'" YOMITE_BINARY "' --headless --game . --ticks 70 --dump-frame 60:f.bmp 2>err.txt"), 0);
  EXPECT_TRUE(Near(Pixel(dir / "f.bmp", 10, 10), 0, 255, 0)) << "kept in data\\Flag.qvx";
  fs::remove_all(dir);
}

}  // namespace
