/*
 * Jumps a running effect straight to its end state. The kind bits of the awaited record choose the
 * helper that writes the final values, and FinishEffect, where it is called, clears AwaitedEffect
 * and lets the script go on. Both skip functions look at the layer and rule-fade records before
 * the awaited one, so those take precedence. A true result means the request was taken, not that
 * an effect ended. The local helpers take no lock themselves and rely on the caller holding
 * EngineLock.
 */
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "render/EffectEnds.h"
#include "render/EffectStepper.h"
#include "render/Scene.h"

namespace render {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;

// Index 0 is refused because an AwaitedEffect of 0 means that nothing is awaited.
bool IsRecordIndex(int k) { return k > 0 && k < EffectRecordCount; }

void EndRuleFade() {
  CopyPreviousIntoBackground();
  EffectRecords[RuleFadeRecord].kind = 0;
  FinishEffect();
}

// Either wipe ends; one of an unknown direction ends as the stripes do, and the script goes on.
void EndWipe(EffectRecord& r) {
  if (WipeDirection == 2) {
    EndBandWipe(r);
  } else {
    EndStripeWipe(r);
  }
  FinishEffect();
}

void EndFadeIn(EffectRecord& r) {
  r.alpha = 255;
  r.kind = 1;
  FinishEffect();
}

void EndFadeOut(EffectRecord& r) {
  r.alpha = 0;
  r.kind = 0;
  FinishEffect();
}

// SkipEffectRecord ends a cross-fade by copying, SkipEffectRecordAlt by swapping.
void EndCrossFade(EffectRecord& r, bool swap) {
  if (swap) {
    SwapBackgroundAndPrevious();
  } else {
    CopyPreviousIntoBackground();
  }
  r.alpha = 0;
  r.kind = 0;
  // The height field takes the clock time of the end here, not a size.
  r.height = static_cast<int32_t>(platform::NowMs());
  FinishEffect();
}

void EndTypewriter(EffectRecord& r) {
  r.sourceX = 1;
  r.speed = r.height;
  r.kind = 1;
  ExtraEffectRecords[AddedTextRecord].kind = 0;
  FinishEffect();
}

}  // namespace

bool SkipEffectRecord() {
  EngineLockGuard guard(EngineLock);
  // Tried before AwaitedEffect is read, so a layer move can be ended even when nothing is awaited.
  // If EndLayerMove returns false, the checks below still run.
  if ((EffectRecords[LayerMoveRecord].kind & 2) && EndLayerMove()) return true;
  const int k = AwaitedEffect;
  if (k == 0) return false;
  if (EffectRecords[LayerFadeRecord].kind & 2) {
    EndLayerSetFadeIn();
    FinishEffect();
    return true;
  }
  if (EffectRecords[RuleFadeRecord].kind != 0) {
    // With bit 0x10 set the rule fade keeps running, yet the click still counts as taken.
    if (!(EffectRecords[RuleFadeRecord].kind & 0x10)) EndRuleFade();
    return true;
  }
  // The free-parts fade and character motion name no record of this table: nothing to jump.
  if (!IsRecordIndex(k)) return true;
  EffectRecord& r = EffectRecords[k];
  const uint32_t kind = static_cast<uint32_t>(r.kind);
  // The first matching bit wins, so the order of these tests matters: a kind of 0x6 ends as a
  // fade-in.
  if (kind & 0x2) {
    EndFadeIn(r);
  } else if (kind & 0x4) {
    EndFadeOut(r);
  } else if (kind & 0x8) {
    EndCrossFade(r, false);
  } else if (kind & 0x10) {
    EndWipe(r);
  } else if (kind & 0x20) {
    // Only the position is pushed far out. The kind and AwaitedEffect stay as they are, so the
    // effect is not finished here.
    r.y = 0x0FFFFFF0;
  } else if (kind & 0x40) {
    EndTypewriter(r);
  } else if (kind & 0x200) {
    EndStandingFadeOut(k);
    FinishEffect();
  } else if (kind & 0x80) {
    EndStandingFadeIn(r);
    FinishEffect();
  } else if (kind & 0x10000) {
    // For this kind the speed field holds the index of another record, and the animation number is
    // that index less 3: record 5 takes animation 2. The effect stays awaited.
    const int n = r.speed;
    if (IsRecordIndex(n)) GetAnimationLastFrame(n - 3, EffectRecords[n]);
  }
  return true;
}

