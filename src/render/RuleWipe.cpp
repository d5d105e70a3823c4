/*
 * Runs both halves of a rule-picture wipe, one step per call. RuleWipeStep lowers the threshold in
 * w.alpha and raises the WorkBuffer mask until CoverUp sets the cover record to 255;
 * RuleMaskDownStep raises the threshold and takes the mask down again. The kind picks the style
 * and holds the state: some ends store kFinishNext, so that FinishEffect runs one step later,
 * others finish at once.
 */
#include "engine/EngineLock.h"
#include "render/EffectStepper.h"
#include "render/RuleMasks.h"
#include "render/Transitions.h"

namespace render {

namespace {

constexpr int32_t kFinishNext = 0x1000000;

void CoverUp() {
  EffectRecords[ScreenTransitionRecord].kind = 1;
  EffectRecords[ScreenTransitionRecord].alpha = 255;
}

void CoverDown(bool dropMask) {
  EffectRecord& cover = EffectRecords[ScreenTransitionRecord];
  cover.kind = 0;
  cover.alpha = 0;
  if (dropMask) cover.subKind = 0;
}

}  // namespace

// Steps s of 0 or below would never reach the end; such wipes take their end at once.
bool RuleWipeStep() {
  engine::EngineLockGuard guard(engine::EngineLock);
  EffectRecord& w = ExtraEffectRecords[PatternWipeState];
  const int32_t s = w.speed;
  const uint32_t kind = static_cast<uint32_t>(w.kind);
  if (kind & 0x2) {
    w.alpha = StepThreshold(w.alpha, -static_cast<int64_t>(s));
    const int t = w.alpha;
    if (s > 0 && t >= 0) {
      ForEachRulePixel([t](int rule, int mask) { return rule >= t ? 255 : mask; });
    } else {
      // A step can jump past 0 and leave low rule values out: with s 20, a threshold of 10 goes to
      // -10 before values 0 to 9 are reached. The end therefore fills the whole mask.
      ForEachRulePixel([](int, int) { return 255; });
      w.kind = kFinishNext;
      CoverUp();
    }
  } else if (kind & 0x4) {
    w.alpha = StepThreshold(w.alpha, -static_cast<int64_t>(s));
    const int t = w.alpha;
    // For s 20 the wipe ends at -240, as -255 / 20 truncates to -12.
    if (s > 0 && t > s * (-255 / s)) {
      ForEachRulePixel([t, s](int rule, int mask) { return rule >= t ? Clamp255(mask + s) : mask; });
    } else {
      CoverUp();
      w.kind = 0;
      FinishEffect();
    }
  } else if (kind & 0x8) {
    w.alpha = StepThreshold(w.alpha, -15);
    const int t = w.alpha;
    if (t > -255) {
      ForEachRulePixel([t](int rule, int mask) { return rule >= t ? Clamp255(int64_t{rule} - t) : mask; });
    } else {
      EffectRecords[ScreenTransitionRecord].subKind = 0;
      w.kind = kFinishNext;
      CoverUp();
    }
  } else if (kind & (0x200 | 0x400 | 0x800)) {
    RuleMaskDownStep(w, true);
  } else if (kind & kFinishNext) {
    w.kind = 0;
    FinishEffect();
  }
  return true;
}

void RuleMaskDownStep(EffectRecord& w, bool storyScreen) {
  const int32_t s = w.speed;
  const uint32_t kind = static_cast<uint32_t>(w.kind);
  if (kind & 0x200) {
    w.alpha = StepThreshold(w.alpha, s);
    const int t = w.alpha;
    if (s > 0 && t < 255) {
      ForEachRulePixel([t](int rule, int mask) { return rule <= t ? 0 : mask; });
    } else {
      if (storyScreen) CoverDown(false);
      w.kind = kFinishNext;
    }
  } else if (kind & 0x400) {
    w.alpha = StepThreshold(w.alpha, s);
    const int t = w.alpha;
    // For s 20 the end is 20 * 12 + 255 = 495: pixels of rule 255 start to fade only once t passes
    // 255 and need the extra range.
    if (s > 0 && t < static_cast<int64_t>(s) * (255 / s) + 255) {
      ForEachRulePixel([t, s](int rule, int mask) { return rule < t ? Clamp255(mask - s) : mask; });
    } else if (storyScreen) {
      CoverDown(true);
      w.kind = 0;
      FinishEffect();
    } else {
      w.kind = kFinishNext;
    }
  } else if (kind & 0x800) {
    w.alpha = StepThreshold(w.alpha, 15);
    const int t = w.alpha;
    if (t < 255) {
      // The mask falls as the threshold rises: rule 150 gives 50 at t 100 and 35 at t 115.
      ForEachRulePixel([t](int rule, int mask) { return rule >= t ? Clamp255(int64_t{rule} - t) : mask; });
    } else {
      if (storyScreen) CoverDown(true);
      w.kind = kFinishNext;
    }
  }
}

}  // namespace render
