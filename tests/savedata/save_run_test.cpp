// Saves and loads in headless runs of the built program: the quick-save buttons of the message
// window, the quick load through the prompt, and a slot load from a load-menu item.
#include "savedata/SaveRun.h"

namespace {

using namespace engine_test;
using saverun::Colour;
using saverun::SaveRun;

TEST_F(SaveRun, AQuickLoadBringsTheSavedPageBackAndTheStoryBranchesAsBefore) {
  // QSAVE at (760, 489), QLOAD at (760, 513), Yes at (300, 320); the pointer rests at (400, 150).
  const std::string input = Clicks({{80, 760, 489},    // a first quick save, so QLOAD is live from here on
                                     {100, 400, 150},   // to page two
                                     {170, 760, 489},   // the quick save at page two
                                     {190, 400, 150},   // on: the branch
                                     {260, 760, 513},   // QLOAD: the prompt
                                     {270, 300, 320},   // Yes
                                     {400, 400, 150}}); // on again: the same branch
  Run(input, 470, {160, 250, 290, 380, 460});
  const std::string events = ReadText(dir_ / "e.txt");
  EXPECT_NE(events.find("80\twrite\tdata\\save99.qvx\t13318\n"), std::string::npos) << events;
  EXPECT_NE(events.find("170\twrite\tdata\\save99.qvx\t13318\n"), std::string::npos) << events;
  EXPECT_TRUE(Near(Pixel(250, 20, 20), Colour(5))) << "the branch of a clear flag 2";
  EXPECT_LT(Pixel(290, 20, 20)[1], 60) << "under the cover";
  EXPECT_TRUE(SameFrame(380, 160)) << "the saved page, as it was shown";
  EXPECT_TRUE(Near(Pixel(460, 20, 20), Colour(5))) << "the flag the first pass set is clear again";
  EXPECT_TRUE(SameFrame(460, 250));
}

TEST_F(SaveRun, ALoadMenuItemLoadsItsSlot) {
  // Save 3 holds script 1 of the story at its page (GameMode 0, no voice: it resumes one command
  // before the saved one), over background 6.
  tools::SaveFileContents save;
  save.script = 1;
  save.commandCounter = 3;
  save.background = 6;
  save.title = "slot three";
  fs::create_directories(dir_ / "data");
  WriteBytes(dir_ / "data" / "save03.qvx", tools::SaveFileBytes(save));
  WriteBytes(dir_ / "data02.qvx", tools::BuildScenarioArchive({"%LoadAdvScript(3);\r\n"}, platform::ScrambleKeys{}.ScenarioKey));
  // The item (100, 100, 435 x 20), then Yes.
  Run(Clicks({{30, 200, 110}, {40, 300, 320}}), 140, {35, 60, 130});
  EXPECT_TRUE(Near(Pixel(35, 20, 20), Colour(7))) << "the load menu over its background";
  EXPECT_LT(Pixel(60, 20, 300)[1], 60) << "the cover over the load";
  // The load restored background 6 and resumed script 1 at its page, past its own background.
  EXPECT_TRUE(Near(Pixel(130, 20, 20), Colour(6)));
  const std::string events = ReadText(dir_ / "e.txt");
  EXPECT_EQ(events.find("msgbox"), std::string::npos) << events;
}

}  // namespace
