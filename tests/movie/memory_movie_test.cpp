// Memory movies played by scripts, headless on the virtual clock: pack entries and whole files,
// their colours at their times, their ends, loops, stops, cross-fades, mode 53 and resets.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameMode.h"
#include "engine/Shell.h"
#include "lib/FileBytes.h"
#include "lib/MoviePack.h"
#include "movie/Commands.h"
#include "movie/MemoryMovie.h"
#include "movie/MovieClips.h"
#include "movie/MovieScene.h"
#include "platform/Audio.h"
#include "platform/EventLog.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/MovieDecoder.h"
#include "render/Scene.h"
#include "screens/OptionSettings.h"
#include "story/SceneScript.h"

namespace {

using platform::MovieFormat;

// Plays short colour movies through the real script commands and checks what ends up in the
// composed frame, the script state and the sound mix. Each scene test writes its pack first, then
// StartScript runs a script until the movie overlay is up and returns the tick that did it. Later
// checks are timed in milliseconds from that tick, so a test samples a colour in the middle of its
// span and not at a change. The movie, overlay and option state is global, so the fixture resets
// it around each test, and some tests reset it again between cases.
constexpr int kOldBackground = 2;

// Fixture with a fresh movie.pak and no movie held. The reset in SetUp comes after the base class
// has set up and the one in TearDown before it tears down, so no movie is still playing while the
// base class takes the scene apart.
class MemoryMovieScene : public MovieScene {
 protected:
  void SetUp() override {
    MovieScene::SetUp();
    ResetMovies();
    WritePack();
  }
  void TearDown() override {
    ResetMovies();
    MovieScene::TearDown();
  }
  // Also called in the middle of a test, wherever a looping movie from the previous case could
  // still be running. The movie is stopped first, and only then are the flags, names and control
  // fields it works with cleared.
  static void ResetMovies() {
    movie::StopMemoryMovie();
    render::OverlayFlags = 0;
    movie::MovieControlState.loop = 0;
    movie::MovieControlState.frameBufferMode = 0;
    movie::MovieScriptState = {};
    std::memset(movie::CurrentMovieName, 0, sizeof movie::CurrentMovieName);
  }

  // Entry 0: green; entry 1 (MPEG-1): red 0.4 s then blue 0.4 s; entry 2 the same as Windows
  // Media with a tone; entry 3 bytes that are no movie.
  static void WritePack() {
    // Scripts name an entry by its place in this list, counted from 0, so a new movie belongs at
    // the end. The last number given for a colour is how many frames it lasts: 10 frames take 0.4
    // s, so the 5 green frames of entry 0 take 0.2 s. The pack is built with the platform's own
    // keys, which lets the loaders read it like a real one.
    const auto pack = tools::BuildMoviePack(
        {ColourMovie(MovieFormat::Mpeg1System, {kGreen}, 5), ColourMovie(MovieFormat::Mpeg1System, {kRed, kBlue}, 10),
         ColourMovie(MovieFormat::WindowsMedia, {kRed, kBlue}, 10, 160, 120, 440), std::vector<uint8_t>(3000, 0x77)},
        platform::Keys().PackConstant, platform::Keys().PackSeed);
    ASSERT_TRUE(tools::WriteFileBytes("movie.pak", pack));
  }

