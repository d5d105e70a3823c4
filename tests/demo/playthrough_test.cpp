// The demo game played through by the built program, headless with a fixed seed, once for every
// answer of its choice, each from a freshly built folder. The input clicks on the answer's item
// every few seconds (on a page that click only turns the page; at the choice it answers) and
// holds Ctrl once, over the album. Frames at named ticks, downscaled by 4, and the sounds started
// must match the recorded run under tests/golden/demo, which a person has looked at; and the run
// must reach the ending and come back to the title.
//
// YOMITE_UPDATE_GOLDEN=1 writes the recorded run anew instead of comparing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lib/FileBytes.h"
#include "lib/Picture.h"
#include "lib/Png.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTicks = 3600;
constexpr int kFirstClick = 100;
constexpr int kClickEvery = 75;
constexpr int kCtrlDown = 2150;
constexpr int kCtrlUp = 2200;
constexpr int kScale = 4;
// The answers' items, 664 x 48 from x 76, one below the other.
constexpr int kAnswerY[] = {192, 270, 348};

struct Checkpoint {
  const char* name;
  int tick;
};

constexpr Checkpoint kCheckpoints[] = {
    {"title", 90},       {"park", 330},      {"two", 480},       {"smile", 700},    {"classroom", 900},
    {"evening", 1050},   {"choice", 1230},   {"branch", 1600},   {"album", 1900},   {"ending", 2350},
    {"title-again", 3500},
};

fs::path Golden() { return fs::path(YOMITE_SOURCE_DIR) / "tests" / "golden" / "demo"; }

bool Updating() {
  const char* v = std::getenv("YOMITE_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

int RunCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Input(int answer) {
  std::ostringstream in;
  const int y = kAnswerY[answer - 1];
  for (int t = kFirstClick; t < kTicks; t += kClickEvery) in << t << " click 400 " << y << "\n";
  in << kCtrlDown << " keydown ctrl\n" << kCtrlUp << " keyup ctrl\n";
  return in.str();
}

// The frame of a BMP dump (54-byte header, 24-bit rows bottom first) shrunk by kScale, taking
// the top-left pixel of each block: a small picture that still changes with every scene.
tools::Picture Shrunk(const fs::path& bmp) {
  tools::Picture p;
  const std::optional<std::vector<uint8_t>> bytes = tools::ReadFileBytes(bmp.string());
  if (!bytes || bytes->size() < 54 + 800 * 600 * 3) return p;
  p = tools::SolidPicture(800 / kScale, 600 / kScale, {});
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const size_t at = 54 + (static_cast<size_t>(599 - y * kScale) * 800 + static_cast<size_t>(x * kScale)) * 3;
      tools::SetPixel(p, x, y, {(*bytes)[at + 2], (*bytes)[at + 1], (*bytes)[at]});
    }
  }
  return p;
}

// The sounds started, as "tick archive entry" lines.
std::string Plays(const fs::path& events) {
  std::ifstream in(events);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string tick, kind, archive, entry;
    if (f >> tick >> kind >> archive >> entry && kind == "play") out << tick << ' ' << archive << ' ' << entry << '\n';
  }
  return out.str();
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Playthrough : public ::testing::TestWithParam<int> {};

TEST_P(Playthrough, MatchesTheRecordedRunAndComesBackToTheTitle) {
  const int answer = GetParam();
  if (!Updating() && !fs::exists(Golden() / ("answer" + std::to_string(answer) + ".plays")))
    GTEST_SKIP() << "no recorded run: record one with YOMITE_UPDATE_GOLDEN=1 and look at its frames";

  const fs::path dir = fs::temp_directory_path() / ("yomite-demo-" + std::to_string(::getpid()) + "-" + std::to_string(answer));
  fs::remove_all(dir);
  const fs::path game = dir / "game";
  ASSERT_EQ(RunCommand(std::string(YOMITE_DEMO_BUILD) + " '" + YOMITE_SOURCE_DIR + "/demo' '" + game.string() + "'"), 0);
  std::ofstream(dir / "input.txt") << Input(answer);

  std::string command = std::string(YOMITE_BINARY) + " --headless --seed 1 --game '" + game.string() + "' --ticks " +
                        std::to_string(kTicks) + " --input '" + (dir / "input.txt").string() + "' --events '" +
                        (dir / "events.txt").string() + "'";
  for (const Checkpoint& c : kCheckpoints)
    command += " --dump-frame " + std::to_string(c.tick) + ":'" + (dir / (std::string(c.name) + ".bmp")).string() + "'";
  ASSERT_EQ(RunCommand(command), 0);

  const std::string prefix = "answer" + std::to_string(answer) + "-";
  const std::string plays = Plays(dir / "events.txt");
  if (Updating()) {
    fs::create_directories(Golden());
    std::ofstream(Golden() / ("answer" + std::to_string(answer) + ".plays")) << plays;
  } else {
    EXPECT_EQ(plays, ReadText(Golden() / ("answer" + std::to_string(answer) + ".plays")));
  }
  // The ending's chime, then the title's music again.
  const size_t chime = plays.find(" data04.qvx 0\n");
  ASSERT_NE(chime, std::string::npos) << plays;
  EXPECT_NE(plays.find(" data05.qvx 1\n", chime), std::string::npos) << plays;

  for (const Checkpoint& c : kCheckpoints) {
    const tools::Picture frame = Shrunk(dir / (std::string(c.name) + ".bmp"));
    ASSERT_EQ(frame.width, 800 / kScale) << c.name;
    const fs::path golden = Golden() / (prefix + c.name + ".png");
    if (Updating()) {
      ASSERT_TRUE(tools::SavePng(golden.string(), frame));
      continue;
    }
    const std::optional<tools::Picture> expected = tools::LoadPng(golden.string());
    ASSERT_TRUE(expected) << golden;
    EXPECT_TRUE(expected->pixels == frame.pixels) << c.name << " differs from " << golden;
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, Playthrough, ::testing::Values(1, 2, 3));

}  // namespace
