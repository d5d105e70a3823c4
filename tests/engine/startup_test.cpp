// Start-up outcomes of the built program, run headless on small game folders.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameFolder.h"
#include "engine/InstanceLock.h"
#include "platform/TextCodec.h"

namespace {

using namespace engine_test;

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = FreshFolder(name_);
    fs::create_directories(dir_ / "game");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A title of its own per test, so parallel runs never share an instance lock.
  std::string Title() const { return name_.substr(0, 24) + "-" + std::to_string(::getpid()); }

  int Run(const std::string& args) {
    return RunIn(dir_, "'" YOMITE_BINARY "' --headless --events e.txt " + args + " 2>stderr.txt");
  }
  std::string Events() const { return ReadText(dir_ / "e.txt"); }

  std::string name_;
  fs::path dir_;
};

TEST_F(Startup, AGameFolderStartsTicksAndEndsWithZero) {
  WriteGame(dir_ / "game", Title());
  EXPECT_EQ(Run("--game game --ticks 5"), 0) << ReadText(dir_ / "stderr.txt");
  EXPECT_EQ(Events().find("msgbox"), std::string::npos) << Events();
  EXPECT_NE(Events().find("exit\t0"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(dir_ / "game" / "data"));
  EXPECT_TRUE(fs::exists(dir_ / "game" / "data" / "System.qvx"));
}

// Without any font that has Japanese glyphs (fontconfig here knows no font at all) the player is told
// once what is missing, and the game plays on to its end.
TEST_F(Startup, WithoutAnyUsableFontOneBoxSaysWhatIsMissingAndTheGamePlaysOn) {
  WriteGame(dir_ / "game", Title());
  std::ofstream(dir_ / "no-fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  EXPECT_EQ(RunIn(dir_, "FONTCONFIG_FILE='" + (dir_ / "no-fonts.conf").string() + "' '" YOMITE_BINARY
                        "' --headless --events e.txt --game game --ticks 20 2>stderr.txt"),
            0)
      << ReadText(dir_ / "stderr.txt");
  const std::string events = Events();
  const size_t box = events.find("msgbox\t");
  ASSERT_NE(box, std::string::npos) << events;
  EXPECT_NE(events.find("IPAGothic", box), std::string::npos) << events;
  EXPECT_EQ(events.find("msgbox\t", box + 1), std::string::npos) << "one box: " << events;
  EXPECT_NE(events.find("exit\t0"), std::string::npos) << events;
}

TEST_F(Startup, NoSystemIniAnywhereEndsWithOneAndNoBox) {
  WriteArchives(dir_ / "game");
  EXPECT_EQ(Run("--game game --ticks 5"), 1);
  EXPECT_EQ(Events().find("msgbox"), std::string::npos) << Events();
  EXPECT_FALSE(fs::exists(dir_ / "game" / "data"));
}

TEST_F(Startup, MissingSystemArchiveShowsItsCodeAndEndsWithOne) {
  WriteGame(dir_ / "game", Title());
  fs::remove(dir_ / "game" / "data02.qvx");
  EXPECT_EQ(Run("--game game --ticks 5"), 1);
  EXPECT_NE(Events().find("msgbox\t"), std::string::npos);
  EXPECT_NE(Events().find("[0x08579502]"), std::string::npos) << Events();
}

TEST_F(Startup, ASecondCopyIsRefusedWithItsBox) {
  WriteGame(dir_ / "game", Title());
  // This process plays the first copy: it holds the lock of the same window class.
  ASSERT_TRUE(engine::AcquireInstanceLock(Title()));
  EXPECT_EQ(Run("--game game --ticks 5"), 255);
  engine::ReleaseInstanceLock();
  const std::string box = "msgbox\t" + platform::Cp932ToUtf8("\x8C\x78\x8D\x90") + "\t" +
                          platform::Cp932ToUtf8("\x8A\xF9\x82\xC9\x8B\x4E\x93\xAE\x82\xB5\x82\xC4\x82\xA2"
                                                "\x82\xDC\x82\xB7\x81\x42");
  EXPECT_NE(Events().find(box), std::string::npos) << Events();
  EXPECT_FALSE(fs::exists(dir_ / "game" / "data"));
  // Once the first copy is gone the game starts.
  EXPECT_EQ(Run("--game game --ticks 2"), 0);
}

TEST_F(Startup, SystemIniOnlyBesideTheExecutableStartsThere) {
  const fs::path game = dir_ / "game";
  WriteGame(game, Title());
  // A copy: the executable's folder is where its own file lies, a symbolic link resolves elsewhere.
  fs::copy_file(YOMITE_BINARY, game / "yomite");
  fs::create_directories(dir_ / "elsewhere");
  const int code = RunIn(dir_ / "elsewhere", "'" + (game / "yomite").string() +
                                                 "' --headless --ticks 3 --events ../e.txt 2>../stderr.txt");
  EXPECT_EQ(code, 0) << ReadText(dir_ / "stderr.txt");
  EXPECT_TRUE(fs::is_directory(game / "data"));
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "data"));
}

}  // namespace