  // Runs the script until the movie has started (the script waits, or the overlay is up);
  // returns the tick that started it.
  int StartScript(const std::string& script) {
    // The background loads afresh: a movie's frames overwrote the picture the record names.
    Rec(render::BackgroundRecord) = {};
    Run("%SetBackGround(" + std::to_string(kOldBackground) + ",0);" + script);
    // The overlay is the sign of a start for looping and waiting movies alike; ScriptGoFlag would
    // not do, as a loop lets the script run on. tick_ has already moved past the tick just run,
    // hence the - 1. A movie that does not start within 20 ticks fails the test and gives -1, but
    // the test itself carries on.
    for (int i = 0; i < 20; ++i) {
      Tick();
      if (render::OverlayFlags == render::MemoryMovieOverlay) return tick_ - 1;
    }
    ADD_FAILURE() << "the movie never started";
    return -1;
  }
};

// The movie is red until 400 ms and blue until 800 ms, so 350 and 450 close in on the change and
// 760 lies just before the end. The flag after StartMovieEx shows when the script was let go.
TEST_F(MemoryMovieScene, APackEntryPlaysItsColoursAtTheirTimesAndTheScriptGoesOnAtItsEnd) {
  const int start = StartScript("%LoadMovieMPG(1,0,\"movie.pak\");%StartMovieEx(0,0,800,600,0,0);%SetFlag(5);");
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0) << "the script waits for the movie";
  EXPECT_FALSE(Flag(5));
  EXPECT_EQ(movie::MovieScriptState.active, 0) << "kind 0: MPEG-1 pack";
  EXPECT_EQ(movie::MovieScriptState.playCount, 1);
  EXPECT_STREQ(movie::CurrentMovieName, "movie.pak");
  EXPECT_STREQ(reinterpret_cast<const char*>(movie::BackgroundMovieRecord + 48), "movie.pak");
  EXPECT_EQ(movie::BackgroundMovieRecord[99], 0x10);
  TicksTo(start, 100);
  EXPECT_TRUE(Near(FramePixel(), kRed));
  EXPECT_TRUE(Near(FramePixel(5, 5), kRed)) << "160 x 120 covers the frame";
  TicksTo(start, 350);
  EXPECT_TRUE(Near(FramePixel(), kRed));
  TicksTo(start, 450);
  EXPECT_TRUE(Near(FramePixel(), kBlue));
  TicksTo(start, 760);
  EXPECT_TRUE(Near(FramePixel(), kBlue));
  EXPECT_FALSE(Flag(5));
  // TicksUntilFlag gives a negative number if the flag stays clear for 30 ticks, so that is ruled
  // out before the tick is turned into a time.
  const int flagTick = TicksUntilFlag(5, 30);
  ASSERT_GE(flagTick, 0);
  const int endMs = static_cast<int>(TimeOfTick(flagTick) - TimeOfTick(start));
  EXPECT_GE(endMs, 800);
  EXPECT_LE(endMs, 900) << "the script resumes within 100 ms of the movie's end";
  EXPECT_EQ(render::OverlayFlags, 0);
  EXPECT_FALSE(movie::IsMovieWatchRunning());
  EXPECT_EQ(movie::MemoryMovieGraph.decoder, nullptr) << "torn down at its end";
  EXPECT_TRUE(Near(FramePixel(), kBlue)) << "the last frame stays as the background";
}

// One round lasts 800 ms. 1050 ms is therefore 250 ms into the second round, which is red, and
// 1500 ms is 700 ms into it, which is blue.
TEST_F(MemoryMovieScene, ALoopingWindowsMediaEntryComesRoundUntilStopMovieExAndThenIsSilent) {
  const int start = StartScript("%LoadMovieWMV(2,1,\"movie.pak\");%StartMovieEx(0,0,800,600,0,0);%SetFlag(5);");
  Tick();
  EXPECT_TRUE(Flag(5)) << "a looping movie lets the script go on";
  EXPECT_EQ(movie::MovieScriptState.active, 1) << "kind 1: Windows Media pack";
  TicksTo(start, 200);
  EXPECT_TRUE(Near(FramePixel(), kRed));
  TicksTo(start, 600);
  EXPECT_TRUE(Near(FramePixel(), kBlue));
  TicksTo(start, 1050);
  EXPECT_TRUE(Near(FramePixel(), kRed)) << "round again";
  TicksTo(start, 1500);
  EXPECT_TRUE(Near(FramePixel(), kBlue));
  EXPECT_EQ(render::OverlayFlags, render::MemoryMovieOverlay) << "a loop never clears the overlay";
  EXPECT_EQ(movie::StopMovieEx(Args({})), 1);
  const uint32_t stoppedAt = platform::NowMs();
  EXPECT_EQ(render::OverlayFlags, 0);
  EXPECT_FALSE(movie::IsMovieWatchRunning());
  EXPECT_EQ(movie::MovieScriptState.playCount, 0);
  EXPECT_EQ(movie::BackgroundMovieRecord[99], 0);
  // Ten more ticks make sound output after the stop that can be measured. MixLevel is given times
  // counted from tick 0, so both windows subtract that tick's time; the second opens 40 ms after
  // the stop to leave out its tail.
  Ticks(10);
  const uint32_t opened = TimeOfTick(0);
  EXPECT_GT(MixLevel(TimeOfTick(start) - opened + 100, TimeOfTick(start) - opened + 700), 1000.0);
  EXPECT_LT(MixLevel(stoppedAt - opened + 40, stoppedAt - opened + 300), 1.0) << "silence after the stop";
  const std::string events = Events();
  EXPECT_NE(events.find("play\tmovie.pak\t2\t0\t0\t0"), std::string::npos) << events;
}

