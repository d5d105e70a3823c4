// Every test of the binary starts from the engine's start-up state, whatever the tests before it
// left behind: the plain records and cells go back to their first values, the headless backend
// and its virtual clock start again, and no input, message box or slideshow picture is left over. What owns memory
// or threads (frame buffers, pictures, layer buffers, fonts, the sound engine) is given back by the
// fixture that took it.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "engine/GameMode.h"
#include "engine/Hover.h"
#include "engine/KeyPolling.h"
#include "engine/KeyboardHook.h"
#include "engine/LogicTick.h"
#include "engine/RunBudgetClock.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "movie/MovieControl.h"
#include "movie/TextureRenderer.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "platform/MovieDecoder.h"
#include "platform/Presenter.h"
#include "platform/Rand15.h"
#include "render/EffectRecords.h"
#include "render/LineBuffers.h"
#include "render/NamePlate.h"
#include "render/PartsAnimation.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"
#include "render/ScreenEffects.h"
#include "render/SlideshowLoader.h"
#include "render/TextLayout.h"
#include "render/TimedAnimations.h"
#include "render/WaitMarkList.h"
#include "savedata/SaveSlot.h"
#include "savedata/SaveStamp.h"
#include "screens/ConfirmPrompt.h"
#include "screens/OptionScreen.h"
#include "screens/OptionSettings.h"
#include "screens/SaveScreen.h"
#include "screens/ScreenTables.h"
#include "screens/Screens.h"
#include "sound/Commands.h"
#include "sound/SoundChannels.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"
#include "story/BacklogScreen.h"
#include "story/CallScript.h"
#include "story/ChoiceTimer.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"
#include "story/MessageState.h"
#include "story/MessageWindow.h"
#include "story/ReplayView.h"
#include "story/RevealCopy.h"
#include "story/ScenarioStore.h"
#include "story/ScriptControl.h"
#include "story/SelectLayout.h"

