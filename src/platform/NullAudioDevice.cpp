// The null device: buffers are kept and answer every call, but nothing is mixed or heard.
#include <atomic>

#include "platform/Audio.h"

namespace platform {
namespace {
std::atomic<bool> open{false};
}

bool OpenAudioDevice() {
  open = true;
  return true;
}

void CloseAudioDevice() { open = false; }

std::shared_ptr<SoundBuffer> CreateSoundBuffer(int channels, size_t bytes) {
  if (!open || channels < 1 || channels > 2 || bytes == 0 || bytes > kMaxSoundBufferBytes) return nullptr;
  return std::make_shared<SoundBuffer>(channels, bytes);
}

}  // namespace platform