// Two colours of 5 frames each make 0.2 s of green and 0.2 s of red. The script must go on by 500
// ms, which is the 400 ms of the movie plus 100 ms.
TEST_F(MemoryMovieScene, LoadMovieExPlaysAWholeWindowsMediaFile) {
  std::filesystem::create_directories("Snd");
  ASSERT_TRUE(tools::WriteFileBytes("Snd/clip.wmv", ColourMovie(MovieFormat::WindowsMedia, {kGreen, kRed}, 5)));
  const int start = StartScript("%LoadMovieEx(0,\"clip.wmv\");%StartMovieEx(0,0,800,600,0,0);%SetFlag(5);");
  // The name is kept with a lower-case folder and a backslash although the file was written as
  // Snd/clip.wmv. The colours below show that it is found all the same.
  EXPECT_STREQ(movie::CurrentMovieName, "snd\\clip.wmv");
  TicksTo(start, 80);
  EXPECT_TRUE(Near(FramePixel(), kGreen));
  TicksTo(start, 300);
  EXPECT_TRUE(Near(FramePixel(), kRed));
  const int flagTick = TicksUntilFlag(5, 20);
  ASSERT_GE(flagTick, 0);
  EXPECT_LE(TimeOfTick(flagTick) - TimeOfTick(start), 500u);
}

// Even a movie that can't play puts the overlay up, or StartScript would fail. It then ends within
// two ticks of its start, so a script waiting for it doesn't hang.
TEST_F(MemoryMovieScene, MoviesThatCannotPlayEndAtOnceAndShowNothing) {
  std::filesystem::create_directories("Snd");
  ASSERT_TRUE(tools::WriteFileBytes("Snd/bad.wmv", std::vector<uint8_t>(5000, 0x33)));
  const char* scripts[] = {
      "%LoadMovieMPG(3,0,\"movie.pak\");",     // bytes that are no movie
      "%LoadMovieMPG(9,0,\"movie.pak\");",     // no such entry
      "%LoadMovieMPG(0,0,\"missing.pak\");",   // no such pack
      "%LoadMovieWMV(1,0,\"movie.pak\");",     // an MPEG-1 entry read as Windows Media
      "%LoadMovieWMV(0,0,\"missing.pak\");",
      "%LoadMovieEx(0,\"bad.wmv\");",
      "%LoadMovieEx(0,\"missing.wmv\");",
  };
  for (const char* load : scripts) {
    SCOPED_TRACE(load);
    // Flag 5 is still set from the previous case. Without this, TicksUntilFlag would find it at
    // once and the case would prove nothing.
    std::memset(&story::GameVariables, 0, sizeof story::GameVariables);
    const int start = StartScript(std::string(load) + "%StartMovieEx(0,0,800,600,0,0);%SetFlag(5);");
    const int flagTick = TicksUntilFlag(5, 5);
    ASSERT_GE(flagTick, 0);
    EXPECT_LE(flagTick - start, 2);
    EXPECT_TRUE(Shows(FramePixel(), kOldBackground));
    EXPECT_FALSE(movie::IsMovieWatchRunning());
  }
}

