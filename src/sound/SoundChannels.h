#pragma once
// Sound channels as the effect stepper waits on them.
namespace sound {

// The play position of channel n; 0 when it is not playing.
int GetSoundChannelPosition(int channel);
void ClearSoundChannelState(int channel);

}  // namespace sound
