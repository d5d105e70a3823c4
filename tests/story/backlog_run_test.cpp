// The backlog screen played through headless, tick by tick on the virtual clock with window events
// as the message loop delivers them: pages clicked through, the wheel, the arrows, the keys and the
// right button, checked on the composed frames.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MessageFixture.h"
#include "ScenarioFixture.h"
#include "engine/LogicTick.h"
#include "engine/RenderThread.h"
#include "engine/Shell.h"
#include "lib/FileBytes.h"
#include "lib/Picture.h"
#include "lib/PictureArchive.h"
#include "platform/Window.h"
#include "story/BacklogScreen.h"
#include "story/GameVariables.h"
#include "story/Interpreter.h"

namespace {

using engine::RunFlags;
using platform::Key;
using platform::WindowEvent;
using platform::WindowEventKind;

constexpr Bgr kKept = {40, 50, 60};
constexpr Bgr kPicture = {200, 30, 120};
constexpr int kGlyphX = 20;

// Page p's text colour, as the frame holds it (blue, green, red).
Bgr PageColour(int p) { return {static_cast<uint8_t>(32 * p), 60, 150}; }

// Allows 3 steps either way for rounding in the blend. Page colours lie 32 apart in blue, so a
// pixel can't match two pages.
bool Near(Bgr a, Bgr b) {
  for (size_t i = 0; i < 3; ++i)
    if (a[i] + 3 < b[i] || a[i] > b[i] + 3) return false;
  return true;
}

class BacklogRun : public MessageScene {
 protected:
  // Sets up a story screen of one colour, a backlog picture and a script of six pages, all before
  // the first tick.
  void SetUp() override {
    MessageScene::SetUp();
    story::FreeBacklog();
    std::memset(&story::GameVariables, 0, sizeof story::GameVariables);
    // A Bgr is blue first and the picture's colour is red first, hence the reversed indexes.
    tools::Picture picture = tools::SolidPicture(kW, kH, {kPicture[2], kPicture[1], kPicture[0]});
    // The picture is transparent outside columns 300 to 399. The glyph column at x 20 therefore
    // shows text or the kept frame, never the picture.
    picture.alpha.assign(size_t{kW} * kH, 0);
    for (int y = 0; y < kH; ++y)
      for (int x = 300; x < 400; ++x) picture.alpha[static_cast<size_t>(y) * kW + x] = 255;
    // The small first sprite is a filler, so that the backlog picture is sprite 1, the number the
    // script gives to SetFullLogMode.
    ASSERT_TRUE(tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive({tools::SolidPicture(8, 8, {}), picture})));
    Fill(render::FrameBuffers.BackgroundBuffer, kKept);
    render::EffectRecords[render::BackgroundRecord] = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
    std::string script = "%SetFullLogMode(1);";
    for (int p = 1; p <= 6; ++p) {
      // SetMessage takes red, green, blue. Page 2 has {64, 60, 150} in frame order, so its command
      // begins with 150,60,64.
      const Bgr c = PageColour(p);
      script += "%SetMessage(" + std::to_string(c[2]) + "," + std::to_string(c[1]) + "," + std::to_string(c[0]) +
                ",0,0,\"" + Glyphs(1) + "\");%MoveAll(1);";
    }
    // Comes after the last page, so flag 1 tells whether page 6 has been turned.
    script += "%SetFlag(1);";
    scenario_test::UseStoryScripts({script});
    RunFlags.ScriptGoFlag = 1;
    RunFlags.RenderEnable = 1;
  }
  // The event queue and the input state outlive a test. Left-over events or a held button would
  // otherwise reach the next one.
  void TearDown() override {
    platform::WindowEvent e;
    while (platform::PollWindowEvent(e)) {
    }
    platform::ResetInputState();
    story::FreeBacklog();
    MessageScene::TearDown();
  }

  // One tick of the message loop: the waiting events, the logic tick, a frame.
  static void Tick(std::initializer_list<WindowEvent> events = {}) {
    for (const WindowEvent& e : events) platform::QueueHeadlessEvent(e);
    // The queue is emptied before the logic runs, so the frame composed at the end of the same
    // tick already shows what the events did.
    WindowEvent e;
    while (platform::PollWindowEvent(e)) engine::DispatchWindowEvent(e);
    engine::LogicTick();
    engine::RenderFrame();
  }
  static WindowEvent Move(int x, int y) { return {WindowEventKind::PointerMove, Key::Other, false, 0, x, y, 0}; }
  static WindowEvent Button(WindowEventKind kind, Key key, int x, int y) { return {kind, key, false, 0, x, y, 0}; }
  static WindowEvent Wheel(int w) { return {WindowEventKind::Wheel, Key::Other, false, w, 0, 0, 0}; }
  static WindowEvent KeyEvent(WindowEventKind kind, Key key) { return {kind, key, false, 0, 0, 0, 0}; }

