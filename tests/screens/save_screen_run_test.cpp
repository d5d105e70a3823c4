// The save and load screens in a headless run of the built program, opened by the SAVE and LOAD
// buttons of the message window.
#include <string>

#include "lib/Shapes.h"
#include "savedata/SaveRun.h"

namespace {

using namespace engine_test;
using saverun::Colour;

constexpr tools::Rgb kHighlight{250, 250, 0}, kDigitOne{0, 250, 120};

// Within the two steps a masked blend at full alpha may take off.
bool Close(const std::vector<int>& pixel, tools::Rgb c) {
  const int want[] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i)
    if (std::abs(pixel[i] - want[i]) > 3) return false;
  return true;
}

class SaveScreenRun : public saverun::SaveRun {
 protected:
  void SetUp() override {
    SaveRun::SetUp();
    const platform::ScrambleKeys keys;
    // Sprite 1: the screens' parts, the slot highlight and the digit 1.
    tools::Picture parts = tools::SolidPicture(800, 600, {0, 0, 0});
    parts.alpha.assign(800 * 600, 0);
    tools::FillRect(parts, 240, 520, 440, 32, kHighlight);
    tools::FillRect(parts, 656, 584, 16, 16, kDigitOne);
    WriteBytes(dir_ / "data01.qvx",
               *tools::BuildSpriteArchive({tools::SolidPicture(800, 600, {120, 120, 140}), parts}));
    const std::string page = "%SetSaveSysState(5,1,0,0,800,600,0,0,0);%SetLoadMenu(60,60,0,0);%SetLoadMenu(60,100,1,1);"
                             "%CloseSaveSystem(740,540,56,32,0,0);";
    WriteBytes(dir_ / "data06.qvx", tools::BuildLayoutArchive({page + "%ChangeMode(1,600,540,64,32,0,0);$",
                                                               page + "%ChangeMode(0,600,540,64,32,0,0);$"},
                                                              keys.LayoutKey));
    const std::string story = "%SetMode(0);\r\n%SetBuffer(0);\r\n%SetSaveSysSetup(0,1);\r\n%SetBackGround(2,0);\r\n"
                              "%SetWindow(0,10);\r\n" + saverun::Page(saverun::kOne) + "%SetBackGround(3,0);\r\n" +
                              saverun::Page(saverun::kTwo) + "%SetBackGround(4,0);\r\n" + saverun::Page(saverun::kFour);
    WriteBytes(dir_ / "data03.qvx", tools::BuildScenarioArchive({story}, keys.ScenarioKey));
  }
};

TEST_F(SaveScreenRun, SaveAndLoadOfTheMessageWindowOpenTheScreensAndALoadBringsTheSavedPageBack) {
  // SAVE at (528, 584), LOAD at (605, 584), the first slot at (60, 60), Yes at (300, 320).
  const std::string input = Clicks({{80, 528, 584},    // the save screen over page one
                                     {100, 200, 70},    // the first slot: the prompt
                                     {110, 300, 320}}) + // Yes: saved
                            "130 rclick 400 150\n" +    // back to page one
                            Clicks({{160, 400, 150},    // to page two
                                    {230, 605, 584},    // the load screen
                                    {250, 200, 70},     // the saved slot: the prompt
                                    {260, 300, 320}});  // Yes: the load
  Run(input, 400, {70, 99, 120, 150, 200, 240, 390});
  const std::string events = ReadText(dir_ / "e.txt");
  EXPECT_NE(events.find("110\twrite\tdata\\save00.qvx\t160790\n"), std::string::npos) << events;
  EXPECT_EQ(events.find("msgbox"), std::string::npos) << events;
  // The save screen: its background, the highlight on the slot under the pointer, number 1.
  EXPECT_TRUE(Close(Pixel(99, 780, 300), Colour(5)));
  EXPECT_TRUE(Close(Pixel(99, 493, 57), kHighlight));
  EXPECT_TRUE(Close(Pixel(99, 30, 70), kDigitOne));
  EXPECT_TRUE(Close(Pixel(120, 780, 300), Colour(5))) << "a save keeps the screen up";
  EXPECT_TRUE(SameFrame(150, 70)) << "the right click back to the page as it was";
  EXPECT_TRUE(Close(Pixel(200, 20, 20), Colour(3))) << "page two";
  EXPECT_TRUE(Close(Pixel(240, 780, 300), Colour(5))) << "the load screen";
  EXPECT_TRUE(SameFrame(390, 70)) << "the saved page, as it was shown";
}

}  // namespace
