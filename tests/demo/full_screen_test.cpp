// The demo in full screen, played by the built program headless on its 1920 x 1080 virtual desktop:
// with the wide option the picture is 960 x 720 from x 160 of a 1280 x 720 screen, so pointer
// positions beside it do nothing; a focus loss drops to the window and the setting says so.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "demo/DemoRun.h"
#include "lib/FileBytes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStory = demo_run::kOpeningTicks;
constexpr int kStart = 150 + kStory;      // the title's click that starts the story
constexpr int kMissed = 250 + kStory;     // a click beside the picture
constexpr int kTurned = 350 + kStory;     // a click at its left edge
// Byte 66 of "data\System.qvx" is FullScreenFlag, keyed with the title's third character.
constexpr size_t kFullScreenByte = 66;
constexpr uint8_t kFullScreenKey = 'm';

struct Frames {
  std::vector<uint8_t> missed, turned;
};

Frames Play(const std::string& name, const std::string& buildOptions, const std::string& startClick,
         const std::string& missClick, const std::string& turnClick) {
  // A click acts where the pointer was last seen: each is moved to first.
  std::ostringstream in;
  auto click = [&in](int tick, const std::string& at) {
    in << tick - 1 << " move " << at << "\n" << tick << " click " << at << "\n";
  };
  in << "1 move " << startClick << "\n";
  click(kStart, startClick);
  if (!missClick.empty()) click(kMissed, missClick);
  click(kTurned, turnClick);
  const fs::path dir = demo_run::FreshRunFolder(name);
  const std::vector<std::pair<std::string, int>> dumps = {{"missed", kMissed + 60}, {"turned", kTurned + 60}};
  Frames run;
  if (demo_run::PlayDemo(dir, in.str(), kTurned + 61, dumps, buildOptions) != 0) return run;
  run.missed = demo_run::Frame(dir / "missed.bmp");
  run.turned = demo_run::Frame(dir / "turned.bmp");
  fs::remove_all(dir);
  return run;
}

TEST(DemoFullScreen, WideClicksBesideThePictureDoNothing) {
  // The same story in the window, clicked at the game points the wide clicks map to.
  const Frames window = Play("window", "", "400 192", "", "0 166");
  const Frames wide = Play("wide", "--full-screen --wide", "640 230", "159 200", "160 200");
  ASSERT_FALSE(window.missed.empty() || window.turned.empty() || wide.missed.empty() || wide.turned.empty());
  EXPECT_NE(window.missed, window.turned) << "the click turns the page";
  // The frame dumps stay the 800 x 600 frame: the wide run shows what the window run shows.
  EXPECT_TRUE(wide.missed == window.missed) << "the click at x 159 turned nothing";
  EXPECT_TRUE(wide.turned == window.turned) << "the click at x 160 turned the page";
}

TEST(DemoFullScreen, AFocusLossDropsToTheWindowAndIsSaved) {
  const fs::path dir = demo_run::FreshRunFolder("drop");
  ASSERT_EQ(demo_run::PlayDemo(dir, "100 activate 0\n", 120, {}, "--full-screen --wide"), 0);
  const std::optional<std::vector<uint8_t>> settings =
      tools::ReadFileBytes((dir / "game" / "data" / "System.qvx").string());
  ASSERT_TRUE(settings && settings->size() > kFullScreenByte);
  EXPECT_EQ((*settings)[kFullScreenByte] ^ kFullScreenKey, 0);
  EXPECT_EQ((*settings)[kFullScreenByte + 1] ^ kFullScreenKey, 1) << "the wide option stays";
  fs::remove_all(dir);
}

}  // namespace
