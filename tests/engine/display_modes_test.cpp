// The display modes on the headless device: the screens full screen picks per desktop and mode
// list, the pointer mapping, the frame conversion, lost and missing devices, the movie texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "movie/TextureRenderer.h"
#include "platform/Presenter.h"
#include "platform/Window.h"
#include "render/EffectRecords.h"
#include "render/Scene.h"
#include "screens/OptionSettings.h"

namespace {

using platform::DisplaySize;

// Runs the display code against a headless device and reads back the pictures it presented. The
// tests share one path: set the desktop size and mode list, create the device, switch modes,
// present a frame of one colour, then sample pixels where the picture, its edges and the black
// bars should lie. In wide mode the game picture is scaled to the 720 rows of a 1280-wide screen
// and centred, so an 800 x 600 game fills 960 x 720 from x 160. The presenter, the options and the
// headless device are global state, so order within a test matters and some tests put values back
// at their end.
struct Bgr {
  uint8_t b, g, r;
  bool operator==(const Bgr&) const = default;
};
constexpr Bgr kBlack{0, 0, 0};
// The three channels differ, so a conversion that swapped blue and red would fail the comparisons.
constexpr Bgr kFrameColour{10, 20, 30};

// Each pixel gets the same colour, so the rows' order doesn't matter here; any other colour found
// in a presented picture was put there by the presenter or the movie.
std::vector<uint8_t> Frame(Bgr c) {
  std::vector<uint8_t> frame(800 * 600 * 3);
  for (size_t i = 0; i < frame.size(); i += 3) {
    frame[i] = c.b;
    frame[i + 1] = c.g;
    frame[i + 2] = c.r;
  }
  return frame;
}

// Top-down coordinates into a presented picture (bottom row first).
Bgr At(const platform::PresentedFrame& p, int x, int y) {
  // Flips y because the rows are stored from the bottom: in a picture 600 high, y 0 reads stored
  // row 599. Rows have no padding, and x and y must lie inside the picture, as nothing checks
  // them.
  const uint8_t* px = &p.bgrBottomUp[(static_cast<size_t>(p.height - 1 - y) * p.width + x) * 3];
  return {px[0], px[1], px[2]};
}

class DisplayModes : public testing::Test {
 protected:
  struct DesktopSizes {
    int width, height;
  };
  // The desktop and its modes must be in place before the desktop query, and the query comes
  // before the device is created. A modes value of nullopt stands for a list that can't be read,
  // which is not the same as a list without a wide mode.
  void Start(DesktopSizes desktop, std::optional<std::vector<DisplaySize>> modes) {
    platform::SetHeadlessDesktopSize({desktop.width, desktop.height});
    platform::SetHeadlessDisplayModes(std::move(modes));
    engine::QueryDesktopResolution();
    engine::CreateDirect3D(800, 600, true);
  }
  // Goes through the options as the game does: the switch takes its choice from WideOption, and a
  // refused switch shows up as a false result with FullScreenFlag back at 0.
  bool FullScreen(bool wide) {
    screens::OptionSettings.WideOption = wide ? 1 : 0;
    screens::OptionSettings.FullScreenFlag = 1;
    return engine::SwitchToFullScreen();
  }
  // PresentFrame gets a bare pointer and no size, so the buffer has to match the game's size. This
  // helper is for 800 x 600 only; the 640 x 480 test builds its own frame.
  bool Present(Bgr c = kFrameColour) {
    const std::vector<uint8_t> frame = Frame(c);
    return engine::PresentFrame(frame.data());
  }
};

// Without a wideHeight the list has no 1280-wide mode, unless the desktop itself is that wide, as
// 1280 x 1024 is.
std::vector<DisplaySize> ListWith(int desktopWidth, int desktopHeight, std::optional<int> wideHeight) {
  std::vector<DisplaySize> list{{640, 480}, {800, 600}, {desktopWidth, desktopHeight}};
  if (wideHeight) list.push_back({1280, *wideHeight});
  return list;
}

// Tries each desktop with each mode list and both settings of the wide option, 24 rounds in all.
// Every round starts over with a new desktop and device, so nothing is carried over from the round
// before.
TEST_F(DisplayModes, FullScreenByDesktopModeListAndWideOption) {
  const struct {
    int width, height;
    bool fourByThree;
  } desktops[] = {{1024, 768, true}, {1280, 1024, true}, {1920, 1080, false}, {1680, 1050, false}};
  const std::optional<int> lists[] = {720, 768, std::nullopt};
  for (const auto& d : desktops) {
    for (const std::optional<int>& wideHeight : lists) {
      for (bool wide : {false, true}) {
        SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height) + " list " +
                     std::to_string(wideHeight.value_or(0)) + (wide ? " wide" : ""));
        Start({d.width, d.height}, ListWith(d.width, d.height, wideHeight));
        // A wide desktop also counts as 4:3 when its list has neither 1280 x 720 nor 1280 x 768.
        // So 1920 x 1080 without a wide mode answers true, and the wide option then has no effect.
        EXPECT_EQ(engine::IsDesktop4By3(), d.fourByThree || !wideHeight);
        EXPECT_EQ(engine::GetDesktopWidth(), d.width);
        EXPECT_EQ(engine::GetDesktopHeight(), d.height);
        ASSERT_TRUE(FullScreen(wide));
        // Three things must agree for the scaled picture: the option, a desktop that isn't 4:3,
        // and a wide mode in the list. If one is missing, full screen is a plain 800 x 600.
        const bool scaled = wide && !d.fourByThree && wideHeight.has_value();
        const platform::ScreenMode screen = platform::CurrentScreenMode();
        EXPECT_FALSE(screen.windowed);
        EXPECT_EQ(screen.width, scaled ? 1280 : 800);
        EXPECT_EQ(screen.height, scaled ? *wideHeight : 600);
        EXPECT_EQ(engine::D3DPresenter.PresentScaled, scaled ? 1 : 0);
        // 720 / 600 gives 1.2 for both wide modes; 1280 x 768 does not scale further but leaves
        // its 48 spare rows as two bars of 24.
        EXPECT_FLOAT_EQ(engine::D3DPresenter.PresentScale, scaled ? 1.2f : 1.0f);
        EXPECT_FLOAT_EQ(engine::D3DPresenter.PresentOffsetX, scaled ? 160.0f : 0.0f);
        EXPECT_FLOAT_EQ(engine::D3DPresenter.PresentOffsetY, scaled && *wideHeight == 768 ? 24.0f : 0.0f);

        // The screen as shown: black beside and above the picture, the frame from its offset.
        ASSERT_TRUE(Present());
        const platform::PresentedFrame shown = platform::LastPresentedScreen();
        ASSERT_EQ(shown.width, screen.width);
        ASSERT_EQ(shown.height, screen.height);
        const int x0 = static_cast<int>(engine::D3DPresenter.PresentOffsetX);
        const int y0 = static_cast<int>(engine::D3DPresenter.PresentOffsetY);
        EXPECT_EQ(At(shown, x0, y0), kFrameColour);
        // The picture's last pixel: 960 x 720 ends at 959, 719 from its offset, and the unscaled
        // one at 799, 599.
        EXPECT_EQ(At(shown, x0 + (scaled ? 959 : 799), y0 + (scaled ? 719 : 599)), kFrameColour);
        if (scaled) {
          // Columns x0 - 1 and x0 + 960 are the first ones outside the picture. Row 300 lies
          // inside it at either offset, so black here can only be the side bars.
          EXPECT_EQ(At(shown, x0 - 1, 300), kBlack);
          EXPECT_EQ(At(shown, x0 + 960, 300), kBlack);
          // At 1280 x 720 the picture starts on row 0 and there is no row above it; y0 - 1 would
          // read outside the buffer.
          if (y0 > 0) {
            EXPECT_EQ(At(shown, 500, y0 - 1), kBlack);
          }
        }
      }
    }
  }
}

