/*
 * Advances the rule-picture fade by one step. r.alpha is a threshold that falls with each step,
 * and pixels whose rule value it has reached change: kind 0x2 copies them from the previous
 * picture at once, 0x4 and 0x8 set their WorkBuffer mask. The last step calls
 * CopyPreviousIntoBackground, clears the kind and finishes the effect.
 */
#include "engine/EngineLock.h"
#include "render/EffectEnds.h"
#include "render/EffectStepper.h"
#include "render/RuleMasks.h"
#include "render/Transitions.h"

namespace render {

namespace {

void CopyWhereRuleAtLeast(int t) {
  const uint8_t* rule = FrameBuffers.RulePicture;
  uint8_t* to = FrameBuffers.BackgroundBuffer;
  const uint8_t* from = FrameBuffers.PreviousPicture;
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  if (!rule || !to || !from || w <= 0 || h <= 0) return;
  const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
  for (size_t p = 0; p < pixels; ++p) {
    if (rule[3 * p] >= t) std::memcpy(to + 3 * p, from + 3 * p, 3);
  }
}

void EndRuleFadeStep(EffectRecord& r) {
  CopyPreviousIntoBackground();
  r.kind = 0;
  FinishEffect();
}

}  // namespace

// A step of 0 or below would never reach the end; such a fade ends at its first step.
bool RuleFadeStep() {
  engine::EngineLockGuard guard(engine::EngineLock);
  EffectRecord& r = EffectRecords[RuleFadeRecord];
  const int32_t s = r.speed;
  if (r.kind & 0x2) {
    r.alpha = StepThreshold(r.alpha, -static_cast<int64_t>(s));
    if (s > 0 && r.alpha >= 0) {
      CopyWhereRuleAtLeast(r.alpha);
    } else {
      EndRuleFadeStep(r);
    }
  } else if (r.kind & 0x4) {
    r.alpha = StepThreshold(r.alpha, -static_cast<int64_t>(s));
    const int t = r.alpha;
    // Testing s first keeps a zero out of the division. With s 20 the bound is 20 * -12 = -240,
    // which leaves pixels of rule 0 up to 12 steps to rise once the threshold reaches 0.
    if (s > 0 && t > s * (-255 / s)) {
      ForEachRulePixel([t, s](int rule, int mask) { return rule >= t ? Clamp255(mask + s) : mask; });
    } else {
      EndRuleFadeStep(r);
    }
  } else if (r.kind & 0x8) {
    r.alpha = StepThreshold(r.alpha, -15);
    const int t = r.alpha;
    if (t > -255) {
      // With t at 100 a rule value of 150 gives a mask of 50; at -255 even rule 0 would give 255.
      ForEachRulePixel([t](int rule, int mask) { return rule >= t ? Clamp255(int64_t{rule} - t) : mask; });
    } else {
      EndRuleFadeStep(r);
    }
  }
  return true;
}

}  // namespace render
