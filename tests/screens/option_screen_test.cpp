/*
 * Opens the option screen from layout text written by each test, sends it clicks and moves at
 * pixel positions, and checks three results: the stored settings, the screen's own records and the
 * colours of the composed frame. The settings, sound levels, window colours, drag state and return
 * state are globals, so the fixture puts them back to one known start before each test. A test
 * must open a section before it clicks, since opening builds the records that clicks and moves are
 * matched against. Levels and sliders also follow moves, but for these the left button has to be
 * noted as held first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Commands.h"
#include "engine/DisplayModes.h"
#include "engine/GameMode.h"
#include "lib/FileBytes.h"
#include "lib/MovieClip.h"
#include "movie/MovieControl.h"
#include "movie/WindowMovie.h"
#include "platform/Input.h"
#include "platform/Presenter.h"
#include "platform/Shell.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"
#include "screens/MenuScreenFixture.h"
#include "screens/OptionScreen.h"
#include "screens/OptionSettings.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"

using menu_screen_test::Bgr;
using screens::OptionButtonTable;
using screens::OptionSettings;
using sound::SoundSettings;

namespace {

// Bgr lists blue first, so {0, 0, 255} is red here, while the colours handed to the tools::
// picture helpers list red first.
constexpr Bgr kBlack{0, 0, 0}, kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0};

// Sprite 1: the base picture, fully transparent; sprite 2: the parts, selected looks red at y 0,
// hover and filled looks green at y 100, the wide patch blue at (0, 340).
class OptionScreen : public menu_screen_test::MenuScreen {
 protected:
  // The start values sit away from what the tests' clicks set, so that a click which does nothing
  // is noticed: FontRank starts at 2 and its case clicks the button for 3.
  void SetUp() override {
    MenuScreen::SetUp();
    // The three bands give each kind of look its own colour, so one pixel of the frame tells which
    // part of the sheet was drawn there. The parts are opaque, unlike the base picture.
    tools::Picture parts = tools::SolidPicture(800, 600, {0, 0, 0});
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        if (y < 40) tools::SetPixel(parts, x, y, {255, 0, 0});
        else if (y >= 100 && y < 140) tools::SetPixel(parts, x, y, {0, 255, 0});
        else if (y >= 340 && y < 356 && x < 184) tools::SetPixel(parts, x, y, {0, 0, 255});
      }
    tools::Picture base = tools::SolidPicture(800, 600, {0, 0, 0});
    // With alpha 0 everywhere the base picture hides nothing, and the frame or background that the
    // screen was opened over stays visible between the controls.
    base.alpha.assign(800 * 600, 0);
    // Sprites are numbered from 0, so the 8 x 8 picture only fills place 0 and the base and the
    // parts become 1 and 2.
    ASSERT_TRUE(tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive({tools::SolidPicture(8, 8, {}), base, parts})));
    // A desktop that is not four by three, which the wide-screen records need before they answer a
    // click.
    engine::DesktopResolution = {1920, 1080, false};
    OptionSettings = {2, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1};
    // Entry 0 is the music, 1 the sound effects, and voice v has entry 2 + v, so voice 3 is entry
    // 5. Entry 22 is the all-voices entry of the voice panel.
    for (int i = 0; i < 24; ++i) {
      SoundSettings.on[i] = 1;
      SoundSettings.level[i] = 10;
    }
    screens::WindowColor = screens::KeptWindowColor = screens::DefaultWindowColor = {};
    engine::OptionReturnState = {};
    // 0 means that no control owns a drag and -1 that no colour slider is held. A value left from
    // an earlier test would make the first move act on a control that was never pressed.
    screens::OptionDragOwner = 0;
    screens::OptionColorSlider = -1;
  }
  // A test may end with the left button or Enter still noted as down, so the input is cleared here
  // or the next test would start with it held.
  void TearDown() override {
    platform::ResetInputState();
    engine::DesktopResolution = {};
    MenuScreen::TearDown();
  }

  // Opens the screen over a blue frame from section 1, mode 0 under it.
  bool Open(const std::string& section) {
    // Section 0 only fills its place, and the test's commands go into section 1 behind the line
    // that names sprites 1 and 2. The closing "$" ends a section.
    WriteLayout({"%SetReturn(0,0,1,1,0,0,0);$", "%SetOptionState(1,2);" + section + "$"});
    // The fill has to come before the load, because in this case the screen takes the frame as it
    // stands for its backdrop.
    Fill(Frame(), kBlue);
    engine::GameMode = 0;
    return screens::LoadOptionScreen(1);
  }
  // Only the key state changes here. The screen learns of it at its next OptionScreenMouseMove, so
  // a release ends a drag no sooner than that.
  static void Hold(bool held) { platform::NoteKeyState(platform::Key::LeftButton, held); }
  // A look drawn at (x, y) of the frame: red (selected), green (filled or hovered) or the blue frame.
  Bgr Look(int x, int y) {
    // Composing on each call makes the pixel show the settings of this moment and not those of the
    // last look.
    Compose();
    return At(Frame(), x, y);
  }
};

// (x, y, w, h, hover x, hover y, on x, on y): at (10 + 50 i, 300), 40 x 20, selected look (0, 0),
// hover look (0, 100).
std::string Box(int i) { return std::to_string(10 + 50 * i) + ",300,40,20,0,100,0,0"; }

// The second half changes only the mode to return to. Open paints the frame blue again, so green
// at (400, 100) can have come only from the background buffer.
TEST_F(OptionScreen, OpeningBuildsTheRecordsOverTheComposedFrameAndFromTheJpegMovieOverTheBackground) {
  ASSERT_TRUE(Open("%SetFontRank(" + Box(0) + ",2,0);%SetFontRank(" + Box(1) + ",7,1);"));
  EXPECT_EQ(engine::GameMode, 50);
  EXPECT_EQ(OptionButtonTable[0].flags, 0x41);
  EXPECT_EQ(OptionButtonTable[1].flags, 0);  // a rank out of range makes a record of nothing
  EXPECT_EQ(OptionButtonTable[screens::OptionHighlightRecord].value, -1);
  EXPECT_TRUE(Near(Look(400, 100), kBlue));
  EXPECT_TRUE(Near(Look(20, 310), kRed));  // FontRank 2 is this button's
  Fill(render::FrameBuffers.BackgroundBuffer, kGreen);
  engine::OptionReturnState.GameMode = 40;
  ASSERT_TRUE(Open(""));
  EXPECT_TRUE(Near(Look(400, 100), kGreen));
}

TEST_F(OptionScreen, EachRadioAndToggleLooksAndClicksByItsSetting) {
  // The setting starts as SetUp leaves it; a click on the control gives `after`.
  screens::OptionSettingsRecord& o = OptionSettings;
  // The settings are ints in some fields and narrower types in others and live in two structures,
  // so each case reads its own through a function that returns int.
  struct Case {
    std::string command;
    std::function<int()> read;
    int after;
    bool selectedBefore, selectedAfter;
  };
  // A radio button carries the value it stands for before its record number: "3,0" is rank 3 in
  // record 0. A toggle has just the record number and flips its setting. MovieMenu is the inverted
  // one, with the selected look at 0. SetCVMute names voice 4, which is entry 2 + 4 = 6.
  const Case cases[] = {
      {"SetFontRank(" + Box(0) + ",3,0)", [&] { return o.FontRank; }, 3, false, true},
      {"SetFontFlag(" + Box(0) + ",0,0)", [&] { return o.FontFlag; }, 0, false, true},
      {"SetSkipFlag(" + Box(0) + ",1,0)", [&] { return int{o.SkipFlag}; }, 1, false, true},
      {"SetAutoRank(" + Box(0) + ",2,0)", [&] { return o.AutoRank; }, 2, false, true},
      {"SetFontShadow(" + Box(0) + ",0)", [&] { return int{o.FontShadow}; }, 0, true, false},
      {"SetAutoWait(" + Box(0) + ",0)", [&] { return int{o.AutoWait}; }, 0, true, false},
      {"SetEffectFlag(" + Box(0) + ",0)", [&] { return o.EffectFlag; }, 1, false, true},
      {"SetMovieMenu(" + Box(0) + ",0)", [&] { return int{o.MovieMenu}; }, 1, true, false},
      {"SetBGMMute(" + Box(0) + ",0)", [&] { return int{SoundSettings.on[0]}; }, 0, true, false},
      {"SetSEMute(" + Box(0) + ",0)", [&] { return int{SoundSettings.on[1]}; }, 0, true, false},
      {"SetCVMute(" + Box(0) + ",4,0)", [&] { return int{SoundSettings.on[6]}; }, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Each case needs the start settings again, because the click of the case before has changed
    // one. Taking the fixture down first keeps its set-up and tear-down in pairs.
    TearDown();
    SetUp();
    ASSERT_TRUE(Open("%" + c.command + ";"));
    EXPECT_EQ(Near(Look(20, 310), kRed), c.selectedBefore);
    // (20, 310) lies in Box(0), which covers x 10 to 50 and y 300 to 320.
    screens::OptionScreenClick(20, 310);
    EXPECT_EQ(c.read(), c.after);
    EXPECT_EQ(Near(Look(20, 310), kRed), c.selectedAfter);
  }
}


// A slider of ten steps at x 10 + 20 s: SetBGMVolume / SetSEVolume / SetCVVolume steps.
std::string Steps(const std::string& command, const std::string& tail) {
  // Step s stands for level 2 * s and uses record s: step 4 starts at x 90, is 16 wide and sets
  // level 8. The four pixels between steps belong to none. The tail holds what a command takes
  // after the record number, such as the sample of SetSEVolume.
  std::string text;
  for (int s = 0; s < 10; ++s)
    text += "%" + command + "(" + std::to_string(10 + 20 * s) + ",400,16,16,0,100," + std::to_string(2 * s) + "," +
            std::to_string(s) + tail + ");";
  return text;
}

TEST_F(OptionScreen, DraggingTheMusicStepsNeedsTheMusicOnAndCallsNoVolumeWithoutMusic) {
  ASSERT_TRUE(Open(Steps("SetBGMVolume", "")));
  Hold(true);
  // Switched off, the music keeps level 10 although the button is held over a step. The same move
  // sets 8 once it is on, so the switch alone made the difference.
  SoundSettings.on[0] = 0;
  screens::OptionScreenMouseMove(95, 405);  // step 4, level 8
  EXPECT_EQ(SoundSettings.level[0], 10);
  SoundSettings.on[0] = 1;
  screens::OptionScreenMouseMove(95, 405);
  EXPECT_EQ(SoundSettings.level[0], 8);
  EXPECT_EQ(screens::OptionDragOwner, 1);
  EXPECT_FALSE(sound::SoundEngineState.music);  // no music plays: nothing to set
  Hold(false);
  screens::OptionScreenMouseMove(700, 10);  // off every control with the button up: the drag ends
  EXPECT_EQ(screens::OptionDragOwner, 0);
  // Hovered and filled steps share the green look, so the pointer had to leave first. Level 8
  // fills step 4 at x 90, while step 5 at x 110 stands for level 10 and stays empty.
  EXPECT_TRUE(Near(Look(95, 405), kGreen));   // filled up to the level
  EXPECT_TRUE(Near(Look(115, 405), kBlue));
}

TEST_F(OptionScreen, TheEffectSamplePlaysOncePerChange) {
  ASSERT_TRUE(Open(Steps("SetSEVolume", ",5")));
  Hold(true);
  // The first three positions are in step 4 and the last two in step 5. The level goes from 10 to
  // 8 and back to 10, and moves inside one step change nothing and so play nothing.
  for (int x : {95, 96, 97, 115, 116}) screens::OptionScreenMouseMove(x, 405);
  EXPECT_EQ(SoundSettings.level[1], 10);
  EXPECT_EQ(Plays().size(), 2u);  // levels 8 and 10: one sample each
}

TEST_F(OptionScreen, AVoiceStepDoesNothingWhileItsVoiceIsOff) {
  std::string steps;  // voice 3 (setting 5): SetCVVolume(x, y, w, h, hover, level, voice, n, sample)
  for (int s = 0; s < 10; ++s)
    steps += "%SetCVVolume(" + std::to_string(10 + 20 * s) + ",400,16,16,0,100," + std::to_string(2 * s) + ",3," +
             std::to_string(s) + ",0);";
  ASSERT_TRUE(Open(steps));
  // The switch is tested for the drag as well as for the click, since both can set a level. The
  // last click, with the voice on again, shows that the position itself was a good one.
  SoundSettings.on[5] = 0;
  Hold(true);
  screens::OptionScreenMouseMove(95, 405);
  EXPECT_EQ(SoundSettings.level[5], 10);
  screens::OptionScreenClick(95, 405);
  EXPECT_EQ(SoundSettings.level[5], 10);
  SoundSettings.on[5] = 1;
  screens::OptionScreenClick(95, 405);
  EXPECT_EQ(SoundSettings.level[5], 8);
}

TEST_F(OptionScreen, ThePanelsAllVoicesLevelAndItsSwitchOffCascade) {
  // The panel gets entries for voices 0 and 1 only, while the levels it sets reach all 21 voice
  // entries from 2 to 22.
  std::string panel = "%SetCvSystem_Parts(0,0,100,40,0,0,60,60,20);%SetCvSystem_Base(300,100,100,40,0,0,60,60);";
  panel += "%SetCvSelect(300,200,20,20,0,0,0,0);%SetCvSelect(330,200,20,20,0,0,1,0);";
  for (int s = 0; s < 10; ++s)
    panel += "%SetCvSystem_Volume(" + std::to_string(300 + 20 * s) + ",160,16,16,0,0," + std::to_string(2 * s) + "," +
             std::to_string(s) + ");";
  ASSERT_TRUE(Open(panel));
  // Step 3 begins at 300 + 20 * 3 = 360 and stands for level 6. No entry has been clicked yet, so
  // the all-voices entry is still the selected one.
  screens::OptionScreenClick(365, 165);  // step 3 with the all-voices entry selected
  for (int v = 0; v <= 20; ++v) EXPECT_EQ(SoundSettings.level[2 + v], 6) << v;
  // Select voice 1, then switch it and voice 0 off on the base: the all entry and every voice go off.
  screens::OptionScreenClick(335, 205);
  EXPECT_EQ(OptionButtonTable[screens::OptionPanelPartsRecord].value, 1);
  // Voice 0 is switched off directly, leaving voice 1 to the click. Entries 4 to 22 are still on
  // at that moment, so the cascade does not wait for them to be off.
  SoundSettings.on[2] = 0;
  screens::OptionScreenClick(310, 110);
  for (int v = 0; v <= 20; ++v) EXPECT_EQ(SoundSettings.on[2 + v], 0) << v;
  screens::OptionScreenClick(310, 110);  // on again: voice 1 and the all entry
  EXPECT_EQ(SoundSettings.on[3], 1);
  EXPECT_EQ(SoundSettings.on[22], 1);
  EXPECT_EQ(SoundSettings.on[2], 0);
}

TEST_F(OptionScreen, ResetAndDefaultSetTheirFieldsAndNoOthers) {
  // Cutting Box(0) at its last ",0,0" drops the selected look and leaves "10,300,40,20,0,100", for
  // commands that take a place and a hover look only.
  ASSERT_TRUE(Open("%SetReset(" + Box(0).substr(0, Box(0).rfind(",0,0")) + ",0);%SetDefaultButton(" +
                   Box(1).substr(0, Box(1).rfind(",0,0")) + ");"));
  // Gives the checked fields values that differ from what the two buttons set, so a field that
  // still holds its scrambled value was not touched. It runs before each click to keep the effects
  // of the two apart.
  auto scramble = [] {
    OptionSettings = {0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0};
    for (int i = 0; i < 24; ++i) {
      SoundSettings.on[i] = 0;
      SoundSettings.level[i] = 3;
    }
  };
  scramble();
  screens::OptionScreenClick(20, 310);  // reset
  EXPECT_EQ(OptionSettings.AutoRank, 1);
  EXPECT_EQ(OptionSettings.FontRank, 2);
  EXPECT_EQ(OptionSettings.MovieMenu, 0);
  EXPECT_EQ(OptionSettings.FullScreenFlag, 0);
  EXPECT_EQ(OptionSettings.WideOption, 1);  // not the reset's
  for (int i = 0; i < 6; ++i) EXPECT_EQ(SoundSettings.level[i], 10) << i;
  EXPECT_EQ(SoundSettings.level[6], 3);  // reset stops at level 5
  scramble();
  // The default button takes its colour from here and writes it both to the colour in use and to
  // the kept one, which is why one component of each is checked.
  screens::DefaultWindowColor = {1, 2, 3, 4};
  screens::OptionScreenClick(70, 310);  // default
  EXPECT_EQ(OptionSettings.MovieMenu, 1);  // left alone
  EXPECT_EQ(SoundSettings.level[1], 12);
  for (int v = 0; v <= 20; ++v) EXPECT_EQ(SoundSettings.level[2 + v], 10) << v;
  EXPECT_EQ(SoundSettings.level[23], 3);
  EXPECT_EQ(screens::WindowColor.b, 3);
  EXPECT_EQ(screens::KeptWindowColor.a, 4);
}

TEST_F(OptionScreen, WideRecordsAnswerOnlyInAWindowOnAWideDesktopElseThePatchCoversThem) {
  const std::string wide = "%SetFullOptionW(520,320,40,16,0,100,0,0);%SetFullOptionF(600,320,40,16,0,100,0,0);";
  ASSERT_TRUE(Open(wide));
  screens::OptionScreenClick(530, 325);
  EXPECT_EQ(OptionSettings.WideOption, 1);
  EXPECT_TRUE(Near(Look(530, 325), kRed));
  screens::OptionScreenClick(610, 325);
  EXPECT_EQ(OptionSettings.WideOption, 0);
  // The shape of the desktop is changed before the screen is opened again, and the click that gave
  // 1 above now leaves the setting at 0.
  engine::DesktopResolution.fourByThree = true;
  ASSERT_TRUE(Open(wide));
  screens::OptionScreenClick(530, 325);
  EXPECT_EQ(OptionSettings.WideOption, 0);
  EXPECT_TRUE(Near(Look(530, 325), kBlue)) << "the patch at (525, 320)";
}

TEST_F(OptionScreen, TheScreenButtonsSwitchTheDisplayAndTheFlagSaysWhatIsShown) {
  ASSERT_TRUE(Open("%SetScreenMode(" + Box(0) + ",0);%SetFullMode(" + Box(1) + ",1);"));
  // The display switch works on an existing device, so one is created in a window before the first
  // click.
  engine::CreateDirect3D(800, 600, true);
  OptionSettings.WideOption = 1;
  screens::OptionScreenClick(70, 310);  // full screen, wide
  EXPECT_EQ(OptionSettings.FullScreenFlag, 1);
  EXPECT_EQ(engine::D3DPresenter.PresentScaled, 1);
  EXPECT_EQ(platform::CurrentScreenMode().width, 1280);
  screens::OptionScreenClick(20, 310);  // the window
  EXPECT_EQ(OptionSettings.FullScreenFlag, 0);
  EXPECT_TRUE(platform::CurrentScreenMode().windowed);
  // A desktop that refuses full screen leaves the window, and the flag off.
  platform::SetHeadlessDeviceFaults({.refuseFullScreen = true});
  // The flag follows the mode that was reached and not the button that was clicked: after the
  // refusal it reads 0, although full screen was asked for.
  screens::OptionScreenClick(70, 310);
  EXPECT_EQ(OptionSettings.FullScreenFlag, 0);
  EXPECT_TRUE(platform::CurrentScreenMode().windowed);
}

TEST_F(OptionScreen, AColourSliderClickWithoutEnterIsRepaintedByTheHeldHover) {
  screens::RestoreWindowColor(10, 20, 30, 40);
  ASSERT_TRUE(Open("%SetWindowColor_R(100,500,4,10,0,0);%SetWindowColor_A(100,530,4,10,0,0);"));
  EXPECT_EQ(OptionButtonTable[screens::OptionColorSliderRecord].value, 10);
  // The click only takes hold of the slider. At x 200 it would mean 100, yet the colour stays 10
  // until a move with the button held sets it from the pointer: 180 - 100 = 80.
  screens::OptionScreenClick(200, 505);
  EXPECT_EQ(screens::OptionColorSlider, screens::OptionColorSliderRecord);
  EXPECT_EQ(screens::WindowColor.r, 10);
  Hold(true);
  screens::OptionScreenMouseMove(180, 505);
  EXPECT_EQ(screens::WindowColor.r, 80);
  Hold(false);
  // With Enter down the click itself sets the value, here 150 - 100 = 50 for the alpha.
  platform::NoteKeyState(platform::Key::Enter, true);
  screens::OptionScreenClick(150, 535);
  EXPECT_EQ(screens::WindowColor.a, 50);
}

// Without colour sliders the colour stays as it was, and the return keeps it.
TEST_F(OptionScreen, TheReturnRestoresTheStateAndKeepsOnlyTheSlidersThatExist) {
  screens::RestoreWindowColor(10, 20, 30, 40);
  // The fields are the mode to go back to, the effect to await and the script flag, in that order.
  // The return hands them back and then clears the record.
  engine::OptionReturnState = {7, 12, 1, 0};
  ASSERT_TRUE(Open("%SetWindowColor_G(100,500,4,10,0,0);%SetReturn(" + Box(0).substr(0, Box(0).rfind(",0,0")) + ",0);"));
  // The green slider's record follows the red one's. Its value is written directly, so 99 in the
  // kept colour shows that the return reads the records, while red and alpha, without sliders,
  // keep 10 and 40.
  OptionButtonTable[screens::OptionColorSliderRecord + 1].value = 99;
  EXPECT_TRUE(screens::OptionScreenReturn());
  EXPECT_EQ(engine::GameMode, 7);
  EXPECT_EQ(render::AwaitedEffect, 12);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(engine::OptionReturnState.GameMode, 0);
  EXPECT_EQ(screens::KeptWindowColor.r, 10);
  EXPECT_EQ(screens::KeptWindowColor.g, 99);
  EXPECT_EQ(screens::KeptWindowColor.a, 40);
  EXPECT_EQ(screens::WindowColor.a, 40);
  // A screen without a return button: the right click does nothing.
  ASSERT_TRUE(Open(""));
  screens::OptionScreenReturn();
  EXPECT_EQ(engine::GameMode, 50);
}

// The return to the child-window movie's mode starts that movie again from CurrentMovieName while a
// movie overlay is up.
TEST_F(OptionScreen, TheReturnToTheChildWindowMovieModeRestartsItsMovie) {
  std::filesystem::create_directories("snd");
  ASSERT_TRUE(tools::WriteFileBytes("snd/clip.mpg", tools::ColourMovie(platform::MovieFormat::Mpeg1System,
                                                                      {{255, 0, 0}}, 5, 160, 120)));
  movie::SetCurrentMovieName("snd\\clip.mpg");
  // 2 stands for an overlay that is up and 0 for none. Both passes return to mode 25, but only the
  // first may start the movie.
  for (int32_t flags : {2, 0}) {
    SCOPED_TRACE(flags);
    engine::OptionReturnState = {25, 0, 0, 0};
    render::OverlayFlags = flags;
    ASSERT_TRUE(Open("%SetReturn(" + Box(0).substr(0, Box(0).rfind(",0,0")) + ",0);"));
    EXPECT_TRUE(screens::OptionScreenReturn());
    EXPECT_EQ(engine::GameMode, 25);
    EXPECT_EQ(movie::WindowMoviePlayer.decoder != nullptr, flags != 0);
    EXPECT_EQ(movie::WindowMoviePicture.shown, flags != 0);
    // Without the release the decoder of the first pass would still be there in the second, which
    // expects none.
    movie::ReleaseWindowMoviePlayer();
  }
  render::OverlayFlags = 0;
}

TEST_F(OptionScreen, HelpTitleAndQuit) {
  ASSERT_TRUE(Open("%SetHelp(10,300,40,20,0,100);%SetTitleBack(" + Box(1).substr(0, Box(1).rfind(",0,0")) +
                   ",1);%SetGameExit(" + Box(2).substr(0, Box(2).rfind(",0,0")) + ",2);"));
  // Requests noted before the click are taken away, so the single one counted below comes from the
  // help button.
  platform::TakeShellRequests();
  screens::OptionScreenClick(20, 310);
  const std::vector<platform::ShellRequest> shell = platform::TakeShellRequests();
  ASSERT_EQ(shell.size(), 1u);
  EXPECT_EQ(shell[0].verb, "open");
  EXPECT_EQ(shell[0].target, "readme.txt");
  screens::OptionScreenClick(120, 310);
  EXPECT_EQ(engine::GameMode, 70);
  EXPECT_EQ(screens::PromptState.modeUnder, 50);
}

TEST_F(OptionScreen, TheSampleBlockIsPaintedInTheOptionPartsOnly) {
  screens::RestoreWindowColor(1, 2, 3, 4);
  // The block is 64 wide and fills the bottom 4 + 1 = 5 rows of the sheet, 595 to 599. The checks
  // look just inside and just outside its corner at (63, 595).
  ASSERT_TRUE(Open("%SetWindowSample(300,300,64,4,0,100);"));
  EXPECT_EQ(At(render::FrameBuffers.ScreenPartsSheet, 63, 599), (Bgr{3, 2, 1}));
  EXPECT_EQ(At(render::FrameBuffers.ScreenPartsSheet, 63, 595), (Bgr{3, 2, 1}));  // h + 1 rows
  EXPECT_NE(At(render::FrameBuffers.ScreenPartsSheet, 64, 599), (Bgr{3, 2, 1}));
  EXPECT_NE(At(render::FrameBuffers.ScreenPartsSheet, 63, 594), (Bgr{3, 2, 1}));
  // In any mode but the option screen's own 50 the sheet may hold another screen's parts. The
  // repaint in mode 51 must therefore leave the old colour, though the new one is 9, 9, 9.
  engine::GameMode = 51;
  screens::WindowColor = {9, 9, 9, 9};
  screens::RepaintWindowColor();
  EXPECT_EQ(At(render::FrameBuffers.ScreenPartsSheet, 63, 599), (Bgr{3, 2, 1}));
}

TEST_F(OptionScreen, AMissingLayoutFileQuitsWithItsMessage) {
  // Open is passed over because it would write the layout file whose absence is tested.
  EXPECT_FALSE(screens::LoadOptionScreen(1));
  EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
  EXPECT_EQ(platform::TakeRaisedMessageBoxes().size(), 1u);
}

}  // namespace
