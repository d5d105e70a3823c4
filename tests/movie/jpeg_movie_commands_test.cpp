// The JPEG frame-movie and movie-script commands, run headless tick by tick: the frames each tick
// shows, when the script goes on, the records the commands fill.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/Commands.h"
#include "engine/GameFolder.h"
#include "movie/Commands.h"
#include "movie/MovieControl.h"
#include "render/JpegMovie.h"
#include "render/JpegMovieFiles.h"
#include "savedata/SaveLayout.h"
#include "story/SceneScript.h"
#include "story/ScriptReader.h"

namespace {

using namespace jpeg_test;

class JpegMovieScript : public SceneScript {
 protected:
  void SetUp() override {
    SceneScript::SetUp();
    render::ReleaseJpegMovie();
    movie::MovieScriptState = {};
    movie::RandomPlayState = {};
    movie::FakeResumePoint = {};
    engine::MenuBarPosition = 0;
  }
  void TearDown() override {
    render::ReleaseJpegMovie();
    SceneScript::TearDown();
  }

  // Movie m has frames[m] frames, frame k of movie m shows TopColour(m, k) over BottomColour(m, k).
  static void WriteMovies(const std::vector<int>& frames) { WriteMovieFile("movie.dat", MovieFile(HalvesMovies(frames))); }

  // The name of the command read last.
  static std::string LastRead() {
    const std::string_view text = scenario_test::BlockText();
    const size_t percent = text.rfind('%', story::ScenarioStore.ScriptPosition);
    return std::string(text.substr(percent + 1, text.find('(', percent) - percent - 1));
  }

