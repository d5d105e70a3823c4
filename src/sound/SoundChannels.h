#pragma once
// The five line channels: each plays one randomly picked entry after another from a set of entries
// of one archive that the script registered; a channel whose sound ended is restarted with a new
// pick at the next poll. Line channels decode on the calling thread.
#include <cstdint>
#include <memory>

#include "platform/Audio.h"

namespace sound {

constexpr int SoundChannelCount = 5;
constexpr int SoundChannelFileSlots = 32;
constexpr int SoundChannelNameBytes = 48;

struct SoundChannel {
  int32_t fileEntries[SoundChannelFileSlots];  // entry numbers by file slot
  char archiveName[SoundChannelNameBytes];     // NUL-terminated
  int32_t once;      // 1: a raw-PCM sound plays once instead of looping
  std::shared_ptr<platform::SoundBuffer> buffer;
  int32_t state;     // cleared by the stop
  int32_t fileCount;
  uint8_t rawPcm;
  int32_t lastPick;
};

extern SoundChannel SoundChannels[SoundChannelCount];
// 0: the poll restarts ended channels.
extern int32_t SoundChannelSetState;

void ResetSoundChannels();
// A file slot outside 0-31 or a channel outside 0-4 is refused; the name is cut to 47 bytes.
void RegisterSoundChannelFile(int entry, int once, int channel, int fileSlot, const char* name, bool rawPcm);
// True when the channel has nothing registered or started; false when it already holds a sound.
bool StartSoundChannel(int channel);
void StopSoundChannel(int channel);
void PauseResumeSoundChannels(bool resume);
void ReapplySoundChannelMutes();
void StopAllSoundChannels();
void ClearSoundChannelState(int channel);
// The play cursor in bytes; 0 without a sound.
uint32_t GetSoundChannelPosition(int channel);
void SetSoundChannelVolume(int channel, int32_t hundredthsDb);
// Once a tick (in the movie-script mode).
void PollSoundChannels();

}  // namespace sound
