#include <algorithm>
#include <string>

#include "platform/Audio.h"
#include "platform/EventLog.h"

namespace platform {

SoundBuffer::SoundBuffer(int channels, size_t bytes) : channels_(channels), data_(bytes, 0) {}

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

bool SoundBuffer::IsLooping() const {
  std::lock_guard guard(mutex_);
  return playing_ && looping_;
}

uint32_t SoundBuffer::Position() const {
  std::lock_guard guard(mutex_);
  return position_;
}

void SoundBuffer::SetPosition(uint32_t bytes) {
  const uint32_t frame = static_cast<uint32_t>(channels_) * 2;
  const uint32_t frames = static_cast<uint32_t>(data_.size() / frame);
  std::lock_guard guard(mutex_);
  position_ = std::min(bytes / frame, frames) * frame;
  if (position_ >= data_.size()) position_ = 0;
}

void SoundBuffer::SetVolume(int32_t hundredthsDb) {
  std::lock_guard guard(mutex_);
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

}  // namespace platform