  static bool Showing(int m, int k) { return ShowsFrame(Frame(), m, k); }
};

story::ScriptArgs WithFile(std::initializer_list<int32_t> integers, const char* file) {
  story::ScriptArgs args = Args(integers);
  std::strncpy(args.strings[0], file, story::kScriptStringBytes);
  return args;
}

TEST_F(JpegMovieScript, WaitEndFramePlaysEachFrameOnceThenTheLastStays) {
  WriteMovies({1, 3});
  Run("%SetBackGround(0,0);%LoadJpegMovie(1,\"movie.dat\");%WaitEndFrame();%SetFlag(5);");
  Ticks(2);
  EXPECT_EQ(movie::CurrentMovieNumber(), 1);
  // The tick that asks for the movie's end shows frame 0; each tick after it the next frame.
  for (int k = 0; k < 3; ++k) {
    Tick();
    EXPECT_TRUE(Showing(1, k)) << k;
    EXPECT_EQ(Flag(5), false) << k;
  }
  EXPECT_EQ(Rec(1).kind, 1);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  Ticks(3);
  EXPECT_TRUE(Flag(5));
  EXPECT_TRUE(Showing(1, 2));
  EXPECT_TRUE(ShowsFrame(render::FrameBuffers.BackgroundBuffer, 1, 2));
}

TEST_F(JpegMovieScript, ADamagedFrameSpoilsThatFrameAlone) {
  Movies movies = HalvesMovies({4});
  movies[0][1].resize(movies[0][1].size() / 3);
  movies[0][2].resize(100);
  WriteMovieFile("movie.dat", MovieFile(movies));
  Run("%SetBackGround(0,0);%LoadJpegMovie(0,\"movie.dat\");%WaitEndFrame();%SetFlag(5);");
  Ticks(3);
  EXPECT_TRUE(Showing(0, 0));
  Tick();
  EXPECT_TRUE(Near(PixelAt(Frame(), 400, 10), TopColour(0, 1))) << "the rows before the cut";
  Tick();
  Tick();
  EXPECT_TRUE(Showing(0, 3));
  Tick();
  EXPECT_TRUE(Flag(5));
}

TEST_F(JpegMovieScript, AFileThatIsNotAMovieLeavesTheBackground) {
  Put("movie.dat", std::string(300, 'z'));
  Run("%SetBackGround(2,0);%LoadJpegMovie(0,\"movie.dat\");%SetBackGroundFromTempMovieEx(2);%SetFlag(5);");
  Ticks(3);
  EXPECT_TRUE(Shows(FramePixel(), 2));
  EXPECT_FALSE(render::JpegMovieState.open);
  // Nothing open: every decode wraps, so the plays are counted off at once.
  Ticks(2);
  EXPECT_TRUE(Flag(5));
  EXPECT_TRUE(Shows(FramePixel(), 2));
}

// SetBackGroundFromTempMovieEx holds the script until the movie has played that many times; the
// count is raised before the test, so 0 never ends.
TEST_F(JpegMovieScript, PlaysCountedToTheLimitThenTheScriptGoesOn) {
  struct Case {
    int frames;
    int plays;
    int flagTick;  // -1: never
  } cases[] = {{2, 2, 6}, {1, 3, 5}, {3, 1, 5}, {2, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames, " + std::to_string(c.plays) + " plays");
    SetUp();
    WriteMovies({c.frames});
    Run("%SetBackGround(0,0);%LoadJpegMovie(0,\"movie.dat\");%SetBackGroundFromTempMovieEx(" +
        std::to_string(c.plays) + ");%SetFlag(5);");
    Ticks(2);
    for (int t = 2; t < 12; ++t) {
      Tick();
      if (t < 2 + c.frames * std::max(c.plays, 1)) {
        EXPECT_TRUE(Showing(0, (t - 2) % c.frames)) << t;
      }
      EXPECT_EQ(Flag(5), c.flagTick >= 0 && t >= c.flagTick) << t;
    }
    if (c.flagTick >= 0) {
      EXPECT_EQ(Rec(1).kind, 1);
      EXPECT_EQ(movie::MovieScriptState.active, 0);
    } else {
      EXPECT_EQ(Rec(1).kind, 0x1000);
      EXPECT_EQ(movie::MovieScriptState.playCount, 5);
    }
    TearDown();
  }
}

TEST_F(JpegMovieScript, ALoopLimitResumesTheScriptAtThatWrap) {
  WriteMovies({3});
  Run("%SetBackGround(0,0);%LoadJpegMovie(0,\"movie.dat\");%SetBackGroundFromTempMovie();"
      "%SetScriptState(3,100,0);%SetFlag(5);");
  // Frames from tick 2; the wraps come at ticks 4, 7 and 10.
  for (int t = 0; t < 11; ++t) {
    Tick();
    EXPECT_FALSE(Flag(5)) << t;
    if (t >= 2) {
      EXPECT_TRUE(Showing(0, (t - 2) % 3)) << t;
    }
  }
  EXPECT_EQ(movie::MovieScriptState.loopCount, 3);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(story::CommandCounter, 0) << "kept as written: the counter restarts, the position stays";
  EXPECT_EQ(Rec(render::MenuAnimationRecord).kind, 1);
  Tick();
  EXPECT_TRUE(Flag(5));
  EXPECT_EQ(Rec(1).kind, 0x800) << "the movie loops on";
}

// With a delay of 2 the script goes back to the position after SetScriptState on the third tick and
// every second tick after it; a loop limit ends that and the script runs on.
TEST_F(JpegMovieScript, TheDelayTakesTheScriptBackToTheResumePosition) {
  struct Case {
    int loops;
    std::vector<std::string> reads;
  } cases[] = {
      {0, {"A1", "A2", "A1", "A2", "A1", "A2", "A1", "A2"}},
      {2, {"A1", "A2", "A1", "A2", "A3", "A4", "A5", "A6"}},
      {1, {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    SetUp();
    // Small frames, enough of them that no wrap counts a loop here.
    Frames frames(40, Encode(tools::SolidPicture(16, 16, {9, 9, 9})));
    WriteMovieFile("movie.dat", MovieFile({frames}));
    Run("%LoadJpegMovie(0,\"movie.dat\");%SetBackGroundFromTempMovie();%SetScriptState(" + std::to_string(c.loops) +
        ",2,0);%A1();%A2();%A3();%A4();%A5();%A6();%A7();%A8();");
    Ticks(3);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
    EXPECT_EQ(movie::MovieScriptState.resumePosition,
              static_cast<int32_t>(scenario_test::OffsetOf("%A1") - 1));
    engine::RunFlags.ScriptGoFlag = 1;  // as a click lets the script go on
    std::vector<std::string> reads;
    for (int i = 0; i < 8; ++i) {
      Tick();
      reads.push_back(LastRead());
    }
    EXPECT_EQ(reads, c.reads);
    TearDown();
  }
}

TEST_F(JpegMovieScript, ARandomSetOfTwoAlternates) {
  struct Case {
    int plays;
    std::vector<int> movies;  // the movie of each play
  } cases[] = {{1, {3, 1, 3, 1, 3}}, {2, {3, 3, 1, 1, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plays);
    SetUp();
    WriteMovies({2, 2, 2, 2});
    Run("%SetBackGround(0,0);%SetBackGroundRandMovie(2," + std::to_string(c.plays) + ",1,3,\"movie.dat\");%A();");
    Tick();
    for (int play = 0; play < 5; ++play) {
      for (int k = 0; k < 2; ++k) {
        Tick();
        EXPECT_TRUE(Showing(c.movies[static_cast<size_t>(play)], k)) << play << " " << k;
      }
    }
    const uint8_t* r = movie::BackgroundMovieRecord;
    EXPECT_EQ(r[0], 2);
    EXPECT_EQ(std::vector<uint8_t>(r + 1, r + 5), (std::vector<uint8_t>{0, 2, 0, static_cast<uint8_t>(c.plays)}));
    EXPECT_EQ(std::vector<uint8_t>(r + 10, r + 14), (std::vector<uint8_t>{0, 1, 0, 3}));
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 48), "movie.dat");
    EXPECT_EQ(Rec(1).kind, 0x2000);
    EXPECT_EQ(Rec(render::MenuAnimationRecord).kind, 1);
    TearDown();
  }
}

TEST_F(JpegMovieScript, RandomSetsTakeOnlyTheirPickCounts) {
  struct Case {
    bool check;
    int n;
    bool starts;
  } cases[] = {{false, 0, false}, {false, 1, true}, {false, 8, true}, {false, 9, false}, {false, -3, false},
               {true, 6, true},   {true, 7, false}, {true, 0, false}};
  WriteMovies({1, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE((c.check ? "CheckRandMovie " : "SetBackGroundRandMovie ") + std::to_string(c.n));
    std::memset(movie::BackgroundMovieRecord, 0, sizeof movie::BackgroundMovieRecord);
    Rec(1).kind = 1;
    // Picks 300 and 1: base-255 pairs; every pick of a set of one is its first entry.
    const story::ScriptArgs args = WithFile({c.n, 1, 1, 300, 1, 300, 1, 300, 1, 300}, "movie.dat");
    EXPECT_EQ(c.check ? movie::CheckRandMovie(args) : movie::SetBackGroundRandMovie(args), 0);
    EXPECT_EQ(Rec(1).kind, c.starts ? 0x2000 : 1);
    EXPECT_EQ(movie::BackgroundMovieRecord[0], c.starts ? 2 : 0);
    if (!c.starts) continue;
    const int entries = c.check ? 6 : 8;
    for (int i = 0; i < 10; ++i) {
      const bool given = i < entries;
      EXPECT_EQ(movie::BackgroundMovieRecord[10 + 2 * i], given && i % 2 ? 1 : 0) << i;
      EXPECT_EQ(movie::BackgroundMovieRecord[11 + 2 * i], given ? (i % 2 ? 45 : 1) : 0) << i;
    }
    if (c.n == 1) {
      EXPECT_EQ(movie::CurrentMovieNumber(), 1);
    }
  }
  // While a set plays, CheckRandMovie leaves it and the script goes on.
  Rec(1).kind = 0x2000;
  const uint8_t before = movie::BackgroundMovieRecord[2];
  EXPECT_EQ(movie::CheckRandMovie(WithFile({2, 1, 0, 1}, "movie.dat")), 1);
  EXPECT_EQ(movie::BackgroundMovieRecord[2], before);
}

// MovieScript_SelectPlay picks one of the sections after it; MovieScript_EndLoop picks another
// while MovieRepeatFlag is set, then counts to the limit and goes on after MovieScript_EndPlay.
TEST_F(JpegMovieScript, SectionsRepeatWhileTheRepeatFlagIsSetThenCountToTheLimit) {
  WriteMovies({4});
  Run("%SetBackGround(0,0);%LoadJpegMovie(0,\"movie.dat\");%SetBackGroundFromTempMovie();"
      "%MovieScript_SelectPlay(2,3);#%SetFlag(10);%MovieScript_EndLoop();#%SetFlag(11);%MovieScript_EndLoop();"
      "#%SetFlag(12);%MovieScript_EndLoop();%MovieScript_EndPlay(0);%SetFlag(20);");
  screens::OptionSettings.MovieRepeatFlag = 1;
  Ticks(4);
  EXPECT_EQ(movie::RandomPlayState.active, 1);
  EXPECT_EQ(movie::RandomPlayState.count, 3);
  EXPECT_EQ(movie::RandomPlayState.limit, 2);
  auto section = [&]() {
    for (int s = 0; s < 3; ++s)
      if (Flag(10 + s)) {
        story::GameVariables.GameFlags[10 + s] = 0;
        return s;
      }
    return -1;
  };
  std::vector<int> sections;
  for (int i = 0; i < 40; ++i) {
    Tick();
    // A section's flag, then its EndLoop, which restarts the count.
    const int s = section();
    EXPECT_EQ(s >= 0, i % 2 == 0) << i;
    if (s >= 0) {
      if (!sections.empty()) {
        EXPECT_EQ(s, engine::MenuBarPosition) << "the section EndLoop chose";
      }
      sections.push_back(s);
    } else {
      EXPECT_EQ(movie::RandomPlayState.counter, 0) << i;
    }
  }
  EXPECT_EQ(sections.size(), 20u);
  EXPECT_EQ(std::set<int>(sections.begin(), sections.end()).size(), 3u);
  // The first EndLoop avoids the section last chosen by an EndLoop, which SelectPlay doesn't set.
  for (size_t i = 2; i < sections.size(); ++i) EXPECT_NE(sections[i], sections[i - 1]) << i;
  EXPECT_FALSE(Flag(20));
  EXPECT_EQ(Rec(1).kind, 1) << "a new section stops the movie";

  // Cleared after an EndLoop: two more sections, then reading goes on after the marker.
  screens::OptionSettings.MovieRepeatFlag = 0;
  Fill(render::FrameBuffers.BackgroundBuffer, {1, 2, 3});
  sections.clear();
  for (int i = 0; i < 4; ++i) {
    Tick();
    const int s = section();
    if (s >= 0) sections.push_back(s);
  }
  EXPECT_EQ(sections.size(), 2u);
  EXPECT_EQ(movie::RandomPlayState.active, 0);
  EXPECT_EQ(movie::RandomPlayState.count, 0);
  EXPECT_EQ(movie::RandomPlayState.limit, 0);
  EXPECT_EQ(Rec(1).kind, 1);
  EXPECT_TRUE(ShowsFrame(render::FrameBuffers.BackgroundBuffer, 0, 3)) << "the movie's last frame";
  EXPECT_EQ(scenario_test::Rest().substr(0, 3), "(0)");
  EXPECT_FALSE(Flag(20));
  Tick();
  EXPECT_TRUE(Flag(20));
}

TEST_F(JpegMovieScript, EndLoopEdges) {
  // Without a SelectPlay it does nothing.
  Run("%MovieScript_EndLoop();%A();");
  EXPECT_EQ(story::ExecuteScriptCommand(), 0);
  EXPECT_EQ(scenario_test::Rest().substr(0, 5), ";%A()");
  // No groups: nothing chosen, nothing started.
  Run("%MovieScript_SelectPlay(1,0);#%A();");
  EXPECT_EQ(story::ExecuteScriptCommand(), 0);
  EXPECT_EQ(movie::RandomPlayState.active, 0);
  EXPECT_EQ(scenario_test::Rest().substr(0, 2), ";#");
  // No marker after the loop start: the script ends there, in this script and the next.
  scenario_test::UseStoryScripts({"%MovieScript_SelectPlay(1,1);#%MovieScript_EndLoop();", "%SetFlag(3);"});
  story::ExecuteScriptCommand();
  EXPECT_EQ(story::ExecuteScriptCommand(), 1);
  EXPECT_EQ(story::ScenarioStore.ScriptPosition, scenario_test::BlockText().size());
  EXPECT_EQ(movie::RandomPlayState.active, 0);
  // Read as a command, the marker is an unknown name: it yields.
  Run("%MovieScript_EndPlay(1);%A();");
  EXPECT_EQ(story::ExecuteScriptCommand(), 0);
}

TEST_F(JpegMovieScript, LoadJpegMovieFillsTheRecordAndANewFileClearsIt) {
  WriteMovies({1, 2, 1});
  WriteMovieFile("other.dat", MovieFile(HalvesMovies({1, 1})));
  uint8_t* r = movie::BackgroundMovieRecord;
  std::memset(r, 7, 48);
  Rec(1).speed = 5;
  EXPECT_EQ(movie::LoadJpegMovie(WithFile({2}, "movie.dat")), 0);
  EXPECT_EQ(std::vector<uint8_t>(r, r + 48), std::vector<uint8_t>(48, 0));
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 48), "movie.dat");
  EXPECT_EQ(movie::CurrentMovieNumber(), 2);
  EXPECT_EQ(Rec(1).speed, 0);
  EXPECT_TRUE(render::JpegMovieState.open);

  // The same file is read again without a release: it needs no file of that name any more.
  std::filesystem::rename("movie.dat", "gone.dat");
  r[0] = 2;
  movie::LoadJpegMovie(WithFile({1}, "movie.dat"));
  EXPECT_EQ(r[0], 0);
  EXPECT_EQ(render::GetJpegMovieFrameCount(), 1);
  EXPECT_EQ(movie::CurrentMovieNumber(), 1);
  std::filesystem::rename("gone.dat", "movie.dat");
  movie::LoadJpegMovie(WithFile({1}, "other.dat"));
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 48), "other.dat");
  EXPECT_EQ(render::GetJpegMovieFrameCount(), 0);

