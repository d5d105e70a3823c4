// Every command that makes the story wait, run by the real readers on the headless story screen,
// with the input that must end its wait: the normal run (time, or clicks where the wait is for a
// click), auto-skip over every text, and Ctrl over read and over unread text (where the page still
// waits for the player's clicks). No wait may outlast its input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageFixture.h"
#include "ScenarioFixture.h"
#include "engine/Input.h"
#include "engine/LogicTick.h"
#include "lib/FileBytes.h"
#include "lib/Picture.h"
#include "lib/PictureArchive.h"
#include "render/CharacterLayers.h"
#include "story/GameVariables.h"

namespace {

// Time: the wait ends by itself. Clicks: the player's clicks end it where no reader clicks for
// them. PlayerClicks: the page wants more clicks than the skip gives, so the player clicks there too.
enum class Input { Time, Clicks, PlayerClicks };
enum class Reader { Normal, AutoSkip, CtrlOverRead, CtrlOverUnread };

struct Row {
  const char* name;
  std::string script;  // the waiting command, with what it needs before it
  Input input;
};

// A page shown and clicked away first, so that the window, the text and the marker are in play.
std::string Page(const std::string& text = "あいう") {
  return "%SetMessage(255,255,255,0,0,\"" + text + "\");%MoveAll(1);";
}

const Row kRows[] = {
    {"SetBackGround", "%SetBackGround(1,2);", Input::Time},
    {"EraseBackGround", "%SetBackGround(1,0);%EraseBackGround(2);", Input::Time},
    {"ChangeBackGround", "%SetBackGround(1,0);%ChangeBackGround(2,2,0);", Input::Time},
    {"ChangeBackGround stripes", "%SetBackGround(1,0);%ChangeBackGround(2,2,1);", Input::Time},
    {"EffectBackGround", "%SetBackGround(1,0);%EffectBackGround(2,3,1200,0);", Input::Time},
    {"ScrollBackGround", "%SetBackGround(1,0);%ScrollBackGround(2,0,40);", Input::Time},
    {"FadeOUT then FadeIN", "%FadeOUT(0,2,0,0);%FadeIN(2);", Input::Time},
    {"EffectFadeOut then EffectFadeIn", "%EffectFadeOut(0,3,1200,0);%EffectFadeIn(3,1200,0);", Input::Time},
    {"SetEffect", "%SetEffect(1,4,300);", Input::Time},
    {"SetWait by time", "%SetWait(500,0);", Input::Time},
    {"SetWait by click", "%SetWait(0,1);", Input::Clicks},
    {"SetWindow fading", "%EraseWindow(0);%SetWindow(2,1,0);", Input::Time},
    {"HideMessageWindow then ShowMessageWindow", "%HideMessageWindow(2);%ShowMessageWindow(2,0);", Input::Time},
    {"EraseWindow fading", "%EraseWindow(2);%SetWindow(0,1,0);", Input::Time},
    {"EraseMessageWindow fading", Page() + "%EraseMessageWindow(2);%SetWindow(0,1,0);", Input::Clicks},
    // The plate fades in at the fade argument plus one, a crawl that a click ends.
    {"SetNameWindow then EraseNameWindow", "%SetNameWindow(1,2);%EraseNameWindow(2);", Input::Clicks},
    {"SetMessage typed", Page("あいうえおかきくけこ"), Input::Clicks},
    {"SetMessage then a command that yields", "%SetMessage(255,255,255,0,0,\"あい\");%WriteLogFile(0);%MoveAll(1);",
     Input::Clicks},
    {"AddMessage", "%SetMessage(255,255,255,0,0,\"あい\");%AddMessage(\"うえお\");%MoveAll(1);", Input::Clicks},
    {"EraseMessage fading", Page() + "%SetMessage(255,255,255,0,0,\"あい\");%EraseMessage(2);", Input::Clicks},
    {"MoveAll of two clicks", "%SetMessage(255,255,255,0,0,\"あい\");%MoveAll(2);", Input::PlayerClicks},
    {"MoveAll of no clicks", "%SetMessage(255,255,255,0,0,\"あい\");%MoveAll(0);", Input::Time},
    {"MoveAllB", "%SetMessage(255,255,255,0,0,\"あい\");%MoveAllB(1,1);", Input::Clicks},
    {"SetCharactor fading", "%SetCharactor(1,0,0,0,0,400,600,2,0);", Input::Time},
    {"ChangeCharactor fading", "%SetCharactor(1,0,0,0,0,400,600,0,0);%ChangeCharactor(2,0,0,0,0,400,600,2,0);",
     Input::Time},
    {"EraseCharactor fading", "%SetCharactor(1,0,0,0,0,400,600,0,1);%EraseCharactor(2,1);", Input::Time},
    {"EraseCharaAll fading", "%SetCharactor(1,0,0,0,0,400,600,0,0);%EraseCharaAll(2,0);", Input::Time},
    {"SetCharEffect from the left", "%SetCharEffect(100,0,400,600,0,0,0,4,1,0);", Input::Time},
    {"SetCharEffect of an unknown entry", "%SetCharEffect(100,0,400,600,0,0,7,4,1,0);", Input::Time},
    {"EraseCharEffect to the right", "%SetCharactor(1,100,0,0,0,400,600,0,0);%EraseCharEffect(0,4,1);", Input::Time},
    {"EraseCharEffect of an unknown exit", "%SetCharactor(1,100,0,0,0,400,600,0,0);%EraseCharEffect(0,4,9);",
     Input::Time},
    {"SetTelopMode to EndTelopMode",
     "%SetTelopMode(1,0,2);%SetTelopMessage(255,255,255,100,100,24,32,4,0,\"あいう\");"
     "%EraseTelopMessage(2,0,0);%EndTelopMode(0,2);",
     Input::Clicks},
    {"SetTelopMessage at the player's speed then a command that yields",
     "%SetTelopMode(1,0,0);%SetTelopMessage(255,255,255,100,100,24,32,4,0,\"あいう\");%WriteLogFile(0);"
     "%EraseTelopMessage(0,0,0);%EndTelopMode(0,0);",
     Input::Clicks},
};

class Waits : public MessageScene {
 protected:
  void SetUp() override {
    MessageScene::SetUp();
    std::vector<tools::Picture> screens;
    for (int n = 0; n < 4; ++n) screens.push_back(tools::SolidPicture(kW, kH, {uint8_t(40 * n), 60, 90}));
    ASSERT_TRUE(tools::WriteFileBytes("Data00.qvx", *tools::BuildScreenArchive(screens)));
    std::vector<tools::Picture> sprites;
    for (int n = 0; n < 4; ++n) sprites.push_back(tools::SolidPicture(kW, kH, {170, 170, uint8_t(50 * n)}));
    ASSERT_TRUE(tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive(sprites)));
  }
  void TearDown() override {
    platform::ResetInputState();
    render::FreeCharacterLayers();
    MessageScene::TearDown();
  }

