// The engine's numbered commands: the save, load and option screens, the title and quit prompts,
// the history view, and the numbers of the system menu that only reach the window from outside.
#include <algorithm>
#include <cstdio>

#include "engine/CommandNumbers.h"
#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/HistoryView.h"
#include "engine/Input.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"
#include "savedata/SaveSlot.h"
#include "screens/OptionScreen.h"
#include "screens/OptionSettings.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"
#include "screens/SoundDialog.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundChannels.h"
#include "sound/SoundEngine.h"
#include "sound/SoundSettings.h"
#include "story/Interpreter.h"
#include "story/MessageRecords.h"
#include "story/MessageWindow.h"

namespace engine {

namespace {

using render::EffectRecord;
using render::EffectRecords;


// Carries out the engine's numbered commands. OnCommand takes the slot ranges first and hands most
// other numbers to a function that decides from GameMode whether the command applies. Where sounds
// must give way to the save, load or option screen, they are stopped before the screen opens and
// GameMode changes, all under EngineLock. Loading a slot only sets up a fade here, with the slot
// number left in PendingTarget.
constexpr int kVoiceAndEffects = 0x7D;
constexpr int32_t kMovieInFrame = 0x1000;
constexpr int32_t kFadeThenLoadSlot = 0x40000000;
constexpr int kLoadFadeSpeed = 4500;
constexpr int kMusicStopAtNextTick = 2;

// "セーブしますか？", "ロードしますか？", "確認".
constexpr char kAskSave[] = "\x83\x5A\x81\x5B\x83\x75\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48";
constexpr char kAskLoad[] = "\x83\x8D\x81\x5B\x83\x68\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48";
constexpr char kConfirmCaption[] = "\x8A\x6D\x94\x46";

void HideLitButton() { EffectRecords[render::LitButtonMark].kind = 0; }

// The screen's own sounds give way to the one about to open.
void StopStorySounds() {
  sound::StopSounds(kVoiceAndEffects);
  sound::ResumeBgSoundEffects(false);
  sound::ResumeBgVoices(false);
  sound::StopAllSoundChannels();
}

// Mode 0 accepts the screen only while a click is awaited, so it cannot open over a page that is
// still building up. The listed modes accept at once, and the rest, mode 1 among them, refuse.
bool SaveScreenAccepted(int mode) {
  switch (mode) {
    case 0: return RunFlags.ClickWaitCount != 0;
    case 9: case 10: case 11: case 28: case 63: case 40: case 64: case 67: return true;
    default: return false;
  }
}

bool OpenSaveOrLoadScreen(bool save) {
  if (RunFlags.AutoSkipFlag) RunFlags.AutoSkipFlag = 0;
  if (SaveMenuClosed) return true;
  const int mode = GameMode;
  if (!SaveScreenAccepted(mode)) return true;
  if (mode == 40 && EffectRecords[render::BackgroundRecord].kind == 1) return false;
  // After the test above this leaves modes 0, 9, 10, 11, 28 and 63. Only these stop the full set
  // of story sounds; 40, 64 and 67 stop fewer.
  const bool storyScreen = mode != 40 && mode != 64 && mode != 67;
  if (storyScreen || mode == 40) {
    RunFlags.AutoModeFlag = 0;
    HideLitButton();
  } else if (mode == 64 && save) {
    HideLitButton();
  }
  EngineLockGuard guard(EngineLock);
  if (storyScreen) {
    StopStorySounds();
  } else if (mode == 40) {
    if (save) sound::StopAllSoundChannels();
  } else {
    sound::StopSounds(kVoiceAndEffects);
    sound::StopAllSoundChannels();
  }
  // The screen is given the mode from before the switch, so this call has to use the copy taken at
  // the top.
  screens::OpenSaveSystem(save ? screens::GetSaveScreenSection() : screens::GetLoadScreenSection(), mode);
  GameMode = save ? 51 : 52;
  EffectRecords[render::HighlightBox].kind = 0;
  return true;
}

// A child-window movie shows while the overlay flags are neither 0 nor the movie in the frame.
bool ChildWindowMovieShown() { return render::OverlayFlags != 0 && render::OverlayFlags != kMovieInFrame; }

bool OpenOptionScreen() {
  const int mode = GameMode;
  if (mode == 24 || mode == 50 || mode == 51 || mode == 52) return true;
  // Mode 25 opens the options only over a child-window movie, whose player is released first;
  // otherwise the command is used up without effect.
  if (mode == 25) {
    if (!ChildWindowMovieShown()) return true;
    movie::ReleaseWindowMoviePlayer();
  }
  EngineLockGuard guard(EngineLock);
  StopStorySounds();
  // The picture is composed while GameMode and AwaitedEffect still describe the screen being left.
  render::ComposeAdvScreen();
  // The script flag and the awaited effect are cleared below, so they must be copied before that
  // or the way back would lose them.
  OptionReturnState = {mode, render::AwaitedEffect, RunFlags.ScriptGoFlag.load(), story::BacklogViewIndex};
  RunFlags.ScriptGoFlag = 0;
  screens::OpenRequestedOptionScreen();
  render::AwaitedEffect = 0;
  GameMode = 50;
  return true;
}

bool AskTitle() {
  const int mode = GameMode;
  if (mode == 40) return true;
  // The save and load screens may ask even while an effect is awaited; elsewhere an awaited effect
  // refuses the command with false.
  if (mode != 51 && mode != 52 && render::AwaitedEffect != 0) return false;
  screens::OpenConfirmPrompt(SaveMenuClosed ? screens::kTitleNowPrompt : screens::kTitleFadePrompt, 0);
  return true;
}

bool OlderMessage(int mode) {
  if (CtrlHeld() || mode == 23 || EffectRecords[render::MessageTextRecord].kind == 0) return true;
  // A movie in the frame has to be fully opaque first: at an alpha of 254 the command is used up
  // without effect.
  if ((render::OverlayFlags & kMovieInFrame) && movie::MovieScriptState.alpha < 255) return true;
  if (story::BacklogAvailable()) {
    // In mode 60 the backlog is already open, so the command becomes a click at a fixed point in
    // it. The modes listed below open it instead, and the remaining ones do nothing.
    if (mode == 60) {
      story::BacklogClick(740, 30);
    } else if (mode == 0 || mode == 1 || mode == 6 || mode == 9 || mode == 10 || mode == 12 || mode == 13 ||
               mode == 28 || mode == 63) {
      story::OpenBacklog();
    }
    return true;
  }
  return StepHistoryOlder(mode);
}

bool NewerMessage(int mode) {
  if (mode == 23) return true;
  if (mode == 0 || mode == 1 || mode == 22) {
    // In the reading modes the command also acts as a click. The point -1, -1 lies outside the
    // fixed button boxes, and the scaled picture uses AdvanceMessage, which needs no point.
    if (D3DPresenter.PresentScaled) AdvanceMessage();
    else OnLeftClick(-1, -1);
  }
  return StepHistoryNewer();
}

// Works as a switch: mode 5 returns to the kept mode, while modes 0 and 1 are stored in ReturnMode
// before 5 replaces them. Nothing changes unless a click is awaited.
bool EraseWindow(int mode) {
  if (RunFlags.ClickWaitCount != 0) {
    if (mode == 5) {
      GameMode = ReturnMode.load();
    } else if (mode == 0 || mode == 1) {
      RunFlags.AutoSkipFlag = 0;
      HideLitButton();
      ReturnMode = mode;
      GameMode = 5;
    }
  }
  return true;
}

bool ToggleAutoMode(int mode) {
  if (mode != 0 && mode != 1) return false;
  Toggle(RunFlags.AutoModeFlag);
  RunFlags.AutoSkipFlag = 0;
  if (mode == 0) HideLitButton();
  return true;
}

bool ToggleAutoSkip(int mode) {
  if (mode != 0 && mode != 1) return true;
  // With SkipFlag at 1 an unread message refuses the command before a flag has changed.
  if (CurrentMessageUnread() && screens::OptionSettings.SkipFlag == 1) return true;
  Toggle(RunFlags.AutoSkipFlag);
  RunFlags.AutoModeFlag = 0;
  // The waiting page gets its click at once, after the toggle, so skipping starts without another
  // click by the player.
  if (RunFlags.ClickWaitCount != 0) OnLeftClick(-1, -1);
  if (EffectRecords[render::WindowStyleRecord].kind != 0) story::LightSkipMark();
  if (!RunFlags.AutoSkipFlag) HideLitButton();
  return true;
}

bool OpenHelp(int mode) {
  if (mode == 8 || mode == 25 || (mode == 50 && OptionReturnState.GameMode == 25)) return true;
  RunFlags.AutoModeFlag = 0;
  RunFlags.AutoSkipFlag = 0;
  if (mode == 25) movie::ReleaseWindowMoviePlayer();
  // A full-screen picture would cover the document, so the display drops to a window and is
  // minimised before the document opens.
  if (screens::OptionSettings.FullScreenFlag) {
    EngineLockGuard guard(EngineLock);
    screens::OptionSettings.FullScreenFlag = 0;
    DropToWindow();
    RestoreOtherWindowPlacements();
    platform::MinimiseMainWindow();
  }
  platform::ShellOpen("open", "readme.txt");
  return true;
}

// The box is modal: nothing is drawn while it is up.
bool Confirm(const char* question) {
  RunFlags.RenderEnable = 0;
  bool ok = false;
  {
    // The inner block limits the release of the lock to the question itself; it ends before
    // drawing is switched on again.
    EngineLockRelease unlocked;
    ok = platform::AskOkCancel(question, kConfirmCaption);
  }
  RunFlags.RenderEnable = 1;
  return ok;
}

bool AskAndSaveSlot(int slot) {
  if (Confirm(kAskSave)) savedata::SaveSlot(slot);
  return true;
}

bool AskAndLoadSlot(int slot) {
  char path[32];
  // The number has at least two digits: slot 7 gives data\save07.qvx.
  std::snprintf(path, sizeof path, "data\\save%.2d.qvx", slot);
  // The tests run from left to right: a slot without a file asks no question, and a refusal
  // prepares nothing. The engine's state below changes only after all three have passed.
  if (!platform::ResolveExisting(path) || !Confirm(kAskLoad) || !savedata::PrepareSlotLoad(slot)) return true;
  EngineLockGuard guard(EngineLock);
  if (GameMode == 12) {
    render::FillScreenPicture(render::FrameBuffers.BackgroundBuffer, 0);
    EffectRecords[render::BackgroundRecord].kind = 1;
  }
  GameMode = 8;
  render::AwaitedEffect = render::ScreenTransitionRecord;
  PendingTarget = slot;
  RunFlags.ClickWaitCount = 0;
  EffectRecords[render::TransitionRecord].kind = 0;
  MenuBarPosition = 0;
  render::FillScreenPicture(render::FrameBuffers.PreviousPicture, 0);
  // The work buffer may be absent, and its length follows the current screen size, so both are
  // looked up at the time of the load.
  if (render::FrameBuffers.WorkBuffer != nullptr)
    std::fill_n(render::FrameBuffers.WorkBuffer, render::WorkBufferBytes(GetScreenWidth(), GetScreenHeight()), 0);
  EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  fade.kind = kFadeThenLoadSlot;
  fade.alpha = 0;
  fade.speed = kLoadFadeSpeed;
  render::EffectStartTime = platform::NowMs();
  sound::SoundSettings.fadeFlags = kMusicStopAtNextTick;
  return true;
}

}  // namespace

// Subtracting the first number of a range gives the slot, so the third command of a range means
// slot 2. An unknown number returns true without effect.
bool OnCommand(WindowHandle, int command) {
  const int mode = GameMode;
  if (command >= kCommandSaveSlotFirst && command <= kCommandSaveSlotLast)
    return AskAndSaveSlot(command - kCommandSaveSlotFirst);
  if (command >= kCommandLoadSlotFirst && command <= kCommandLoadSlotLast)
    return AskAndLoadSlot(command - kCommandLoadSlotFirst);
  switch (command) {
    case kCommandBacklogOlder: return OlderMessage(mode);
    case kCommandBacklogNewer: return NewerMessage(mode);
    case kCommandTitle: return AskTitle();
    case kCommandQuit:
      screens::OpenConfirmPrompt(screens::kQuitPrompt, 0);
      return true;
    case kCommandOption: return OpenOptionScreen();
    case kCommandSave: return OpenSaveOrLoadScreen(true);
    case kCommandLoad: return OpenSaveOrLoadScreen(false);
    case kCommandEraseWindow: return EraseWindow(mode);
    case kCommandAutoMode: return ToggleAutoMode(mode);
    case kCommandAutoSkip: return ToggleAutoSkip(mode);
    case kCommandHelp: return OpenHelp(mode);
    case kCommandStart:
      RunFlags.AutoSkipFlag = 0;
      HideLitButton();
      EngineStarted = 1;
      return true;
    case kCommandSoundDialog:
      RunFlags.AutoSkipFlag = 0;
      HideLitButton();
      // EngineStarted is 0 during the dialog call and 1 afterwards, even if it was 0 before the
      // command.
      EngineStarted = 0;
      screens::OpenSoundSettingsDialog();
      EngineStarted = 1;
      platform::FocusMainWindow();
      return true;
    default: return true;
  }
}

// The text is ignored. The position goes into the same variable that a click in modes 12 and 13
// uses as its place in the picture list.
void SetMenuItemText(const char*, int position) { MenuBarPosition = position; }

}  // namespace engine
