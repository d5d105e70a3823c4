#pragma once
// Sound output: one buffer per sound, sized for the whole decoded sound, 16-bit PCM at 44,100 Hz,
// mono or stereo. Volume in hundredths of a decibel (0 full, -10000 silent); pan -10000 (left only)
// to +10000 (right only), where only the opposite side is attenuated. A one-shot buffer that plays
// to its end stops with its cursor at 0; a looping one wraps. The device in use now is the null
// device: it accepts everything and advances no cursor.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace platform {

constexpr int kSampleRate = 44100;
constexpr int32_t kSilentVolume = -10000;

class SoundBuffer {
 public:
  SoundBuffer(int channels, size_t bytes);
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  int Channels() const { return channels_; }
  size_t Size() const { return data_.size(); }

  // The whole buffer for writing; a decode thread may fill it while it plays. The storage never moves.
  std::span<uint8_t> Lock() { return data_; }
  void Unlock() {}

  // Starts at the current cursor. Logs "play ARCHIVE ENTRY VOLUME PAN LOOP" when the buffer has a label.
  void Play(bool looping);
  void Stop();
  bool IsPlaying() const;
  bool IsLooping() const;

  // Play cursor in bytes; SetPosition clamps to the buffer and aligns to a whole frame.
  uint32_t Position() const;
  void SetPosition(uint32_t bytes);

  // Clamped to -10000..0 and -10000..10000.
  void SetVolume(int32_t hundredthsDb);
  int32_t Volume() const;
  void SetPan(int32_t pan);
  int32_t Pan() const;

  // Names the sound for the event log: the archive as the engine names it, and the entry.
  void SetLabel(std::string archive, int entry);

 private:
  const int channels_;
  std::vector<uint8_t> data_;
  mutable std::mutex mutex_;
  bool playing_ = false;
  bool looping_ = false;
  uint32_t position_ = 0;
  int32_t volume_ = 0;
  int32_t pan_ = 0;
  std::string archive_;
  int entry_ = -1;
};

// The largest buffer accepted (a damaged archive index must not ask for gigabytes).
constexpr size_t kMaxSoundBufferBytes = 256u << 20;

// False when no device can be opened (the null device always opens).
bool OpenAudioDevice();
void CloseAudioDevice();
// Null without an open device, for 0 or more than 2 channels, or a size of 0 or above the limit.
std::shared_ptr<SoundBuffer> CreateSoundBuffer(int channels, size_t bytes);

}  // namespace platform
