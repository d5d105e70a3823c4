// Runs the built program headless, as outside checks do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameFolder.h"

namespace {

namespace fs = std::filesystem;

class HeadlessProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("yomite-scenario-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "game");
    engine_test::WriteGame(dir_ / "game", "run-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs yomite from dir_ with the arguments; returns its exit code.
  int Run(const std::string& args) {
    const std::string command = "cd '" + dir_.string() + "' && '" YOMITE_BINARY "' " + args + " 2>stderr.txt";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Read(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }

  fs::path dir_;
};

// The settings and flag files, written back at start-up and at shut-down.
std::string kWrites(const std::string& tick) {
  return tick + "\twrite\tdata\\System.qvx\t95\n" + tick + "\twrite\tdata\\Flag.qvx\t65920\n";
}

// The first command, SetBGM(1), starts music entry 1 looping at the default level.
const std::string kMusic = "0\tplay\tdata05.qvx\t1\t-1500\t0\t1\n";

TEST_F(HeadlessProgram, TenTicksDumpAFrameAndLogTheExit) {
  ASSERT_EQ(Run("--headless --game game --ticks 10 --dump-frame 9:f.bmp --events e.txt"), 0) << Read(dir_ / "stderr.txt");
  // Paths on the command line are taken from the starting folder, not the game folder.
  const std::string bmp = Read(dir_ / "f.bmp");
  ASSERT_EQ(bmp.size(), 54u + 800 * 600 * 3);
  auto le32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bmp[at]) | static_cast<uint8_t>(bmp[at + 1]) << 8 |
                                 static_cast<uint8_t>(bmp[at + 2]) << 16 | static_cast<uint8_t>(bmp[at + 3]) << 24);
  };
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(le32(18), 800u);
  EXPECT_EQ(le32(22), 600u);
  EXPECT_EQ(le32(28) & 0xFFFF, 24u);
  EXPECT_EQ(Read(dir_ / "e.txt"), kWrites("0") + kMusic + kWrites("9") + "9\texit\t0\n");
}

TEST_F(HeadlessProgram, AScriptedCloseAsksInsteadOfEnding) {
  // The close box opens the quit prompt; the run goes on to its tick limit.
  std::ofstream(dir_ / "in.txt") << "3 close\n";
  ASSERT_EQ(Run("--headless --game game --ticks 10 --input in.txt --events e.txt"), 0);
  EXPECT_EQ(Read(dir_ / "e.txt"), kWrites("0") + kMusic + kWrites("9") + "9\texit\t0\n");
}

TEST_F(HeadlessProgram, BadCommandLinesExitWithUsage) {
  std::ofstream(dir_ / "bad.txt") << "0 close\n1 clik 3 4\n";
  const std::vector<std::string> bad = {"--headless --bogus", "--headless --ticks ten", "--headless --input bad.txt",
                                        "--headless --game no-such-folder"};
  for (const std::string& args : bad) {
    EXPECT_EQ(Run(args), 2) << args;
    EXPECT_FALSE(Read(dir_ / "stderr.txt").empty()) << args;
  }
  Run("--headless --input bad.txt");
  EXPECT_NE(Read(dir_ / "stderr.txt").find("line 2"), std::string::npos);
  EXPECT_EQ(Run("--help"), 0);
}

}  // namespace
