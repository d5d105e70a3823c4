#pragma once
// The effect stepper: advances the awaited effect record from the elapsed time once a tick, and
// the finishers that jump an effect to its end.
#include <cstdint>

#include "render/EffectRecords.h"

namespace render {

// What StepEffectRecord returns.
constexpr int kNothingAwaited = 0;
constexpr int kEffectRunning = 1;  // or nothing more to do this tick
constexpr int kStopTickUpdates = 2;

// Alpha of a timed fade at now: elapsed ms x speed / 10,000, rounded as the fades always were.
// A speed of 0 or below gives a value past 255, so such a fade ends at its next step.
int TimedAlpha(int32_t speed, uint32_t now);

// The sound-channel wait (kind 0x80000) holds its end time in the alpha field, or this mark when
// only the channel's stop ends it.
constexpr int32_t ChannelWaitWithoutEndTime = 1;

int StepEffectRecord();
// A click: false when nothing is awaited.
bool SkipEffectRecord();
// Skipping and the effects-off option: false when nothing is awaited or a system screen runs.
bool SkipEffectRecordAlt();
// A click during a text or caption reveal.
bool FinishTextReveal();
// The click that ends a typewriter wait mark: the reveal goes on from the mark, its clock started
// again at now as if the cells shown so far had just been revealed.
void ResumeRevealAfterWaitMark(uint32_t now);
bool ApplyFadeStep(EffectRecord& record);
bool StepFadeRecord();

// AwaitedEffect = 0 and the script may go on.
void FinishEffect();
// A fade-out of r at 255 - a: true while it still runs (its alpha written); at its end, under the
// lock, r is off (alpha and kind 0) and the effect finished.
bool FadeOutRunning(EffectRecord& r, int a);

}  // namespace render