// The listed times follow from alpha rising by speed x ms / 10,000: 2,800 x 457 / 10,000 is about
// 128, and 255 is reached after about 911 ms. The green entry lasts only 0.2 s, so it is loaded as
// a loop to keep one plain colour under the whole fade.
TEST_F(MemoryMovieScene, TheCrossFadeRunsFromTheOldBackgroundAndEffectsOffShowTheMovieAtOnce) {
  struct Case {
    int fade;
    int effectFlag;
    int atMs;
    bool blended;
  };
  const Case cases[] = {
      {1, 0, 460, true},   // speed 2,800: alpha about 128 at 457 ms
      {2, 0, 280, true},   // speed 4,500: about 128 at 284 ms
      {1, 0, 950, false},  // over after about 911 ms
      {2, 1, 100, false},  // effects off: the movie at full alpha
      {0, 0, 100, false},  // no fade
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fade * 10 + c.effectFlag);
    ResetMovies();
    screens::OptionSettings.EffectFlag = c.effectFlag;
    const int start = StartScript("%LoadMovieMPG(0,1,\"movie.pak\");%StartMovieEx(" + std::to_string(c.fade) +
                                  ",0,800,600,0,0);");
    // Sampling 16 ms early shifts alpha by about 7 at speed 4,500, well within the tolerance of 25
    // below. The case at 950 ms is sampled from 934 ms, still after the end of its fade.
    TicksTo(start, c.atMs - 16);
    const Bgr p = FramePixel();
    const Bgr old = ColourOf(kOldBackground);
    if (c.blended) {
      // Half way between the old background and green.
      for (int i : {0, 2}) EXPECT_NEAR(p[i], old[i] / 2, 25) << i;
      EXPECT_NEAR(p[1], (old[1] + 255) / 2, 25);
    } else {
      EXPECT_TRUE(Near(p, kGreen));
    }
  }
  // The option is global and ResetMovies leaves it alone, so it is put back here for the tests
  // that follow.
  screens::OptionSettings.EffectFlag = 0;
}

// The movie has to loop: without a loop the script would wait at StartMovieEx and not reach
// SetMode(53).
TEST_F(MemoryMovieScene, ModeFiftyThreeFreezesTheFrameOverALoopingMovieUntilAClick) {
  StartScript("%LoadMovieMPG(1,1,\"movie.pak\");%StartMovieEx(0,0,800,600,0,0);%SetMode(53);%SetFlag(5);");
  Ticks(3);
  ASSERT_EQ(engine::GameMode, 53);
  // A copy is needed, as Frame() points at the live buffer that later ticks could change.
  const std::vector<uint8_t> frozen(Frame(), Frame() + kScreenBytes);
  Ticks(40);  // the movie comes round more than once; every tick returns
  EXPECT_EQ(engine::GameMode, 53);
  EXPECT_TRUE(std::equal(frozen.begin(), frozen.end(), Frame())) << "nothing is composed in mode 53";
  EXPECT_TRUE(movie::IsMovieWatchRunning());
  platform::NoteKeyState(platform::Key::LeftButton, true);
  Tick();
  platform::NoteKeyState(platform::Key::LeftButton, false);
  EXPECT_EQ(engine::GameMode, 7);
  EXPECT_EQ(render::OverlayFlags, 0);
  EXPECT_FALSE(movie::IsMovieWatchRunning()) << "the click ends the memory movie too";
  EXPECT_GE(TicksUntilFlag(5, 5), 0);
}

TEST_F(MemoryMovieScene, ModeFiftyThreeEndsWithAMovieWithoutLoop) {
  const int start = StartScript("%LoadMovieMPG(1,0,\"movie.pak\");%StartMovieEx(0,0,800,600,0,0);%SetMode(53);");
  // The mode is set by hand because the script is still waiting at StartMovieEx for this movie,
  // which has no loop, and has not read its SetMode yet.
  engine::GameMode = 53;
  TicksTo(start, 700);
  EXPECT_EQ(engine::GameMode, 53);
  TicksTo(start, 900);
  EXPECT_EQ(engine::GameMode, 7);
}

// A looping movie is used because it would not end by itself, so everything found stopped here was
// stopped by the reset. The thirty ticks afterwards give any leftover movie time to paint over the
// new background.
TEST_F(MemoryMovieScene, AResetStopsTheMovieAndTakesItsOverlayDown) {
  const int start = StartScript("%LoadMovieMPG(1,1,\"movie.pak\");%StartMovieEx(0,0,800,600,0,0);");
  TicksTo(start, 200);
  ASSERT_TRUE(Near(FramePixel(), kRed));
  engine::ResetGameState();
  EXPECT_EQ(render::OverlayFlags, 0);
  EXPECT_FALSE(movie::IsMovieWatchRunning());
  EXPECT_EQ(movie::MemoryMovieGraph.decoder, nullptr);
  EXPECT_EQ(movie::MovieControlState.frameBufferMode, 0);
  Run("%SetBackGround(3,0);");
  Ticks(30);
  EXPECT_TRUE(Shows(FramePixel(), 3)) << "the later background, not the movie or the old picture";
}

