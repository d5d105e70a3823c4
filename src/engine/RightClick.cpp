// The right button by GameMode, and the wheel's backward step in the replay view.
#include "engine/Commands.h"
#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/HistoryView.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "render/Scene.h"
#include "screens/OptionScreen.h"
#include "screens/SaveScreen.h"
#include "screens/ScreenTables.h"
#include "screens/Screens.h"
#include "screens/SysMenu.h"
#include "sound/SoundEngine.h"
#include "story/Interpreter.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace engine {

namespace {

using render::EffectRecord;
using render::EffectRecords;

constexpr int kClickSoundEntry = 9;
constexpr int kMenuBackPicture = 8;
constexpr int kMenuBackFade = 0x100000;
constexpr int kUnlockBackFade = 0x200000;
constexpr int kReplayEndFade = 2;
constexpr int kBackFadeSpeed = 6200;
// A bit within OverlayFlags, so it is tested with & while other bits may be set too.
constexpr int32_t kMovieInFrame = 0x1000;
constexpr int kFirstScript = 1;

// A kind of 0 means that no back item is set, and the menus below then swallow the click.
bool BackItemActive() { return screens::RightClickTarget.kind != 0; }
int BackItemTarget() { return screens::RightClickTarget.label; }

// The effect's time starts counting here, so callers prepare PreviousPicture first. AwaitedEffect
// is left to them as well.
void StartScreenFade(int kind) {
  EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  fade.kind = kind;
  fade.speed = kBackFadeSpeed;
  render::EffectStartTime = platform::NowMs();
}

// While skipping or in auto mode the click only ends that mode, and the false result tells this
// case apart. Otherwise mode 5 is entered, but only from a page that waits for a click with its
// message window present. From mode 12, for example, ReturnMode becomes 12 and GameMode 5; the
// next right click restores 12.
bool ReadingRightClick(int mode) {
  if (RunFlags.AutoSkipFlag || RunFlags.AutoModeFlag) {
    RunFlags.AutoSkipFlag = 0;
    RunFlags.AutoModeFlag = 0;
    return false;
  }
  if (RunFlags.ClickWaitCount != 0 && EffectRecords[render::MessageWindowRecord].kind != 0) {
    ReturnMode = mode;
    GameMode = 5;
  }
  return true;
}

// Unlike on a reading page, mode 5 needs no pending click wait here, and auto mode is left alone.
// Ending skip also clears the lit button mark.
bool ChoiceRightClick(int mode) {
  if (RunFlags.AutoSkipFlag) {
    RunFlags.AutoSkipFlag = 0;
    EffectRecords[render::LitButtonMark].kind = 0;
  } else {
    ReturnMode = mode;
    GameMode = 5;
  }
  return true;
}

bool MenuBack() {
  if (!BackItemActive()) return true;
  story::EnterScript(BackItemTarget());
  GameMode = 7;
  // Cleared together with setting ScriptGoFlag, so that the entered script starts without waiting
  // for an earlier effect.
  render::AwaitedEffect = 0;
  RunFlags.ScriptGoFlag = 1;
  return true;
}

bool IconMenuBack() {
  if (!BackItemActive()) return true;
  sound::PlaySoundKind(sound::KindClickSound, kClickSoundEntry);
  render::LoadScreenPicture(render::FrameBuffers.PreviousPicture, 0, kMenuBackPicture);
  story::EnterScript(BackItemTarget());
  GameMode = 20;
  render::AwaitedEffect = render::ScreenTransitionRecord;
  EffectRecords[render::ScreenTransitionRecord].subKind = 0;
  StartScreenFade(kMenuBackFade);
  return true;
}

// Acts only while a click is awaited. Zeroing ClickWaitCount makes a repeated right click do
// nothing until a new wait begins.
bool UnlockMenuBack() {
  if (!BackItemActive() || RunFlags.ClickWaitCount == 0) return true;
  EngineLockGuard guard(EngineLock);
  story::EnterScript(BackItemTarget());
  RunFlags.ClickWaitCount = 0;
  render::AwaitedEffect = render::ScreenTransitionRecord;
  // Holds back the entered script's commands while the fade is awaited; whatever ends that wait
  // sets the flag again.
  RunFlags.ScriptGoFlag = 0;
  render::FillScreenPicture(render::FrameBuffers.PreviousPicture, 0);
  StartScreenFade(kUnlockBackFade);
  EffectRecords[render::HighlightBox].kind = 0;
  return true;
}

// A movie drawn into the frame ends with the view.
void StopFrameMovie() {
  movie::MovieScriptState.active = 0;
  movie::MovieScriptState.playCount = 0;
  movie::MovieScriptState.loopCount = 0;
  movie::MovieScriptState.resumePosition = 0;
  movie::StopMemoryMovie();
  movie::SetMovieFrameBufferMode(0);
}

// The replay view ends at once. An unset target plays script 1, which is then also the script
// the position says it is in.
bool LeaveReplayView() {
  if (RunFlags.ClickWaitCount == 0) return true;
  EngineLockGuard guard(EngineLock);
  story::EnterScript(PendingTarget != 0 ? PendingTarget : kFirstScript);
  RunFlags.ClickWaitCount = 0;
  render::FillScreenPicture(render::FrameBuffers.PreviousPicture, 0);
  // Must come before OverlayFlags is cleared, since the bit is the only sign here that a movie has
  // to be stopped.
  if (render::OverlayFlags & kMovieInFrame) StopFrameMovie();
  render::OverlayFlags = 0;
  StartScreenFade(kReplayEndFade);
  render::AwaitedEffect = render::ScreenTransitionRecord;
  GameMode = 8;
  return true;
}

// The three-area menu goes back to the back item's target, the script it records.
bool AreaMenuBack() {
  EngineLockGuard guard(EngineLock);
  story::EnterScript(BackItemTarget());
  GameMode = 31;
  render::AwaitedEffect = render::ScreenTransitionRecord;
  RunFlags.ClickWaitCount = 0;
  RunFlags.ScriptGoFlag = 1;
  return true;
}

// A point that can't be converted becomes (-1, -1), but the click is still passed on. Mode 59
// leaves the chart; 55 and 56 let the chart decide.
bool ChartRightClick(int mode, int x, int y) {
  if (!WindowToGamePoint(x, y)) x = y = -1;
  EngineLockGuard guard(EngineLock);
  return mode == 59 ? screens::LeaveChart(x, y, 1) : screens::ChartClick(x, y, 1);
}

}  // namespace

