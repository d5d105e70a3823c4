// Setting, changing, scrolling and erasing the background (record 1), with the cross-fades and wipes
// of record 2 and the rule-picture changes of record 27.
#include <cstring>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "movie/MovieControl.h"
#include "render/EffectEnds.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/OptionSettings.h"
#include "screens/Screens.h"
#include "story/Commands.h"
#include "story/FadeSpeed.h"
#include "story/SceneChanges.h"

namespace story {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;
using render::FrameBuffers;

constexpr int kBackground = render::BackgroundRecord;
constexpr int kChange = render::TransitionRecord;
constexpr int32_t kShown = 1;
constexpr int32_t kFadeIn = 2;
constexpr int32_t kFadeOut = 4;
constexpr int32_t kCrossFade = 8;
constexpr int32_t kWipe = 0x10;
constexpr int32_t kSliding = 0x20000;
constexpr int kStripePitch = 32;

void ClearBackgroundMovie() { std::memset(movie::BackgroundMovieRecord, 0, movie::BackgroundMovieRecordBytes); }

// The background shows p, kept as number; picture 8 is read again even when it is the one shown.
int ShowBackground(int32_t p, int32_t number, int32_t t) {
  render::EffectRecord& background = Record(kBackground);
  if (p != background.subKind || p == 8) LoadBackgroundPicture(p);
  // Taken only after the picture load above, so the record changes as one step for whoever else
  // takes this lock.
  EngineLockGuard guard(EngineLock);
  background.subKind = number;
  background.alpha = 0;
  ClearBackgroundMovie();
  // A t of 0 shows the picture in full at once; otherwise the fade starts from the alpha of 0 set
  // above.
  if (t == 0) {
    background.kind = kShown;
    background.alpha = 255;
  } else {
    StartRecordFade(kBackground, kFadeIn, FadeSpeed(t, 4));
  }
  return 1;
}

// The stripe and band wipes step a shift of 3 - v; one outside 0-31 has no wipe, the cross-fade stays.
bool WipeShift(int32_t v, int32_t& shift) {
  // The subtraction is done in 64 bits so that a hugely negative v can't overflow. v = 1 gives
  // shift 2, v = 3 gives 0, and v = 4 gives -1, which is refused.
  const int64_t s = 3 - int64_t{v};
  if (s < 0 || s > 31) return false;
  shift = static_cast<int32_t>(s);
  return true;
}

// Turns the cross-fade already set up in change into a wipe; speed then holds a shift, not an
// alpha step. It zeroes the geometry, so callers set their start values after it.
void SetWipe(render::EffectRecord& change, int32_t shift, int32_t direction) {
  change.kind = kWipe;
  change.alpha = 255;
  change.x = change.y = change.width = change.height = 0;
  change.sourceX = change.sourceY = 0;
  change.speed = shift;
  render::WipeDirection = direction;
}

// Under the cover the new background is simply there when the cover goes.
int ChangeUnderCover(int32_t p, int32_t number, bool forgetVariant) {
  // The background's kind and alpha stay as they are, and ScriptGoFlag isn't cleared, as there is
  // no effect to wait for.
  EngineLockGuard guard(EngineLock);
  if (forgetVariant) screens::ClearVariantMode();
  ClearBackgroundMovie();
  LoadBackgroundPicture(p);
  Record(kBackground).subKind = number;
  return 1;
}

int ChangeTo(int32_t p, int32_t number, int32_t v, int32_t style, bool forgetVariant) {
  if (CoverInUse()) return ChangeUnderCover(p, number, forgetVariant);
  {
    // The lock is let go before the incoming picture loads and taken again for the records.
    EngineLockGuard guard(EngineLock);
    if (forgetVariant) screens::ClearVariantMode();
    ClearWorkBuffer();
    ClearBackgroundMovie();
  }
  LoadIncomingPicture(p);
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& change = Record(kChange);
  Record(kBackground).subKind = number;
  change.alpha = 0;
  render::AwaitedEffect = kChange;
  engine::RunFlags.ScriptGoFlag = 0;
  if (v == 0) {
    // Ends at its first step.
    change.kind = kCrossFade;
    change.alpha = 255;
    change.speed = 255;
    render::EffectStartTime = 0;
    return 1;
  }
  // The cross-fade is set up first and is what remains when no wipe replaces it: style 0, Ctrl
  // held, auto skipping, or a v without a shift, such as style 1 with v = 5.
  StartRecordFade(kChange, kCrossFade, FadeSpeed(v, 4));
  if (style == 0 || engine::CtrlHeld() || AutoSkipping()) return 1;
  int32_t shift = 0;
  if (style == 1 && WipeShift(v, shift)) {
    SetWipe(change, shift, 1);
    // The stripes start at source column 32 and span the full screen height; width stays 0 from
    // SetWipe.
    change.sourceX = kStripePitch;
    change.height = engine::GetScreenHeight();
    ClearWorkBuffer();
  } else if (style == 2 && WipeShift(v, shift)) {
    SetWipe(change, shift, 2);
    change.sourceY = kStripePitch;
    ClearWorkBuffer();
  } else if (style == 3) {
    // No wipe steps direction 3: the stepper takes the new picture at once.
    SetWipe(change, static_cast<int32_t>(4u - static_cast<uint32_t>(v)), 3);
  }
  return 1;
}

int RuleChangeTo(int32_t p, int32_t number, int32_t rule, int32_t speed, int32_t kindArgument, bool forgetVariant) {
  if (CoverInUse()) return ChangeUnderCover(p, number, forgetVariant);
  EngineLockGuard guard(EngineLock);
  if (forgetVariant) screens::ClearVariantMode();
  int32_t kind = 0;
  // A kind argument outside the map would leave record 27 without a kind to step: at once, too.
  if (EffectsOffOrCtrl(kindArgument) || AutoSkipping() || !RuleFadeKind(kindArgument, kind)) {
    // Loading alone doesn't complete the change here: the copy that follows does, with no effect
    // for the script to await.
    LoadIncomingPicture(p);
    render::CopyPreviousIntoBackground();
    Record(kBackground).subKind = number;
    return 1;
  }
  LoadIncomingPicture(p);
  render::LoadScreenPicture(FrameBuffers.RulePicture, 1, rule);
  ClearWorkBuffer();
  Record(kBackground).subKind = number;
  render::EffectRecord& fade = Record(render::RuleFadeRecord);
  fade.alpha = 255;
  // Taken from the script as it is, unlike ChangeTo, which converts its v with FadeSpeed.
  fade.speed = speed;
  fade.kind = kind;
  fade.subKind = rule;
  render::AwaitedEffect = render::RuleFadeRecord;
  engine::RunFlags.ScriptGoFlag = 0;
  return 0;
}

// The end state of a background change in the fast-forward reader.
int ShowAtOnce(int32_t p, int32_t number) {
  LoadBackgroundPicture(p);
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& background = Record(kBackground);
  background.subKind = number;
  background.alpha = 255;
  background.kind = kShown;
  return 1;
}

// The variant decides the picture, but the record keeps bg, the number the script gave.
int ShowVariantAtOnce(int32_t bg) { return ShowAtOnce(screens::PickBackgroundVariant(bg), bg); }

int ForgetVariantAndShowAtOnce(int32_t p) {
  screens::ClearVariantMode();
  return ShowAtOnce(p, p);
}

}  // namespace

