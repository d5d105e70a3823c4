// The demo's option screen, opened from the title's message window by its OPTION button: a click
// on the fastest text speed and one on the sound-effect slider, the return, and the settings found
// in "data\System.qvx" after the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "demo/DemoRun.h"
#include "engine/Config.h"
#include "screens/OptionSettings.h"
#include "sound/SoundSettings.h"

namespace {

using demo_run::At;

// The title's page shows once the opening movie has played.
constexpr int kStory = demo_run::kOpeningTicks;

void Click(std::ostringstream& in, int tick, int x, int y) {
  in << tick - 10 << " move " << x << ' ' << y << '\n' << tick << " click " << x << ' ' << y << '\n';
}

TEST(DemoOption, TheOptionButtonOpensTheScreenAndItsSettingsAreStored) {
  std::ostringstream in;
  Click(in, 160 + kStory, 680, 584);  // the window's OPTION button, on the title's page
  Click(in, 200 + kStory, 600, 106);  // text speed: at once
  Click(in, 230 + kStory, 376, 280);  // sound effects: the fourth step, level 8
  Click(in, 260 + kStory, 640, 500);  // back
  const demo_run::fs::path dir = demo_run::FreshRunFolder("option");
  ASSERT_EQ(demo_run::PlayDemo(dir, in.str(), 300 + kStory, {{"option", 240 + kStory}, {"back", 290 + kStory}}), 0);
  const std::vector<uint8_t> option = demo_run::Frame(dir / "option.bmp");
  const std::vector<uint8_t> back = demo_run::Frame(dir / "back.bmp");
  ASSERT_FALSE(option.empty());
  ASSERT_FALSE(back.empty());
  // The yellow of a filled step at the fourth sound-effect step; none on the story screen behind.
  EXPECT_GT(At(option, 376, 282)[2], 200);
  EXPECT_GT(At(option, 376, 282)[1], 180);
  EXPECT_LT(At(back, 376, 282)[1], 150);

  const demo_run::fs::path previous = demo_run::fs::current_path();
  demo_run::fs::current_path(dir / "game");
  ASSERT_TRUE(engine::LoadSystemIni());
  engine::LoadSystemFiles();
  demo_run::fs::current_path(previous);
  EXPECT_EQ(screens::OptionSettings.FontRank, 3);
  EXPECT_EQ(sound::SoundSettings.level[1], 8);
  engine::SystemIni = {};
  demo_run::fs::remove_all(dir);
}

}  // namespace