// GameMode is read once, so the case chosen and the mode a handler stores in ReturnMode agree.
// Modes without a case swallow the click and return true.
bool OnRightClick(int x, int y) {
  const int mode = GameMode;
  switch (mode) {
    case 0: case 1: case 12: case 13: return ReadingRightClick(mode);
    case 2: case 3: return MenuBack();
    case 4: return IconMenuBack();
    case 5:
      // The way back from mode 5, to the mode that ReadingRightClick or ChoiceRightClick stored.
      GameMode = ReturnMode.load();
      return true;
    case 6: return LeaveHistoryView(true);
    case 9: case 10: case 11: case 28: case 29: case 33: case 34: case 35: return ChoiceRightClick(mode);
    case 17: return UnlockMenuBack();
    case 23: return LeaveReplayView();
    case 24:
      // One click ends the whole wait whatever the count: 3 goes straight to 0 and the script
      // resumes.
      if (RunFlags.ClickWaitCount != 0) {
        RunFlags.ClickWaitCount = 0;
        render::AwaitedEffect = 0;
        RunFlags.ScriptGoFlag = 1;
      }
      return true;
    case 25:
      // Here each click takes off one: 2 becomes 1 and nothing else happens, then 1 becomes 0,
      // which resumes the script and lets the render thread compose again. The first test keeps
      // the count from going below 0.
      if (RunFlags.ClickWaitCount != 0 && --RunFlags.ClickWaitCount == 0) {
        RunFlags.ScriptGoFlag = 1;
        RunFlags.RenderEnable = 1;
      }
      return true;
    case 32: return AreaMenuBack();
    case 50: return screens::OptionScreenReturn();
    case 51:
    case 52: {
      // Held across the call so that the render thread can't compose the screen while it is being
      // closed.
      EngineLockGuard guard(EngineLock);
      return screens::SaveScreenClose();
    }
    case 55: case 56: case 59: return ChartRightClick(mode, x, y);
    case 60: {
      EngineLockGuard guard(EngineLock);
      return story::CloseBacklog();
    }
    case 67: {
      EngineLockGuard guard(EngineLock);
      return screens::SysMenuCancel();
    }
    // The prompt gets a fixed point instead of the pointer's position, so the result doesn't
    // depend on where the button was pressed.
    case 70: return screens::ConfirmPromptClick(441, 306);
    default: return true;
  }
}

// Decides only when it turns a waiting page: while the text still reveals no step is asked for.
void OnWheelDownCount() {
  // A count of 2 drops to 1 and returns; only the step from 1 to 0 goes on to ask for the next
  // page. At 0 nothing is decremented.
  if (RunFlags.ClickWaitCount <= 0 || --RunFlags.ClickWaitCount != 0) return;
  if (story::ViewModeNext()) RunFlags.ScriptGoFlag = 1;
  else RunFlags.ClickWaitCount = 1;
}

}  // namespace engine
