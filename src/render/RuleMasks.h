#pragma once
// One pass over the screen for the rule-picture steps: for every pixel, its rule value (the first
// byte of the RulePicture pixel) and its WorkBuffer mask value (kept equal in its three bytes).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/Config.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"

namespace render {

template <typename MaskOf>
void ForEachRulePixel(MaskOf maskOf) {
  const uint8_t* rule = FrameBuffers.RulePicture;
  uint8_t* mask = FrameBuffers.WorkBuffer;
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  if (!rule || !mask || w <= 0 || h <= 0) return;
  const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
  for (size_t p = 0; p < pixels; ++p) {
    uint8_t* m = mask + 3 * p;
    const int v = maskOf(static_cast<int>(rule[3 * p]), static_cast<int>(m[0]));
    if (v != m[0]) std::memset(m, v, 3);
  }
}

// The step of a threshold, kept inside the 32-bit range.
inline int32_t StepThreshold(int32_t t, int64_t by) {
  const int64_t v = static_cast<int64_t>(t) + by;
  return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

inline int Clamp255(int64_t v) { return static_cast<int>(v < 0 ? 0 : v > 255 ? 255 : v); }

// One step of the wipe w that takes a cover down (kinds 0x200, 0x400, 0x800). On the story screen
// each end also drops the cover record and the soft wipe finishes at once; the system-menu screens
// keep the cover to their 0x1000000 step.
void RuleMaskDownStep(EffectRecord& w, bool storyScreen);

}  // namespace render
