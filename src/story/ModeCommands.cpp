// The mode commands: the story screen's mode with its indicator, the picture-list buttons, process
// select, the custom menu's fade and the replay view.
#include <algorithm>

#include "engine/Commands.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/KeyPolling.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/ProcessSelect.h"
#include "screens/ScreenTables.h"
#include "story/Commands.h"
#include "story/Interpreter.h"

namespace story {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;
using engine::RunFlags;
using render::EffectRecord;
using render::EffectRecords;

constexpr int kCustomMenuFadeSpeed = 2800;
constexpr int kPictureSwapKind = 0x800000;

// The indicator SetMode(12) shows; its sub-kind keeps the mode it replaced.
EffectRecord ModeIndicator(int replaced) { return {30, 30, 0, 200, 120, 30, 255, replaced, 1, 0}; }

// Both tables go back to value-initialised records. ApplyMode calls this for mode 31 with
// EngineLock already held, so no lock is taken here.
void ClearMenuTables() {
  std::fill(std::begin(screens::MenuItemTable), std::end(screens::MenuItemTable), screens::MenuItemRecord{});
  std::fill(std::begin(screens::ObjectTable), std::end(screens::ObjectTable), screens::ObjectRecord{});
}

// The steps both readers share; instant tells the fast-forward form apart. The result is the
// normal reader's.
int ApplyMode(int m, bool instant) {
  EngineLockGuard guard(EngineLock);
  // Read before the next line overwrites it: mode 12 stores this value in its indicator, and
  // EraseButton later returns to it.
  const int prev = engine::GameMode;
  engine::GameMode = m;
  // Each mode change first drops the picture-list indicator. Only kind is cleared, so the sub-kind
  // survives; mode 12 fills the whole record again further down, which is why this has to come
  // first.
  EffectRecords[render::PictureListRecord].kind = 0;
  if (m == 0 && !instant) {
    for (auto& record : screens::AnimeTable) record = {};
  }
  // The normal form clears the highlight box for each mode, the fast-forward form just for 0 and
  // 25; an instant change to mode 2, for example, leaves the box as it is.
  if (!instant || m == 0 || m == 25) EffectRecords[render::HighlightBox].kind = 0;
  // These two modes return early with 0, where the others give 1. Only the fast-forward form sets
  // ScriptGoFlag here; the normal form leaves it alone.
  if (m == 1 || m == 22) {
    RunFlags.AutoSkipFlag = 0;
    if (instant) RunFlags.ScriptGoFlag = 1;
    return 0;
  }
  if (m == 2 || m == 3) {
    RunFlags.ScriptGoFlag = 0;
  } else if (m == 4) {
    EffectRecords[render::HighlightBox].subKind = -1;
    engine::KeyCursorIndex = -1;
    RunFlags.ScriptGoFlag = 0;
    EffectRecords[render::MenuAnimationRecord].kind = 1;
  } else if (m == 20) {
    EffectRecords[render::MenuAnimationRecord].kind = 1;
  }
  if (m == 14 || m == 15) {
    RunFlags.ScriptGoFlag = 0;
  } else if (m == 16 || m == 32 || m == 53) {
    // Mode 53 is the exception under fast-forward: the script isn't halted there, while 16 and 32
    // halt it in both forms.
    if (!(instant && m == 53)) RunFlags.ScriptGoFlag = 0;
    return 1;
  }
  if (m == 12) {
    EffectRecords[render::PictureListRecord] = ModeIndicator(prev);
    return 1;
  }
  if (m == 30) {
    RunFlags.AutoModeFlag = 0;
    RunFlags.AutoSkipFlag = 0;
    RunFlags.ScriptGoFlag = 0;
  } else if (m == 31) {
    ClearMenuTables();
  } else if (m == 25) {
    EffectRecords[render::HighlightBox].kind = 0;
  }
  return 1;
}

// Shared by both readers' forms. The section travels in the animation-fade record's sub-kind, and
// script, skip and auto mode are all switched off under the same lock as the records.
void StartCustomMenuFade(int section) {
  EngineLockGuard guard(EngineLock);
  EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  fade.alpha = 255;
  fade.kind = 1;
  fade.speed = kCustomMenuFadeSpeed;
  render::EffectStartTime = 0;
  EffectRecord& menu = render::ExtraEffectRecords[render::AnimationFadeRecord];
  menu.kind = 2;
  menu.subKind = section;
  EffectRecords[render::QuickSaveNotice].alpha = 0;
  RunFlags.ClickWaitCount = 0;
  RunFlags.ScriptGoFlag = 0;
  RunFlags.AutoSkipFlag = 0;
  RunFlags.AutoModeFlag = 0;
}

}  // namespace

