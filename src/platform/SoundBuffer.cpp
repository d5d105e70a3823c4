/*
 * Holds one sound as 16-bit samples together with its playback state, and mixes it into a stereo
 * float stream. A decoder can fill the data while it plays: MarkWritten publishes how far the
 * bytes are valid, and MixInto and HasDataFor read that mark. The mark is atomic; the play state,
 * cursor, volume, pan and label are guarded by the mutex. The cursor counts bytes but stays on a
 * frame boundary, a frame being one sample per channel.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Audio.h"
#include "platform/AudioDevice.h"
#include "platform/EventLog.h"

namespace platform {
namespace {

// Hundredths of a decibel to a linear gain; -10000 and below is silence.
float GainOf(int32_t hundredthsDb) {
  if (hundredthsDb <= kSilentVolume) return 0.0f;
  // Dividing by 2000 turns hundredths of a decibel into a power of ten for amplitude: -2000 (-20
  // dB) gives 10^-1 = 0.1, and 0 gives 1.
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

}  // namespace

SoundBuffer::SoundBuffer(int channels, size_t bytes)
    : channels_(channels), size_(bytes), data_(std::make_unique<uint8_t[]>(bytes)) {}

// The destructor's body runs before the members go, so the buffer is unregistered while its data
// and mutex still exist.
SoundBuffer::~SoundBuffer() { UnregisterSoundBuffer(this); }

void SoundBuffer::MarkWritten(size_t bytes) {
  bytes = std::min(bytes, size_);
  size_t seen = written_.load(std::memory_order_relaxed);
  // The mark only grows: a late call with a smaller count changes nothing, and a failed exchange
  // reloads seen and tests again. The release order pairs with the acquire loads below, so whoever
  // sees the new count also sees the bytes.
  while (seen < bytes && !written_.compare_exchange_weak(seen, bytes, std::memory_order_release)) {
  }
  NotifySoundWritten();
}

// Starts from the current position; nothing is rewound here. The label and levels are copied under
// the lock and logged after it, so logging doesn't hold up the mixer.
void SoundBuffer::Play(bool looping) {
  std::string archive;
  int entry = -1;
  int32_t volume = 0;
  int32_t pan = 0;
  {
    std::lock_guard guard(mutex_);
    playing_ = true;
    looping_ = looping;
    archive = archive_;
    entry = entry_;
    volume = volume_;
    pan = pan_;
  }
  if (!archive.empty()) {
    LogEvent("play", {archive, std::to_string(entry), std::to_string(volume), std::to_string(pan), looping ? "1" : "0"});
  }
}

void SoundBuffer::Stop() {
  std::lock_guard guard(mutex_);
  playing_ = false;
}

bool SoundBuffer::IsPlaying() const {
  std::lock_guard guard(mutex_);
  return playing_;
}

// The loop flag outlives Stop, so it counts only while the sound plays.
bool SoundBuffer::IsLooping() const {
  std::lock_guard guard(mutex_);
  return playing_ && looping_;
}

uint32_t SoundBuffer::Position() const {
  std::lock_guard guard(mutex_);
  return position_;
}

void SoundBuffer::SetPosition(uint32_t bytes) {
  const size_t frame = static_cast<size_t>(channels_) * 2;
  const size_t frames = size_ / frame;
  std::lock_guard guard(mutex_);
  // Rounded down to a whole frame: in stereo, byte 10 becomes 10 / 4 = 2 frames, byte 8. A
  // position at or past the end is first capped and then set to 0 by the next line.
  position_ = static_cast<uint32_t>(std::min<size_t>(bytes / frame, frames) * frame);
  if (position_ + frame > size_) position_ = 0;
}

void SoundBuffer::SetVolume(int32_t hundredthsDb) {
  std::lock_guard guard(mutex_);
  // Volume can only attenuate: values above 0 are cut to full level.
  volume_ = std::clamp(hundredthsDb, kSilentVolume, int32_t{0});
}

int32_t SoundBuffer::Volume() const {
  std::lock_guard guard(mutex_);
  return volume_;
}

void SoundBuffer::SetPan(int32_t pan) {
  std::lock_guard guard(mutex_);
  pan_ = std::clamp(pan, int32_t{-10000}, int32_t{10000});
}

int32_t SoundBuffer::Pan() const {
  std::lock_guard guard(mutex_);
  return pan_;
}

void SoundBuffer::SetLabel(std::string archive, int entry) {
  std::lock_guard guard(mutex_);
  archive_ = std::move(archive);
  entry_ = entry;
}

std::string SoundBuffer::LabelArchive() const {
  std::lock_guard guard(mutex_);
  return archive_;
}

int SoundBuffer::LabelEntry() const {
  std::lock_guard guard(mutex_);
  return entry_;
}

bool SoundBuffer::HasDataFor(size_t frames) const {
  std::lock_guard guard(mutex_);
  // A stopped sound needs no data, so nobody has to wait for it.
  if (!playing_) return true;
  const size_t want = position_ + frames * static_cast<size_t>(channels_) * 2;
  // Capped at the size, since near the end fewer bytes remain than asked for. In a 4000-byte
  // stereo buffer at 3900, 100 frames would want 4300, but 4000 is enough.
  return written_.load(std::memory_order_acquire) >= std::min(want, size_);
}

// Adds to out, which holds interleaved stereo, so sounds already mixed there are kept. Sums are
// not clipped here.
void SoundBuffer::MixInto(float* out, size_t frames) {
  std::lock_guard guard(mutex_);
  const size_t frameBytes = static_cast<size_t>(channels_) * 2;
  const size_t totalFrames = size_ / frameBytes;
  if (!playing_ || totalFrames == 0) return;
  const float gain = GainOf(volume_);
  // Pan attenuates only the side it points away from.
  const float left = gain * (pan_ > 0 ? GainOf(-pan_) : 1.0f);
  const float right = gain * (pan_ < 0 ? GainOf(pan_) : 1.0f);
  const size_t ready = written_.load(std::memory_order_acquire) / frameBytes;
  const uint8_t* data = data_.get();
  size_t cursor = position_ / frameBytes;
  constexpr float kScale = 1.0f / 32768.0f;
  for (size_t i = 0; i < frames; ++i) {
    // Checked before each frame, so a looping sound shorter than the block wraps as often as
    // needed.
    if (cursor >= totalFrames) {
      cursor = 0;
      if (!looping_) {
        playing_ = false;
        break;
      }
    }
    // Bytes not yet decoded play as silence; the cursor moves on regardless.
    if (cursor < ready) {
      const uint8_t* p = data + cursor * frameBytes;
      // Samples are little-endian: bytes 00 80 form -32768, which scales to -1.0. A mono sample
      // goes to both sides.
      const int16_t l = static_cast<int16_t>(p[0] | p[1] << 8);
      const int16_t r = channels_ == 2 ? static_cast<int16_t>(p[2] | p[3] << 8) : l;
      out[2 * i] += l * kScale * left;
      out[2 * i + 1] += r * kScale * right;
    }
    ++cursor;
  }
  // Catches a sound that ends exactly with the block. It stops now rather than at the next mix,
  // and the stored position never equals the size.
  if (cursor >= totalFrames) {
    cursor = 0;
    if (!looping_) playing_ = false;
  }
  position_ = static_cast<uint32_t>(cursor * frameBytes);
}

}  // namespace platform
