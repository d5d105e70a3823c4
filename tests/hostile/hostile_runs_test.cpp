// The built program on hostile game folders, headless: each run ends in its message, a refusal or
// the game going on, and exits by itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/GameFolder.h"
#include "lib/SettingsFiles.h"
#include "platform/TextCodec.h"
#include "platform/Unprivileged.h"

namespace {

using namespace engine_test;

class HostileRun : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = FreshFolder("hostile-" + name_);
    game_ = dir_ / "game";
    fs::create_directories(game_);
  }
  void TearDown() override {
    ::chmod((game_ / "data").c_str(), 0755);
    fs::remove_all(dir_);
  }

  // A title of its own per test, so parallel runs never share an instance lock.
  std::string Title() const { return name_.substr(0, 24) + "-" + std::to_string(::getpid()); }

  int Run(const std::string& args, const std::string& prefix = "") {
    return RunIn(dir_, prefix + "'" YOMITE_BINARY "' --headless --game game --events e.txt " + args + " 2>stderr.txt");
  }
  std::string Events() const { return ReadText(dir_ / "e.txt"); }
  size_t Count(const std::string& what) const {
    const std::string events = Events();
    size_t n = 0;
    for (size_t at = events.find(what); at != std::string::npos; at = events.find(what, at + 1)) ++n;
    return n;
  }

  std::string name_;
  fs::path dir_;
  fs::path game_;
};

TEST_F(HostileRun, ASparseSettingsFileOf64GigabytesStartsAndExitsZero) {
  WriteGame(game_, Title());
  WriteBytes(game_ / "data" / "System.qvx", tools::BuildSettingsFile({}, Title()));
  fs::resize_file(game_ / "data" / "System.qvx", uint64_t{64} << 30);
  EXPECT_EQ(Run("--ticks 5"), 0) << ReadText(dir_ / "stderr.txt");
  EXPECT_EQ(Count("msgbox"), 0u) << Events();
  EXPECT_EQ(fs::file_size(game_ / "data" / "System.qvx"), tools::kSettingsFileBytes);
}

// The progress can't be saved: one box at start-up, none at shut-down, and the files stay as they
// were.
TEST_F(HostileRun, AReadOnlyDataFolderGivesOneBoxAndLosesNothing) {
  const std::optional<std::string> prefix = test_support::BoundByPermissionsPrefix();
  if (!prefix) GTEST_SKIP() << "no process bound by the permission bits";
  WriteGame(game_, Title());
  ASSERT_EQ(Run("--ticks 2"), 0);
  const std::string settings = ReadText(game_ / "data" / "System.qvx");
  const std::string flags = ReadText(game_ / "data" / "Flag.qvx");
  ASSERT_EQ(flags.size(), tools::kFlagFileBytes);
  ::chmod((game_ / "data").c_str(), 0555);

  EXPECT_EQ(Run("--ticks 5", *prefix), 0) << ReadText(dir_ / "stderr.txt");
  EXPECT_EQ(Count("msgbox"), 1u) << Events();
  EXPECT_NE(Events().find("msgbox\t保存できません\t進行状況を保存できませんでした。"), std::string::npos) << Events();
  EXPECT_EQ(Count("\twrite\t"), 0u) << Events();
  EXPECT_EQ(ReadText(game_ / "data" / "System.qvx"), settings);
  EXPECT_EQ(ReadText(game_ / "data" / "Flag.qvx"), flags);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(game_ / "data")) ++entries;
  EXPECT_EQ(entries, 2u);
}

// Scripts whose runs never end within a tick: each tick's run stops at its budget, so the ticks go
// on, Esc opens the quit prompt and Yes ends the program at the tick it is pressed.
struct EndlessRun {
  const char* name;
  const char* loop;   // script 1 of the system archive, entered in the story mode
  const char* input;  // ends with Yes on the quit prompt at tick kYesTick
};
constexpr int kYesTick = 10;
const EndlessRun kEndlessRuns[] = {
    {"ReadScript of 2^31 - 1 commands over a picture loop", "%ReadScript(2147483647);%SetBackGround(2,0);%LoadScript(1);",
     "4 keydown esc\n5 keyup esc\n6 keydown left\n7 keyup left\n10 keydown enter\n"},
    {"Ctrl held over a picture loop", "%SetBackGround(2,0);%LoadScript(1);",
     "1 keydown ctrl\n3 keyup ctrl\n4 keydown esc\n5 keyup esc\n6 keydown left\n7 keyup left\n10 keydown enter\n"},
};

TEST_F(HostileRun, ScriptsThatNeverYieldStillReachTheQuitPrompt) {
  for (const EndlessRun& c : kEndlessRuns) {
    SCOPED_TRACE(c.name);
    WriteGame(game_, Title());
    const uint8_t key = platform::ScrambleKeys{}.ScenarioKey;
    WriteBytes(game_ / "data02.qvx", tools::BuildScenarioArchive({"%SetMode(0);%LoadScript(1);", c.loop}, key));
    std::ofstream(dir_ / "in.txt") << c.input;
    EXPECT_EQ(Run("--input in.txt --ticks 40"), 0) << ReadText(dir_ / "stderr.txt");
    EXPECT_NE(Events().find(std::to_string(kYesTick) + "\texit\t0\n"), std::string::npos) << Events();
    EXPECT_EQ(Count("msgbox"), 0u) << Events();
  }
}

}  // namespace
