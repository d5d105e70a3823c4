#pragma once
// The background layer: five looping background sound effects, five looping background voices
// (each with its own decode thread) and the two extra sounds the option screen plays as level
// samples. Levels and switches are BgSoundSettings.
#include <cstdint>

#include "sound/SoundEngineState.h"

namespace sound {

constexpr int BgSlotCount = 5;
static_assert(BgEffectDecodeSlotFirst + BgSlotCount <= SeDecodeSlotCount);
constexpr int BgVoiceNameBytes = 255;

struct BgSoundSlotsRecord {
  Buffer effects[BgSlotCount];
  Buffer voices[BgSlotCount];
  DecodeThread voiceThreads[BgSlotCount];
  Buffer extraA;
  Buffer extraB;
  // Saved with the game.
  int32_t effectNumbers[BgSlotCount];  // 0 = none
  int32_t voiceNumbers[BgSlotCount];
  char voiceArchives[BgSlotCount][BgVoiceNameBytes];
};

extern BgSoundSlotsRecord BgSoundSlots;

// Kinds 0 (load and loop a background effect), 10 / 20 (stop an effect / a voice slot), 100 / 200
// (all of them), 1000 / 2000 (load extra sound A / B), 4000 / 8000 (play A / B once). Always true.
bool BgSoundCommand(int number, int kind, int slot);
void PlayBgVoiceFromFile(const char* archive, int number, int slot);
Buffer LoadBgVoiceSlot(SoundArchiveFile file, int number, int32_t volume, int slot);
void BgVoiceDecodeThread(int slot, Buffer buffer);
void ResumeBgSoundEffects(bool resume);
void ResumeBgVoices(bool resume);
// Shut-down: every slot stopped and released.
void StopBackgroundSound();

}  // namespace sound
