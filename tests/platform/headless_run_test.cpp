/*
 * Plays input scripts through a headless run and checks when events arrive and when frames are
 * dumped. Start writes the script to a file and begins the run; BeginHeadlessTick then queues what
 * is due, Pump polls it as the main loop would, and EndHeadlessTick writes the dumps. Window,
 * input state and backend belong to the process, so the fixture sets them up for each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/DisplayModes.h"
#include "platform/Backend.h"
#include "platform/EventLog.h"
#include "platform/HeadlessRun.h"
#include "platform/Input.h"
#include "platform/Presenter.h"
#include "platform/Window.h"

namespace {

namespace fs = std::filesystem;
using platform::Key;
using platform::WindowEventKind;

class HeadlessRun : public ::testing::Test {
 protected:
  // The backend is chosen before the window is created, and keys held by an earlier test are
  // cleared.
  void SetUp() override {
    platform::SetBackend(platform::Backend::Headless);
    platform::ResetInputState();
    ASSERT_TRUE(platform::CreateMainWindow("t", 800, 600));
    // The process id keeps test programs running side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("yomite-headless-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    platform::DestroyMainWindow();
    fs::remove_all(dir_);
  }

  bool Start(const std::string& script, std::vector<platform::FrameDumpRequest> dumps = {}) {
    platform::RunOptions options;
    options.headless = true;
    options.inputPath = (dir_ / "input.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the run reads it.
    std::ofstream(options.inputPath) << script;
    options.frameDumps = std::move(dumps);
    std::string error;
    bool ok = platform::StartHeadlessRun(options, error);
    error_ = error;
    return ok;
  }

  // Polling does more than collect: IsKeyDown follows the events polled so far, so tests call this
  // before they ask for key state.
  std::vector<platform::WindowEvent> Pump() {
    std::vector<platform::WindowEvent> events;
    platform::WindowEvent e;
    while (platform::PollWindowEvent(e)) events.push_back(e);
    return events;
  }

  fs::path dir_;
  std::string error_;
};

TEST_F(HeadlessRun, AnEventAtTickTIsDeliveredBeforeTickTRuns) {
  ASSERT_TRUE(Start("2 keydown ctrl\n2 move 30 40\n4 keyup ctrl\n"));
  platform::BeginHeadlessTick(0);
  EXPECT_EQ(platform::EventTick(), 0);
  EXPECT_TRUE(Pump().empty());
  platform::BeginHeadlessTick(1);
  EXPECT_TRUE(Pump().empty());

  platform::BeginHeadlessTick(2);
  EXPECT_TRUE(platform::IsKeyDownAsync(Key::Ctrl));  // delivered to the device...
  EXPECT_FALSE(platform::IsKeyDown(Key::Ctrl));      // ...but not processed yet
  EXPECT_EQ(platform::CursorPos().x, 30);
  std::vector<platform::WindowEvent> events = Pump();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, WindowEventKind::KeyDown);
  EXPECT_EQ(events[1].kind, WindowEventKind::PointerMove);
  EXPECT_TRUE(platform::IsKeyDown(Key::Ctrl));  // what tick 2 sees

  platform::BeginHeadlessTick(4);  // a skipped tick number still delivers what was due
  EXPECT_EQ(Pump().size(), 1u);
  EXPECT_FALSE(platform::IsKeyDown(Key::Ctrl));
  EXPECT_EQ(platform::EventTick(), 4);
}

TEST_F(HeadlessRun, AClickHoldsTheButtonForItsTick) {
  ASSERT_TRUE(Start("1 click 100 200\n"));
  platform::BeginHeadlessTick(1);
  // One script line becomes two events in its own tick, the second being the press. The release
  // comes with the next tick, so code that samples the button once per tick still sees it down.
  std::vector<platform::WindowEvent> events = Pump();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, WindowEventKind::ButtonDown);
  EXPECT_EQ(events[1].x, 100);
  EXPECT_EQ(events[1].y, 200);
  EXPECT_TRUE(platform::IsKeyDown(Key::LeftButton));
  platform::BeginHeadlessTick(2);
  events = Pump();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, WindowEventKind::ButtonUp);
  EXPECT_FALSE(platform::IsKeyDown(Key::LeftButton));
}

TEST_F(HeadlessRun, RefusesAMalformedOrMissingInputFile) {
  EXPECT_FALSE(Start("0 close\n1 click 1\n"));
  EXPECT_NE(error_.find("line 2"), std::string::npos) << error_;
  // Start would create the input file, so the run is started directly here.
  platform::RunOptions options;
  options.inputPath = (dir_ / "missing.txt").string();
  std::string error;
  EXPECT_FALSE(platform::StartHeadlessRun(options, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(HeadlessRun, DumpsThePresentedFrameAfterItsTick) {
  const std::string path = (dir_ / "f.bmp").string();
  ASSERT_TRUE(Start("", {{3, path}}));
  std::vector<uint8_t> frame(800 * 600 * 3, 0);
  frame[0] = 0xAB;  // bottom-left pixel, blue
  // Presented once, before tick 2 ends; the dump at tick 3 takes the frame last presented.
  ASSERT_TRUE(engine::PresentFrame(frame.data()));
  // With no dump due the call does nothing to the file and still reports success.
  EXPECT_TRUE(platform::EndHeadlessTick(2));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(platform::EndHeadlessTick(3));
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 54u + 800 * 600 * 3);
  std::ifstream in(path, std::ios::binary);
  // Skips the 54 header bytes; rows are stored bottom-up, so the first pixel byte is the blue set
  // above.
  in.seekg(54);
  EXPECT_EQ(in.get(), 0xAB);
}

TEST_F(HeadlessRun, AFailingDumpIsReported) {
  // The missing folder does not stop the run from starting; it shows only when the dump is
  // written.
  ASSERT_TRUE(Start("", {{0, (dir_ / "no-such-folder" / "f.bmp").string()}}));
  EXPECT_FALSE(platform::EndHeadlessTick(0));
}

}  // namespace
