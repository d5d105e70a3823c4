/*
 * Tests the sound settings dialog in three ways: headless runs fed by a scripted input file,
 * direct calls of the two-voice dialog procedure with a fake context, and a run of the built
 * program as its own process. Slider and switch edits gather in SoundDialogCopy and reach
 * SoundSettings on OK, while cancel leaves SoundSettings alone and puts the music volume back. The
 * dialog returns 1 for OK and 2 for cancel. RenderEnable drops to 0 while it is up and is 1 again
 * afterwards, which is what freezes the frames.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/Config.h"
#include "engine/GameFolder.h"
#include "engine/RunFlags.h"
#include "platform/HeadlessRun.h"
#include "platform/RunOptions.h"
#include "screens/SoundDialog.h"
#include "sound/SoundEngine.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundFixture.h"
#include "sound/SoundSettings.h"

namespace {

using sound::SoundSettings;

class SoundDialog : public soundtest::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    for (int c = 0; c < 3; ++c) std::strcpy(engine::SystemIni.Captions[c], c < 2 ? "A" : "");
    SoundSettings.on[0] = SoundSettings.on[1] = SoundSettings.on[2] = SoundSettings.on[3] = 1;
    SoundSettings.level[0] = 10;
    SoundSettings.level[1] = 12;
    SoundSettings.level[2] = 14;
    // The preview tests read the volume of playing music, so a failed start must stop the test
    // here.
    ASSERT_TRUE(sound::PlaySoundKind(sound::KindMusic, 1));
  }
  void TearDown() override {
    // Captions and RenderEnable are globals that outlive a test, so they are reset before the next
    // one.
    for (auto& caption : engine::SystemIni.Captions) caption[0] = 0;
    engine::RunFlags.RenderEnable = 0;
    SoundFixture::TearDown();
  }

  // Runs the dialog from tick 0 over the scripted input; its result.
  int Run(const std::string& input, int ticks = 40) {
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the run is started with its path.
    std::ofstream(root_ / "in.txt") << input;
    platform::RunOptions options;
    options.headless = true;
    options.ticks = ticks;
    options.inputPath = (root_ / "in.txt").string();
    std::string error;
    EXPECT_TRUE(platform::StartHeadlessRun(options, error)) << error;
    platform::BeginHeadlessTick(0);
    return screens::OpenSoundSettingsDialog();
  }
  // Gives 1 when there is no music object, instead of dereferencing null.
  static int32_t MusicVolume() { return sound::SoundEngineState.music ? sound::SoundEngineState.music->Volume() : 1; }
  std::string Events() {
    // Closing the log first puts buffered lines on disk; it is reopened below so that later events
    // still have a log.
    platform::CloseEventLog();
    std::ifstream in(root_ / "events.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::OpenEventLog((root_ / "events.txt").string());
    return text;
  }
};

TEST_F(SoundDialog, OkKeepsTheEditsAndCancelDropsThem) {
  // Dialog 106 (the third caption is empty): music slider 1000, sound-effect switch 1002.
  EXPECT_EQ(Run("2 control 1000 4\n3 control 1002\n4 keydown enter\n"), 1);
  EXPECT_EQ(SoundSettings.level[0], 4);
  EXPECT_EQ(SoundSettings.on[1], 0);
  EXPECT_EQ(engine::RunFlags.RenderEnable, 1);
  // This run starts from the first one's result, level 4 and switch off. A leaking cancel would
  // therefore show as 17 or 1.
  EXPECT_EQ(Run("2 control 1000 17\n3 control 1002\n4 keydown esc\n"), 2);
  EXPECT_EQ(SoundSettings.level[0], 4);
  EXPECT_EQ(SoundSettings.on[1], 0);
  const std::string events = Events();
  EXPECT_NE(events.find("0\tdialog\t106\n"), std::string::npos) << events;
  EXPECT_NE(events.find("\tdialog-end\t106\t1\n"), std::string::npos) << events;
  EXPECT_NE(events.find("\tdialog-end\t106\t2\n"), std::string::npos) << events;
}

TEST_F(SoundDialog, TheThirdVoiceCaptionOpensTheThreeVoiceDialog) {
  std::strcpy(engine::SystemIni.Captions[2], "C");
  EXPECT_EQ(Run("2 control 1013 3\n3 control 1\n"), 1);  // voice 2's slider, then OK
  EXPECT_EQ(SoundSettings.level[4], 3);
  EXPECT_NE(Events().find("\tdialog\t109\n"), std::string::npos);
}

// What a procedure sees of a dialog, without one: the sliders' positions as set.
class FakeDialog final : public platform::DialogContext {
 public:
  void SetText(int, const std::string&) override {}
  void SetCheck(int, bool) override {}
  bool IsChecked(int) const override { return false; }
  void SetSliderRange(int, int, int) override {}
  void SetSliderPosition(int id, int position) override { positions[id] = position; }
  // An id that was never set reads as 0; at() alone would throw.
  int SliderPosition(int id) const override { return positions.count(id) ? positions.at(id) : 0; }
  // Only records the result, so the procedure can still be sent messages after it, such as
  // Destroy.
  void End(int r) override { result = r; }
  std::map<int, int> positions;
  int result = 0;
};

TEST_F(SoundDialog, TheMusicPreviewsOnlyWhileItsSwitchIsOnAndCancelPutsItBack) {
  using platform::DialogMessage;
  // SetUp started the music at level 10, so this is the volume that cancel must bring back.
  const int32_t stored = sound::SoundLevelVolume(10);
  ASSERT_EQ(MusicVolume(), stored);
  FakeDialog d;
  screens::SoundDialogProcTwoVoices(d, DialogMessage::Init, 0);
  EXPECT_EQ(engine::RunFlags.RenderEnable, 0);
  // Moving the fake slider sends no message; the procedure learns of it from the HScroll that
  // follows.
  d.positions[1000] = 20;
  screens::SoundDialogProcTwoVoices(d, DialogMessage::HScroll, 1000);
  EXPECT_EQ(MusicVolume(), sound::SoundLevelVolume(20));
  // Switched off in the dialog: silent at once, and the slider plays nothing louder.
  screens::SoundDialogProcTwoVoices(d, DialogMessage::Command, 1001);
  EXPECT_EQ(MusicVolume(), platform::kSilentVolume);
  d.positions[1000] = 18;
  screens::SoundDialogProcTwoVoices(d, DialogMessage::HScroll, 1000);
  EXPECT_EQ(MusicVolume(), platform::kSilentVolume);
  EXPECT_EQ(screens::SoundDialogCopy.level[0], 18);
  screens::SoundDialogProcTwoVoices(d, DialogMessage::Command, 2);
  EXPECT_EQ(d.result, 2);
  EXPECT_EQ(MusicVolume(), stored);
  EXPECT_EQ(SoundSettings.level[0], 10);
  screens::SoundDialogProcTwoVoices(d, DialogMessage::Destroy, 0);
  EXPECT_EQ(engine::RunFlags.RenderEnable, 1);
}

TEST_F(SoundDialog, TheRunsLastTickEndsTheDialogAsCancel) {
  // The script never closes the dialog, so running out of its 5 ticks must do it, and the slider's
  // 3 is lost.
  EXPECT_EQ(Run("2 control 1000 3\n", 5), 2);
  EXPECT_EQ(SoundSettings.level[0], 10);
}

}  // namespace

namespace {

// The dialog in a run of the built program: opened by a command from outside, answered by its
// controls, the frames frozen while it is up, the edits in "data\System.qvx" after OK.
TEST(SoundDialogRun, ACommandFromOutsideOpensItAndOkStoresTheEdits) {
  namespace fs = std::filesystem;
  const fs::path dir = engine_test::FreshFolder("SoundDialogRun");
  // The process id in the title keeps the settings of parallel test runs apart.
  engine_test::WriteGame(dir, "SoundDialogRun-" + std::to_string(::getpid()));
  std::ofstream(dir / "in.txt") << "20 command 40005\n22 control 1000 3\n23 control 1003 7\n25 keydown enter\n";
  // Frame 19 comes before the command at tick 20 and frame 23 falls while the dialog is up, after
  // both slider moves, so equal files mean nothing was redrawn.
  ASSERT_EQ(engine_test::RunIn(dir, "'" YOMITE_BINARY "' --headless --game . --ticks 40 --input in.txt --events e.txt"
                                    " --dump-frame 19:a.bmp --dump-frame 23:b.bmp 2>err.txt"),
            0)
      << engine_test::ReadText(dir / "err.txt");
  const std::string events = engine_test::ReadText(dir / "e.txt");
  EXPECT_NE(events.find("20\tdialog\t106\n"), std::string::npos) << events;
  EXPECT_NE(events.find("25\tdialog-end\t106\t1\n"), std::string::npos) << events;
  EXPECT_EQ(engine_test::ReadText(dir / "a.bmp"), engine_test::ReadText(dir / "b.bmp")) << "frames frozen";
  const fs::path previous = fs::current_path();
  // The loaders look in the current folder, so the test steps into the game folder and leaves it
  // again before deleting it.
  fs::current_path(dir);
  // The settings file is keyed by the game's title.
  ASSERT_TRUE(engine::LoadSystemIni());
  engine::LoadSystemFiles();
  fs::current_path(previous);
  engine::SystemIni = {};
  EXPECT_EQ(sound::SoundSettings.level[0], 3);
  EXPECT_EQ(sound::SoundSettings.level[1], 7);
  fs::remove_all(dir);
}

}  // namespace
