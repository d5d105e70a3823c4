/*
 * Checks how an 800 x 600 picture is placed on the display, how points are converted between
 * window and picture, and what the headless backend keeps of a presented frame. The display mode
 * is shared state, so each mapping test requests the mode it needs first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Backend.h"
#include "platform/Presenter.h"

namespace {

TEST(Presenter, WideFullScreenMapsThePictureOnly) {
  platform::SetBackend(platform::Backend::Headless);
  platform::RequestDisplayMode(false, true, 1280, 720);
  platform::DisplayMode m = platform::CurrentDisplayMode();
  EXPECT_TRUE(m.scaled);
  // The height sets the scale: 720 / 600 = 1.2. The picture is then 960 wide, and half of the
  // remaining 320 is the left offset of 160.
  EXPECT_FLOAT_EQ(m.scale, 1.2f);
  EXPECT_FLOAT_EQ(m.offsetX, 160.0f);
  EXPECT_FLOAT_EQ(m.offsetY, 0.0f);

  const struct {
    int x, y;
    bool inside;
    int gx, gy;
  } cases[] = {
      {159, 100, false, 0, 0}, {160, 0, true, 0, 0},   {1119, 719, true, 799, 599},
      {1120, 720, true, 799, 599}, {1121, 10, false, 0, 0}, {500, 721, false, 0, 0},
      {500, -1, false, 0, 0},
  };
  for (const auto& c : cases) {
    int x = c.x;
    int y = c.y;
    EXPECT_EQ(platform::WindowToGamePoint(x, y), c.inside) << c.x << "," << c.y;
    if (c.inside) {
      EXPECT_EQ(x, c.gx) << c.x;
      EXPECT_EQ(y, c.gy) << c.y;
    }
  }
  int x = 0;
  int y = 599;
  platform::GameToWindowPoint(x, y);
  EXPECT_EQ(x, 160);
  // 599 * 1.2 is 718.8, and the fraction is cut off.
  EXPECT_EQ(y, 718);

  platform::RequestDisplayMode(false, true, 1280, 720);  // twice in a row keeps 1.2
  EXPECT_FLOAT_EQ(platform::CurrentDisplayMode().scale, 1.2f);
}

TEST(Presenter, WindowAndPlainFullScreenAreUnscaled) {
  platform::SetBackend(platform::Backend::Headless);
  for (bool windowed : {true, false}) {
    platform::RequestDisplayMode(windowed, false, 800, 600);
    EXPECT_FALSE(platform::CurrentDisplayMode().scaled);
    int x = 1000;
    int y = -5;
    // Without scaling, points outside the picture are also accepted and stay unchanged.
    EXPECT_TRUE(platform::WindowToGamePoint(x, y));
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, -5);
  }
  platform::RequestDisplayMode(true, true, 800, 600);  // wide applies to full screen only
  EXPECT_FALSE(platform::CurrentDisplayMode().scaled);
}

TEST(Presenter, HeadlessKeepsTheLastFrame) {
  platform::SetBackend(platform::Backend::Headless);
  // The counter runs on through the whole process, so only its growth is checked. The two refused
  // calls must not add to it.
  const uint64_t before = platform::PresentCount();
  std::vector<uint8_t> frame(4 * 2 * 3, 7);
  EXPECT_TRUE(platform::Present(frame.data(), 4, 2));
  frame[0] = 9;
  EXPECT_TRUE(platform::Present(frame.data(), 4, 2));
  EXPECT_FALSE(platform::Present(nullptr, 4, 2));
  EXPECT_FALSE(platform::Present(frame.data(), 0, 2));
  EXPECT_EQ(platform::PresentCount(), before + 2);
  platform::PresentedFrame last = platform::LastPresentedFrame();
  EXPECT_EQ(last.width, 4);
  EXPECT_EQ(last.height, 2);
  EXPECT_EQ(last.bgrBottomUp, frame);
}

}  // namespace
