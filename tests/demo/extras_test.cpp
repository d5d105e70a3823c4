// The demo's extras after the ending, played by the built program: the extras menu (a system
// menu), the route chart, the custom menu and the music room, each reached from the story and
// answering a click. Frames are checked by pixels, sounds by the play events.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "demo/DemoRun.h"

namespace {

using demo_run::At;

// The story and the extras come after the opening movie; the ticks below count from its end.
constexpr int kStory = demo_run::kOpeningTicks;

// The story played with the first answer (the stars), every page turned.
std::string StoryInput() {
  std::ostringstream in;
  for (int t = 150; t <= 1950; t += 100) in << t + kStory << " click 400 192\n";
  return in.str();
}

// Moves to a point, then clicks it ten ticks later (a click acts where the pointer was seen last).
void Click(std::ostringstream& in, int tick, int x, int y) {
  tick += kStory;
  in << tick - 10 << " move " << x << ' ' << y << '\n' << tick << " click " << x << ' ' << y << '\n';
}

struct Probe {
  const char* frame;
  int x, y;
  uint8_t r, g, b;
  const char* what;
};

bool Near(const uint8_t* bgr, const Probe& p) {
  auto near = [](int a, int b) { return a >= b - 8 && a <= b + 8; };
  return near(bgr[2], p.r) && near(bgr[1], p.g) && near(bgr[0], p.b);
}

TEST(DemoExtras, EachScreenIsReachedFromTheStoryAndAnswersAClick) {
  std::ostringstream in;
  in << StoryInput();
  Click(in, 2100, 400, 230);  // the route chart
  in << 2200 + kStory << " move 150 180\n";  // over the morning's node
  Click(in, 2260, 150, 180);    // its jump leads back to the menu
  Click(in, 2400, 400, 300);    // the custom menu
  in << 2500 + kStory << " move 400 284\n";
  Click(in, 2520, 400, 284);    // its stars area: a page with a variant panel
  Click(in, 2630, 700, 520);    // the panel's second button: a shooting star
  Click(in, 2660, 400, 284);    // off the panel: the page turns
  Click(in, 2800, 400, 370);    // the music room
  Click(in, 2910, 280, 220);    // the first track
  in << 2920 + kStory << " click 280 220\n";  // again: nothing more
  Click(in, 2950, 400, 480);    // back to the menu
  const std::vector<std::pair<std::string, int>> dumps = {
      {"menu", 2090 + kStory},   {"chart", 2210 + kStory}, {"menu-again", 2390 + kStory},
      {"custom", 2510 + kStory}, {"stars", 2640 + kStory}, {"music", 2930 + kStory}};
  const demo_run::fs::path dir = demo_run::FreshRunFolder("extras");
  ASSERT_EQ(demo_run::PlayDemo(dir, in.str(), 3060 + kStory, dumps), 0);

  const Probe probes[] = {
      {"menu", 300, 232, 79, 95, 172, "the chart object, lit under the pointer"},
      {"menu", 300, 292, 43, 53, 110, "the custom-menu object, not lit"},
      {"menu", 80, 120, 0, 0, 0, "the dashed guide line of the stars answer, drawn into the background"},
      {"chart", 130, 170, 224, 160, 64, "the morning's node"},
      {"chart", 370, 110, 90, 106, 208, "the stars node: its flag is set"},
      {"chart", 370, 230, 24, 46, 58, "no node for the way home: its flag is clear"},
      {"chart", 650, 350, 34, 50, 67, "the information panel of the hovered node"},
      {"custom", 600, 150, 212, 197, 130, "the badge baked in after the stars ending"},
      {"stars", 20, 20, 5, 10, 32, "the night sky of the page the stars area leads to"},
      {"stars", 300, 122, 106, 110, 123, "the shooting star of the panel's second button"},
      {"stars", 690, 540, 93, 108, 185, "the second button's on look"},
      {"music", 210, 246, 255, 240, 96, "the selected mark under the first track"},
  };
  for (const Probe& p : probes) {
    const std::vector<uint8_t> frame = demo_run::Frame(dir / (std::string(p.frame) + ".bmp"));
    ASSERT_FALSE(frame.empty()) << p.frame;
    const uint8_t* bgr = At(frame, p.x, p.y);
    EXPECT_TRUE(Near(bgr, p)) << p.frame << " (" << p.x << ", " << p.y << ") is " << int{bgr[2]} << ", "
                              << int{bgr[1]} << ", " << int{bgr[0]} << ": " << p.what;
  }
  const std::vector<uint8_t> menu = demo_run::Frame(dir / "menu.bmp");
  const std::vector<uint8_t> menuAgain = demo_run::Frame(dir / "menu-again.bmp");
  EXPECT_NE(At(menu, 300, 232)[0], At(menuAgain, 300, 232)[0]) << "the chart object is no longer lit";

  // The clicks' sounds: each choice in the menu, the chart's hover and jump, the custom menu's
  // hover and decide sounds, the first track once.
  const std::string plays = demo_run::Plays(dir / "events.txt");
  const std::pair<int, const char*> expected[] = {{2100, "data04.qvx 9"}, {2200, "data04.qvx 7"},
                                                  {2260, "data04.qvx 9"}, {2400, "data04.qvx 9"},
                                                  {2520, "data04.qvx 9"}, {2800, "data04.qvx 9"},
                                                  {2910, "data05.qvx 1"}};
  for (const auto& [tick, sound] : expected) {
    const std::string line = std::to_string(tick + kStory) + " " + sound + "\n";
    EXPECT_NE(plays.find(line), std::string::npos) << line << plays;
  }
  EXPECT_EQ(plays.find(std::to_string(2920 + kStory) + " data05.qvx"), std::string::npos) << plays;
  demo_run::fs::remove_all(dir);
}

}  // namespace
