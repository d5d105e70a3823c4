// The demo's save and load screens, played by the built program: SAVE on the classroom page, the
// first slot saved, the right click back to the page, on to the evening, LOAD, the saved slot
// loaded, and the classroom page back as it was shown; the story then goes on as the first time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
using demo_run::MoveAt;

// The ticks below count from the end of the opening movie.
constexpr int kStory = demo_run::kOpeningTicks;

// The first slot's row (64, 96, 435 x 20); the pointer rests there on the screens.
constexpr int kSlotX = 200, kSlotY = 106;

bool Near(const uint8_t* bgr, int r, int g, int b) {
  return std::abs(bgr[2] - r) <= 3 && std::abs(bgr[1] - g) <= 3 && std::abs(bgr[0] - b) <= 3;
}

TEST(DemoSaveScreen, ASavedSlotLoadsTheClassroomPageBackAndTheStoryGoesOnAsBefore) {
  const auto dir = demo_run::FreshRunFolder("savescreen");
  std::string input = demo_run::PagesToClassroom();
  input += ClickAt(960, 528, 584);               // SAVE on the classroom page
  input += MoveAt(980, kSlotX, kSlotY);
  input += ClickAt(990, kSlotX, kSlotY);         // the first slot: the prompt
  input += ClickAt(1000, 300, 320);              // Yes: saved
  input += MoveAt(1008, kSlotX, kSlotY);
  input += std::to_string(1020 + kStory) + " rclick 400 192\n";  // back to the page
  input += ClickAt(1050, 400, kRestRow);         // on to the evening
  input += ClickAt(1150, 605, 584);              // LOAD
  input += MoveAt(1170, kSlotX, kSlotY);
  input += ClickAt(1180, kSlotX, kSlotY);        // the saved slot: the prompt
  input += ClickAt(1190, 300, 320);              // Yes: the load
  input += ClickAt(1350, 400, kRestRow);         // on again
  std::vector<std::pair<std::string, int>> dumps = {
      {"classroom", 945}, {"save", 985}, {"saved", 1015}, {"back", 1028}, {"evening", 1145},
      {"load", 1175},     {"reloaded", 1338}, {"again", 1445}};
  for (auto& [name, tick] : dumps) tick += kStory;
  ASSERT_EQ(demo_run::PlayDemo(dir, input, 1450 + kStory, dumps), 0);

  const std::string events = demo_run::Events(dir);
  EXPECT_NE(events.find(std::to_string(1000 + kStory) + "\twrite\tdata\\save00.qvx\t160790\n"), std::string::npos)
      << events;
  EXPECT_EQ(events.find("msgbox"), std::string::npos) << events;

  const auto classroom = Frame(dir / "classroom.bmp"), save = Frame(dir / "save.bmp");
  const auto saved = Frame(dir / "saved.bmp"), back = Frame(dir / "back.bmp");
  const auto evening = Frame(dir / "evening.bmp"), load = Frame(dir / "load.bmp");
  const auto reloaded = Frame(dir / "reloaded.bmp"), again = Frame(dir / "again.bmp");
  ASSERT_FALSE(classroom.empty() || save.empty() || saved.empty() || back.empty() || evening.empty() ||
               load.empty() || reloaded.empty() || again.empty());
  // The save screen: its close button, the highlight's border over the first slot; once saved the
  // slot shows its title and, under the pointer, the thumbnail of the classroom (its blackboard).
  EXPECT_GT(At(save, 610, 540)[2], At(save, 610, 540)[1] + 40) << "the close button's red";
  EXPECT_TRUE(Near(At(save, 300, 93), 0xff, 0xf0, 0xa0));
  EXPECT_FALSE(Alike(saved, save)) << "the new title";
  EXPECT_TRUE(Alike(back, classroom)) << "the right click back to the page as it was";
  EXPECT_FALSE(Alike(load, save));
  EXPECT_TRUE(Near(At(load, 730, 180), 0x2e, 0x5a, 0x3e)) << "the blackboard in the thumbnail";
  EXPECT_TRUE(Alike(reloaded, classroom)) << "the saved page, as it was shown";
  EXPECT_TRUE(Alike(again, evening)) << "the evening once more";
  std::filesystem::remove_all(dir);
}

}  // namespace