bool SkipEffectRecordAlt() {
  const int k = AwaitedEffect;
  const int mode = engine::GameMode;
  if (k == 0 || (mode >= 65 && mode <= 68)) return false;
  EngineLockGuard guard(EngineLock);
  if (EffectRecords[LayerFadeRecord].kind & 2) {
    EndLayerSetFadeIn();
    FinishEffect();
    return true;
  }
  if ((EffectRecords[LayerPartsMoveRecord].kind & 2) && EndLayerMove()) return true;
  if (EffectRecords[RuleFadeRecord].kind != 0) {
    if (!(EffectRecords[RuleFadeRecord].kind & 0x10)) EndRuleFade();
    return true;
  }
  if (k == 1 && (EffectRecords[MessageWindowRecord].kind & (2 | 4))) {
    // While the background is still fading in, the message window is left alone and the request is
    // only swallowed.
    if (EffectRecords[BackgroundRecord].kind & 2) return true;
    CloseMessageWindowNow();
    FinishEffect();
    return true;
  }
  if (!IsRecordIndex(k)) return true;
  EffectRecord& r = EffectRecords[k];
  const uint32_t kind = static_cast<uint32_t>(r.kind);
  if (kind & 0x2) {
    EndFadeIn(r);
  } else if (kind & 0x4) {
    EndFadeOut(r);
  } else if (kind & 0x8) {
    EndCrossFade(r, true);
  } else if (kind & 0x10) {
    EndWipe(r);
  } else if (kind & (0x20 | 0x40)) {
    // A running reveal is not cut short.
  } else if (kind & 0x200) {
    EndStandingFadeOut(k);
    FinishEffect();
  } else if (kind & 0x80) {
    EndStandingFadeIn(r);
    FinishEffect();
  } else if ((kind & (0x100000 | 0x200000 | 0x400000)) && !(kind & 0x10000000)) {
    // Elapsed time measured from 0 is the whole clock value. AwaitedEffect stays set until that
    // step.
    EffectStartTime = 0;  // the stepper ends it at its next step
  }
  return true;
}

bool FinishTextReveal() {
  EffectRecord& text = EffectRecords[MessageTextRecord];
  EffectRecord& caption = EffectRecords[CaptionRecord];
  if (text.kind & 0x40) {
    EngineLockGuard guard(EngineLock);
    // The reveal being awaited is normally the text's own; with none named, the text's.
    const int k = AwaitedEffect;
    EffectRecord& r = IsRecordIndex(k) ? EffectRecords[k] : text;
    r.sourceX = 1;
    r.speed = r.height;
    r.kind = 1;
    FinishEffect();
  } else if (text.kind & 0x200) {
    EngineLockGuard guard(EngineLock);
    text.speed = text.height;
    text.kind = 1;
    caption.kind = 1;
    engine::RunFlags.ScriptGoFlag = 1;
  }
  // Read after the branches above on purpose: once the 0x200 branch has set caption.kind to 1,
  // none of the bits tested below is left and the caption part is skipped.
  const int32_t style = caption.kind;
  if (style & (0x20 | 0x40 | 0x80 | 0x100)) {
    EngineLockGuard guard(EngineLock);
    if (style & (0x20 | 0x40)) {
      text.alpha = 0;
    } else if (style & 0x80) {
      // Of the caption cases only this one clears AwaitedEffect. The others just set the script's
      // go flag.
      AwaitedEffect = 0;
      text.speed = 0;
    } else {
      text.speed = 0;
    }
    text.kind = 0;
    caption.kind = 1;
    engine::RunFlags.ScriptGoFlag = 1;
  }
  return true;
}

}  // namespace render