  // The pointer goes there one tick, the button goes down and up the next.
  static void Click(int x, int y, Key button = Key::LeftButton) {
    Tick({Move(x, y)});
    Tick({Button(WindowEventKind::ButtonDown, button, x, y)});
    Tick({Button(WindowEventKind::ButtonUp, button, x, y)});
  }
  static void Press(Key key) {
    Tick({KeyEvent(WindowEventKind::KeyDown, key)});
    Tick({KeyEvent(WindowEventKind::KeyUp, key)});
  }
  // Ticks until the page waits for its click.
  static void UntilThePageWaits() {
    // The limit of 60 ticks makes a stuck script fail the assertion instead of looping forever.
    // The ASSERT leaves this helper alone; the calling test goes on.
    for (int i = 0; i < 60 && RunFlags.ClickWaitCount == 0; ++i) Tick();
    ASSERT_EQ(RunFlags.ClickWaitCount, 1);
  }
  static bool Flag(int n) { return story::GameVariables.GameFlags[n] != 0; }
  // The page each entry shows, lowest first, read from the frame; 0 none.
  static std::vector<int> Entries() {
    std::vector<int> pages;
    for (int k = 0; k < 4; ++k) {
      // Samples rows 486, 340, 194 and 48, each some rows inside the glyph of its entry.
      const Bgr pixel = At(Frame(), kGlyphX, 486 - 146 * k);
      int shown = 0;
      for (int p = 1; p <= 6; ++p)
        if (Near(pixel, PageColour(p))) shown = p;
      pages.push_back(shown);
    }
    return pages;
  }
};

TEST_F(BacklogRun, TheWheelOpensItOverThePageAndTheRightButtonCloses) {
  UntilThePageWaits();
  // Five clicks turn pages 1 to 5 and leave page 6 waiting. The backlog then starts with page 5,
  // since page 6 is still the current message.
  for (int page = 1; page <= 5; ++page) {
    Click(400, 300);
    UntilThePageWaits();
  }
  EXPECT_EQ(story::BacklogAvailable(), 1);
  // One wheel step forward opens the backlog, which is game mode 60.
  Tick({Wheel(+1)});
  ASSERT_EQ(engine::GameMode, 60);
  EXPECT_EQ(Entries(), (std::vector<int>{5, 4, 3, 2}));
  for (int k = 0; k < 4; ++k) {
    // Scans 40 rows downwards for the first that differs from the kept frame; for entry 1 it
    // starts at 320 and should stop at 331.
    int top = -1;
    for (int y = 466 - 146 * k; y < 506 - 146 * k && top < 0; ++y)
      if (!Near(At(Frame(), kGlyphX, y), kKept)) top = y;
    EXPECT_EQ(top, 477 - 146 * k) << "entry " << k << ": first line at 476 - 146 k, the glyph a row in";
  }
  // x 350 lies in the picture's opaque band, x 600 beside it, where the story frame shows through.
  EXPECT_TRUE(Near(At(Frame(), 350, 200), kPicture));
  EXPECT_TRUE(Near(At(Frame(), 600, 200), kKept));

  // Five pages of history allow one step up, from 5-2 to 4-1; the Page Up after it has nothing
  // older to bring in.
  Click(760, 40);
  EXPECT_EQ(Entries(), (std::vector<int>{4, 3, 2, 1})) << "the up arrow: one entry older";
  Press(Key::PageUp);
  EXPECT_EQ(Entries(), (std::vector<int>{4, 3, 2, 1})) << "Page Up: no older text";
  Click(760, 550);
  EXPECT_EQ(Entries(), (std::vector<int>{5, 4, 3, 2}));
  Press(Key::PageUp);
  EXPECT_EQ(Entries(), (std::vector<int>{4, 3, 2, 1})) << "Page Up is the up arrow";
  Click(760, 550);
  Click(760, 550);
  EXPECT_EQ(Entries(), (std::vector<int>{5, 4, 3, 2})) << "the down arrow at depth 1";
  Press(Key::PageDown);
  Tick({Wheel(-1)});
  Tick();
  EXPECT_EQ(engine::GameMode, 60) << "Page Down and the wheel backward keep it open";
  EXPECT_EQ(Entries(), (std::vector<int>{5, 4, 3, 2}));
  // None of the clicks on the arrows turned the page underneath.
  EXPECT_FALSE(Flag(1));

  Click(400, 300, Key::RightButton);
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_EQ(RunFlags.ClickWaitCount, 1) << "the page still waits";
  EXPECT_TRUE(Near(At(Frame(), 350, 200), kKept)) << "the story screen again";
  // The press that closed the backlog wasn't spent on the page, so it takes a new click, and one
  // more tick is given for the script to reach SetFlag.
  Click(400, 300);
  Tick();
  EXPECT_TRUE(Flag(1)) << "a click then turns the last page";
}

}  // namespace