// The end of a movie resumes the script only through ClearOverlayFlags, which does nothing once
// the flags are 0. 1200 ms is well past the end at 800 ms, so the script is seen to stay put and
// is not merely late.
TEST_F(MemoryMovieScene, AnEndAfterTheOverlayWentDownDoesNotResumeTheScript) {
  const int start = StartScript("%LoadMovieMPG(1,0,\"movie.pak\");%StartMovieEx(0,0,800,600,0,0);%SetFlag(5);");
  TicksTo(start, 200);
  render::OverlayFlags = 0;  // as StopMovie leaves it: the movie plays on unseen
  TicksTo(start, 1200);
  EXPECT_FALSE(movie::IsMovieWatchRunning()) << "its end still tears it down";
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
  EXPECT_FALSE(Flag(5));
}

TEST_F(MemoryMovieScene, ALoaderStopsTheMovieStillHeld) {
  const int start = StartScript("%LoadMovieMPG(1,1,\"movie.pak\");%StartMovieEx(0,0,800,600,0,0);");
  TicksTo(start, 200);
  const platform::MovieDecoder* first = movie::MemoryMovieGraph.decoder.get();
  ASSERT_NE(first, nullptr);
  // Calling the command directly needs the arguments as the script would give them: entry 0, loop
  // 1, and the file name in the first string. The held movie shows red at this time and entry 0 is
  // green, so the last check tells the two apart.
  story::ScriptArgs load = Args({0, 1});
  std::strcpy(load.strings[0], "movie.pak");
  EXPECT_EQ(movie::LoadMovieMPG(load), 1);
  EXPECT_NE(movie::MemoryMovieGraph.decoder.get(), first);
  EXPECT_TRUE(movie::IsMovieWatchRunning());
  EXPECT_EQ(movie::StartMovieEx(Args({0, 0, 800, 600, 0, 0})), 1);
  Ticks(5);
  EXPECT_TRUE(Near(FramePixel(), kGreen)) << "only the new movie plays";
}

// An instant form returns kInstantStop where a fast-forward has to halt and 1 where it may run on.
// The cases build on each other: the first stop finds the movie loaded above, the second finds
// none.
TEST_F(MemoryMovieScene, TheFastForwardFormsStopTheRunWhereTheScriptMustWait) {
  story::ScriptArgs load = Args({1, 0});
  std::strcpy(load.strings[0], "movie.pak");
  // White serves as a marker: if the loader copied the background into PreviousPicture, it would
  // be overwritten.
  FillRows(render::FrameBuffers.PreviousPicture, 0, kH, kWhite);
  EXPECT_EQ(movie::LoadMovieMPGInstant(load), engine::kInstantStop);
  EXPECT_TRUE(Near(At(render::FrameBuffers.PreviousPicture, 10, 10), kWhite)) << "no copy of the background";
  EXPECT_EQ(movie::StartMovieExInstant(Args({1, 0, 800, 600, 0, 0})), engine::kInstantStop);
  EXPECT_EQ(movie::MovieScriptState.alpha, 255) << "no cross-fade";
  EXPECT_EQ(movie::StopMovieExInstant(Args({})), engine::kInstantStop);
  EXPECT_EQ(movie::StopMovieExInstant(Args({})), 1) << "without a memory movie the run goes on";
  // The second integer is the loop switch; only this changes between the StartMovieExInstant call
  // that stops the run and the one that doesn't.
  load.integers[1] = 1;
  movie::LoadMovieMPGInstant(load);
  EXPECT_EQ(movie::StartMovieExInstant(Args({0, 0, 800, 600, 0, 0})), 1) << "a looping movie lets the run go on";
  story::ScriptArgs file{};
  std::strcpy(file.strings[0], "missing.wmv");
  EXPECT_EQ(movie::LoadMovieExInstant(file), engine::kInstantStop);
  EXPECT_NE(movie::MemoryMovieGraph.decoder, nullptr) << "the fast-forward LoadMovieEx holds the memory movie";
}