// Window to game is (x - 160) / 1.2 and (y - offset) / 1.2, cut to whole numbers: 500 gives 340 /
// 1.2 = 283, and y 200 gives 166. The right and bottom edges take in one pixel more than the
// picture has: x 1120 gives 800, which is held to 799, while 1121 is outside.
TEST_F(DisplayModes, WidePointerMapping) {
  const struct {
    int wideHeight;
    int x, y;
    bool inside;
    int gx, gy;
  } cases[] = {
      {720, 159, 200, false, 0, 0},   {720, 160, 200, true, 0, 166},   {720, 1119, 0, true, 799, 0},
      {720, 1120, 719, true, 799, 599}, {720, 1121, 10, false, 0, 0},  {720, 500, 720, true, 283, 599},
      {720, 500, 721, false, 0, 0},   {720, 500, -1, false, 0, 0},    {768, 500, 23, false, 0, 0},
      {768, 160, 24, true, 0, 0},     {768, 500, 744, true, 283, 599}, {768, 500, 745, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.wideHeight) + ": " + std::to_string(c.x) + "," + std::to_string(c.y));
    Start({1920, 1080}, ListWith(1920, 1080, c.wideHeight));
    ASSERT_TRUE(FullScreen(true));
    int x = c.x;
    int y = c.y;
    // The call changes x and y in place. The table's game point is compared just for points
    // inside, as its zeros for the others are only fillers.
    EXPECT_EQ(engine::WindowToGamePoint(x, y), c.inside);
    if (c.inside) {
      EXPECT_EQ(x, c.gx);
      EXPECT_EQ(y, c.gy);
    }
  }
  int x = 0;
  int y = 599;
  // Uses the mode left by the last case, 1280 x 768 with its offset of 24. 599 x 1.2 is 718.8,
  // which is cut to 718 before the offset is added.
  engine::GameToWindowPoint(x, y);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 24 + 718);
}