int SetBackGround(const ScriptArgs& args) {
  screens::ClearVariantMode();
  return ShowBackground(args.integers[0], args.integers[0], args.integers[1]);
}

int SetCnBackGround(const ScriptArgs& args) {
  const int32_t bg = args.integers[0];
  return ShowBackground(screens::PickBackgroundVariant(bg), bg, args.integers[1]);
}

int EraseBackGround(const ScriptArgs& args) {
  const int32_t t = args.integers[0];
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& background = Record(kBackground);
  // The number is dropped before a fade-out ends, so showing the same picture again, if it isn't
  // 0, loads it anew.
  background.subKind = 0;
  background.alpha = 255;
  if (t == 0) {
    background.kind = 0;
    background.alpha = 0;
  } else {
    StartRecordFade(kBackground, kFadeOut, FadeSpeed(t, 3));
  }
  return 1;
}

// Forgets the number and the variant only; kind and alpha aren't touched.
int EraseCnBackGround(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  Record(kBackground).subKind = 0;
  screens::ClearVariantMode();
  return 1;
}

int ChangeBackGround(const ScriptArgs& args) {
  return ChangeTo(args.integers[0], args.integers[0], args.integers[1], args.integers[2], true);
}

// The variant is picked before ChangeTo runs, and false keeps the variant mode, which
// ChangeBackGround clears.
int ChangeCnBackGround(const ScriptArgs& args) {
  const int32_t bg = args.integers[0];
  return ChangeTo(screens::PickBackgroundVariant(bg), bg, args.integers[1], args.integers[2], false);
}

