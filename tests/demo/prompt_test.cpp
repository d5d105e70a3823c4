// The demo's quit prompt, played by the built program: Esc over the story shows the band with the
// quit question and both buttons, the pointer on Yes lights it, and No takes the prompt away.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "demo/DemoRun.h"

namespace {

using demo_run::At;

struct Box {
  int x, y, w, h;
};

// Pixels of the box that are near white: the text and the button frames.
int BrightPixels(const std::vector<uint8_t>& frame, const Box& b) {
  int n = 0;
  for (int y = b.y; y < b.y + b.h; ++y) {
    for (int x = b.x; x < b.x + b.w; ++x) {
      const uint8_t* p = At(frame, x, y);
      n += p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
  }
  return n;
}

bool Near(const uint8_t* bgr, int r, int g, int b) {
  auto near = [](int a, int want) { return a >= want - 8 && a <= want + 8; };
  return near(bgr[2], r) && near(bgr[1], g) && near(bgr[0], b);
}

// Row y of two frames, alike within the blends' last bit or two.
bool RowsAlike(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int y) {
  for (int x = 0; x < 800; ++x) {
    const uint8_t* p = At(a, x, y);
    if (!Near(At(b, x, y), p[2], p[1], p[0])) return false;
  }
  return true;
}

TEST(DemoPrompt, EscShowsTheQuitQuestionAndBothButtons) {
  std::ostringstream in;
  in << "150 click 400 192\n";
  in << "340 keydown esc\n342 keyup esc\n";
  in << "360 move 296 317\n";
  in << "380 move 500 317\n390 click 500 317\n";
  const std::vector<std::pair<std::string, int>> dumps = {{"before", 335}, {"prompt", 350}, {"lit", 370}, {"after", 400}};
  const demo_run::fs::path dir = demo_run::FreshRunFolder("prompt");
  ASSERT_EQ(demo_run::PlayDemo(dir, in.str(), 420, dumps), 0);
  const std::vector<uint8_t> before = demo_run::Frame(dir / "before.bmp");
  const std::vector<uint8_t> prompt = demo_run::Frame(dir / "prompt.bmp");
  const std::vector<uint8_t> lit = demo_run::Frame(dir / "lit.bmp");
  const std::vector<uint8_t> after = demo_run::Frame(dir / "after.bmp");
  ASSERT_FALSE(before.empty() || prompt.empty() || lit.empty() || after.empty());

  const Box question{274, 268, 256, 32}, yes{232, 305, 128, 24}, no{440, 305, 128, 24};
  EXPECT_TRUE(Near(At(prompt, 100, 300), 0x1c, 0x24, 0x48)) << "the band across the middle";
  EXPECT_GT(BrightPixels(prompt, question), 100) << "the question's text";
  EXPECT_GT(BrightPixels(prompt, yes), 60) << "Yes";
  EXPECT_GT(BrightPixels(prompt, no), 60) << "No";
  EXPECT_TRUE(Near(At(prompt, 245, 320), 0x2a, 0x3a, 0x70)) << "Yes, not lit";
  EXPECT_TRUE(Near(At(lit, 245, 320), 0x6a, 0x80, 0xd0)) << "Yes lit under the pointer";
  EXPECT_TRUE(Near(At(lit, 450, 320), 0x2a, 0x3a, 0x70)) << "No, not lit";
  // Outside the band the story stays as it was, and after No the prompt is gone.
  EXPECT_TRUE(RowsAlike(prompt, before, 240)) << "the story above the band";
  EXPECT_TRUE(RowsAlike(after, before, 300)) << "the story's row under the band again";
  demo_run::fs::remove_all(dir);
}

}  // namespace
