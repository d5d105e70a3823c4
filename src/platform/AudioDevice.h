#pragma once
// Inside the platform layer: the device's list of buffers and its outputs.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace platform {

class SoundBuffer;

void RegisterSoundBuffer(SoundBuffer* buffer);
void UnregisterSoundBuffer(SoundBuffer* buffer);
// A writer published more of a buffer (the headless mixer may be waiting for it).
void NotifySoundWritten();

// A mixed sample (full scale 1.0) as 16-bit PCM.
inline int16_t MixToPcm16(float x) {
  return static_cast<int16_t>(std::clamp(std::lround(x * 32767.0f), -32768L, 32767L));
}

namespace sdl {
// The SDL output; false when there is no sound card (the device then mixes nothing).
bool OpenAudioOutput();
void CloseAudioOutput();
}  // namespace sdl

}  // namespace platform
