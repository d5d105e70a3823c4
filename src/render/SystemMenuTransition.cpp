/*
 * Steps the fades and the pattern wipe that the screen transition record describes, one step per
 * call. The record's kind bits choose the branch: 2 raises alpha to 255, 4 lowers it to 0, and
 * 0x40 follows a wipe kept in a second record. When a lowering fade or a wipe ends, the menu
 * animation record's sub-kind decides the next game mode.
 */
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "platform/Clock.h"
#include "render/EffectStepper.h"
#include "render/RuleMasks.h"
#include "render/Transitions.h"
#include "screens/Screens.h"

namespace render {

namespace {

constexpr int kMenuMode = 66;
constexpr int kMenuClosedMode = 67;

int ModeAfterTransition() {
  return EffectRecords[MenuAnimationRecord].subKind != 0 ? kMenuMode : kMenuClosedMode;
}

}  // namespace

void UpdateTransition() {
  EffectRecord& cover = EffectRecords[ScreenTransitionRecord];
  const uint32_t now = platform::NowMs();
  if (cover.kind & 2) {
    const int a = TimedAlpha(cover.speed, now);
    if (a <= 255) {
      cover.alpha = a;
    } else {
      engine::EngineLockGuard guard(engine::EngineLock);
      cover.alpha = 255;
      // Kind 1 carries none of the bits tested here, so later calls leave alpha at 255.
      cover.kind = 1;
      FinishEffect();
      screens::ResetSysMenuHover();
    }
  }
  if (cover.kind & 4) {
    const int f = 255 - TimedAlpha(cover.speed, now);
    engine::EngineLockGuard guard(engine::EngineLock);
    if (f >= 0) {
      cover.alpha = f;
    } else {
      cover.alpha = 0;
      cover.kind = 0;
      engine::GameMode = ModeAfterTransition();
    }
  }
  if (cover.kind & 0x40) {
    engine::EngineLockGuard guard(engine::EngineLock);
    EffectRecord& wipe = ExtraEffectRecords[PatternWipeState];
    if (wipe.kind & (0x200 | 0x400 | 0x800)) {
      RuleMaskDownStep(wipe, false);
    } else if (wipe.kind & 0x1000000) {
      // Both records are cleared together under the lock, so a lock holder never sees a finished
      // wipe with its cover still up.
      wipe.kind = 0;
      cover.kind = 0;
      cover.subKind = 0;
      cover.alpha = 0;
      AwaitedEffect = 0;
      engine::GameMode = ModeAfterTransition();
    }
  }
}

}  // namespace render
