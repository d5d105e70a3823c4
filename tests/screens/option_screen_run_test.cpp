// The option screen in a run of the built program: opened by the option command and by the script's
// SetOptionSetting, a setting changed by a click and found in "data\System.qvx" at the end, the
// stored colour untouched, and Yes on the quit prompt over the screen ending the run with 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/GameFolder.h"
#include "lib/LayoutArchive.h"
#include "lib/PictureArchive.h"
#include "lib/SettingsFiles.h"
#include "screens/OptionScreen.h"
#include "screens/OptionSettings.h"

namespace {

using namespace engine_test;

// Section 1: the text-speed buttons 0-3 at y 100, a return button and a quit button.
const char* kSection =
    "%SetOptionState(1,1);%SetFontRank(100,100,40,20,0,0,0,0,0,0);%SetFontRank(150,100,40,20,0,0,0,0,1,1);"
    "%SetFontRank(200,100,40,20,0,0,0,0,2,2);%SetFontRank(250,100,40,20,0,0,0,0,3,3);"
    "%SetReturn(100,200,40,20,0,0,4);%SetGameExit(100,300,40,20,0,0,5);$";

TEST(OptionScreenRun, SettingsChangedOnTheScreenAreStoredAndItsQuitPromptEndsTheRun) {
  const fs::path dir = FreshFolder("OptionScreenRun");
  const std::string title = "OptionScreenRun-" + std::to_string(::getpid());
  WriteGame(dir, title);
  const uint8_t key = platform::ScrambleKeys{}.ScenarioKey;
  WriteBytes(dir / "data02.qvx",
             tools::BuildScenarioArchive({"%SetMode(0);%SetOptionSetup(1,1);%SetWindow(1,0);%SetMessage(255,255,255,0,0,\"A\");"
                                          "%MoveAll(1);%SetOptionSetting();%MoveAll(1);\r\n"},
                                         key));
  WriteBytes(dir / "data06.qvx", tools::BuildLayoutArchive({"$", kSection}, platform::Keys().LayoutKey));
  WriteBytes(dir / "data01.qvx", *tools::BuildSpriteArchive({tools::SolidPicture(8, 8, {}), tools::SolidPicture(800, 600, {40, 40, 40})}));
  tools::SettingsContents stored;
  stored.WindowColor = {10, 20, 30, 200};
  WriteBytes(dir / "data" / "System.qvx", tools::BuildSettingsFile(stored, title));
  // 20: the option command (as the window's OPTION button sends it); text speed 3; return. 60: a
  // click turns the page, the script opens the screen itself; 90: quit, then Yes.
  std::ofstream(dir / "in.txt") << "20 command 40062\n24 move 260 110\n25 click 260 110\n29 move 110 210\n30 click 110 210\n"
                                   "59 move 400 500\n60 click 400 500\n89 move 110 310\n90 click 110 310\n"
                                   "99 move 290 315\n100 click 290 315\n";
  ASSERT_EQ(RunIn(dir, "'" YOMITE_BINARY "' --headless --game . --ticks 200 --input in.txt --events e.txt 2>err.txt"), 0)
      << ReadText(dir / "err.txt");
  const std::string events = ReadText(dir / "e.txt");
  EXPECT_NE(events.find("\texit\t0"), std::string::npos) << events;
  EXPECT_LT(std::stoi(events.substr(events.rfind('\n', events.find("\texit\t")) + 1)), 150) << "ended by Yes";

  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  ASSERT_TRUE(engine::LoadSystemIni());
  engine::LoadSystemFiles();
  fs::current_path(previous);
  EXPECT_EQ(screens::OptionSettings.FontRank, 3);
  EXPECT_EQ(screens::GetWindowColorR(), 10);
  EXPECT_EQ(screens::GetWindowColorA(), 200);
  engine::SystemIni = {};
  fs::remove_all(dir);
}

}  // namespace
