#pragma once
// The effect stepper's longer kinds, each stepping the awaited record k (R) at now and returning
// what the stepper returns.
#include <cstdint>

#include "render/EffectRecords.h"

namespace render {

int StepWipe(EffectRecord& r);                              // 0x10 stripes or bands
int StepTypewriter(int k, EffectRecord& r, uint32_t now);  // 0x40
int StepOverlay(int k, EffectRecord& r, uint32_t now);     // 0x2000, record 24
int StepSlideAndShake(int k, EffectRecord& r);             // 0x8000, record 4

// v + d kept inside the 32-bit range (scripts give the steps; a huge one must not overflow).
int32_t AddClamped(int32_t v, int64_t d);

}  // namespace render