  // Ticks until the command after the row has run, at most limit ticks; true when it ran.
  static bool Reaches(const Row& row, Reader run, int limit) {
    story::GameVariables = {};
    std::memset(story::ReadFlags, 0, sizeof story::ReadFlags);
    engine::GameMode = 0;
    engine::RunFlags.ScriptGoFlag = 1;
    screens::OptionSettings.FontRank = 2;
    scenario_test::UseStoryScripts({"%SetWindow(0,1,0);" + row.script + "%SetFlag(1);%MoveAll(1);"});
    switch (run) {
      case Reader::Normal: break;
      case Reader::AutoSkip: engine::RunFlags.AutoSkipFlag = 1; break;
      case Reader::CtrlOverRead:
        screens::OptionSettings.SkipFlag = 0;
        platform::NoteKeyState(platform::Key::Ctrl, true);
        break;
      case Reader::CtrlOverUnread:
        screens::OptionSettings.SkipFlag = 1;
        platform::NoteKeyState(platform::Key::Ctrl, true);
        break;
    }
    for (int tick = 0; tick < limit; ++tick) {
      if (story::GameVariables.GameFlags[1] == 1) return true;
      // Ctrl over unread text reads the page through but leaves its clicks to the player.
      const bool clicking = row.input == Input::PlayerClicks ||
                            (row.input == Input::Clicks && (run == Reader::Normal || run == Reader::CtrlOverUnread));
      if (clicking && tick % 5 == 4) engine::OnLeftClick(400, 300);
      engine::LogicTick();
      ComposeFrame();
    }
    return story::GameVariables.GameFlags[1] == 1;
  }
};

const char* NameOf(Reader run) {
  switch (run) {
    case Reader::Normal: return "normal";
    case Reader::AutoSkip: return "auto-skip";
    case Reader::CtrlOverRead: return "Ctrl over read text";
    case Reader::CtrlOverUnread: return "Ctrl over unread text";
  }
  return "";
}

TEST_F(Waits, EveryWaitEndsOnItsInput) {
  for (const Row& row : kRows) {
    for (Reader run : {Reader::Normal, Reader::AutoSkip, Reader::CtrlOverRead, Reader::CtrlOverUnread}) {
      SCOPED_TRACE(std::string(row.name) + ", " + NameOf(run));
      TearDown();
      SetUp();
      // The longest fade of the list lasts 1.6 s and the slowest reveal 12 cells a second: 20 s is
      // far past every wait's end.
      EXPECT_TRUE(Reaches(row, run, 600));
    }
  }
}

}  // namespace