// With no scaling the mapping neither moves nor limits a point: 1000, -5 counts as inside although
// it lies off an 800 x 600 picture. The first round runs in the window, the second in plain full
// screen.
TEST_F(DisplayModes, UnscaledModesLeavePointsAlone) {
  Start({1920, 1080}, ListWith(1920, 1080, 720));
  for (bool fullScreen : {false, true}) {
    if (fullScreen) {
      ASSERT_TRUE(FullScreen(false));
    }
    int x = 1000;
    int y = -5;
    EXPECT_TRUE(engine::WindowToGamePoint(x, y));
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, -5);
    engine::GameToWindowPoint(x, y);
    EXPECT_EQ(x, 1000);
  }
}

TEST_F(DisplayModes, WideTwiceKeepsTheScaleAndTheWindowUndoesIt) {
  Start({1920, 1080}, ListWith(1920, 1080, 720));
  ASSERT_TRUE(engine::SwitchPresentMode(0, 1, 1280, 720));
  // The second switch has to work from the game's size again. If it scaled the picture the first
  // one left, the scale would be 1.44 and the width 1152.
  ASSERT_TRUE(engine::SwitchPresentMode(0, 1, 1280, 720));
  EXPECT_FLOAT_EQ(engine::D3DPresenter.PresentScale, 1.2f);
  EXPECT_EQ(engine::D3DPresenter.PictureWidth, 960);
  EXPECT_FLOAT_EQ(engine::D3DPresenter.PresentOffsetX, 160.0f);
  // Back in the window all the scaling values must return to neutral, or the pointer mapping and
  // the next frame would still use the wide picture's offset.
  ASSERT_TRUE(engine::SwitchPresentMode(1, 0, 800, 600));
  EXPECT_EQ(engine::D3DPresenter.PresentScaled, 0);
  EXPECT_FLOAT_EQ(engine::D3DPresenter.PresentScale, 1.0f);
  EXPECT_FLOAT_EQ(engine::D3DPresenter.PresentOffsetX, 0.0f);
  const platform::ScreenMode screen = platform::CurrentScreenMode();
  EXPECT_TRUE(screen.windowed);
  EXPECT_EQ(screen.width, 800);
  EXPECT_EQ(screen.height, 600);
}