  // A long name is kept to 47 bytes and its terminator.
  const std::string longName(150, 'q');
  movie::LoadJpegMovie(WithFile({0}, longName.c_str()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 48)), longName.substr(0, 47));
  EXPECT_EQ(r[95], 0);
  EXPECT_FALSE(render::JpegMovieState.open);

  // LoadJpegMovieEx: a + rand() x b / 32767; the record stays as it is.
  movie::LoadJpegMovie(WithFile({0}, "movie.dat"));
  EXPECT_EQ(movie::LoadJpegMovieEx(WithFile({1, 0}, "movie.dat")), 0);
  EXPECT_EQ(render::GetJpegMovieFrameCount(), 1);
  EXPECT_EQ(movie::CurrentMovieNumber(), 0);
  platform::SeedRand15(5);
  const int draw = platform::Rand15();
  platform::SeedRand15(5);
  movie::LoadJpegMovieEx(WithFile({0, 3}, "movie.dat"));
  EXPECT_EQ(render::JpegMovieState.open, 1);
  EXPECT_EQ(render::GetJpegMovieFrameCount(), static_cast<int>(static_cast<float>(draw) * 3.0f / 32767.0f) == 1 ? 1 : 0);
}

TEST_F(JpegMovieScript, BackgroundFlagCommands) {
  struct Case {
    const char* name;
    int (*command)(const story::ScriptArgs&);
    int32_t kindBefore;
    int32_t kindAfter;
    bool indexCleared;
    bool menuLayer;
  } cases[] = {
      {"StopTempMovie", movie::StopTempMovie, 0x800, 1, false, false},
      {"ResumeTempMovie", movie::ResumeTempMovie, 1, 0x800, false, false},
      {"ReleaseTempMovie", movie::ReleaseTempMovie, 0x800, 1, true, false},
      {"SetBackGroundFromTempMovie", movie::SetBackGroundFromTempMovie, 1, 0x800, false, true},
      {"CreateJpegData from a random set", movie::CreateJpegData, 0x2000, 0x800, false, true},
      {"CreateJpegData", movie::CreateJpegData, 0x2800, 0x2800, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rec(1) = {};
    Rec(1).kind = c.kindBefore;
    Rec(1).speed = 4;
    Rec(render::MenuAnimationRecord).kind = 0;
    EXPECT_EQ(c.command(Args({})), 0);
    EXPECT_EQ(Rec(1).kind, c.kindAfter);
    EXPECT_EQ(Rec(1).speed, c.indexCleared ? 0 : 4);
    EXPECT_EQ(Rec(render::MenuAnimationRecord).kind, c.menuLayer ? 1 : 0);
  }
  EXPECT_EQ(movie::BackgroundMovieRecord[0], 1) << "CreateJpegData: one movie in use";

  WriteMovies({1});
  movie::LoadJpegMovie(WithFile({0}, "movie.dat"));
  Rec(1).kind = 0x800;
  EXPECT_EQ(movie::ReleaseJpegData(Args({})), 0);
  EXPECT_EQ(Rec(1).kind, 1);
  EXPECT_EQ(Rec(1).speed, 0);
  EXPECT_FALSE(render::JpegMovieState.open);
  for (uint8_t b : movie::BackgroundMovieRecord) EXPECT_EQ(b, 0);
}

TEST_F(JpegMovieScript, ScriptStateAndResumePointCommands) {
  Run("%A();%SetScriptState(4,5,6);");
  story::CurrentScriptNumber = 3;
  story::CommandCounter = 41;
  engine::RunFlags.ScriptGoFlag = 1;
  EXPECT_EQ(movie::StartTempMovie(Args({})), 0);
  EXPECT_EQ(engine::GameMode, 40);
  EXPECT_EQ(movie::MovieScriptState.startScript, 3);
  EXPECT_EQ(movie::MovieScriptState.startCounterOrFadeSpeed, 41);
  EXPECT_EQ(Rec(render::MenuAnimationRecord).alpha, 0);

  story::ExecuteScriptCommand();
  story::ExecuteScriptCommand();
  const movie::MovieScriptStateRecord& s = movie::MovieScriptState;
  EXPECT_EQ(s.active, 1);
  EXPECT_EQ(s.loopLimit, 4);
  EXPECT_EQ(s.delay, 5);
  EXPECT_EQ(s.playLimit, 6);
  EXPECT_EQ(s.playCount, -1);
  EXPECT_EQ(s.loopCount, 0);
  EXPECT_EQ(s.alpha, 0);
  EXPECT_EQ(s.resumePosition, static_cast<int32_t>(scenario_test::BlockText().rfind(';')));
  EXPECT_EQ(s.startScript, 3) << "kept";
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);

  platform::SeedRand15(9);
  const int draw = platform::Rand15();
  platform::SeedRand15(9);
  EXPECT_EQ(movie::RandScriptState(Args({2, 10, 1, 1})), 0);
  EXPECT_EQ(s.loopLimit, static_cast<int>(2.0f + static_cast<float>(draw) * 10.0f / 32767.0f));
  EXPECT_EQ(movie::MovieScript_SetReturnFrame(Args({77})), 0);
  EXPECT_EQ(s.fadeStart, 77);
  EXPECT_EQ(movie::EndTempMovie(Args({})), 0);
  EXPECT_EQ(s.active, 0);
  EXPECT_EQ(s.startScript, 0);

  movie::SetCurrentMovieNumber(12);
  story::CommandCounter = 41;
  EXPECT_EQ(movie::SaveFakePoint(Args({})), 0);
  EXPECT_EQ(movie::FakeResumePoint.counter, 42);
  EXPECT_EQ(movie::FakeResumePoint.set, 1);
  EXPECT_EQ(movie::FakeResumePoint.movieNumber, 12);
  EXPECT_EQ(movie::ReleaseFakePoint(Args({})), 0);
  EXPECT_EQ(movie::FakeResumePoint.counter, 0);
  EXPECT_EQ(movie::FakeResumePoint.set, 0);
  EXPECT_EQ(movie::FakeResumePoint.movieNumber, 0);
}

}  // namespace

