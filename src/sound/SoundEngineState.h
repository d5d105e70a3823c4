#pragma once
// The sound engine's records and its loaders, for the sound subsystem itself.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Files.h"
#include "sound/OggDecoder.h"

namespace sound {

using Buffer = std::shared_ptr<platform::SoundBuffer>;

// A decode thread with its run flag and compressed block. The thread holds a reference to the
// buffer it fills, and nothing reuses its block or decoder before StopDecodeThread joined it.
struct DecodeThread {
  std::thread thread;
  std::atomic<uint8_t> run{0};
  std::vector<uint8_t> block;
  Buffer filling;  // the buffer the thread writes, while it may run
};

// Clears the run flag and waits for the thread to end.
void StopDecodeThread(DecodeThread& t);

struct SoundEngineStateRecord {
  bool deviceOpen = false;
  Buffer music;
  Buffer se[4];  // rotating sound-effect buffers
  Buffer extraSe;
  Buffer voice;
  Buffer hover, click, prompt, menuA, menuB;
  Buffer countdownTick;
  int rotation = 0;
  uint32_t fadeStart = 0;
  DecodeThread musicThread;
  DecodeThread voiceThread;
  DecodeThread seSlots[SeDecodeSlotCount];
  int lastVoiceEntry = -1;    // kinds 7 and up
  int lastVoiceArchive = -1;
  int lastVoiceExEntry = 0;   // kinds 0x10000000 + c
  int lastExtraSeEntry = 0;   // kind 4096
  int lastVoiceArchiveNumber = 0;
};

extern SoundEngineStateRecord SoundEngineState;

struct RandomSeStateRecord {
  int32_t entries[10];
  int32_t interval;  // ticks
  int32_t count;
  int32_t tickCounter;
  int32_t mode;      // 0 off
};

extern RandomSeStateRecord RandomSeState;

// An open sound archive and the name the engine knows it by (for the event log).
struct SoundArchiveFile {
  std::string name;
  platform::InputFile file;
};

// False when the archive is missing.
bool OpenSoundArchive(std::string_view name, SoundArchiveFile& out);

// Stop, rewind to 0, set the volume, play once.
void RestartOnce(platform::SoundBuffer& b, int32_t volume);

// The pan code of the current message's speaker: 0 centre, 1 left, anything else right.
int32_t SpeakerPan();
// Auto mode waiting for the voice counts its delay from the end of a sound of this many bytes.
void NoteVoiceLength(uint32_t decodedLength);

// The loaders. Each takes the archive it is handed and closes it; a sound that can't be read,
// decoded or given a buffer is simply absent.
bool PlayBgmFromArchive(int entry, int32_t volume);
bool PlayVoiceFromArchive(int entry, SoundArchiveFile file, int32_t volume);
// Stops the slot's thread and `old` (released), loads into a new buffer decoded through slot.
Buffer LoadSeSlot(int entry, SoundArchiveFile file, int32_t volume, Buffer& old, int slot);
Buffer LoadPcmSoundBuffer(int entry, SoundArchiveFile file);
Buffer LoadRepeatedPcmSoundBuffer(int entry, SoundArchiveFile file, int64_t n);

// A buffer that a decode slot fills: stop that slot first, then stop and release the buffer.
void ReleaseSlotBuffer(Buffer& buffer);
void StopSeSlot(int slot);

// The decode loop every decode thread runs: fills `buffer` through `decode` while run is set,
// publishing what it wrote, then closes the decoder.
using DecodeFn = int (*)(uint8_t* destination, int instance);
using WrittenFn = size_t (*)(int instance);
using CloseFn = void (*)(int instance);
void RunDecodeLoop(std::atomic<uint8_t>& run, platform::SoundBuffer& buffer, DecodeFn decode, WrittenFn written,
                   CloseFn close, int instance);

void BgmDecodeThread(Buffer buffer);
void VoiceDecodeThread(Buffer buffer);
void SeDecodeThread(int slot, Buffer buffer);

}  // namespace sound