int SetMode(const ScriptArgs& args) { return ApplyMode(args.integers[0], false); }

int SetModeInstant(const ScriptArgs& args) {
  // The mode's own result is dropped; the fast-forward reader gets kInstantStop whichever mode was
  // set.
  ApplyMode(args.integers[0], true);
  return engine::kInstantStop;
}

int SetModeEx(const ScriptArgs& args) {
  const int kind = args.integers[0];
  const int section = args.integers[1];
  // Another kind is ignored before anything is locked or opened. Kind 0 gives mode 61 and halts
  // the script, kind 1 gives mode 62 and lets it run on; section 0 opens no process select.
  if (kind != 0 && kind != 1) return 1;
  EngineLockGuard guard(EngineLock);
  if (section != 0) screens::OpenProcessSelect(section);
  engine::GameMode = kind == 0 ? 61 : 62;
  if (kind == 0) RunFlags.ScriptGoFlag = 0;
  return 1;
}

int SetCstMenuMode(const ScriptArgs& args) {
  StartCustomMenuFade(args.integers[0]);
  return 0;
}

int SetCstMenuModeInstant(const ScriptArgs& args) {
  StartCustomMenuFade(args.integers[0]);
  return engine::kInstantStop;
}

// Only the first eight ids have a place.
int SetButton(const ScriptArgs& args) {
  // The first 0 ends the list, and later entries keep what they held: 5, 7, 0, 9 writes entries 0
  // and 1 only.
  for (int i = 0; i < screens::ButtonCount && i < static_cast<int>(kScriptIntegerCount) && args.integers[i] != 0;
       ++i)
    screens::ButtonTable[i] = {args.integers[i], 0};
  engine::MenuBarPosition = 0;
  return 1;
}

int EraseButton(const ScriptArgs&) {
  std::fill(std::begin(screens::ButtonTable), std::end(screens::ButtonTable), screens::ButtonEntry{});
  EffectRecord& indicator = EffectRecords[render::PictureListRecord];
  // The mode comes from the indicator's sub-kind, so this relies on an earlier SetMode(12) having
  // stored it there.
  engine::GameMode = indicator.subKind;
  indicator.kind = 0;
  // With the menu bar moved, the background's picture is loaded again and brought back through the
  // transition record, which becomes the awaited effect. At position 0 the picture is left alone.
  if (engine::MenuBarPosition != 0) {
    render::LoadScreenPicture(render::FrameBuffers.PreviousPicture, 0, EffectRecords[render::BackgroundRecord].subKind);
    EffectRecord& fade = EffectRecords[render::TransitionRecord];
    fade.alpha = 0;
    fade.kind = kPictureSwapKind;
    fade.speed = 4;
    engine::MenuBarPosition = 0;
    render::AwaitedEffect = render::TransitionRecord;
  }
  return 1;
}

int ViewMode(const ScriptArgs& args) {
  // Integer 1 is the switch and integer 0 the argument kept with the view; switching off resets
  // the whole view state, marks included.
  if (args.integers[1] != 0) StartViewMode(args.integers[0]);
  else ClearViewMode();
  return 0;
}

int View(const ScriptArgs& args) {
  // This becomes the current mark, below which ViewModeBack starts looking for an earlier one.
  SetViewIndex(args.integers[0]);
  return 0;
}

}  // namespace story
