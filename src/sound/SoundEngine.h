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

}  // namespace sound