namespace {

// Clears an object byte by byte. The cell is taken by reference so that for an array sizeof covers
// every element, and a plain array cannot be assigned {}. No constructor runs and default member
// values are not applied, so use it only where all-zero bytes are the start value and nothing in
// the object owns memory; the other records are assigned {}.
template <typename T>
void Zero(T& cell) {
  std::memset(&cell, 0, sizeof cell);
}

void ResetEngineCells() {
  engine::PendingTarget = 0;
  engine::MenuBarPosition = 0;
  engine::SaveMenuClosed = 0;
  engine::OptionReturnState = {};
  engine::GameMode = 0;
  engine::ReturnMode = 0;
  // Starts at -1, as does KeyCursorIndex below, so these cells cannot simply all be zeroed.
  engine::HoveredItem = -1;
  engine::KeyRepeatCount = 4;
  engine::KeyLatch = 1;
  engine::KeyCursorIndex = -1;
  engine::KeyboardHook = {};
  // The flags are set one by one because they do not share one start value; a flag added to this
  // record needs its own line here, or it carries over from test to test.
  engine::RunFlags.ScriptGoFlag = 0;
  engine::RunFlags.ClickWaitCount = 0;
  engine::RunFlags.AutoModeFlag = 0;
  engine::RunFlags.AutoSkipFlag = 0;
  engine::RunFlags.SystemLock = 0;
  engine::RunFlags.SkipForbidden = 0;
  engine::RunFlags.QuitFlag = 0;
  // Ticks start enabled while rendering starts disabled, so a test that depends on RenderEnable
  // has to set it itself.
  engine::RunFlags.TickEnable = 1;
  engine::RunFlags.RenderEnable = 0;
  engine::SavedWindowRect = {};
  engine::EngineStarted = 0;
  engine::EnterKeyLatch = 0;
  engine::PointerState = {};
  engine::SystemIni = {};
  Zero(engine::TitleString);
  engine::ScreenSize = {};
}

// A window of 800 x 600 on the 16:9 virtual desktop, no device yet: the first frame makes it.
void ResetPresenter() {
  // The release comes before the presenter record is overwritten: the other way round, whatever
  // the record still refers to would be lost before it could be given back.
  engine::ReleaseDirect3D();
  engine::D3DPresenter = {};
  engine::DesktopResolution = {};
  platform::ResetHeadlessPresenter();
  platform::SetHeadlessDesktopSize({1920, 1080});
}

void ResetSceneRecords() {
  // A loader still running, or a picture handed over and never collected, belongs to the test before.
  render::StopSlideshowLoaders();
  // Called for its effect, so the result is dropped. It has to follow the stop above: a loader
  // still running could hand over another picture after this one was taken.
  render::CollectSlideshowPicture();
  // Assigning through the reference gives every element a freshly initialised value, including any
  // default member values, which Zero would overwrite with zero bytes.
  for (render::EffectRecord& r : render::EffectRecords) r = {};
  for (render::EffectRecord& r : render::ExtraEffectRecords) r = {};
  render::WindowToggleMark = {};
  render::WipeDirection = 0;
  render::AwaitedEffect = 0;
  render::EffectStartTime = 0;
  render::TextLayout = {};
  Zero(render::BakedObjectTable);
  Zero(render::MessageLineBuffer);
  Zero(render::MenuLineBuffer);
  Zero(render::ItemLineBuffers);
  render::OverlayFlags = 0;
  render::OverlayEndTime = 0;
  render::IconOffsetX = 0;
  render::IconOffsetY = 0;
  render::NameTemplateFlag = 0;
  render::NamePlate = {};
  render::LastQuakeDirection = 0;
  render::SlideshowEnabled = 0;
  render::SlideshowLoading = 0;
  // The countdown starts from 30, not from zero like the plain cells around it.
  render::LastCountdownTick = 30;
  Zero(render::WaitMarkList);
  Zero(render::PartsAnimationRecords);
  Zero(render::FrameLoadRequests);
  movie::MovieScriptState = {};
  Zero(movie::BackgroundMovieRecord);
  movie::RandomPlayState = {};
  movie::FakeResumePoint = {};
  // After the release only the name is cleared by hand; the rest of the state stays as the release
  // leaves it.
  render::ReleaseJpegMovie();
  Zero(render::JpegMovieState.name);
}

void ResetSaveCells() {
  savedata::ForgetCheckedLoad();
  for (auto& t : savedata::SlotTimeTable) t = {};
  // The fill colour is set through its function, with all three components zero.
  screens::SetSlotFillColor(0, 0, 0);
  Zero(screens::SaveScreenButtonTable);
}

// Movies a test left held go (the memory movie with its watch, the file movie, the child-window
// movie); the movie cells and the texture start again.
void ResetMovies() {
  movie::StopMemoryMovie();
  movie::ReleaseFileMovie();
  movie::ReleaseWindowMoviePlayer();
  // Cleared once the three kinds of movie have been let go, so that none of them can put a picture
  // back into the texture.
  movie::ClearMovieTexture(movie::MovieTextureWidth, movie::MovieTextureHeight);
  movie::MovieControlState.loop = 0;
  movie::MovieControlState.frameBufferMode = 0;
  movie::MovieControlState.fileMovieWidth = 0;
  movie::MovieControlState.fileMovieHeight = 0;
  movie::MovieControlState.textureFormat = 0;
  Zero(movie::CurrentMovieName);
  platform::ResetDefaultMoviePacing();
}

void ResetScreenTables() {
  screens::PromptState = {};
  // The hover cells of these screens and OptionColorSlider start at -1, while OptionDragOwner
  // starts at 0.
  screens::ConfirmHoveredButton = -1;
  screens::OptionSettings = {};
  Zero(screens::MenuItemTable);
  Zero(screens::ObjectTable);
  Zero(screens::PopupTable);
  Zero(screens::FrameTable);
  Zero(screens::ButtonTable);
  for (auto& r : screens::AnimeStartTable) r = {};
  for (auto& r : screens::TitleAnimeTable) r = {};
  for (auto& r : screens::LayoutRecordStore) r = {};
  for (auto& r : screens::SysMenuPin) r = {};
  for (auto& r : screens::SysMenuObject) r = {};
  for (auto& r : screens::SysMenuRoll) r = {};
  for (auto& r : screens::SysMenuSprite) r = {};
  for (auto& r : screens::SysMenuLine) r = {};
  screens::SysMenuButtons = {};
  screens::SysMenuHoveredObject = -1;
  for (auto& r : screens::ChartNode) r = {};
  for (auto& r : screens::ChartLine) r = {};
  Zero(screens::ChartLink);
  screens::ChartExitLink = 0;
  screens::ChartButtons = {};
  for (auto& r : screens::CustomMenuArea) r = {};
  screens::CustomMenuButtons = {};
  for (auto& r : screens::ProcessRecord) r = {};
  for (auto& r : screens::ProcessSprite) r = {};
  screens::ProcessSelectState = {};
  for (auto& r : screens::OptionButtonTable) r = {};
  screens::OptionPopupTable = {};
  for (auto& r : screens::OptionWideRecords) r = {};
  screens::OptionVoiceTables = {};
  screens::OptionSamples = {};
  screens::OptionScreenRequest = {};
  screens::OptionDragOwner = 0;
  screens::OptionColorSlider = -1;
  // The chain runs from right to left: DefaultWindowColor is reset first and its value is then
  // passed on to the other two, so all three start equal.
  screens::WindowColor = screens::KeptWindowColor = screens::DefaultWindowColor = {};
}

// Sets back settings and the memory of random picks only; nothing here stops a sound that is
// playing.
void ResetSoundCells() {
  Zero(sound::RandomizeLastPick);
  sound::SoundChannelSetState = 0;
  Zero(sound::RandomSeState);
  Zero(sound::SoundSettings);
  Zero(sound::BgSoundSettings);
}

// The read and extras flags are cleared with the rest, so a test that depends on a set flag has to
// set it itself.
void ResetStoryCells() {
  story::CallScriptRecord = {};
  story::ChoiceTimer = {};
  story::GameVariables = {};
  Zero(story::ReadFlags);
  Zero(story::OmakeFlags);
  Zero(story::MessageRecords);
  story::BacklogViewIndex = 0;
  story::BacklogScreenState = {};
  story::ReplayViewState = {};
  story::KeepVoiceMark = 0;
  story::SavedCommandCount = {};
  story::FontPositionOverride = {};
  Zero(story::SideMenuFlags);
  Zero(story::RevealCopy);
  story::ScenarioStore = {};
  story::CurrentScriptNumber = 0;
  story::CommandCounter = 0;
  story::MessageNumber = 0;
  Zero(story::SaveTitle);
  story::SelectLayout = {};
  story::CancelReadScript();
}

// GoogleTest calls OnTestStart before it constructs the test's fixture, so what a fixture's
// constructor or SetUp prepares survives the reset. SetUpTestSuite runs earlier, and cells it sets
// are reset before the first test of the suite.
class FullReset : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    // The backend is chosen first because the platform calls after it are meant for the headless
    // one.
    platform::SetBackend(platform::Backend::Headless);
    // The clock starts at 1,000,000 rather than 0, so times reset to 0 below, such as
    // EffectStartTime, lie in the past.
    platform::UseVirtualClock(1'000'000);
    platform::ResetInputState();
    // The same seed before every test gives it the same random sequence whether it runs alone or
    // after others.
    platform::SeedRand15(1);
    // Taking the raised boxes empties the list; the result is not needed.
    platform::TakeRaisedMessageBoxes();
    // A run's length never depends on how fast the machine is; budget tests put their own clock in.
    engine::RunBudgetClock = engine_test::FrozenBudgetClock;
    ResetEngineCells();
    ResetPresenter();
    ResetSceneRecords();
    ResetMovies();
    ResetScreenTables();
    ResetSoundCells();
    ResetStoryCells();
    ResetSaveCells();
  }
};

// The lambda runs while the program's globals are initialised, before main, so no test has to
// register the reset. The value itself carries no information.
const bool kRegistered = [] {
  // Append hands the listener over to GoogleTest, which deletes it at the end, so it must be
  // created with new and not deleted here.
  testing::UnitTest::GetInstance()->listeners().Append(new FullReset);
  return true;
}();

}  // namespace
