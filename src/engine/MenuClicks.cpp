// The left click in the menu, object and choice modes: object menus, the menu list, the gated
// menus, the three-area menus, the answers of the choices and the items over a frame movie.
#include <cstring>

#include "engine/CommandNumbers.h"
#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/JpegMovie.h"
#include "render/PictureLoaders.h"
#include "screens/MenuScript.h"
#include "screens/OptionScreen.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "screens/Screens.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundChannels.h"
#include "sound/SoundEngine.h"
#include "story/ChoiceTimer.h"
#include "story/GameVariables.h"
#include "story/Interpreter.h"
#include "story/MessageRecords.h"
#include "story/MessageWindow.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"
#include "story/ScriptReader.h"
#include "story/VariableAccess.h"

namespace engine {

namespace {

using render::EffectRecord;
using render::EffectRecords;
using screens::MenuItemRecord;
using screens::MenuItemTable;
using screens::ObjectTable;
using story::ButtonHit;

constexpr int kClickSoundKind = 0x20000;
constexpr int kClickSound = 9;
constexpr int kMenuFadeSpeed = 6200;
constexpr uint8_t kSystemArchive = 0;
constexpr int kSystemScript = 2;
// The kind of the choice window's record while its answered rows slide out.
constexpr int32_t kSliding = 0x40000;
constexpr int32_t kLeaving = 4;
// An index into ObjectTable, unlike kLeaving, which has the same value but is a kind.
constexpr int kGauge = 4;
constexpr int kMenuListPrompt = 4;

// All four edges count: an item at x 10 with width 20 takes 10 to 30. The sums are made in 64 bits
// so that position plus size cannot overflow. A zeroed record still holds the point 0, 0, so a hit
// alone does not prove that the item is in use.
bool Inside(const MenuItemRecord& r, int x, int y) {
  return x >= r.x && x <= int64_t{r.x} + r.w && y >= r.y && y <= int64_t{r.y} + r.h;
}

// The edges do not count here: a row at x 10 with width 20 takes 11 to 29, and a zeroed record
// takes nothing.
bool StrictlyInside(const screens::ObjectRecord& r, int x, int y) {
  return x > r.x && x < int64_t{r.x} + r.w && y > r.y && y < int64_t{r.y} + r.h;
}

void ClickSound() { sound::PlaySoundKind(kClickSoundKind, kClickSound); }

// The callers hold the engine lock around this, so another thread that takes the lock cannot find
// the box half filled.
void HighlightFrom(const MenuItemRecord& item) {
  EffectRecord& box = EffectRecords[render::HighlightBox];
  box.x = item.x;
  box.y = item.y;
  box.sourceX = item.picX;
  box.sourceY = item.picY;
  box.width = item.w;
  box.height = item.h;
  box.kind = 1;
  box.alpha = 255;
}

void HideHighlight() { EffectRecords[render::HighlightBox].kind = 0; }

// The system script's first command runs at once, so its menu is up in the same tick.
void RunSystemScriptAtOnce(int32_t target) {
  // Script 2 is the system script only in archive 0, so both are tested. Callers enter the script
  // first, as the command run here is read from it.
  if (target == kSystemScript && story::GetScenarioArchive() == kSystemArchive) story::ExecuteScriptCommand();
}

// The first select animation (kind 16) of item among the first count AnimeTable records.
void StartSelectAnimation(int item, int count) {
  for (int i = 0; i < count; ++i) {
    const screens::LayoutRecord& a = screens::AnimeTable[i];
    if (a.kind != 16 || a.item != item) continue;
    EffectRecord& r = EffectRecords[render::SelectAnimationRecord];
    r.x = a.x;
    r.y = a.y;
    r.width = a.w;
    r.height = a.h;
    r.sourceX = a.srcX;
    r.sourceY = a.srcY;
    r.alpha = 0;
    r.subKind = a.framesPerRow;
    r.kind = 16;
    r.speed = a.frameCount;
    // Takes back the 1 the caller has just set, so the script is held when there is an animation.
    // Without a matching record the flag stays set and the script goes on.
    RunFlags.ScriptGoFlag = 0;
    return;
  }
}

// Starts the transition but does not make the script wait for it; the callers set AwaitedEffect
// themselves. The kind picks the transition: 0x100000 from the menu list, 0x400000 into an
// unlocked item and 0x200000 on the way back.
void StartScreenTransition(int32_t kind) {
  EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  fade.kind = kind;
  fade.subKind = 0;
  fade.speed = kMenuFadeSpeed;
  render::EffectStartTime = platform::NowMs();
}

// Clears as many bytes as the current screen size needs. Without a buffer nothing happens.
void ClearPreviousPicture() {
  if (uint8_t* p = render::FrameBuffers.PreviousPicture)
    std::memset(p, 0, render::ScreenBufferBytes(GetScreenWidth(), GetScreenHeight()));
}

// The first item under the point wins, and kind bit 0x1 or 0x2 makes it clickable. The order of
// steps matters: the script is entered before its first command may run, and the select animation
// comes last because it clears ScriptGoFlag. A click beside the items changes nothing.
void ObjectMenuClick(int x, int y) {
  for (int i = 0; i < 28; ++i) {
    const MenuItemRecord& item = MenuItemTable[i];
    if (!(item.kind & 0x3) || !Inside(item, x, y)) continue;
    {
      EngineLockGuard guard(EngineLock);
      HighlightFrom(item);
    }
    story::EnterScript(item.label);
    EffectRecords[render::MenuAnimationRecord].kind = 0;
    GameMode = 19;
    render::AwaitedEffect = 0;
    RunFlags.ScriptGoFlag = 1;
    ClickSound();
    RunSystemScriptAtOnce(item.label);
    StartSelectAnimation(i, 31);
    return;
  }
}

// Items 0 to 13 ask first and pass their index to the prompt. Items 14 to 19 act at once: bit 0x1
// enters a script behind a transition, bit 0x2 puts another menu in place of this one. The first
// group is tested first, so it wins where the two overlap.
void MenuListClick(int x, int y) {
  for (int i = 0; i < 14; ++i) {
    const MenuItemRecord& item = MenuItemTable[i];
    if (item.condB != 0 && Inside(item, x, y)) {
      screens::OpenConfirmPrompt(kMenuListPrompt, i);
      return;
    }
  }
  for (int i = 14; i < 20; ++i) {
    const MenuItemRecord& item = MenuItemTable[i];
    if (!Inside(item, x, y)) continue;
    if (item.kind & 0x1) {
      ClickSound();
      render::LoadScreenPicture(render::FrameBuffers.PreviousPicture, 0, 8);
      story::EnterScript(item.label);
      GameMode = 20;
      render::AwaitedEffect = render::ScreenTransitionRecord;
      StartScreenTransition(0x100000);
    } else if (item.kind & 0x2) {
      ClickSound();
      // item refers into MenuItemTable, so the label is copied before the table is wiped; read
      // afterwards it would be 0. The lock makes wiping and refilling one step.
      const int32_t target = item.label;
      EngineLockGuard guard(EngineLock);
      std::memset(MenuItemTable, 0, sizeof MenuItemTable);
      screens::RunMenuScript(target, 0);
    }
    return;
  }
}

// The shared jump of the flag and counter menus. The highlight and the menu animation go off, no
// effect is awaited, and the script may run at once in mode 7.
void GatedJump(const MenuItemRecord& item) {
  story::EnterScript(item.label);
  EffectRecords[render::MenuAnimationRecord].kind = 0;
  HideHighlight();
  GameMode = 7;
  render::AwaitedEffect = 0;
  RunFlags.ScriptGoFlag = 1;
}

// Every hit item acts in table order; an item whose condition fails ends the scan.
void FlagMenuClick(int x, int y) {
  for (int i = 0; i < 28; ++i) {
    // A copy, so the turn works from the same values whatever entering a script does to the table.
    const MenuItemRecord item = MenuItemTable[i];
    if (!(item.kind & 0x1) || !Inside(item, x, y)) continue;
    if (story::FlagAt(item.condA) == 0) return;
    GatedJump(item);
  }
}

// The count must be above condB: with condB 3, a count of 3 ends the scan and 4 lets the item
// through. Here a positive kind is enough, no single bit is asked for, and the scan goes on after
// a jump.
void CounterMenuClick(int x, int y) {
  for (int i = 0; i < 28; ++i) {
    const MenuItemRecord item = MenuItemTable[i];
    if (item.kind <= 0 || !Inside(item, x, y)) continue;
    if (story::CountAt(item.condA) <= item.condB) return;
    GatedJump(item);
    ClickSound();
  }
}

// Takes clicks only while ClickWaitCount is nonzero. Kind bits 0x2 and 0x20 mark items that need
// their OmakeAt entry to be 1, and bit 0x1 marks items entered without a condition. The two tests
// are separate, so an item with both kinds of bit goes through both. Only a 0x10 item ends the
// scan; after another hit the remaining items and the back item are still tested.
void UnlockMenuClick(int x, int y) {
  if (RunFlags.ClickWaitCount == 0) return;
  for (int i = 0; i < 30; ++i) {
    const MenuItemRecord item = MenuItemTable[i];
    if (!Inside(item, x, y)) continue;
    if ((item.kind & 0x2 || item.kind & 0x20) && story::OmakeAt(item.condA, item.condB) == 1) {
      // Read before EnterScript, so that PendingTarget gets the script the click was made in.
      const int32_t previous = story::CurrentScriptNumber;
      {
        EngineLockGuard guard(EngineLock);
        HighlightFrom(item);
        // The highlight's speed field holds the item's index here, not a rate.
        EffectRecords[render::HighlightBox].speed = i;
      }
      story::EnterScript(item.label);
      RunFlags.ClickWaitCount = 0;
      render::AwaitedEffect = render::ScreenTransitionRecord;
      PendingTarget = previous;
      RunFlags.ScriptGoFlag = 0;
      // Such an item goes on without a transition: the flag just cleared is set again and the
      // previous picture is left alone.
      if (item.kind & 0x10) {
        RunFlags.ScriptGoFlag = 1;
        ClickSound();
        return;
      }
      ClearPreviousPicture();
      StartScreenTransition(0x400000);
      ClickSound();
    }
    if (item.kind & 0x1) {
      {
        EngineLockGuard guard(EngineLock);
        HighlightFrom(item);
      }
      story::EnterScript(item.label);
      render::AwaitedEffect = 0;
      RunFlags.ScriptGoFlag = 1;
      ClickSound();
      RunSystemScriptAtOnce(item.label);
      StartSelectAnimation(i, 18);
    }
  }
  // The back item has no condition; the point being on it is enough.
  const MenuItemRecord back = MenuItemTable[screens::BackItemRecord];
  if (!Inside(back, x, y)) return;
  {
    EngineLockGuard guard(EngineLock);
    HighlightFrom(back);
  }
  story::EnterScript(back.label);
  RunFlags.ClickWaitCount = 0;
  render::AwaitedEffect = render::ScreenTransitionRecord;
  RunFlags.ScriptGoFlag = 0;
  ClearPreviousPicture();
  StartScreenTransition(0x200000);
  ClickSound();
}

// All four edges count. The limits are 64 bits wide, so callers can pass sums of position and size
// without overflow.
bool InsideBox(int x, int y, int64_t left, int64_t top, int64_t right, int64_t bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

// Three boxes: a top tab, the body and a bottom tab.
bool ThreeAreaHit(const MenuItemRecord& r, int x, int y) {
  // For an item at 100, 200 the top tab is x 127 to 175, y 200 to 230, the body x 100 to 204, y
  // 230 to 279, and the bottom tab x 127 to 175, y 279 to 309. The item's own width and height are
  // not used.
  const int64_t ix = r.x, iy = r.y;
  return InsideBox(x, y, ix + 27, iy, ix + 75, iy + 30) || InsideBox(x, y, ix, iy + 30, ix + 104, iy + 79) ||
         InsideBox(x, y, ix + 27, iy + 79, ix + 75, iy + 109);
}

// The first hit item with a nonzero kind is entered. The lock covers the script change, the mode
// and the go flag, so a tick cannot see one without the others.
void ThreeAreaMenuClick(int x, int y) {
  for (const MenuItemRecord& item : MenuItemTable) {
    if (item.kind == 0 || !ThreeAreaHit(item, x, y)) continue;
    EngineLockGuard guard(EngineLock);
    story::EnterScript(item.label);
    GameMode = 31;
    render::AwaitedEffect = 0;
    RunFlags.ScriptGoFlag = 1;
    return;
  }
}

void MovieItemClick(int x, int y) {
  // The items take clicks only once their menu is at full alpha, not while it fades.
  if (EffectRecords[render::MenuAnimationRecord].alpha != 255) return;
  for (int i = 0; i < 21; ++i) {
    const MenuItemRecord& item = MenuItemTable[i];
    if (!Inside(item, x, y)) continue;
    uint8_t& repeat = screens::OptionSettings.MovieRepeatFlag;
    if (item.kind == 1 && item.label != 0) {
      EngineLockGuard guard(EngineLock);
      sound::StopAllSoundChannels();
      story::EnterScript(item.label);
      RunFlags.ScriptGoFlag = 1;
      EffectRecord& background = EffectRecords[render::BackgroundRecord];
      background.kind = 1;
      // A movie frame is decoded into the background buffer, so there is a picture to stand behind
      // the script that takes over. The record's speed field says which frame.
      if (render::FrameBuffers.BackgroundBuffer)
        render::DecodeJpegMovieFrame(render::FrameBuffers.BackgroundBuffer, background.speed);
      EffectRecord& effect = EffectRecords[render::ScreenEffectRecord];
      // Only an effect with this bit is ended; another kind of screen effect runs on.
      if (effect.kind & 0x80000) effect.kind = 0;
      // The whole movie state goes back to its defaults but for the two fields copied over. A
      // field added to the record later is reset too unless it is copied here.
      movie::MovieScriptStateRecord kept{};
      kept.startScript = movie::MovieScriptState.startScript;
      kept.startCounterOrFadeSpeed = movie::MovieScriptState.startCounterOrFadeSpeed;
      movie::MovieScriptState = kept;
    } else if (item.kind == 2 && repeat) {
      // Kinds 2 and 4 switch repeat off and on. Each acts only when it changes the flag, so a
      // click on the setting already in force leaves the loop count alone.
      repeat = 0;
      movie::MovieScriptState.loopCount = 0;
    } else if (item.kind == 4 && !repeat) {
      repeat = 1;
      movie::MovieScriptState.loopCount = 0;
    } else if (item.kind == 0x100 && screens::IsOptionScreenRequested()) {
      EngineLockGuard guard(EngineLock);
      // What the return restores, as the option command keeps it.
      OptionReturnState = {GameMode, render::AwaitedEffect, RunFlags.ScriptGoFlag.load(), story::BacklogViewIndex};
      // The return state must be taken before this and the lines below. Saved after them, it would
      // hold mode 50 and a cleared go flag.
      RunFlags.ScriptGoFlag = 0;
      screens::OpenRequestedOptionScreen();
      render::AwaitedEffect = 0;
      GameMode = 50;
      sound::ResumeBgSoundEffects(false);
      sound::ResumeBgVoices(false);
      EffectRecord& menu = EffectRecords[render::MenuAnimationRecord];
      // With alpha at 0 the test at the top of this function refuses clicks until the menu is back
      // at 255.
      menu.alpha = 0;
      menu.kind = 0;
    }
  }
}

// ---- Choices ----

bool QuickArea() { return EffectRecords[render::QuickButtonArea].kind != 0; }
bool ChoiceWindowShown() { return EffectRecords[render::ChoiceWindowRecord].kind != 0; }



// The order in which buttons are tried comes from the lists in ChoiceButtons and
// LateChoiceButtons, not from this one.
enum class Button { QuickSave, QuickLoad, Erase, Skip, Auto, Option, Save, Load, Exit, Voice, Icon, Lock };

// One button of the choice modes; true when the point is on it.
bool ChoiceButton(Button b, int mode, int x, int y) {
  // SystemLock stops a button's action but not its hit: the result is still true, so no later
  // button in the list is tried.
  const WindowHandle window = GetMainWindow();
  switch (b) {
    case Button::QuickSave:
      if (!QuickArea() || !ButtonHit(story::LayoutQuickSave, x, y)) return false;
      if (!RunFlags.SystemLock) {
        EngineLockGuard guard(EngineLock);
        story::QuickSaveFromWindow();
      }
      return true;
    case Button::QuickLoad:
      // A zero subKind turns quick load off while quick save still works.
      if (!QuickArea() || EffectRecords[render::QuickButtonArea].subKind == 0 ||
          !ButtonHit(story::LayoutQuickLoad, x, y))
        return false;
      if (!RunFlags.SystemLock) screens::OpenConfirmPrompt(screens::kQuickLoadPrompt, 0);
      return true;
    case Button::Erase:
      if (!story::ButtonsShown() || !ButtonHit(story::LayoutErase, x, y)) return false;
      if (!RunFlags.SystemLock) {
        // OnSpace reads ReturnMode to get back from mode 5 to this choice.
        ReturnMode = mode;
        GameMode = 5;
      }
      return true;
    case Button::Skip:
    case Button::Auto: {
      const int index = b == Button::Skip ? story::LayoutSkip : story::LayoutAuto;
      if (!story::ButtonsShown() || !ButtonHit(index, x, y)) return false;
      if (!RunFlags.SystemLock) {
        // Skip and auto exclude each other: the pressed one flips and the other goes off. With
        // skip on, a press of auto leaves only auto on.
        Toggle(b == Button::Skip ? RunFlags.AutoSkipFlag : RunFlags.AutoModeFlag);
        (b == Button::Skip ? RunFlags.AutoModeFlag : RunFlags.AutoSkipFlag) = 0;
      }
      return true;
    }
    case Button::Option:
    case Button::Exit:
      if (!ButtonHit(b == Button::Option ? story::LayoutOption : story::LayoutExit, x, y)) return false;
      if (!RunFlags.SystemLock) OnCommand(window, b == Button::Option ? kCommandOption : kCommandTitle);
      return true;
    case Button::Save:
    case Button::Load:
      if (!ButtonHit(b == Button::Save ? story::LayoutSave : story::LayoutLoad, x, y)) return false;
      if (!RunFlags.SystemLock) {
        EffectRecords[render::QuickSaveNotice].kind = 0;
        OnCommand(window, b == Button::Save ? kCommandSave : kCommandLoad);
      }
      return true;
    case Button::Voice: {
      if (!story::ButtonsShown() || !ButtonHit(story::LayoutVoice, x, y)) return false;
      // The index is checked at both ends before it is used. A message without a voice plays
      // nothing, yet the click counts as a hit.
      const int at = story::BacklogViewIndex;
      if (!RunFlags.SystemLock && at >= 0 && at < story::MessageRecordCount &&
          story::MessageRecords[at].voiceNumber != 0)
        story::ReplayBacklogVoice();
      return true;
    }
    case Button::Icon: {
      const EffectRecord& chart = EffectRecords[render::ChartPartRecord];
      if (chart.kind == 0 ||
          !InsideBox(x, y, chart.x, chart.y, int64_t{chart.x} + chart.width, int64_t{chart.y} + chart.height))
        return false;
      if (!RunFlags.SystemLock) story::OpenChartFromWindow(kMenuFadeSpeed);
      return true;
    }
    case Button::Lock: {
      if (!screens::WindowLayout[story::LayoutSideLock].enabled || !ButtonHit(story::LayoutSideLock, x, y))
        return false;
      if (!RunFlags.SystemLock) {
        // The layout entry's twelfth field is the state of this button; a nonzero value goes back
        // to 0.
        int32_t& lock = screens::WindowLayout[story::LayoutSideLock].twelfth;
        lock = lock == 0 ? 1 : 0;
      }
      return true;
    }
  }
  return false;
}

// The buttons of modes 9-11, 28 and 29 in their order; true when one was hit.
bool ChoiceButtons(int mode, int x, int y) {
  // Mode 29 goes without the plain and the quick save and load buttons.
  const bool quick = mode != 29;
  for (Button b : {Button::QuickSave, Button::QuickLoad, Button::Erase, Button::Skip, Button::Auto,
                   Button::Option, Button::Save, Button::Load, Button::Exit, Button::Voice, Button::Icon,
                   Button::Lock}) {
    const bool quickOnly = b == Button::QuickSave || b == Button::QuickLoad || b == Button::Save || b == Button::Load;
    if (quickOnly && !quick) continue;
    if (ChoiceButton(b, mode, x, y)) return true;
  }
  return false;
}

// The list for modes 33 to 35: no save or load buttons, and voice comes first. Where two areas
// overlap, the earlier button takes the click.
bool LateChoiceButtons(int mode, int x, int y) {
  for (Button b : {Button::Voice, Button::Erase, Button::Option, Button::Exit, Button::Skip, Button::Auto,
                   Button::Icon, Button::Lock}) {
    if (ChoiceButton(b, mode, x, y)) return true;
  }
  return false;
}

// The answer's name plate goes on with the message that follows the choice.
void HandOverChoiceCopy() {
  // A nonzero voiceNumber marks a copy that still has to be handed over. It is cleared along with
  // the name plate, so a second call does nothing.
  story::MessageRecord& copy = story::MessageRecords[story::ChoiceNamePlateRecord];
  if (copy.voiceNumber == 0) return;
  story::MessageRecords[1].namePlateIndex = copy.namePlateIndex;
  copy.namePlateIndex = 0;
  copy.voiceNumber = 0;
}

// The frame's source is at 28 while quick buttons are shown, else at 0. With orQuickArea a visible
// quick area counts as well.
void FrameSourceRule(bool orQuickArea) {
  if (!story::ButtonsShown()) return;
  EffectRecord& style = EffectRecords[render::WindowStyleRecord];
  style.sourceX = story::QuickButtonsShown() || (orQuickArea && QuickArea()) ? 28 : 0;
}

void ShowSkipMark() {
  if (!RunFlags.AutoSkipFlag) return;
  story::LightSkipMark();
}

// Rows count from 1. Row 1 takes y 393 to 414 and row 2 takes 417 to 438; the two pixels between
// them belong to neither.
bool NarrowRowHit(int i, int x, int y) {
  const int bottom = 415 + 24 * (i - 1);
  return x >= 60 && x <= 586 && y > bottom - 23 && y < bottom;
}

// Rows count from 1 and meet without a gap: row 1 takes y 489 to 520 and row 2 takes 521 to 552.
bool MessageRowHit(int i, int x, int y) {
  const int bottom = 521 + 32 * (i - 1);
  return x >= 34 && x <= 756 && y > bottom - 33 && y < bottom;
}

// The clicked row of the choice window leaves: the rows slide out when they slid in from the left,
// else the window closes at once. storyMode is the mode the story goes on in.
void AnswerFromWindow(int mode, int i, int firstMode, int storyMode) {
  sound::StopSounds(1);
  story::BacklogViewIndex = 0;
  ClickSound();
  HandOverChoiceCopy();
  EffectRecord& window = EffectRecords[render::ChoiceWindowRecord];
  // In this record alpha tells how the rows move, not how opaque they are: 2 for rows that slid in
  // from the left, 5 for their way out.
  if (window.alpha == 2) {
    window.alpha = 5;
    // Mode 10 with firstMode 9 gives 1, and so does mode 34 with firstMode 33, so both groups of
    // modes share one numbering.
    window.subKind = mode - firstMode;
    window.speed = 0;
    window.kind = kSliding;
    render::AwaitedEffect = render::ChoiceWindowRecord;
    HideHighlight();
    story::SkipToChar('#', i);
    sound::ForgetLastVoice();
    ObjectTable[0].kind = kLeaving;
    ObjectTable[kGauge].kind = 0;
    // This path uses neither storyMode nor ScriptGoFlag. Mode 21 stands while the window's effect
    // is awaited, and ReturnMode keeps the mode of the choice.
    ReturnMode = mode;
    GameMode = 21;
    return;
  }
  // The row has been found by now, so the table can go; zeroed entries take no further clicks.
  std::memset(ObjectTable, 0, sizeof ObjectTable);
  story::SkipToChar('#', i);
  GameMode = storyMode;
  RunFlags.ScriptGoFlag = 1;
  story::StopChoiceTimer();
  window.kind = 0;
}

// Answers without a slide. The script is moved to the answer before it is allowed to run, so it
// goes on from there.
void AnswerRow(int i, int storyMode) {
  ClickSound();
  story::SkipToChar('#', i);
  GameMode = storyMode;
  RunFlags.ScriptGoFlag = 1;
  story::StopChoiceTimer();
}

// Modes 9-11 and 33-35: the row under the point, 0 for none.
int ChoiceRowAt(int n, int x, int y, bool window) {
  // Rows count from 1 but ObjectTable from 0, hence i - 1. A narrow screen keeps its fixed rows
  // even when the choice window is shown.
  for (int i = 1; i <= n; ++i) {
    const bool hit = IsNarrowScreen() ? NarrowRowHit(i, x, y)
                     : window ? StrictlyInside(ObjectTable[i - 1], x, y)
                              : MessageRowHit(i, x, y);
    if (hit) return i;
  }
  return 0;
}

// A narrow screen answers at once and closes the window without a slide, whatever the window's
// alpha. firstMode matters only to the window path, and storyMode is the mode the story goes on
// in, 0 or 1. With a window the skip mark is not lit here.
void TakeRow(int mode, int i, bool window, int firstMode, int storyMode) {
  if (IsNarrowScreen()) {
    AnswerRow(i, storyMode);
    EffectRecords[render::ChoiceWindowRecord].kind = 0;
    FrameSourceRule(false);
    if (storyMode == 0) ShowSkipMark();
    return;
  }
  if (window) {
    if (storyMode == 1) sound::ForgetLastVoice();
    AnswerFromWindow(mode, i, firstMode, storyMode);
  } else {
    AnswerRow(i, storyMode);
  }
  FrameSourceRule(true);
  if (!window) ShowSkipMark();
}

void FirstChoiceClick(int mode, int x, int y) {
  // A button that changed the mode (a screen or the hidden window) ends the click.
  if (ChoiceButtons(mode, x, y) && GameMode != mode) return;
  const bool window = ChoiceWindowShown();
  // A button that left the mode as it was lets the same click reach the rows. Mode 11 tests 11 - 7
  // = 4 of them.
  const int i = ChoiceRowAt(mode - 7, x, y, window);
  if (i != 0) TakeRow(mode, i, window, 9, 0);
}

// The rows come before the buttons here, the reverse of FirstChoiceClick, so a row wins where they
// overlap. The story goes on in mode 1.
void LaterChoiceClick(int mode, int x, int y) {
  const bool window = ChoiceWindowShown();
  const int i = ChoiceRowAt(mode - 31, x, y, window);
  if (i != 0) {
    TakeRow(mode, i, window, 33, 1);
    return;
  }
  LateChoiceButtons(mode, x, y);
}

// With a single row there is no answer to pick, so the script is not moved to another place as it
// is in AnswerRow.
void SingleChoiceClick(int mode, int x, int y) {
  if (ChoiceButtons(mode, x, y) && GameMode != mode) return;
  if (ChoiceWindowShown()) {
    if (!StrictlyInside(ObjectTable[0], x, y)) return;
    sound::StopSounds(1);
    story::BacklogViewIndex = 0;
    ClickSound();
    HandOverChoiceCopy();
    ReturnMode = mode;
    GameMode = 21;
    ObjectTable[0].kind = kLeaving;
    EffectRecord& window = EffectRecords[render::ChoiceWindowRecord];
    window.kind = kSliding;
    // Set whatever alpha held before: this row slides out even when it did not slide in.
    window.alpha = 33;
    window.subKind = 0;
    window.speed = 0;
    HideHighlight();
    render::AwaitedEffect = render::ChoiceWindowRecord;
    ObjectTable[kGauge].kind = 0;
    return;
  }
  // The same area as row 1 of MessageRowHit, written with both y limits included.
  if (!InsideBox(x, y, 34, 489, 756, 520)) return;
  ClickSound();
  GameMode = 0;
  RunFlags.ScriptGoFlag = 1;
  story::StopChoiceTimer();
  FrameSourceRule(true);
  ShowSkipMark();
}

}  // namespace

// The mode is read once, so a handler that changes GameMode does not bring a second one into play.
// The result is true for a miss and for a mode without a handler too, so it does not tell whether
// something was hit.
bool MenuClick(int x, int y) {
  const int mode = GameMode;
  switch (mode) {
    case 2:
    case 3: ObjectMenuClick(x, y); break;
    case 4: MenuListClick(x, y); break;
    case 14:
    case 16: FlagMenuClick(x, y); break;
    case 15: CounterMenuClick(x, y); break;
    case 17: UnlockMenuClick(x, y); break;
    case 30:
    case 32: ThreeAreaMenuClick(x, y); break;
    case 9:
    case 10:
    case 11: FirstChoiceClick(mode, x, y); break;
    case 28:
    case 29: SingleChoiceClick(mode, x, y); break;
    case 33:
    case 34:
    case 35: LaterChoiceClick(mode, x, y); break;
    case 40:
    case 41: MovieItemClick(x, y); break;
    default: break;
  }
  return true;
}

}  // namespace engine