namespace {

// The built program, headless, plays a movie once from the system script and dumps its frames.
TEST(JpegMovieDump, EachTickShowsTheNextFrameAndTheLastStays) {
  namespace fs = std::filesystem;
  const fs::path dir = engine_test::FreshFolder("jpeg-movie-dump");
  const fs::path game = dir / "game";
  engine_test::WriteGame(game, "jpeg-movie-dump");
  const uint8_t key = platform::ScrambleKeys{}.ScenarioKey;
  engine_test::WriteBytes(game / "data02.qvx",
                          tools::BuildScenarioArchive({"%LoadJpegMovie(1,\"Movie.dat\");%WaitEndFrame();%A();\r\n"}, key));
  engine_test::WriteBytes(game / "movie.dat", MovieFile(HalvesMovies({1, 3})));
  std::string dumps;
  for (int t : {1, 2, 3, 6}) dumps += " --dump-frame " + std::to_string(t) + ":" + std::to_string(t) + ".bmp";
  ASSERT_EQ(engine_test::RunIn(dir, "'" YOMITE_BINARY "' --headless --game game --ticks 7" + dumps + " 2>err.txt"), 0)
      << engine_test::ReadText(dir / "err.txt");
  auto frame = [&](int t) {
    const std::string bmp = engine_test::ReadText(dir / (std::to_string(t) + ".bmp"));
    EXPECT_EQ(bmp.size(), 54u + 800 * 600 * 3);
    return std::vector<uint8_t>(bmp.begin() + 54, bmp.end());
  };
  // Tick 0 opens the movie, tick 1 asks for its end: frame k shows at tick k + 1.
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(ShowsFrame(frame(k + 1).data(), 1, k)) << k;
  EXPECT_TRUE(ShowsFrame(frame(6).data(), 1, 2));
  fs::remove_all(dir);
}

}  // namespace

