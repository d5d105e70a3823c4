// The quit prompt in headless runs of the built program: keys and clicks from scripted input.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameFolder.h"

namespace {

using namespace engine_test;

// Each test plays a small game in its own folder: Run leaves the event log in e.txt, and the
// checks then read exits, sounds and file writes out of it.
class PromptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = FreshFolder("prompt-" + name);
    // The process id keeps two runs of the same test apart, and the test name is cut to 16
    // characters, as in prompt-EscThenLeftThenE- followed by the id.
    WriteGame(dir_, "prompt-" + name.substr(0, 16) + "-" + std::to_string(::getpid()));
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(const std::string& input, int ticks, const std::string& more = "") {
    std::ofstream(dir_ / "in.txt") << input;
    return RunIn(dir_, "'" YOMITE_BINARY "' --headless --game . --input in.txt --events e.txt --ticks " +
                           std::to_string(ticks) + " " + more + " 2>stderr.txt");
  }

  // The system sounds (prompt 4, hover 7, click 9) and the other entries, short tones.
  void WriteSystemSounds() {
    // Ten entries reach the highest number needed, 9; the pitch rises by 20 an entry, so entry 4
    // sounds at 480.
    std::vector<tools::OggSoundEntry> effects;
    for (int i = 0; i < 10; ++i) effects.push_back(*tools::ToneEntry({1, 441, 400.0 + 20 * i, 6000}));
    std::string error;
    WriteBytes(dir_ / "data04.qvx", *tools::BuildOggSoundArchive(effects, true, error));
  }

  // "TICK ENTRY" of each sound-effect play.
  std::string EffectPlays() {
    // An event line holds tab-separated fields, so tick 2, play, data04.qvx, 4 becomes "2 4";
    // other kinds and archives are dropped.
    std::string plays;
    std::istringstream lines(ReadText(dir_ / "e.txt"));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream f(line);
      std::string tick, kind, archive, entry;
      std::getline(f, tick, '\t');
      std::getline(f, kind, '\t');
      std::getline(f, archive, '\t');
      std::getline(f, entry, '\t');
      if (kind == "play" && archive == "data04.qvx") plays += tick + " " + entry + "\n";
    }
    return plays;
  }

  fs::path dir_;
};

TEST_F(PromptRun, EscThenLeftThenEnterQuitsWithTheSettingsWritten) {
  // The exit is expected on tick 6, that of the Enter key, far short of the limit of 60.
  const int code = Run("2 keydown esc\n3 keyup esc\n4 keydown left\n5 keyup left\n6 keydown enter\n", 60);
  EXPECT_EQ(code, 0) << ReadText(dir_ / "stderr.txt");
  const std::string events = ReadText(dir_ / "e.txt");
  EXPECT_NE(events.find("6\texit\t0\n"), std::string::npos) << events;
  EXPECT_NE(events.find("6\twrite\tdata\\System.qvx\t"), std::string::npos) << events;
  EXPECT_NE(events.find("6\twrite\tdata\\Flag.qvx\t"), std::string::npos) << events;
}

TEST_F(PromptRun, TheCloseBoxAsksAndNoGoesBack) {
  WriteSystemSounds();
  // Nothing answers the second prompt, so the run lasts until its limit: 8 ticks, numbered 0 to 7.
  const int code = Run("2 close\n3 move 500 320\n4 click 500 320\n6 close\n", 8);
  EXPECT_EQ(code, 0) << ReadText(dir_ / "stderr.txt");
  // The prompt opens, No is lit and clicked, and the game is back where a close opens it again.
  EXPECT_EQ(EffectPlays(), "2 4\n3 7\n4 9\n6 4\n");
  EXPECT_NE(ReadText(dir_ / "e.txt").find("7\texit\t0\n"), std::string::npos);
}

TEST_F(PromptRun, TheCloseBoxThenYesEnds) {
  // Yes is hit at x 300, where the test before hit No at x 500. The exit on tick 4 is the click's
  // own, not the limit's.
  const int code = Run("2 close\n3 move 300 320\n4 click 300 320\n", 30);
  EXPECT_EQ(code, 0) << ReadText(dir_ / "stderr.txt");
  EXPECT_NE(ReadText(dir_ / "e.txt").find("4\texit\t0\n"), std::string::npos) << ReadText(dir_ / "e.txt");
}

}  // namespace
