// The demo's quick buttons, played by the built program: a quick save on the classroom page, on to
// the evening, a quick load through the prompt, and the classroom page back as it was shown; the
// story then goes on as it went the first time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "DemoRun.h"

namespace {

using demo_run::At;
using demo_run::Frame;

// The ticks below count from the end of the opening movie.
constexpr int kStory = demo_run::kOpeningTicks;
// The playthrough's page clicks (a click every 100 ticks on the first answer's place, which
// before the choice only turns the page) up to the classroom page at 945.
constexpr int kFirstClick = 150;
constexpr int kClassroomClick = 850;
constexpr int kRest = 192;  // the pointer's row between clicks: x 400, clear of the buttons

std::string Click(int tick, int x, int y) {
  tick += kStory;
  std::ostringstream in;
  in << tick - 1 << " move " << x << ' ' << y << '\n' << tick << " click " << x << ' ' << y << '\n';
  in << tick + 2 << " move 400 " << kRest << '\n';
  return in.str();
}

// Frames alike but for the one step a full-alpha blend keeps of what the frame held before.
bool Alike(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(int{a[i]} - int{b[i]}) > 1) return false;
  return true;
}

TEST(DemoQuickSave, TheQuickLoadBringsTheSavedPageBackAndTheStoryGoesOnAsBefore) {
  const auto dir = demo_run::FreshRunFolder("quick");
  std::string input;
  for (int t = kFirstClick; t <= kClassroomClick; t += 100) input += Click(t, 400, kRest);
  input += Click(960, 760, 489);     // QSAVE on the classroom page
  input += Click(1050, 400, kRest);  // on to the evening
  input += Click(1150, 760, 513);    // QLOAD: the prompt
  input += Click(1160, 300, 320);    // Yes
  input += Click(1350, 400, kRest);  // on again
  const std::vector<std::pair<std::string, int>> dumps = {
      {"classroom", 945 + kStory}, {"saved", 970 + kStory},    {"evening", 1145 + kStory},
      {"covered", 1180 + kStory},   {"reloaded", 1340 + kStory}, {"again", 1445 + kStory}};
  ASSERT_EQ(demo_run::PlayDemo(dir, input, 1450 + kStory, dumps), 0);

  std::ostringstream events;
  events << std::ifstream(dir / "events.txt").rdbuf();
  EXPECT_NE(events.str().find(std::to_string(960 + kStory) + "\twrite\tdata\\save99.qvx\t13318\n"), std::string::npos)
      << events.str();
  EXPECT_EQ(events.str().find("msgbox"), std::string::npos) << events.str();

  const auto classroom = Frame(dir / "classroom.bmp"), saved = Frame(dir / "saved.bmp");
  const auto evening = Frame(dir / "evening.bmp"), covered = Frame(dir / "covered.bmp");
  const auto reloaded = Frame(dir / "reloaded.bmp"), again = Frame(dir / "again.bmp");
  ASSERT_FALSE(classroom.empty() || saved.empty() || evening.empty() || covered.empty() || reloaded.empty() ||
               again.empty());
  // The quick buttons on the window; the notice over them once saved.
  EXPECT_NE(At(classroom, 740, 490)[0], At(classroom, 700, 490)[0]) << "QSAVE drawn";
  EXPECT_FALSE(Alike(saved, classroom)) << "the notice";
  EXPECT_FALSE(Alike(evening, classroom));
  EXPECT_LT(At(covered, 400, 200)[1], 40) << "the load under its cover";
  EXPECT_TRUE(Alike(reloaded, classroom)) << "the saved page, as it was shown";
  EXPECT_TRUE(Alike(again, evening)) << "the evening once more";
  std::filesystem::remove_all(dir);
}

}  // namespace
