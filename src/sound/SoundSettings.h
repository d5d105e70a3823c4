#pragma once
// Sound levels and switches. The levels and switches of both records are stored in
// "data\System.qvx", the current music number in the save files; the fade state and the
// auto-mode timing live only in memory.
#include <cstdint>

namespace sound {

// Indices of on and level: 0 music, 1 sound effects, 2 + k voice setting k.
constexpr int SoundSettingCount = 32;
constexpr int MusicSetting = 0;
constexpr int EffectSetting = 1;
constexpr int FirstVoiceSetting = 2;

struct SoundSettingsRecord {
  uint8_t on[SoundSettingCount];     // 1 = on
  int32_t level[SoundSettingCount];  // 0-20
  int32_t fadeDuration;              // ms of the music fade-out
  int32_t currentMusicNumber;        // entry of the music archive that plays; 0 = none
  int32_t fadeFlags;                 // 1 = fading out, 2 = stop the music at the next tick
  uint32_t autoStartTime;            // clock time from which the auto-mode delay counts
  int32_t autoDelay;                 // ms
};
static_assert(sizeof(SoundSettingsRecord) == 180);

extern SoundSettingsRecord SoundSettings;

// Background sound levels (0-20) and switches.
struct BgSoundSettingsRecord {
  int32_t effectLevel;
  int32_t effectOn;
  int32_t voiceLevel;
  int32_t voiceOn;
};

extern BgSoundSettingsRecord BgSoundSettings;

}  // namespace sound
