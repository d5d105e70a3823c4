#include "sound/SoundEngine.h"

namespace sound {

bool InitSound() { return true; }
void ShutdownSound() {}
void MuteBgmOnDeactivate(int) {}
void UpdateBgmFade() {}
void PollSoundChannels() {}
void StopSoundChannel(int) {}

}  // namespace sound