TEST_F(DisplayModes, OddDesktopsAndModeLists) {
  // No size: 800 x 600, 4:3.
  Start({0, 0}, ListWith(1920, 1080, 720));
  EXPECT_EQ(engine::GetDesktopWidth(), 800);
  EXPECT_EQ(engine::GetDesktopHeight(), 600);
  EXPECT_TRUE(engine::IsDesktop4By3());
  // A wide desktop whose mode list can't be read: no wide full screen.
  Start({1920, 1080}, std::nullopt);
  EXPECT_TRUE(engine::IsDesktop4By3());
  // An unreadable list offers no wide mode, so the wide option set in the next step still ends in
  // 800 x 600.
  EXPECT_FALSE(engine::HasWideAdapterMode(720));
  ASSERT_TRUE(FullScreen(true));
  EXPECT_EQ(platform::CurrentScreenMode().width, 800);
  // The list's refresh rates don't matter, and its order neither.
  Start({1920, 1080}, std::vector<DisplaySize>{{1280, 768}, {1280, 768}, {1920, 1080}});
  EXPECT_TRUE(engine::HasWideAdapterMode(768));
  EXPECT_FALSE(engine::HasWideAdapterMode(720));
  EXPECT_FALSE(engine::IsDesktop4By3());
}

// The source has three bytes per pixel with the bottom row first; the result has four with the top
// row first and 255 in the fourth byte. So the second input row, from 21 on, must come out first.
TEST(FrameConversion, BottomUpBgrToTopDownBgra) {
  // Two rows of five pixels: four through the word path, one through the tail.
  const uint8_t bottomUp[2 * 5 * 3] = {
      1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,  // bottom row
      21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,  // top row
  };
  uint8_t out[2 * 5 * 4];
  engine::ConvertFrame(bottomUp, 5, 2, out);
  const uint8_t expected[2 * 5 * 4] = {
      21, 22, 23, 255, 24, 25, 26, 255, 27, 28, 29, 255, 30, 31, 32, 255, 33, 34, 35, 255,
      1,  2,  3,  255, 4,  5,  6,  255, 7,  8,  9,  255, 10, 11, 12, 255, 13, 14, 15, 255,
  };
  EXPECT_TRUE(std::equal(std::begin(out), std::end(out), std::begin(expected)));

  // With two pixels a row there is no full group of four, so this frame is too narrow for the word
  // path.
  const uint8_t square[2 * 2 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  uint8_t squareOut[2 * 2 * 4];
  engine::ConvertFrame(square, 2, 2, squareOut);
  const uint8_t squareExpected[2 * 2 * 4] = {7, 8, 9, 255, 10, 11, 12, 255, 1, 2, 3, 255, 4, 5, 6, 255};
  EXPECT_TRUE(std::equal(std::begin(squareOut), std::end(squareOut), std::begin(squareExpected)));

  // Rows of odd widths, every pixel: the packed groups, the row ends and the frame's last bytes.
  for (int width : {1, 3, 4, 5, 7, 37}) {
    const int height = 3;
    std::vector<uint8_t> in(static_cast<size_t>(width) * height * 3);
    // 7 is odd, so the byte values repeat only after 256 steps. Neighbouring pixels and rows
    // therefore differ, and a pixel copied from the wrong place is noticed.
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint8_t>(i * 7 + 1);
    // Both buffers have exactly the frame's size with no spare bytes, so a group that reads or
    // writes past the last pixel leaves its buffer.
    std::vector<uint8_t> converted(static_cast<size_t>(width) * height * 4);
    engine::ConvertFrame(in.data(), width, height, converted.data());
    for (int r = 0; r < height; ++r) {
      for (int c = 0; c < width; ++c) {
        // Output row r comes from stored row height - 1 - r: of three rows, output row 0 is read
        // from stored row 2.
        const uint8_t* s = &in[(static_cast<size_t>(height - 1 - r) * width + c) * 3];
        const uint8_t* d = &converted[(static_cast<size_t>(r) * width + c) * 4];
        ASSERT_TRUE(d[0] == s[0] && d[1] == s[1] && d[2] == s[2] && d[3] == 255) << width << ": " << c << "," << r;
      }
    }
  }
}

TEST_F(DisplayModes, ALostDeviceShowsTheNextFrame) {
  Start({1920, 1080}, ListWith(1920, 1080, 720));
  ASSERT_TRUE(FullScreen(true));
  ASSERT_TRUE(Present());
  platform::SimulateDeviceLoss();
  // Counted after the loss, so the check below shows that one call both brings the device back and
  // presents; no frame is dropped. The new colour proves that it isn't the earlier picture shown
  // again.
  const uint64_t before = platform::PresentCount();
  ASSERT_TRUE(Present({50, 60, 70}));
  EXPECT_EQ(platform::PresentCount(), before + 1);
  EXPECT_EQ(At(platform::LastPresentedFrame(), 0, 0), (Bgr{50, 60, 70}));
  // The mode was applied again: still wide.
  EXPECT_EQ(platform::CurrentScreenMode().width, 1280);
  EXPECT_EQ(engine::D3DPresenter.PresentScaled, 1);
}

TEST_F(DisplayModes, NoDeviceIsTriedAgainEachFrame) {
  // Set before Start, so creating the device already fails and each Present has to try again by
  // itself.
  platform::SetHeadlessDeviceFaults({.noDevice = true});
  Start({1920, 1080}, ListWith(1920, 1080, 720));
  const uint64_t before = platform::PresentCount();
  EXPECT_FALSE(Present());
  EXPECT_FALSE(Present());
  // Failed attempts must not count as presented frames.
  EXPECT_EQ(platform::PresentCount(), before);
  platform::SetHeadlessDeviceFaults({});
  // Clearing the fault is enough: this Present gets the device without another call to
  // CreateDirect3D.
  EXPECT_TRUE(Present());
  EXPECT_EQ(platform::PresentCount(), before + 1);
}

// When the device refuses a frame texture of the frame's own size, one 1024 wide is used. The
// desktop then reports 4:3 even at 1920 x 1080, and through that the wide option loses its effect.
TEST_F(DisplayModes, AFrameTextureRefusedAtTheFrameSizeTurnsWideOff) {
  platform::SetHeadlessDeviceFaults({.frameOnlyAt1024 = true});
  Start({1920, 1080}, ListWith(1920, 1080, 720));
  EXPECT_TRUE(engine::IsDesktop4By3());
  EXPECT_EQ(engine::D3DPresenter.frameTextureWidth, 1024);
  ASSERT_TRUE(FullScreen(true));
  EXPECT_EQ(engine::D3DPresenter.PresentScaled, 0);
  EXPECT_EQ(platform::CurrentScreenMode().width, 800);
  ASSERT_TRUE(Present());
  const platform::PresentedFrame shown = platform::LastPresentedFrame();
  // The dump has the frame's size, not the texture's: the columns from 800 to 1023 must not show
  // up in it.
  EXPECT_EQ(shown.width, 800);
  EXPECT_EQ(shown.height, 600);
  EXPECT_EQ(At(shown, 799, 599), kFrameColour);
}

TEST_F(DisplayModes, RefusedFullScreenStaysInTheWindowAndSaysSo) {
  Start({1920, 1080}, ListWith(1920, 1080, 720));
  // Set after Start, so a working window device exists and only the switch to full screen is
  // refused.
  platform::SetHeadlessDeviceFaults({.refuseFullScreen = true});
  for (bool wide : {false, true}) {
    EXPECT_FALSE(FullScreen(wide));
    // FullScreen has just set this flag to 1, so the 0 proves that the failed switch cleared it.
    EXPECT_EQ(screens::OptionSettings.FullScreenFlag, 0);
    const platform::ScreenMode screen = platform::CurrentScreenMode();
    EXPECT_TRUE(screen.windowed);
    EXPECT_EQ(screen.width, 800);
    EXPECT_EQ(screen.height, 600);
    EXPECT_EQ(engine::D3DPresenter.PresentScaled, 0);
  }
  // The device came through the attempts and shows the next frame.
  EXPECT_TRUE(Present());
}

TEST_F(DisplayModes, DropToWindowClearsTheFullScreenSetting) {
  Start({1920, 1080}, ListWith(1920, 1080, 720));
  ASSERT_TRUE(FullScreen(true));
  engine::DropToWindow();
  EXPECT_EQ(screens::OptionSettings.FullScreenFlag, 0);
  EXPECT_TRUE(platform::CurrentScreenMode().windowed);
  EXPECT_EQ(engine::D3DPresenter.PresentScaled, 0);
}

TEST_F(DisplayModes, TheMovieTextureIsDrawnAtTheMovieRecord) {
  Start({1920, 1080}, ListWith(1920, 1080, 720));
  engine::CreateMovieTexture(512, 256);
  // Fills the whole texture with one colour, also beyond the area that is shown. The edges found
  // later then come from where the movie is placed and cut, not from the texture's content.
  for (int y = 0; y < movie::MovieTextureHeight; ++y) {
    for (int x = 0; x < movie::MovieTextureWidth; ++x) {
      uint8_t* p = &movie::MovieTexture[(static_cast<size_t>(y) * movie::MovieTextureWidth + x) * 4];
      p[0] = 200;
      p[1] = 100;
      p[2] = 0;
      p[3] = 255;
    }
  }
  render::EffectRecords[render::MovieOverlay].x = 100;
  render::EffectRecords[render::MovieOverlay].y = 50;
  constexpr Bgr kMovie{200, 100, 0};
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "window");
    if (wide) {
      ASSERT_TRUE(FullScreen(true));
    }
    // With the flag off the movie must not appear, although its texture and record are ready.
    render::OverlayFlags = 0;
    ASSERT_TRUE(Present());
    EXPECT_EQ(At(platform::LastPresentedFrame(), 100, 50), kFrameColour);
    render::OverlayFlags = 1;
    ASSERT_TRUE(Present());
    // The frame dump keeps the movie's 320 x 240 area, in frame units.
    const platform::PresentedFrame frame = platform::LastPresentedFrame();
    EXPECT_EQ(At(frame, 100, 50), kMovie);
    // The last movie pixel: 100 + 320 - 1 = 419 and 50 + 240 - 1 = 289. One column or row further
    // the frame shows again.
    EXPECT_EQ(At(frame, 419, 289), kMovie);
    EXPECT_EQ(At(frame, 420, 289), kFrameColour);
    EXPECT_EQ(At(frame, 100, 290), kFrameColour);
    EXPECT_EQ(At(frame, 99, 50), kFrameColour);
    // On the screen it is scaled and offset with the frame.
    const platform::PresentedFrame screen = platform::LastPresentedScreen();
    // 100 x 1.2 + 160 = 280 across and 50 x 1.2 = 60 down; the 1280 x 720 mode has no offset in y.
    const int sx = wide ? 100 * 12 / 10 + 160 : 100;
    const int sy = wide ? 60 : 50;
    EXPECT_EQ(At(screen, sx, sy), kMovie);
    EXPECT_EQ(At(screen, sx - 1, sy), kFrameColour);
    // The movie is 320 x 1.2 = 384 columns wide on the screen, so 383 is its last one. In wide
    // mode column 384, right on the edge, is left unchecked.
    EXPECT_EQ(At(screen, sx + (wide ? 383 : 319), sy), kMovie);
    EXPECT_EQ(At(screen, sx + (wide ? 385 : 320), sy), kFrameColour);
  }
  // A record from a script may put the movie partly or wholly off the frame: only what lies on it
  // is drawn.
  render::EffectRecords[render::MovieOverlay].x = 700;
  render::EffectRecords[render::MovieOverlay].y = 500;
  // Still in wide mode from the loop's last round. Only 100 x 100 pixels of the movie lie on the
  // frame; uncut, it would run from screen x 1000 to 1384 and cover the black bar, which is why
  // 1279, 719 is sampled.
  ASSERT_TRUE(Present());
  EXPECT_EQ(At(platform::LastPresentedFrame(), 799, 599), kMovie);
  EXPECT_EQ(At(platform::LastPresentedFrame(), 699, 499), kFrameColour);
  EXPECT_EQ(At(platform::LastPresentedScreen(), 1279, 719), kBlack);
  // These fit an int, but scaled by 1.2 they come to 2.4 billion, which doesn't fit 32 bits. The
  // corner sampled below is the one nearest to the movie.
  render::EffectRecords[render::MovieOverlay].x = -2'000'000'000;
  render::EffectRecords[render::MovieOverlay].y = 2'000'000'000;
  ASSERT_TRUE(Present());
  EXPECT_EQ(At(platform::LastPresentedFrame(), 0, 599), kFrameColour);
  // The flag is global, so a later test would otherwise draw the movie too.
  render::OverlayFlags = 0;
}

