/*
 * Advances the one awaited effect by a step per call and tells the caller whether it runs on,
 * whether this tick's other updates stop, or that nothing is awaited. StepEffectRecord first deals
 * with the waits that have their own rules, then passes the awaited record to StepKind, which
 * picks the step from the kind bits. Fades work out their alpha from the time passed, not from the
 * number of calls, so a late tick skips values but doesn't lengthen them. An effect that ends
 * writes its closing state and releases the wait under EngineLock.
 */
#include "render/EffectStepper.h"

#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "render/CharacterLayers.h"
#include "render/ChoiceSlide.h"
#include "render/CourseKinds.h"
#include "render/EffectEnds.h"
#include "render/EffectKinds.h"
#include "render/Transitions.h"
#include "sound/SoundChannels.h"
#include "story/MessageWindow.h"

namespace render {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;

constexpr int kChartLeavingMode = 58;

// Index 0 is excluded because an awaited effect of 0 means that nothing is awaited.
bool IsRecordIndex(int k) { return k > 0 && k < EffectRecordCount; }

// The whole-window fade-out: window, name plate and text fade together.
int StepWindowFadeOut(uint32_t now) {
  const int f = 255 - TimedAlpha(ExtraEffectRecords[WindowFadeOutRecord].speed, now);
  EffectRecord& window = EffectRecords[MessageWindowRecord];
  EngineLockGuard guard(EngineLock);
  if (f >= 0) {
    // The fade may only lower the alpha. A window that stood at 200 waits until the timed alpha
    // reaches 56, giving 199, instead of first jumping up to 255.
    if (f < window.alpha) {
      for (int r : {MessageWindowRecord, NamePlateRecord, MessageTextRecord}) EffectRecords[r].alpha = f;
    }
    return kEffectRunning;
  }
  CloseMessageWindowNow();
  FinishEffect();
  return kStopTickUpdates;
}

// Returns true when the layer-set fade-in ended this tick.
bool StepLayerSetFadeIn(const EffectRecord& r, uint32_t now) {
  const int a = TimedAlpha(r.speed, now);
  EngineLockGuard guard(EngineLock);
  // Exactly 255 is still a running step; the end comes at the first value beyond it.
  if (a > 255) {
    EndLayerSetFadeIn();
    FinishEffect();
    return true;
  }
  for (int i = 0; i < 3; ++i) {
    EffectRecord& layer = EffectRecords[LayerPictureRecord + i];
    // Only layers of kind 2 rise with the fade, while the end shows every layer that has a
    // picture.
    if (layer.subKind != 0 && layer.kind == 2) layer.alpha = a;
  }
  return false;
}

int StepFadeIn(EffectRecord& r, int a) {
  if (a > 255) {
    EngineLockGuard guard(EngineLock);
    r.alpha = 255;
    r.kind = 1;
    FinishEffect();
    return kStopTickUpdates;
  }
  r.alpha = a;
  return kEffectRunning;
}

int StepFadeOut(int k, EffectRecord& r, int a) {
  if (FadeOutRunning(r, a)) return kEffectRunning;
  // Runs after FadeOutRunning has closed the window's own record: the mark, style, custom picture
  // and layout that belong to the window go with it.
  if (k == MessageWindowRecord) {
    EngineLockGuard guard(EngineLock);
    WindowToggleMark.kind = 0;
    EffectRecords[WindowStyleRecord].kind = 0;
    ExtraEffectRecords[WindowPictureRecord].kind = 0;
    story::ClearWindowLayout();
  }
  return kStopTickUpdates;
}

int StepCrossFade(EffectRecord& r, int a) {
  if (a <= 255) {
    r.alpha = a;
    return kEffectRunning;
  }
  EngineLockGuard guard(EngineLock);
  r.alpha = 0;
  r.kind = 0;
  // PreviousPicture holds the picture that faded in. Once the transition record is off the
  // background alone is drawn, so it must have those pixels by then.
  CopyPreviousIntoBackground();
  FinishEffect();
  return kStopTickUpdates;
}

// The cover of a fade-out style that has no steps of its own comes up at once.
int RaiseCover(EffectRecord& r) {
  EngineLockGuard guard(EngineLock);
  r.kind = 1;
  r.alpha = 255;
  FinishEffect();
  return kStopTickUpdates;
}

int StepStandingFadeIn(EffectRecord& r, int a) {
  EngineLockGuard guard(EngineLock);
  if (a <= 255) {
    r.alpha = a;
    return kEffectRunning;
  }
  EndStandingFadeIn(r);
  FinishEffect();
  return kEffectRunning;
}

int StepStandingFadeOut(int k, int a) {
  const int f = 255 - a;
  EngineLockGuard guard(EngineLock);
  if (f < 0) {
    EndStandingFadeOut(k);
    FinishEffect();
    return kEffectRunning;
  }
  const bool layerSet = k == LayerPictureRecord;
  // The layer set covers records 40 to 42, the standing slots records 3 and 4.
  const int first = layerSet ? LayerPictureRecord : SlotARecord;
  const int count = layerSet ? 3 : 2;
  for (int i = first; i < first + count; ++i) {
    EffectRecord& picture = EffectRecords[i];
    // Empty slots are passed over, and a picture that was already fainter than the fade isn't
    // brightened.
    if (picture.subKind != 0 && f < picture.alpha) picture.alpha = f;
  }
  return kEffectRunning;
}

int WaitForPartsAnimation(const EffectRecord& r) {
  // Here speed holds the index of the record waited for, not a rate. Nothing in this step ends the
  // wait, even when that record has become steady.
  const int n = r.speed;
  if (IsRecordIndex(n) && EffectRecords[n].kind != 1) platform::SleepMs(1);
  return kEffectRunning;
}

int WaitForSlide(EffectRecord& r) {
  EngineLockGuard guard(EngineLock);
  // The slide signals its end by a transition alpha of 0; until then this wait changes nothing.
  if (EffectRecords[TransitionRecord].alpha == 0) {
    r.kind = 1;
    EffectRecords[TransitionRecord].kind = 0;
    CopyPreviousIntoBackground();
    FinishEffect();
  }
  return kEffectRunning;
}

// The channel wait ends when the channel has stopped; a timed one also once its time has passed, so
// a looping channel can't hold the script.
int WaitForSoundChannel(EffectRecord& r, uint32_t now) {
  // alpha holds the end time. The signed difference stays right when the 32-bit clock wraps: end
  // 0x10 and now 0xFFFFFFF0 give 32 ms left, where a plain comparison would call the time up.
  const bool timeUp =
      r.alpha != ChannelWaitWithoutEndTime && static_cast<int32_t>(static_cast<uint32_t>(r.alpha) - now) <= 0;
  if (!timeUp && sound::GetSoundChannelPosition(r.subKind) != 0) return kEffectRunning;
  EngineLockGuard guard(EngineLock);
  r.kind = 0;
  r.alpha = 0;
  r.speed = 0;
  FinishEffect();
  engine::RunFlags.ClickWaitCount = 0;
  sound::ClearSoundChannelState(EffectRecords[ScreenEffectRecord].subKind);
  return kStopTickUpdates;
}

int StepFadeInThenRefresh(EffectRecord& r, int a) {
  if (a <= 255) {
    r.alpha = a;
    return kEffectRunning;
  }
  EngineLockGuard guard(EngineLock);
  r.alpha = 255;
  r.kind = 1;
  FinishEffect();
  EffectRecords[MenuAnimationRecord].kind = 0;
  EffectRecords[HighlightBox].kind = 0;
  return kStopTickUpdates;
}

int StepFadeInThenSwap(EffectRecord& r, int a) {
  if (a <= 255) {
    r.alpha = a;
    return kEffectRunning;
  }
  EngineLockGuard guard(EngineLock);
  r.alpha = 0;
  r.kind = 0;
  SwapBackgroundAndPrevious();
  // The wait is released directly, without FinishEffect, and the click-wait count is set to 1.
  AwaitedEffect = 0;
  engine::RunFlags.ClickWaitCount = 1;
  return kStopTickUpdates;
}

// Record 12's y is the duration, its alpha the start; the timed animations pause meanwhile.
int StepScreenEffectTimer(EffectRecord& r, uint32_t now) {
  // Start 1000 and duration 500 give 0 at 1500, which still runs; the effect ends at 1501.
  const uint32_t past = now - static_cast<uint32_t>(r.alpha) - static_cast<uint32_t>(r.y);
  if (static_cast<int32_t>(past) <= 0) return kStopTickUpdates;
  EngineLockGuard guard(EngineLock);
  // A sourceX other than 0 holds the script back when the time is up. It is cleared afterwards, so
  // it counts for one effect only.
  if (r.sourceX == 0) engine::RunFlags.ScriptGoFlag = 1;
  r.sourceX = 0;
  r.kind = 0;
  AwaitedEffect = 0;
  return kStopTickUpdates;
}

int StepTimedWait(EffectRecord& r, uint32_t now) {
  const int32_t left = static_cast<int32_t>(static_cast<uint32_t>(r.alpha) - now);
  // alpha is the end time here. Holding Enter cuts the wait short, and both ways lead to the same
  // end.
  if (left > 0 && !platform::IsKeyDown(platform::Key::Enter)) return kEffectRunning;
  EngineLockGuard guard(EngineLock);
  r.kind = 0;
  r.alpha = 0;
  engine::GameMode = engine::ReturnMode.load();
  FinishEffect();
  engine::RunFlags.ClickWaitCount = 0;
  return kStopTickUpdates;
}

int StepFadeOutBySubKind(EffectRecord& r, uint32_t now) {
  // The rate comes from subKind, because this kind doesn't take it from speed.
  return FadeOutRunning(r, TimedAlpha(r.subKind, now)) ? kEffectRunning : kStopTickUpdates;
}

// The kinds in their order: the lowest stepped bit decides.
int StepKind(int k, EffectRecord& r, uint32_t now) {
  // Unsigned, so that the top bit can be tested like the others.
  const uint32_t kind = static_cast<uint32_t>(r.kind);
  const int a = TimedAlpha(r.speed, now);
  // A kind of 0x12 runs as a fade-in, whose end sets the kind to 1 and so drops the 0x10 without a
  // wipe.
  if (kind & 0x2) return StepFadeIn(r, a);
  if (kind & 0x4) return StepFadeOut(k, r, a);
  if (kind & 0x8) return StepCrossFade(r, a);
  if (kind & 0x10) return StepWipe(r);
  // If the record or the mode doesn't fit, bit 0x20 is passed over and a higher bit may still
  // decide.
  if ((kind & 0x20) && k == ScreenTransitionRecord && engine::GameMode != kChartLeavingMode)
    return RaiseCover(r);
  if (kind & 0x40) return StepTypewriter(k, r, now);
  if (kind & 0x80) return StepStandingFadeIn(r, a);
  if (kind & 0x100) return StepJumpFade(k);
  if (kind & 0x200) return StepStandingFadeOut(k, a);
  if (kind & 0x400) return StepReturnFade(k);
  if (kind & (0x800 | 0x1000)) return StepSceneSkip(k);
  if (kind & 0x2000) return StepOverlay(k, r, now);
  if (kind & 0x4000) return StepImmediateJump(k);
  if (kind & 0x8000) return StepSlideAndShake(k, r);
  if (kind & 0x10000) return WaitForPartsAnimation(r);
  if (kind & 0x20000) return WaitForSlide(r);
  if (kind & 0x40000) {
    EngineLockGuard guard(EngineLock);
    StepChoiceWindowSlide();
    return kEffectRunning;
  }
  if (kind & 0x80000) return WaitForSoundChannel(r, now);
  if (kind & (0x100000 | 0x200000)) return StepTitleBackgroundFade(k);
  if (kind & 0x400000) return StepFadeInThenRefresh(r, a);
  if (kind & 0x800000) return StepFadeInThenSwap(r, a);
  if (kind & 0x0F000000) return StepScreenEffectTimer(r, now);
  if (kind & 0x10000000) return StepTimedWait(r, now);
  if (kind & 0x20000000) return StepFadeOutBySubKind(r, now);
  if (kind & 0x40000000) return StepLoadFade(k);
  if (kind & 0x80000000) return StepTitleReturnFade(k);
  // A kind without a stepped bit, such as 0 or 1, keeps the wait open until something else ends
  // it.
  return kEffectRunning;
}

}  // namespace

