// Saves and loads in headless runs of the built program: the quick-save buttons of the message
// window, the quick load through the prompt, and a slot load from a load-menu item.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameFolder.h"
#include "lib/FileBytes.h"
#include "lib/LayoutArchive.h"
#include "lib/PictureArchive.h"
#include "lib/PromptArt.h"
#include "lib/SaveFile.h"

namespace {

using namespace engine_test;

tools::Rgb Colour(int n) { return {static_cast<uint8_t>(30 * n), static_cast<uint8_t>(250 - 25 * n), 90}; }

// Page texts of the story.
const std::string kOne = "\x82\xa2\x82\xbf";            // いち
const std::string kTwo = "\x82\xc9";                    // に
const std::string kFour = "\x82\xe6\x82\xf1";           // よん

std::string Page(const std::string& text) { return "%SetMessage(255,255,255,0,0,\"" + text + "\");\r\n%MoveAll(1);\r\n"; }

class SaveRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = FreshFolder("save-" + name);
    WriteSystemIni(dir_, "save-" + name.substr(0, 16) + "-" + std::to_string(::getpid()));
    const platform::ScrambleKeys keys;
    std::vector<tools::Picture> screens;
    for (int n = 0; n < tools::PromptArtNumber; ++n) screens.push_back(tools::SolidPicture(800, 600, Colour(n % 10)));
    screens.push_back(tools::PromptArtPicture());
    WriteBytes(dir_ / "Data00.qvx", *tools::BuildScreenArchive(screens));
    WriteBytes(dir_ / "data01.qvx", *tools::BuildSpriteArchive({tools::SolidPicture(800, 600, {120, 120, 140})}));
    std::vector<tools::OggSoundEntry> tones;
    for (int i = 0; i < 10; ++i) tones.push_back(*tools::ToneEntry({1, 441, 400.0 + 20 * i, 6000}));
    std::string error;
    WriteBytes(dir_ / "data04.qvx", *tools::BuildOggSoundArchive(tones, true, error));
    WriteBytes(dir_ / "data05.qvx", *tools::BuildOggSoundArchive({tones[0]}, false, error));
    WriteBytes(dir_ / "data06.qvx", tools::BuildLayoutArchive({"%SetLoadMenu(100,100,3,0);$"}, keys.LayoutKey));
    WriteBytes(dir_ / "data02.qvx", tools::BuildScenarioArchive({"%LoadAdvScript(0);\r\n"}, keys.ScenarioKey));
    // Script 0: two pages, then a branch on flag 2, which the branch itself sets: a second pass
    // takes the other branch unless a load has cleared the flag again. Script 3: the load menu.
    const std::string story0 = "%SetMode(0);\r\n%SetBuffer(0);\r\n%SetBackGround(2,0);\r\n"
                               "%SetWindow(0,10);\r\n" + Page(kOne) + "%SetBackGround(3,0);\r\n" + Page(kTwo) +
                               "%GetFlag(2);#%LoadScript(1);#%SetFlag(2);%LoadScript(2);#\r\n";
    const std::string story1 = "%SetBackGround(4,0);\r\n" + Page(kFour);
    const std::string story2 = "%SetBackGround(5,0);\r\n" + Page(kFour);
    const std::string story3 = "%SetMode(0);\r\n%SetBuffer(0);\r\n%SetBackGround(7,0);\r\n%SetMenu(0);\r\n%SetMode(4);\r\n";
    WriteBytes(dir_ / "data03.qvx", tools::BuildScenarioArchive({story0, story1, story2, story3}, keys.ScenarioKey));
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Run(const std::string& input, int ticks, const std::vector<int>& dumps) {
    std::ofstream(dir_ / "in.txt") << input;
    std::string more;
    for (int t : dumps) more += " --dump-frame " + std::to_string(t) + ":f" + std::to_string(t) + ".bmp";
    ASSERT_EQ(RunIn(dir_, "'" YOMITE_BINARY "' --headless --seed 1 --game . --input in.txt --events e.txt --ticks " +
                              std::to_string(ticks) + more + " 2>stderr.txt"),
              0)
        << ReadText(dir_ / "stderr.txt");
  }

  // Each click with the pointer moved there the tick before and back to (400, 150) after.
  struct Click {
    int tick, x, y;
  };
  static std::string Clicks(const std::vector<Click>& clicks) {
    std::ostringstream in;
    in << "1 move 400 150\n";
    for (const Click& c : clicks) {
      in << c.tick - 1 << " move " << c.x << ' ' << c.y << '\n' << c.tick << " click " << c.x << ' ' << c.y << '\n';
      in << c.tick + 2 << " move 400 150\n";
    }
    return in.str();
  }

  std::vector<uint8_t> Frame(int tick) { return *tools::ReadFileBytes((dir_ / ("f" + std::to_string(tick) + ".bmp")).string()); }

  // Red, green, blue of screen pixel (x, y) of a dump.
  std::vector<int> Pixel(int tick, int x, int y) {
    const std::vector<uint8_t> f = Frame(tick);
    const uint8_t* p = f.data() + 54 + (static_cast<size_t>(599 - y) * 800 + x) * 3;
    return {p[2], p[1], p[0]};
  }
  // Frames alike but for the one step a blend at full alpha keeps of what the frame held before
  // (a frame composed after black settles one below one composed after a brighter picture).
  bool SameFrame(int a, int b) {
    const std::vector<uint8_t> x = Frame(a), y = Frame(b);
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
      if (std::abs(int{x[i]} - int{y[i]}) > 1) return false;
    return true;
  }
  // Within the one step the blend at full alpha may take off.
  static bool Near(const std::vector<int>& pixel, tools::Rgb c) {
    const int want[] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
      if (std::abs(pixel[i] - want[i]) > 1) return false;
    return true;
  }

  fs::path dir_;
};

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