namespace {

// What the commands leave in the two saved records comes back byte for byte through the save
// layout, and the restored record names the same movie and picks.
TEST_F(JpegMovieScript, TheRecordsTheCommandsFillRoundTripThroughTheSaveLayout) {
  WriteMovies({1, 1, 1, 1});
  Run("%SetBackGroundRandMovie(3,2,1,2,300,\"movie.dat\");%SetScriptState(2,3,4);");
  Tick();
  Tick();
  movie::MovieScriptState.startScript = -7;
  savedata::SaveLayoutWriter out;
  movie::WriteMovieScriptState(out, movie::MovieScriptState);
  movie::WriteBackgroundMovieRecord(out, movie::BackgroundMovieRecord, movie::FakeResumePoint);
  const std::vector<uint8_t> saved = out.Bytes();
  ASSERT_EQ(saved.size(), 144u);
  const int32_t movie = movie::CurrentMovieNumber();

  movie::MovieScriptState = {};
  std::memset(movie::BackgroundMovieRecord, 0, sizeof movie::BackgroundMovieRecord);
  savedata::SaveLayoutReader in(saved);
  movie::MovieScriptState = movie::ReadMovieScriptState(in);
  movie::ReadBackgroundMovieRecord(in, movie::BackgroundMovieRecord);
  EXPECT_FALSE(in.Failed());
  savedata::SaveLayoutWriter again;
  movie::WriteMovieScriptState(again, movie::MovieScriptState);
  movie::WriteBackgroundMovieRecord(again, movie::BackgroundMovieRecord, movie::FakeResumePoint);
  EXPECT_EQ(again.Bytes(), saved);

  EXPECT_EQ(movie::MovieScriptState.resumePosition, static_cast<int32_t>(scenario_test::BlockText().rfind(';')));
  EXPECT_EQ(movie::MovieScriptState.startScript, -7);
  EXPECT_EQ(movie::MovieScriptState.delay, 3);
  EXPECT_EQ(movie::CurrentMovieNumber(), movie);
  EXPECT_STREQ(reinterpret_cast<const char*>(movie::BackgroundMovieRecord + 48), "movie.dat");
  EXPECT_EQ(movie::BackgroundMovieRecord[14], 1);
  EXPECT_EQ(movie::BackgroundMovieRecord[15], 45);

  // A fake resume point puts its movie in the file, not in the record.
  movie::SetCurrentMovieNumber(2);
  EXPECT_EQ(movie::SaveFakePoint(Args({})), 0);
  movie::SetCurrentMovieNumber(3);
  savedata::SaveLayoutWriter fake;
  movie::WriteBackgroundMovieRecord(fake, movie::BackgroundMovieRecord, movie::FakeResumePoint);
  EXPECT_EQ(savedata::GetLe32(fake.Bytes(), 96), 2);
  EXPECT_EQ(movie::CurrentMovieNumber(), 3);
}

}  // namespace
