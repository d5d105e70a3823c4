// The headless message loop: activation and deactivation, and shut-down with the render thread.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RenderThread.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "lib/FileBytes.h"
#include "lib/MovieClip.h"
#include "movie/FileMovie.h"
#include "movie/MovieControl.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HeadlessRun.h"
#include "platform/MessageBox.h"
#include "platform/Presenter.h"
#include "platform/Window.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"
#include "screens/OptionSettings.h"

namespace {

namespace fs = std::filesystem;

// Drives the engine's message loop on the headless backend with a virtual clock, so tick times and
// present counts can be checked as exact numbers. The Loop fixture builds a temporary game
// directory, a window and frame buffers; RunTicks feeds the loop a small input script, and
// NoteTick collects in tickTimes when the logic ticks ran. Further tests call the window
// procedure, the render thread or the shut-down directly. Engine state is global, so a test that
// changes something SetUp does not reset, such as GameMode, puts it back itself.
std::vector<uint32_t> tickTimes;
void NoteTick(uint32_t now) { tickTimes.push_back(now); }

class Loop : public ::testing::Test {
 protected:
  // The order matters: the working directory is changed first because the engine uses relative
  // paths such as data\System.qvx, and the backend is chosen before the window is made.
  void SetUp() override {
    previous_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("yomite-loop-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    fs::current_path(dir_);
    platform::SetBackend(platform::Backend::Headless);
    platform::UseVirtualClock(1'000'000);
    engine::SystemIni.Width = 800;
    engine::SystemIni.Height = 600;
    screens::OptionSettings = {};
    ASSERT_TRUE(platform::CreateMainWindow("loop", 800, 600));
    engine::MainWndProc(1, engine::WindowMessage::Create, 0, 0);
    engine::RunFlags.QuitFlag = 0;
    engine::RunFlags.TickEnable = 1;
    engine::RunFlags.RenderEnable = 1;
    ASSERT_TRUE(render::InitFrameBuffers());
    // No prompt art here: start-up's box and quit for it are not under test.
    engine::RunFlags.QuitFlag = 0;
    platform::TakeRaisedMessageBoxes();
    tickTimes.clear();
    // Installed last, after tickTimes is emptied, so that a test counts just its own ticks; the
    // vector is global and outlives a fixture.
    engine::LogicTickObserver = NoteTick;
  }
  // The render thread is stopped before the buffers it draws from are released. The shut-down
  // tests have already done both, so these calls must also work a second time. The directory is
  // left before it is deleted, or the process would stand in a removed one.
  void TearDown() override {
    engine::LogicTickObserver = nullptr;
    engine::StopRenderThread();
    render::ReleaseFrameBuffers();
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

  // Input lines read "tick event argument", so "10 activate 0" deactivates the window at tick 10.
  // The count includes ticks that pass while the window is inactive.
  void RunTicks(int64_t ticks, const std::string& input) {
    // The stream is a temporary, closed at the end of this statement, so the script is fully on
    // disk before the run opens it.
    std::ofstream(dir_ / "in.txt") << input;
    platform::RunOptions options;
    options.headless = true;
    options.ticks = ticks;
    options.inputPath = (dir_ / "in.txt").string();
    std::string error;
    ASSERT_TRUE(platform::StartHeadlessRun(options, error)) << error;
    engine::RunMessageLoop(options);
  }

  fs::path previous_;
  fs::path dir_;
};

TEST_F(Loop, DeactivationStopsTicksAndPresentsAndActivationResumesAfterThePause) {
  const uint64_t presentsBefore = platform::PresentCount();
  const uint32_t start = platform::NowMs();
  RunTicks(30, "10 activate 0\n20 activate 1\n");
  // Ticks 0-9 and 20-29 run; 10-19 only count.
  ASSERT_EQ(tickTimes.size(), 20u);
  EXPECT_EQ(platform::PresentCount() - presentsBefore, 20u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tickTimes[i], start + 33u * i);
  // Tick 20 runs after the 350 ms pause of the activation.
  const uint32_t activatedAt = start + 33u * 20;
  EXPECT_EQ(tickTimes[10], activatedAt + 350);
  EXPECT_EQ(tickTimes[11], activatedAt + 350 + 33);
}

TEST_F(Loop, RepeatedFocusEventsRunTheSequenceOnce) {
  RunTicks(6, "2 activate 0\n2 activate 0\n4 activate 1\n4 activate 1\n");
  ASSERT_EQ(tickTimes.size(), 4u);
  // Ticks 0, 1, 4 and 5 run, so this is the gap from tick 1 to tick 4: 99 ms plus one pause, 449
  // in all. A second activation sequence would add another 350.
  EXPECT_EQ(tickTimes[2] - tickTimes[1], 33u * 3 + 350);
}

TEST_F(Loop, AltTabAwayAndBackKeepsTheWindowAndFullScreenOff) {
  ASSERT_TRUE(engine::QueryDesktopResolution());
  RunTicks(40, "5 activate 0\n15 activate 1\n20 activate 0\n30 activate 1\n");
  EXPECT_EQ(screens::OptionSettings.FullScreenFlag, 0);
  EXPECT_FALSE(platform::IsMainWindowMinimised());
  ASSERT_TRUE(engine::SaveSystemFiles());
  const std::optional<std::vector<uint8_t>> stored = platform::ReadFileStart("data\\System.qvx", engine::kSettingsFileSize);
  // The flag is looked at again after a round trip through the settings file, so a wrong value in
  // the saved copy would show too.
  ASSERT_TRUE(stored && engine::ParseSettingsFile(*stored));
  EXPECT_EQ(screens::OptionSettings.FullScreenFlag, 0);
}

TEST_F(Loop, ADesktopThatChangedWhileAwayTurnsFullScreenOn) {
  // Records the desktop size from before the switch, which the activation below has to differ
  // from.
  ASSERT_TRUE(engine::QueryDesktopResolution());
  engine::MainWndProc(1, engine::WindowMessage::Activate, 0, 0);
  platform::SetHeadlessDesktopSize({1280, 1024});
  engine::MainWndProc(1, engine::WindowMessage::Activate, 1, 0);
  // The headless desktop size is global, so it goes back to 1920 x 1080 for later tests.
  platform::SetHeadlessDesktopSize({1920, 1080});
  EXPECT_EQ(screens::OptionSettings.FullScreenFlag, 1);
}

TEST_F(Loop, ComingBackToAMinimisedFullScreenGameRestoresItsWindow) {
  // Leaving full screen minimises the window; coming back restores it, so the close box asks again.
  screens::OptionSettings.FullScreenFlag = 1;
  RunTicks(20, "5 activate 0\n10 activate 1\n15 close\n");
  EXPECT_FALSE(platform::IsMainWindowMinimised());
  // Mode 70 is the close question; reaching it shows that the close event at tick 15 was handled
  // by a restored window.
  EXPECT_EQ(engine::GameMode, 70);
  engine::GameMode = 0;
}

TEST_F(Loop, ShutDownJoinsTheRenderThreadBeforeFreeingItsFrame) {
  // A real render thread, drawing from the frame buffer while the engine shuts down.
  engine::SpawnRenderThread();
  ASSERT_TRUE(engine::RenderThreadRunning());
  // Waiting for three presents makes sure the thread is really in its drawing loop when the
  // shut-down begins.
  const uint64_t before = platform::PresentCount();
  while (platform::PresentCount() - before < 3) platform::SleepMs(1);
  ASSERT_TRUE(engine::ShutdownEngine(1));
  EXPECT_FALSE(engine::RenderThreadRunning());
  EXPECT_EQ(render::FrameBuffers.FrameBuffer, nullptr);
  EXPECT_TRUE(fs::exists(dir_ / "data" / "System.qvx"));
}

TEST_F(Loop, ShutDownLetsGoOfTheFileMovieBeforeFreeingTheFrameItDrawsInto) {
  // A file movie decoding on its own thread into BackgroundBuffer while the engine shuts down.
  fs::create_directories(dir_ / "snd");
  ASSERT_TRUE(tools::WriteFileBytes("snd/clip.mpg", tools::ColourMovie(platform::MovieFormat::Mpeg1System,
                                                                      {{0, 200, 0}}, 50, 160, 120)));
  // Pacing, frame buffer mode and overlay flags are global and not touched by TearDown, so they
  // are put back at the end of the test.
  platform::SetDefaultMoviePacing(platform::MoviePacing::Threads);
  movie::SetMovieFrameBufferMode(true);
  ASSERT_TRUE(movie::LoadFileMovie("snd\\clip.mpg", 800, 600, false));
  render::OverlayFlags = render::MemoryMovieOverlay;
  movie::RunFileMovie();
  // The clock moves in real time, so that the decode thread shows frames as they fall due.
  for (int i = 0; i < 10000 && movie::FileMovieGraph.decoder->FramesShown() < 2; ++i) {
    // The virtual clock stands still by itself: each round moves it 1 ms and sleeps 1 ms so the
    // decode thread can run. The cap of 10000 rounds ends the wait if no frames come, and the
    // assertion after the loop then fails.
    platform::AdvanceVirtualClock(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(movie::FileMovieGraph.decoder->FramesShown(), 2u);
  ASSERT_TRUE(engine::ShutdownEngine(1));
  EXPECT_EQ(movie::FileMovieGraph.decoder, nullptr);
  render::OverlayFlags = 0;
  movie::SetMovieFrameBufferMode(false);
  platform::ResetDefaultMoviePacing();
}

TEST_F(Loop, StoppingTheRenderThreadUnderTheLockLetsItFinishItsFrame) {
  // The lock is taken twice on purpose. StopRenderThread has to give up both levels, or the render
  // thread could not finish its frame and the join would never end; afterwards this thread must
  // hold the lock again.
  engine::EngineLockGuard outer(engine::EngineLock);
  engine::EngineLockGuard inner(engine::EngineLock);
  const uint64_t before = engine::FramesPresented();
  engine::SpawnRenderThread();
  // The thread waits for the lock to compose its first frame; stopping it lets go meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  engine::StopRenderThread();
  EXPECT_FALSE(engine::RenderThreadRunning());
  EXPECT_GE(engine::FramesPresented(), before + 1);
  EXPECT_TRUE(engine::EngineLock.HeldByThisThread());
}

TEST_F(Loop, AComposerThatClearsRenderEnableSuppressesThePresent) {
  // The flag is cleared up front here, and RenderFrame has to leave the screen alone in mode 0.
  // Mode 53 below presents with the flag still 0.
  engine::RunFlags.RenderEnable = 0;
  const uint64_t before = platform::PresentCount();
  engine::RenderFrame();
  EXPECT_EQ(platform::PresentCount(), before);
  // A movie owns the screen: its frame is presented all the same.
  engine::GameMode = 53;
  engine::RenderFrame();
  EXPECT_EQ(platform::PresentCount(), before + 1);
  engine::GameMode = 0;
}

}  // namespace

namespace {

// InitEngine has to undo its work on failure: no render thread may be left running and no frame
// buffer pointer left set. This test is outside the fixture, so it makes and removes its own
// directory and restores the 800 x 600 size.
TEST(InitEngine, FailsWhenTheFrameBuffersCannotBeMade) {
  const fs::path previous = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("yomite-init-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::current_path(dir);
  platform::SetBackend(platform::Backend::Headless);
  platform::UseVirtualClock(1'000'000);
  // No screen size: no buffer can be made.
  engine::SystemIni.Width = 0;
  engine::SystemIni.Height = 0;
  engine::RunFlags.QuitFlag = 0;
  EXPECT_FALSE(engine::InitEngine(1));
  EXPECT_FALSE(engine::RenderThreadRunning());
  EXPECT_EQ(render::FrameBuffers.FrameBuffer, nullptr);
  engine::SystemIni.Width = 800;
  engine::SystemIni.Height = 600;
  fs::current_path(previous);
  fs::remove_all(dir);
}

}  // namespace

namespace {

TEST(QueryDesktopResolution, TakesTheDesktopAndWhetherItIsFourByThreeInIntegerDivision) {
  platform::SetBackend(platform::Backend::Headless);
  // The flag is set when width / 4 equals height / 3, or width / 5 equals height / 4, with
  // remainders dropped. So 1283 x 962 passes, as both give 320, while 1284 x 960 gives 321 against
  // 320 and 256 against 240 and fails.
  struct Case {
    int width, height;
    bool fourByThree;
  } cases[] = {
      {1920, 1080, false}, {1366, 768, false}, {1280, 800, false}, {1440, 900, false}, {1024, 768, true},
      {1600, 1200, true},  {1280, 1024, true},  // 5:4
      {1283, 962, true},                         // 320 quarters, 320 thirds
      {1281, 1026, true},                        // 256 fifths, 256 quarters
      {1284, 960, false},
  };
  for (const Case& c : cases) {
    platform::SetHeadlessDesktopSize({c.width, c.height});
    ASSERT_TRUE(engine::QueryDesktopResolution());
    EXPECT_EQ(engine::DesktopResolution.width, c.width);
    EXPECT_EQ(engine::DesktopResolution.height, c.height);
    EXPECT_EQ(engine::DesktopResolution.fourByThree, c.fourByThree) << c.width << " x " << c.height;
  }
  // Leaves both the headless desktop and the engine's record of it at 1920 x 1080 for the tests
  // that follow.
  platform::SetHeadlessDesktopSize({1920, 1080});
  ASSERT_TRUE(engine::QueryDesktopResolution());
  EXPECT_FALSE(engine::DesktopResolution.fourByThree);
}

}  // namespace
