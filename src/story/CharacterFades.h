#pragma once
// What the character commands share: fade speeds, slot numbers and the start of a wait.
#include <cstdint>

#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "render/EffectRecords.h"
#include "story/FadeSpeed.h"

namespace story {

// Slots A and B are 0 and 1; any other value is slot B, whose buffers it loads into anyway.
constexpr int StandingSlot(int32_t slot) { return slot == 0 ? 0 : 1; }
// Layer slots 0-2; any other value is slot 2.
constexpr int LayerSlot(int32_t slot) { return slot == 0 || slot == 1 ? slot : 2; }

// A fade of record starts now.
inline void StartFade(render::EffectRecord& record, int32_t code) {
  record.speed = FadeSpeed(code, 3);
  render::EffectStartTime = platform::NowMs();
}

// The script waits until the awaited effect ends.
inline void AwaitEffect(int awaited) {
  render::AwaitedEffect = awaited;
  engine::RunFlags.ScriptGoFlag = 0;
}

inline void EndWait() {
  render::AwaitedEffect = 0;
  engine::RunFlags.ScriptGoFlag = 1;
}

}  // namespace story