TEST_F(MemoryMovieScene, IdenticalRunsComposeIdenticalFrames) {
  auto run = [&] {
    ResetMovies();
    // The cross-fade blends in older pictures, so leftovers of the first run would colour the
    // second. All three buffers start from the same content.
    render::FillScreenPicture(render::FrameBuffers.BackgroundBuffer, 0);
    render::FillScreenPicture(render::FrameBuffers.PreviousPicture, 0);
    render::FillScreenPicture(render::FrameBuffers.FrameBuffer, 0);
    const int start = StartScript("%LoadMovieWMV(2,0,\"movie.pak\");%StartMovieEx(1,0,800,600,0,0);");
    std::vector<Bgr> seen;
    // 900 ms takes in nearly all of the 911 ms fade, the change from red to blue and the movie's
    // end at 800 ms. Comparing whole vectors also requires both runs to take the same number of
    // ticks.
    while (MovieMs(start) < 900) {
      Tick();
      seen.push_back(FramePixel(123, 456));
    }
    return seen;
  };
  EXPECT_EQ(run(), run());
}

// The flags are compared as a whole, not bit by bit: 0x1000 alone is cleared, while 0x1001 stays
// as it is and the script isn't resumed.
TEST(OverlayFlags, OnlyAMemoryMovieOverlayIsClearedByItsEnd) {
  const struct {
    int32_t flags;
    bool cleared;
    int32_t after;
  } cases[] = {{0x1000, true, 0}, {0, false, 0}, {1, false, 1}, {8, false, 8}, {0x1001, false, 0x1001}};
  for (const auto& c : cases) {
    render::OverlayFlags = c.flags;
    engine::RunFlags.ScriptGoFlag = 0;
    EXPECT_EQ(render::ClearOverlayFlags(), c.cleared) << c.flags;
    EXPECT_EQ(render::GetOverlayFlags(), c.after);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, c.cleared ? 1 : 0);
  }
  render::OverlayFlags = 0;
  engine::RunFlags.ScriptGoFlag = 1;
}

// The real watch and decode threads while frames are composed (run under ThreadSanitizer).
TEST_F(MemoryMovieScene, MemoryMovieThreadsEndAndStopWhileFramesAreComposed) {
  platform::SetDefaultMoviePacing(platform::MoviePacing::Threads);
  StartScript("%LoadMovieMPG(1,0,\"movie.pak\");%StartMovieEx(0,0,800,600,0,0);%SetFlag(5);");
  EXPECT_TRUE(movie::MovieControlState.watchThread.joinable());
  // The script is released first and the watch is waited for separately, since with real threads
  // the two need not be seen at the same moment. The script itself moves on only with the Tick
  // below.
  EXPECT_TRUE(WaitWhilePresenting([] { return engine::RunFlags.ScriptGoFlag == 1; }));
  EXPECT_TRUE(WaitWhilePresenting([] { return !movie::IsMovieWatchRunning(); }));
  EXPECT_EQ(render::OverlayFlags, 0);
  Tick();
  EXPECT_TRUE(Flag(5));

  story::ScriptArgs load = Args({2, 1});
  std::strcpy(load.strings[0], "movie.pak");
  movie::LoadMovieWMV(load);
  movie::StartMovieEx(Args({0, 0, 800, 600, 0, 0}));
  // One round of this entry is 20 frames, 10 of each colour, so a count above 30 can only be
  // reached by looping.
  EXPECT_TRUE(WaitWhilePresenting([] { return movie::MemoryMovieGraph.decoder && movie::MemoryMovieGraph.decoder->FramesShown() > 30; }))
      << "frames keep coming round";
  EXPECT_EQ(movie::StopMovieEx(Args({})), 1);
  EXPECT_FALSE(movie::MovieControlState.watchThread.joinable());
  EXPECT_EQ(movie::MemoryMovieGraph.decoder, nullptr);
}

}  // namespace