// A 640 x 480 game: its own window and plain full screen, the wide picture 960 x 720 from x 160
// (scaled by 1.5 to the full height), the drop back to its window, and dumps of its own size.
TEST_F(DisplayModes, ANarrowGameKeepsItsSizeInEveryMode) {
  engine::SystemIni.Width = 640;
  engine::SystemIni.Height = 480;
  Start({1920, 1080}, ListWith(1920, 1080, 720));
  // Start creates the device at 800 x 600, so the game's own window size has to be set by a switch
  // of its own.
  ASSERT_TRUE(engine::SwitchPresentMode(1, 0, 640, 480));
  EXPECT_EQ(platform::CurrentScreenMode().width, 640);
  ASSERT_TRUE(FullScreen(false));
  EXPECT_EQ(platform::CurrentScreenMode().width, 640);
  EXPECT_EQ(platform::CurrentScreenMode().height, 480);
  EXPECT_EQ(engine::D3DPresenter.PresentScaled, 0);

  ASSERT_TRUE(FullScreen(true));
  // 720 / 480 = 1.5 and 640 x 1.5 = 960: the picture has the same place and size as an 800 x 600
  // game's, only the scale differs.
  EXPECT_FLOAT_EQ(engine::D3DPresenter.PresentScale, 1.5f);
  EXPECT_EQ(engine::D3DPresenter.PictureWidth, 960);
  EXPECT_FLOAT_EQ(engine::D3DPresenter.PresentOffsetX, 160.0f);
  // The edges behave as in the 800 x 600 mapping: 1119 gives 959 / 1.5 = 639, and 1120 gives 640,
  // which is held to 639.
  const struct {
    int x, y;
    bool inside;
    int gx, gy;
  } cases[] = {{159, 10, false, 0, 0}, {160, 0, true, 0, 0}, {1119, 719, true, 639, 479},
               {1120, 720, true, 639, 479}, {1121, 10, false, 0, 0}, {500, 721, false, 0, 0}};
  for (const auto& c : cases) {
    int x = c.x;
    int y = c.y;
    EXPECT_EQ(engine::WindowToGamePoint(x, y), c.inside) << c.x << "," << c.y;
    if (c.inside) {
      EXPECT_EQ(x, c.gx) << c.x;
      EXPECT_EQ(y, c.gy) << c.y;
    }
  }
  // Sized for this game, not by the Frame helper. Each byte is 40, so every pixel is the same
  // grey.
  std::vector<uint8_t> frame(640 * 480 * 3, 40);
  ASSERT_TRUE(engine::PresentFrame(frame.data()));
  const platform::PresentedFrame dump = platform::LastPresentedFrame();
  EXPECT_EQ(dump.width, 640);
  EXPECT_EQ(dump.height, 480);
  const platform::PresentedFrame screen = platform::LastPresentedScreen();
  // Row 360 is halfway down. The 1280 columns split into 160 black, 960 picture and 160 black.
  EXPECT_EQ(At(screen, 159, 360), kBlack);
  EXPECT_EQ(At(screen, 160, 360), (Bgr{40, 40, 40}));
  EXPECT_EQ(At(screen, 1119, 719), (Bgr{40, 40, 40}));
  EXPECT_EQ(At(screen, 1120, 360), kBlack);

  // The drop has to return to the game's own window size, not to a fixed 800 x 600.
  engine::DropToWindow();
  const platform::ScreenMode window = platform::CurrentScreenMode();
  EXPECT_TRUE(window.windowed);
  EXPECT_EQ(window.width, 640);
  EXPECT_EQ(window.height, 480);
}

}  // namespace