bool FadeOutRunning(EffectRecord& r, int a) {
  const int f = 255 - a;
  // A timed alpha of 255 gives 0 and still counts as running, so the fully transparent step is
  // shown before the record goes off.
  if (f >= 0) {
    r.alpha = f;
    return true;
  }
  EngineLockGuard guard(EngineLock);
  r.alpha = 0;
  r.kind = 0;
  // Already finishes the effect, so callers that get false add only their own cleanup.
  FinishEffect();
  return false;
}

int StepEffectRecord() {
  const int k = AwaitedEffect;
  if (k == 0) return kNothingAwaited;
  if (k == AwaitedCharacterMotion) {
    const bool moving = ExtraEffectRecords[CharacterMotionRecord].kind != 0 ||
                        ExtraEffectRecords[CharacterMotionRecord + 1].kind != 0 ||
                        ExtraEffectRecords[CharacterMotionRecord + 2].kind != 0;
    if (!moving) {
      // Nothing moves (a saved wait, or a motion gone without its wait): the wait is over.
      engine::RunFlags.ScriptGoFlag = 1;
      AwaitedEffect = 0;
      return kStopTickUpdates;
    }
    EngineLockGuard guard(EngineLock);
    UpdateCharacterMotion();
    return kEffectRunning;
  }
  // 32 is also a valid table index, so it has to be caught before the record lookup below.
  if (k == AwaitedChartWait) return kEffectRunning;
  const uint32_t now = platform::NowMs();
  // Index 1 is the background record, but while the message window's kind has bit 4, this wait
  // stands for the fade of the whole window.
  if (k == 1 && (EffectRecords[MessageWindowRecord].kind & 4)) return StepWindowFadeOut(now);
  if (k == RuleFadeRecord) {
    EngineLockGuard guard(EngineLock);
    RuleFadeStep();
    return kEffectRunning;
  }
  // A pattern wipe goes before the awaited record's own kind, which isn't stepped until the wipe's
  // state is 0.
  if (ExtraEffectRecords[PatternWipeState].kind != 0) {
    EngineLockGuard guard(EngineLock);
    RuleWipeStep();
    return kEffectRunning;
  }
  // The free-parts fade (100) and anything else past the table name no record here.
  if (!IsRecordIndex(k)) return kEffectRunning;
  EffectRecord& r = EffectRecords[k];
  // The layer set fades along with whichever record is awaited. When it ends it has finished the
  // effect, so r must not be stepped again in this tick.
  if ((EffectRecords[LayerFadeRecord].kind & 2) && StepLayerSetFadeIn(r, now)) return kStopTickUpdates;
  return StepKind(k, r, now);
}

}  // namespace render
