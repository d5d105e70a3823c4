// Once a tick: the music fade-out and the random sound effects.
#include <algorithm>

#include "engine/GameMode.h"
#include "platform/Clock.h"
#include "platform/Rand15.h"
#include "sound/SoundEngine.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"

namespace sound {

// Flag 1 fades and flag 2 stops at once. The volume is worked out afresh from the start time on
// each call, so a skipped tick does not slow the fade. Level 10 with a duration of 2,000 ms starts
// at -1500 and drops 8500 / 2000 = 4 a millisecond, so StopBgm runs once 1,625 ms have passed and
// the value is -8000.
void UpdateBgmFade() {
  SoundSettingsRecord& ss = SoundSettings;
  if (ss.fadeFlags == 1) {
    const int64_t level = ss.level[MusicSetting];
    const int64_t elapsed = static_cast<uint32_t>(platform::NowMs() - SoundEngineState.fadeStart);
    // A fade that never got a duration ends at once rather than dividing by zero.
    const int64_t v = ss.fadeDuration > 0
                          ? (level * 150 - 3000) - ((10000 - level * 150) / ss.fadeDuration) * elapsed
                          : platform::kSilentVolume;
    if (v <= -8000) {
      StopBgm();
      ss.fadeFlags &= ~1;
      SoundEngineState.fadeStart = 0;
    } else if (ss.on[MusicSetting] && SoundEngineState.music) {
      SoundEngineState.music->SetVolume(static_cast<int32_t>(v));
    }
  } else if (ss.fadeFlags == 2) {
    StopBgm();
    ss.fadeFlags &= ~2;
  }
  if (RandomSeState.mode) PlayRandomSe();
}

void PlayRandomSe() {
  const int mode = engine::GameMode;
  if (mode >= 50 && mode <= 52) return;
  RandomSeStateRecord& r = RandomSeState;
  const Buffer& se0 = SoundEngineState.se[0];
  if (!se0 || r.count < 1) {
    r.mode = 0;
    return;
  }
  // The counter stands still while buffer 0 sounds, so the interval counts quiet ticks between two
  // effects.
  if (se0->IsPlaying()) return;
  if (++r.tickCounter >= r.interval) {
    PlaySoundKind(KindSe, r.entries[platform::Rand15() % std::min(r.count, 10)]);
    r.tickCounter = 0;
  }
}

}  // namespace sound