int EffectBackGround(const ScriptArgs& args) {
  const int32_t* a = args.integers;
  return RuleChangeTo(a[0], a[0], a[1], a[2], a[3], true);
}

int EffectCnBackGround(const ScriptArgs& args) {
  const int32_t* a = args.integers;
  // RuleChangeTo, or ChangeUnderCover when the cover is in use, takes the same lock again on this
  // thread, so EngineLock has to be re-entrant. Holding it here keeps the pick and the change
  // together.
  EngineLockGuard guard(EngineLock);
  return RuleChangeTo(screens::PickBackgroundVariant(a[0]), a[0], a[1], a[2], a[3], false);
}

int ScrollBackGround(const ScriptArgs& args) {
  const int32_t p = args.integers[0], side = args.integers[1], step = args.integers[2];
  // A side outside 0-3 has no slide, and a step of 0 or below never ends one: those change at once,
  // as under the cover.
  if (screens::OptionSettings.EffectFlag != 0 || AutoSkipping() || CoverInUse() || side < 0 || side > 3 ||
      step <= 0) {
    LoadBackgroundPicture(p);
    EngineLockGuard guard(EngineLock);
    Record(kBackground).subKind = p;
    return 1;
  }
  LoadIncomingPicture(p);
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& background = Record(kBackground);
  background.subKind = p;
  background.kind = kSliding;
  render::EffectRecord& slide = Record(kChange);
  slide.x = 0;
  slide.y = 0;
  slide.sourceX = 0;
  slide.sourceY = 0;
  // Holds the side as 1 to 4 here, not an opacity: side 2 is stored as 3.
  slide.alpha = side + 1;
  slide.speed = step;
  // Each side starts at an edge: on an 800 by 600 screen, side 0 starts at x 800 with no width,
  // side 1 at source column 800 with no width, side 2 at source row 600 and side 3 at y 600. The
  // check at the top lets default mean side 3 alone.
  switch (side) {
    case 0:
      slide.x = engine::GetScreenWidth();
      slide.width = 0;
      break;
    case 1:
      slide.sourceX = engine::GetScreenWidth();
      slide.width = 0;
      break;
    case 2:
      slide.sourceY = engine::GetScreenHeight();
      break;
    default:
      slide.y = engine::GetScreenHeight();
      break;
  }
  // The wait is for record 1, which holds the sliding kind, not for record 2 as in ChangeTo;
  // record 2 only carries the slide's geometry.
  render::AwaitedEffect = kBackground;
  engine::RunFlags.ScriptGoFlag = 0;
  return 0;
}

// The fast-forward forms use only the first argument: time, style, rule and speed don't matter for
// the end state.
int SetBackGroundInstant(const ScriptArgs& args) { return ForgetVariantAndShowAtOnce(args.integers[0]); }
int ChangeBackGroundInstant(const ScriptArgs& args) { return ForgetVariantAndShowAtOnce(args.integers[0]); }
int EffectBackGroundInstant(const ScriptArgs& args) { return ForgetVariantAndShowAtOnce(args.integers[0]); }
int ScrollBackGroundInstant(const ScriptArgs& args) { return ShowAtOnce(args.integers[0], args.integers[0]); }
int SetCnBackGroundInstant(const ScriptArgs& args) { return ShowVariantAtOnce(args.integers[0]); }
int ChangeCnBackGroundInstant(const ScriptArgs& args) { return ShowVariantAtOnce(args.integers[0]); }
int EffectCnBackGroundInstant(const ScriptArgs& args) { return ShowVariantAtOnce(args.integers[0]); }

int EraseBackGroundInstant(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  // Leaves the same number and kind as EraseBackGround with a time of 0.
  Record(kBackground).subKind = 0;
  Record(kBackground).kind = 0;
  return 1;
}

int EraseCnBackGroundInstant(const ScriptArgs&) {
  screens::ClearVariantMode();
  return 1;
}

}  // namespace story
