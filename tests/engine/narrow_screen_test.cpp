// The 640 x 480 game: its start-up metrics, the slide at its size, and a whole game made with
// yomite-pack played headless (frames, a page, a click on a choice row).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameFolder.h"
#include "engine/Config.h"
#include "engine/RunFlags.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/TextLayout.h"
#include "render/Transitions.h"
#include "screens/Screens.h"

namespace {

using namespace engine_test;

class NarrowScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetBackend(platform::Backend::Headless);
    platform::UseVirtualClock(1'000'000);
    engine::SystemIni.Width = 640;
    engine::SystemIni.Height = 480;
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    ASSERT_TRUE(render::InitFrameBuffers());
    engine::RunFlags.QuitFlag = 0;  // no prompt art here
  }
  void TearDown() override {
    render::ReleaseFrameBuffers();
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    engine::SystemIni.Width = 800;
    engine::SystemIni.Height = 600;
  }
};

TEST_F(NarrowScreen, StartUpMetricsAreThoseOfTheSmallScreen) {
  EXPECT_EQ(engine::ScreenSize.Width, 640);
  EXPECT_EQ(engine::ScreenSize.Height, 480);
  EXPECT_EQ(render::EffectRecords[render::MessageWindowRecord].height, 100);
  EXPECT_EQ(render::EffectRecords[render::MessageTextRecord].x, 55);
  EXPECT_EQ(render::EffectRecords[render::MessageTextRecord].y, 62);
  EXPECT_EQ(render::TextLayout.GlyphCellWidth, 24);
  EXPECT_EQ(render::TextLayout.GlyphRows, 20);
  EXPECT_EQ(render::TextLayout.CellPitch, 20);
  EXPECT_EQ(render::TextLayout.LineGap, 0);
}

TEST_F(NarrowScreen, TheSlideCoversTheSmallFrameFromEverySide) {
  constexpr size_t kBytes = size_t{640} * 480 * 3;
  // Pictures of exactly the screen's size, so a walk past them is caught.
  std::vector<uint8_t> oldPicture(kBytes, 0x10), newPicture(kBytes, 0xF0), frame(kBytes, 0);
  const render::FrameBuffersRecord saved = render::FrameBuffers;
  render::FrameBuffers.BackgroundBuffer = oldPicture.data();
  render::FrameBuffers.PreviousPicture = newPicture.data();
  render::EffectRecord& slide = render::EffectRecords[render::TransitionRecord];
  for (int side = 1; side <= 4; ++side) {
    frame.assign(kBytes, 0);
    slide = {};
    slide.alpha = side;
    slide.speed = 64;
    if (side == 1) slide.x = 640;
    if (side == 2) slide.sourceX = 640;
    if (side == 4) slide.y = 480;
    int frames = 0;
    for (; slide.alpha != 0 && frames < 100; ++frames) render::SlideTransitionStep(frame.data());
    EXPECT_EQ(slide.alpha, 0) << "side " << side;
    EXPECT_EQ(frames, side <= 2 ? 10 : 8) << "side " << side;
    // A copy at alpha 255 over black gives 239 for 0xF0.
    EXPECT_EQ(frame.front(), 239) << "side " << side;
    EXPECT_EQ(frame.back(), 239) << "side " << side;
  }
  render::FrameBuffers = saved;
}

// The built program on a 640 x 480 game of yomite-pack's making.
class NarrowGame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "game");
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Pack(const std::string& args) { return RunIn(dir_ / "game", "'" YOMITE_PACK "' " + args + " >/dev/null"); }

  fs::path dir_;
};

// Pixel (x, y) from the top of a 24-bit bottom-up BMP: blue, green, red.
std::vector<uint8_t> BmpPixel(const std::string& bmp, int width, int height, int x, int y) {
  const size_t at = 54 + (static_cast<size_t>(height - 1 - y) * width + x) * 3;
  return {static_cast<uint8_t>(bmp[at]), static_cast<uint8_t>(bmp[at + 1]), static_cast<uint8_t>(bmp[at + 2])};
}

TEST_F(NarrowGame, PlaysAPageAndAnswersAChoiceInItsSmallWindow) {
  const std::string title = "narrow-" + std::to_string(::getpid());
  std::ofstream(dir_ / "game" / "s.txt")
      << "%SetMode(0);%SetBuffer(0);%SetBackGround(1,0);%SetWindow(0,1,0);"
         "%SetMessage(255,255,255,0,0,\"ちいさな画面です。\");%MoveAll(1);"
         "%SetSelect(\"いち\",\"に\");"
         "#%SetSE(1,0);%SetMessage(255,255,255,0,0,\"いち。\");%MoveAll(1);"
         "#%SetSE(2,0);%SetMessage(255,255,255,0,0,\"に。\");%MoveAll(1);#";
  ASSERT_EQ(Pack("systemini System.ini --title " + title + " --size 0"), 0);
  ASSERT_EQ(Pack("scenario data02.qvx s.txt"), 0);
  ASSERT_EQ(Pack("scenario data03.qvx s.txt"), 0);
  ASSERT_EQ(Pack("screens Data00.qvx fill:640x480:000000 fill:640x480:204080"), 0);
  // The parts sheet: the window is its bottom 100 rows.
  ASSERT_EQ(Pack("sprites data01.qvx fill:640x480:603030"), 0);
  ASSERT_EQ(Pack("sounds data04.qvx tone:440:50 tone:550:50 tone:660:50"), 0);
  // Two clicks finish the page; the second answer's row is y 417-438 at 640 (24 pixels a row from 393).
  std::ofstream(dir_ / "in.txt") << "30 click 100 100\n40 click 100 100\n60 move 300 430\n61 click 300 430\n";
  ASSERT_EQ(RunIn(dir_, "'" YOMITE_BINARY "' --headless --game game --ticks 90 --input in.txt --events e.txt"
                        " --dump-frame 25:page.bmp --dump-frame 55:choice.bmp 2>stderr.txt"),
            0)
      << ReadText(dir_ / "stderr.txt");
  const std::string events = ReadText(dir_ / "e.txt");
  EXPECT_EQ(events.find("msgbox"), std::string::npos) << events;
  EXPECT_NE(events.find("61\tplay\tdata04.qvx\t2\t"), std::string::npos) << events;
  EXPECT_EQ(events.find("play\tdata04.qvx\t1\t"), std::string::npos) << events;

  for (const char* name : {"page.bmp", "choice.bmp"}) {
    const std::string bmp = ReadText(dir_ / name);
    ASSERT_EQ(bmp.size(), 54u + 640 * 480 * 3) << name;
    // The background above (blended at 255 over black: one below each byte), the window below.
    EXPECT_EQ(BmpPixel(bmp, 640, 480, 10, 10), (std::vector<uint8_t>{0x7F, 0x3F, 0x1F})) << name;
    EXPECT_NE(BmpPixel(bmp, 640, 480, 320, 381), BmpPixel(bmp, 640, 480, 320, 378)) << name;
  }
  // The page's text from x 60 in the window's first line.
  const std::string page = ReadText(dir_ / "page.bmp");
  int ink = 0;
  for (int y = 390; y < 420; ++y)
    for (int x = 55; x < 250; ++x) ink += BmpPixel(page, 640, 480, x, y)[0] > 200;
  EXPECT_GT(ink, 50);
}

}  // namespace
