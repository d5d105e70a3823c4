#pragma once
// Sound output: one buffer per sound, sized for the whole decoded sound, 16-bit PCM at 44,100 Hz,
// mono or stereo. Volume in hundredths of a decibel (0 full, -10000 silent); pan -10000 (left only)
// to +10000 (right only), where only the opposite side is attenuated. A one-shot buffer that plays
// to its end stops with its cursor at 0; a looping one wraps.
//
// Every buffer is mixed by one float mixer: in the SDL audio callback (periods of 512 frames, so a
// cursor leaves 0 well within a tick), or, in headless runs, pulled by the virtual clock, where the
// mix can be written to a WAV file. Without a sound card the device still opens and runs silent.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace platform {

constexpr int kSampleRate = 44100;
constexpr int32_t kSilentVolume = -10000;
constexpr int kMixPeriodFrames = 512;

class SoundBuffer {
 public:
  SoundBuffer(int channels, size_t bytes);
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  int Channels() const { return channels_; }
  size_t Size() const { return size_; }

  // The whole buffer for writing; a decode thread may fill it while it plays. The storage never
  // moves. The mixer reads only what was published: MarkWritten(n) publishes the first n bytes
  // (a writer fills the buffer from its start), Unlock publishes all of it.
  std::span<uint8_t> Lock() { return {data_.get(), size_}; }
  void MarkWritten(size_t bytes);
  void Unlock() { MarkWritten(size_); }
  size_t WrittenBytes() const { return written_.load(std::memory_order_acquire); }

  // Starts at the current cursor. Logs "play ARCHIVE ENTRY VOLUME PAN LOOP" when the buffer has a label.
  void Play(bool looping);
  // Keeps the cursor.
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
  std::string LabelArchive() const;
  int LabelEntry() const;

  // The mixer's side: adds up to `frames` frames from the cursor into interleaved stereo `out`,
  // advancing the cursor; a one-shot buffer reaching its end stops with its cursor at 0.
  void MixInto(float* out, size_t frames);
  // Whether the next `frames` frames the mixer would read are published (always, when stopped).
  bool HasDataFor(size_t frames) const;

 private:
  const int channels_;
  const size_t size_;
  std::unique_ptr<uint8_t[]> data_;
  std::atomic<size_t> written_{0};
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

// Opens the device of the current backend: SDL output, or the headless mixer on the virtual clock.
// A machine without a sound card still gets a device, which mixes nothing. Always true.
bool OpenAudioDevice();
// Stops the output and finishes the WAV file of a headless run; buffers still held stay valid.
void CloseAudioDevice();
// Null without an open device, for 0 or more than 2 channels, or a size of 0 or above the limit.
// The buffer is zero-filled, stopped, at full volume and centred.
std::shared_ptr<SoundBuffer> CreateSoundBuffer(int channels, size_t bytes);

// Headless runs: the file the mix goes to (44.1 kHz, 16-bit stereo); set before OpenAudioDevice.
void SetAudioCapturePath(std::string path);

// One mixer period: every playing buffer into `frames` frames of interleaved stereo float (cleared
// first). Called by the SDL callback, the headless pump and tests.
void MixAudio(float* stereo, size_t frames);

}  // namespace platform
