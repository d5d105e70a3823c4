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

using demo_run::Alike;
using demo_run::At;
using demo_run::ClickAt;
using demo_run::Frame;
using demo_run::kRestRow;

// The ticks below count from the end of the opening movie.
constexpr int kStory = demo_run::kOpeningTicks;

TEST(DemoQuickSave, TheQuickLoadBringsTheSavedPageBackAndTheStoryGoesOnAsBefore) {
  const auto dir = demo_run::FreshRunFolder("quick");
  std::string input = demo_run::PagesToClassroom();
  input += ClickAt(960, 760, 489);        // QSAVE on the classroom page
  input += ClickAt(1050, 400, kRestRow);  // on to the evening
  input += ClickAt(1150, 760, 513);       // QLOAD: the prompt
  input += ClickAt(1160, 300, 320);       // Yes
  input += ClickAt(1350, 400, kRestRow);  // on again
  const std::vector<std::pair<std::string, int>> dumps = {
      {"classroom", 945 + kStory}, {"saved", 970 + kStory},    {"evening", 1145 + kStory},
      {"covered", 1180 + kStory},   {"reloaded", 1346 + kStory}, {"again", 1445 + kStory}};
  ASSERT_EQ(demo_run::PlayDemo(dir, input, 1450 + kStory, dumps), 0);

  const std::string events = demo_run::Events(dir);
  EXPECT_NE(events.find(std::to_string(960 + kStory) + "\twrite\tdata\\save99.qvx\t13318\n"), std::string::npos)
      << events;
  EXPECT_EQ(events.find("msgbox"), std::string::npos) << events;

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
