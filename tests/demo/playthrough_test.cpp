// The demo game played through by the built program, headless with a fixed seed, once for every
// answer of its choice, each from a freshly built folder. The input clicks on the answer's item
// every few seconds (on a page that click only turns the page; at the choice it answers), on the
// evening's page opens the backlog with the wheel, pages it one entry older with its up arrow and
// closes it with the right button, picks the way back to the title in the extras menu that follows
// the ending and, back on the title, holds Ctrl once. Frames at named ticks (downscaled by 4),
// region hashes and the sounds started must match the recorded run under tests/golden/demo, whose
// frames a person has looked at; a few pixels say what must be on the screen; and the run must
// reach the ending and come back to the title.
//
// YOMITE_UPDATE_GOLDEN=1 writes the recorded run anew instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "demo/DemoRun.h"
#include "lib/FileBytes.h"
#include "lib/Picture.h"
#include "lib/Png.h"

namespace {

namespace fs = std::filesystem;
using demo_run::At;
using demo_run::Frame;
using demo_run::Plays;

// The opening movie plays before each title: the story's ticks count from the first, the ticks
// after the extras from the second.
constexpr int kStory = demo_run::kOpeningTicks;
constexpr int kAgain = 2 * demo_run::kOpeningTicks;
constexpr int kTicks = 2360 + kAgain;
// A click every 100 ticks turns a page (or, during a page's reveal or fade, finishes it) and
// answers the choice at kAnswerTick; the last one turns the ending's page. Then, on the title
// again, Ctrl held skips the read story up to the choice.
constexpr int kFirstClick = 150 + kStory;
constexpr int kLastClick = 1950 + kStory;
constexpr int kClickEvery = 100;
// On the evening's page, complete by then: the wheel opens the backlog, the pointer goes to its up
// arrow and clicks it, the right button closes it and the pointer goes back to the answer's item.
constexpr int kBacklogAfterClick = 950 + kStory;
constexpr int kBacklogWheel = 1005 + kStory;
constexpr int kBacklogMove = 1012 + kStory;
constexpr int kBacklogClick = 1016 + kStory;
constexpr int kBacklogClose = 1025 + kStory;
constexpr int kBacklogBack = 1030 + kStory;
constexpr int kUpArrowX = 760, kUpArrowY = 40;
constexpr int kAnswerTick = 1250 + kStory;
// The extras menu's first object, once its objects have fallen into place.
constexpr int kExtrasMove = 2050 + kStory;
constexpr int kExtrasClick = 2060 + kStory;
constexpr int kExtrasTitleX = 400, kExtrasTitleY = 160;
constexpr int kCtrlDown = 2260 + kAgain;
constexpr int kCtrlUp = 2290 + kAgain;
constexpr int kScale = 4;
// The middle of each answer's item (664 x 48 from x 76, at y 168, 246 and 324).
constexpr int kAnswerY[] = {192, 270, 348};

struct Checkpoint {
  const char* name;
  int tick;
  bool shared;  // before the choice is answered: the same frame for every answer
};

constexpr Checkpoint kCheckpoints[] = {
    {"opening", 20, true},                {"opening-end", 50, true},           {"title", 145 + kStory, true},
    {"park", 345 + kStory, true},         {"wave", 390 + kStory, true},        {"two", 545 + kStory, true},
    {"surprised", 645 + kStory, true},    {"smile", 745 + kStory, true},       {"classroom", 945 + kStory, true},
    {"backlog", 1010 + kStory, true},     {"backlog-older", 1020 + kStory, true}, {"evening", 1045 + kStory, true},
    {"ask", 1145 + kStory, true},         {"choice", 1245 + kStory, true},     {"branch", 1445 + kStory, false},
    {"night", 1455 + kStory, false},      {"night2", 1465 + kStory, false},
    {"branch2", 1545 + kStory, false},    {"album", 1745 + kStory, false},     {"ending", 1945 + kStory, false},
    {"title-again", 2232 + kAgain, false}, {"skipped", 2350 + kAgain, false},
};

// Regions whose hashes are recorded for every checkpoint.
struct Region {
  const char* name;
  int x, y, w, h;
};

constexpr Region kRegions[] = {
    {"background", 0, 0, 800, 90}, {"characters", 130, 100, 580, 330}, {"window", 12, 440, 776, 154}};

// Pixels that say what is on the screen, read from the full frame.
struct Probe {
  const char* checkpoint;
  int x, y;
  uint8_t r, g, b;
  const char* what;
  int answer = 0;  // the one answer whose run it is read from; 0 for every answer
};

constexpr Probe kProbes[] = {
    {"opening", 400, 100, 5, 6, 22, "the opening movie's sky cross-fading in over black"},
    {"opening-end", 560, 200, 235, 229, 195, "the opening movie's risen moon"},
    {"title", 100, 499, 17, 23, 57, "the message window over the title"},
    {"wave", 395, 165, 253, 222, 200, "the first character's raised hand: a frame of her parts animation"},
    {"two", 250, 250, 253, 222, 200, "the first character's face"},
    {"two", 550, 250, 246, 214, 184, "the second character's face"},
    {"surprised", 80, 40, 231, 181, 50, "the bell movie in the overlay beside the bell's page"},
    {"smile", 80, 40, 112, 171, 240, "the sky again: the click's StopMovie took the bell movie away"},
    {"classroom", 550, 250, 46, 90, 62, "the blackboard, the characters gone"},
    {"backlog", 736, 21, 200, 210, 253, "the backlog's up arrow over the kept evening frame"},
    {"backlog-older", 736, 21, 225, 217, 181, "the up arrow lit under the pointer"},
    {"choice", 250, 250, 70, 92, 140, "the second answer's item over the first character"},
    {"choice", 80, 190, 56, 67, 109, "the first answer's item"},
    {"branch", 118, 62, 253, 242, 190, "a glint of the stars' twinkle: the starlight through a raw frame", 1},
    {"night", 244, 58, 249, 254, 247, "frame 9 of the night movie: the first shooting star's head"},
    {"night", 239, 208, 11, 20, 49, "frame 9 of the night movie: sky where the second star passes later"},
    {"night2", 244, 58, 6, 12, 36, "frame 19 of the night movie: the first star gone on"},
    {"night2", 239, 208, 252, 252, 224, "frame 19 of the night movie: the second shooting star's head"},
    {"ending", 20, 20, 254, 215, 160, "the ending's picture"},
    {"skipped", 250, 250, 63, 81, 129, "the second answer's item, no character behind it: the fast-forward reader skips SetCharactorLst"},
};

fs::path Golden() { return fs::path(YOMITE_SOURCE_DIR) / "tests" / "golden" / "demo"; }

bool Updating() {
  const char* v = std::getenv("YOMITE_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

std::string Input(int answer) {
  std::ostringstream in;
  const int y = kAnswerY[answer - 1];
  for (int t = kFirstClick; t <= kLastClick; t += kClickEvery) {
    in << t << " click 400 " << y << "\n";
    if (t != kBacklogAfterClick) continue;
    in << kBacklogWheel << " wheel +1\n";
    in << kBacklogMove << " move " << kUpArrowX << ' ' << kUpArrowY << "\n";
    in << kBacklogClick << " click " << kUpArrowX << ' ' << kUpArrowY << "\n";
    in << kBacklogClose << " rclick " << kUpArrowX << ' ' << kUpArrowY << "\n";
    in << kBacklogBack << " move 400 " << y << "\n";
  }
  in << kExtrasMove << " move " << kExtrasTitleX << ' ' << kExtrasTitleY << "\n";
  in << kExtrasClick << " click " << kExtrasTitleX << ' ' << kExtrasTitleY << "\n";
  in << kCtrlDown << " keydown ctrl\n" << kCtrlUp << " keyup ctrl\n";
  return in.str();
}

// The frame shrunk by kScale, taking the top-left pixel of each block: a small picture that
// still changes with every scene.
tools::Picture Shrunk(const std::vector<uint8_t>& frame) {
  tools::Picture p = tools::SolidPicture(800 / kScale, 600 / kScale, {});
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* bgr = At(frame, x * kScale, y * kScale);
      tools::SetPixel(p, x, y, {bgr[2], bgr[1], bgr[0]});
    }
  }
  return p;
}

// FNV-1a over the region's rows, top first.
uint64_t RegionHash(const std::vector<uint8_t>& frame, const Region& r) {
  uint64_t h = 14695981039346656037ull;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint8_t* row = At(frame, r.x, y);
    for (size_t i = 0; i < static_cast<size_t>(r.w) * 3; ++i) h = (h ^ row[i]) * 1099511628211ull;
  }
  return h;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Name(int answer, const Checkpoint& c) {
  return c.shared ? std::string(c.name) : "answer" + std::to_string(answer) + "-" + c.name;
}

// The recorded text for answer n, or written anew.
void MatchText(const fs::path& path, const std::string& text) {
  if (Updating()) {
    std::ofstream(path) << text;
  } else {
    EXPECT_EQ(text, ReadText(path)) << path;
  }
}

class Playthrough : public ::testing::TestWithParam<int> {};

TEST_P(Playthrough, MatchesTheRecordedRunAndComesBackToTheTitle) {
  const int answer = GetParam();
  const std::string run = "answer" + std::to_string(answer);
  if (!Updating() && !fs::exists(Golden() / (run + ".plays")))
    GTEST_SKIP() << "no recorded run: record one with YOMITE_UPDATE_GOLDEN=1 and look at its frames";

  const fs::path dir = demo_run::FreshRunFolder(std::to_string(answer));
  std::vector<std::pair<std::string, int>> dumps;
  for (const Checkpoint& c : kCheckpoints) dumps.emplace_back(c.name, c.tick);
  ASSERT_EQ(demo_run::PlayDemo(dir, Input(answer), kTicks, dumps), 0);
  if (Updating()) fs::create_directories(Golden());

  const std::string plays = Plays(dir / "events.txt");
  // The story's automatic save before the evening's question, in the quick layout.
  EXPECT_NE(ReadText(dir / "events.txt").find("\twrite\tdata\\Auto.qvx\t13318\n"), std::string::npos);
  MatchText(Golden() / (run + ".plays"), plays);
  // The hover and the click on the answer, the ending's chime, the title's music again, and the
  // story's music once Ctrl has skipped past the title.
  const size_t click = plays.find(std::to_string(kAnswerTick) + " data04.qvx 9\n");
  ASSERT_NE(click, std::string::npos) << plays;
  EXPECT_NE(plays.rfind(" data04.qvx 7\n", click), std::string::npos) << plays;
  const size_t chime = plays.find(" data04.qvx 0\n", click);
  ASSERT_NE(chime, std::string::npos) << plays;
  const size_t title = plays.find(" data05.qvx 1\n", chime);
  ASSERT_NE(title, std::string::npos) << plays;
  EXPECT_NE(plays.find(" data05.qvx 2\n", title), std::string::npos) << plays;
  // Only the third answer's branch has a voice after the choice.
  EXPECT_EQ(plays.find("Snd\\data01.qvx 2\n", click) != std::string::npos, answer == 3) << plays;

  std::map<std::string, std::vector<uint8_t>> frames;
  std::ostringstream hashes;
  for (const Checkpoint& c : kCheckpoints) {
    std::vector<uint8_t>& frame = frames[c.name] = Frame(dir / (std::string(c.name) + ".bmp"));
    ASSERT_FALSE(frame.empty()) << c.name;
    hashes << c.name;
    for (const Region& r : kRegions) hashes << ' ' << r.name << ' ' << std::hex << RegionHash(frame, r) << std::dec;
    hashes << '\n';
    const fs::path golden = Golden() / (Name(answer, c) + ".png");
    const tools::Picture small = Shrunk(frame);
    if (Updating()) {
      if (!c.shared || answer == 1) {
        ASSERT_TRUE(tools::SavePng(golden.string(), small));
      }
      continue;
    }
    const std::optional<tools::Picture> expected = tools::LoadPng(golden.string());
    ASSERT_TRUE(expected) << golden;
    EXPECT_TRUE(expected->pixels == small.pixels) << c.name << " differs from " << golden;
  }
  MatchText(Golden() / (run + ".regions"), hashes.str());

  for (const Probe& p : kProbes) {
    if (p.answer != 0 && p.answer != answer) continue;
    const uint8_t* bgr = At(frames[p.checkpoint], p.x, p.y);
    EXPECT_EQ((std::vector<int>{bgr[2], bgr[1], bgr[0]}), (std::vector<int>{p.r, p.g, p.b}))
        << p.checkpoint << " (" << p.x << ", " << p.y << "): " << p.what;
  }
  // Back on the title after the ending: the same frame as at the start.
  EXPECT_TRUE(frames["title-again"] == frames["title"]);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, Playthrough, ::testing::Values(1, 2, 3));

}  // namespace
