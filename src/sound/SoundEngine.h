#pragma once
// The sound engine: music, voices, sound effects and the system sounds, asked for by a kind code
// and an entry (PlaySoundKind). Everything runs on the main thread; only the decode threads,
// which fill the buffers while they play, run elsewhere.
#include <cstdint>

#include "sound/SoundChannels.h"

namespace sound {

// A level 0-20 as hundredths of a decibel: music, sound effects, system sounds, background sound.
constexpr int32_t SoundLevelVolume(int level) { return level * 150 - 3000; }
// Voices and Ogg line channels.
constexpr int32_t VoiceLevelVolume(int level) { return level * 100 - 2000; }

// PlaySoundKind's kind codes.
constexpr int KindMusic = 0;
constexpr int KindSe = 1;
constexpr int KindVoice0 = 2;  // 2, 3, 4: "Snd\data00.qvx" .. "Snd\data02.qvx"
constexpr int KindExtraSe = 5;
constexpr int KindSeOnBuffer0 = 6;
constexpr int KindFirstNumberedVoice = 7;  // 7 to 100: archive kind - 7
constexpr int KindAllVoices = 101;         // 101 and up: archive kind - 100, the all-voices setting
constexpr int KindReusedExtraSe = 4096;
constexpr int KindHoverSound = 0x10000;
constexpr int KindClickSound = 0x20000;
constexpr int KindPromptSound = 0x40000;
constexpr int KindMenuSoundA = 0x80000;
constexpr int KindMenuSoundB = 0x100000;
constexpr int KindRepeatedPcmBit = 0x1000000;  // + n: a raw PCM entry laid n times end to end
constexpr int KindVoiceExBit = 0x10000000;     // + c: "snd\data%.2d.qvx" with c
constexpr int AllVoicesSetting = 22;

// Opens the device and loads the system sounds. False only when no device can be had.
bool InitSound();
void ShutdownSound();

// False only when the kind's archive is missing: then the message is queued and QuitFlag set.
bool PlaySoundKind(int kind, int entry);
// Bits 1 voice, 2 / 4 / 8 / 0x20 SE buffers 0-3, 0x40 the extra buffer, 0x10 SE buffer 0 kept but
// silenced and stopped; processed in the order 1, 2, 4, 8, 0x20, 0x40, 0x10.
void StopSounds(int mask);
void StopBgm();

// Once a tick: the music fade, then the random sound effects.
void UpdateBgmFade();
void PlayRandomSe();
void MarkBgmFadeStart();

// Settings-screen preview: 0 music, 1 SE buffer 0, 2 voice, 3 the voice when it came from
// "Snd\data01.qvx". The level is not stored.
void SetVolumeLevel(int kind, int level);
void SetBgmBufferVolume(int32_t hundredthsDb);
// Window activation: 0 silences the music, 1 brings it back to its level when the switch is on.
void MuteBgmOnDeactivate(int active);

int GetSeRoundRobinIndex();
void ForgetLastVoice();
void ForgetLastVoiceEx();
void ReplaySeBuffer();
void ReloadSystemSounds(int hover, int click, int prompt);
void LoadMenuSounds(int a, int b);
void LoadCountdownTickSe();
void PlayCountdownTick();

}  // namespace sound
