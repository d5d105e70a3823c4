// The demo's replay of the day's scenes, played by the built program after the second answer (the
// way home, which leaves the stars locked): the custom menu's area opens it, the wheel turned
// backward pages forward over the unlocked scenes and stops at the locked one, turned forward it
// goes back scene by scene to the first, and clicks then go on to the end and back to the extras.
// Each frame is told apart by its background.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "demo/DemoRun.h"

namespace {

using demo_run::At;

// Every tick after the first title counts from the end of the opening movie.
constexpr int kStory = demo_run::kOpeningTicks;

struct Scene {
  const char* name;
  uint8_t r, g, b;  // pixel (400, 20) of its background
};

constexpr Scene kExtras{"the extras' night", 26, 15, 64};
constexpr Scene kPark{"the park", 108, 169, 239};
constexpr Scene kClassroom{"the classroom", 241, 228, 203};
constexpr Scene kStars{"the stars", 5, 11, 33};

TEST(DemoReplay, TheWheelPagesTheUnlockedScenesAndClicksGoOnPastThem) {
  std::ostringstream in;
  for (int t = 150; t <= 1950; t += 100) in << t + kStory << " click 400 270\n";
  // The extras menu's custom menu, then its replay area; a click acts where the pointer was seen last.
  in << 2090 + kStory << " move 400 300\n" << 2100 + kStory << " click 400 300\n";
  in << 2290 + kStory << " move 400 354\n" << 2300 + kStory << " click 400 354\n";
  struct Step {
    int tick;
    const char* input;
    Scene shown;
  };
  const std::vector<Step> steps = {
      {2500, "wheel -1", kPark},      {2600, "wheel -1", kClassroom}, {2700, "wheel -1", kClassroom},
      {2800, "wheel +1", kPark},      {2900, "wheel +1", kExtras},    {3000, "wheel +1", kExtras},
      {3100, "click 400 300", kPark}, {3200, "click 400 300", kClassroom}, {3300, "click 400 300", kStars},
  };
  std::vector<std::pair<std::string, int>> dumps = {{"first", 2490 + kStory}};
  for (const Step& s : steps) {
    in << s.tick + kStory << ' ' << s.input << '\n';
    dumps.emplace_back("after" + std::to_string(s.tick), s.tick + kStory + 90);
  }
  const demo_run::fs::path dir = demo_run::FreshRunFolder("replay");
  ASSERT_EQ(demo_run::PlayDemo(dir, in.str(), 3400 + kStory, dumps), 0);
  auto shows = [&](const std::string& frameName, const Scene& scene) {
    const std::vector<uint8_t> frame = demo_run::Frame(dir / (frameName + ".bmp"));
    if (frame.empty()) return ::testing::AssertionFailure() << "no frame " << frameName;
    const uint8_t* bgr = At(frame, 400, 20);
    auto near = [](int a, int b) { return a >= b - 8 && a <= b + 8; };
    if (near(bgr[2], scene.r) && near(bgr[1], scene.g) && near(bgr[0], scene.b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << frameName << " shows " << int{bgr[2]} << ", " << int{bgr[1]} << ", "
                                         << int{bgr[0]} << ", not " << scene.name;
  };
  EXPECT_TRUE(shows("first", kExtras));
  for (const Step& s : steps) EXPECT_TRUE(shows("after" + std::to_string(s.tick), s.shown)) << s.input;
  demo_run::fs::remove_all(dir);
}

}  // namespace
