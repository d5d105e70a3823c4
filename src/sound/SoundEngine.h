#pragma once
// The sound engine as start-up, the tick and shut-down call it.
namespace sound {

bool InitSound();
void ShutdownSound();
// 0 mutes the music (deactivation), 1 brings it back.
void MuteBgmOnDeactivate(int on);
void UpdateBgmFade();
void PollSoundChannels();
void StopSoundChannel(int channel);

constexpr int kBackgroundChannels = 5;

// Plays a sound by kind (1 = sound effect entry); false when its archive can't be opened.
bool PlaySoundKind(int kind, int entry);
// The countdown tick of a timed choice, once.
void PlayCountdownTick();

}  // namespace sound
