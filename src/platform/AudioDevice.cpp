// The device: the list of live buffers, the mixer over them, and the two outputs that pull it
// (the SDL callback, or the virtual clock of a headless run, optionally captured to a WAV file).
#include "platform/AudioDevice.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <new>
#include <vector>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Clock.h"

namespace platform {
namespace {

std::mutex deviceMutex;  // guards the buffer list and the headless pump
std::vector<SoundBuffer*> buffers;
std::atomic<bool> deviceOpen{false};
bool headlessOutput = false;

std::mutex writtenMutex;
std::condition_variable writtenSignal;

// The headless pump: frames mixed so far against the virtual time elapsed since the device opened.
uint32_t lastNowMs = 0;
uint64_t elapsedMs = 0;
uint64_t mixedFrames = 0;
std::string capturePath;
std::FILE* capture = nullptr;
uint64_t capturedFrames = 0;

void PutLe(uint8_t* p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// 44-byte header of a 44.1 kHz 16-bit stereo PCM file holding `frames` frames.
void WavHeader(uint8_t* h, uint64_t frames) {
  const uint32_t dataBytes = static_cast<uint32_t>(std::min<uint64_t>(frames * 4, 0xFFFFFFFFu - 36));
  std::copy_n("RIFF", 4, h);
  PutLe(h + 4, dataBytes + 36, 4);
  std::copy_n("WAVEfmt ", 8, h + 8);
  PutLe(h + 16, 16, 4);
  PutLe(h + 20, 1, 2);  // PCM
  PutLe(h + 22, 2, 2);
  PutLe(h + 24, kSampleRate, 4);
  PutLe(h + 28, kSampleRate * 4, 4);
  PutLe(h + 32, 4, 2);
  PutLe(h + 34, 16, 2);
  std::copy_n("data", 4, h + 36);
  PutLe(h + 40, dataBytes, 4);
}

bool AllReadyLocked(size_t frames) {
  return std::all_of(buffers.begin(), buffers.end(), [&](SoundBuffer* b) { return b->HasDataFor(frames); });
}

// Headless decoding is deterministic: before a period is mixed, the pump waits (bounded, so a stuck
// writer can't hang the run) until every playing buffer has its next frames decoded.
void WaitForWriters(std::unique_lock<std::mutex>& device, size_t frames) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!AllReadyLocked(frames) && std::chrono::steady_clock::now() < deadline) {
    device.unlock();
    {
      std::unique_lock lock(writtenMutex);
      writtenSignal.wait_for(lock, std::chrono::milliseconds(5));
    }
    device.lock();
  }
}

void MixLocked(float* stereo, size_t frames) {
  std::fill_n(stereo, frames * 2, 0.0f);
  for (SoundBuffer* b : buffers) b->MixInto(stereo, frames);
}

void PumpHeadless(uint32_t nowMs) {
  std::unique_lock device(deviceMutex);
  if (!headlessOutput) return;
  elapsedMs += nowMs - lastNowMs;
  lastNowMs = nowMs;
  const uint64_t due = elapsedMs * kSampleRate / 1000;
  float mix[kMixPeriodFrames * 2];
  int16_t pcm[kMixPeriodFrames * 2];
  while (mixedFrames < due) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(due - mixedFrames, kMixPeriodFrames));
    WaitForWriters(device, n);
    MixLocked(mix, n);
    mixedFrames += n;
    if (!capture) continue;
    for (size_t i = 0; i < n * 2; ++i) {
      const uint16_t v = static_cast<uint16_t>(MixToPcm16(mix[i]));
      uint8_t* p = reinterpret_cast<uint8_t*>(pcm + i);
      p[0] = static_cast<uint8_t>(v);
      p[1] = static_cast<uint8_t>(v >> 8);
    }
    if (std::fwrite(pcm, 4, n, capture) != n) {
      std::fprintf(stderr, "yomite: can't write the WAV file %s\n", capturePath.c_str());
      std::fclose(capture);
      capture = nullptr;
    }
    capturedFrames += n;
  }
}

void OpenHeadlessOutput() {
  std::lock_guard device(deviceMutex);
  headlessOutput = true;
  lastNowMs = NowMs();
  elapsedMs = 0;
  mixedFrames = 0;
  capturedFrames = 0;
  if (!capturePath.empty()) {
    capture = std::fopen(capturePath.c_str(), "wb");
    uint8_t header[44];
    WavHeader(header, 0);
    if (!capture || std::fwrite(header, 1, sizeof header, capture) != sizeof header) {
      std::fprintf(stderr, "yomite: can't write the WAV file %s\n", capturePath.c_str());
      if (capture) std::fclose(capture);
      capture = nullptr;
    }
  }
  SetVirtualClockListener(PumpHeadless);
}

void CloseHeadlessOutput() {
  SetVirtualClockListener(nullptr);
  std::lock_guard device(deviceMutex);
  headlessOutput = false;
  if (!capture) return;
  uint8_t header[44];
  WavHeader(header, capturedFrames);
  if (std::fseek(capture, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof header, capture) != sizeof header) {
    std::fprintf(stderr, "yomite: can't write the WAV file %s\n", capturePath.c_str());
  }
  std::fclose(capture);
  capture = nullptr;
}

}  // namespace

void RegisterSoundBuffer(SoundBuffer* buffer) {
  std::lock_guard device(deviceMutex);
  buffers.push_back(buffer);
}

void UnregisterSoundBuffer(SoundBuffer* buffer) {
  std::lock_guard device(deviceMutex);
  std::erase(buffers, buffer);
}

void NotifySoundWritten() { writtenSignal.notify_all(); }

void SetAudioCapturePath(std::string path) {
  std::lock_guard device(deviceMutex);
  capturePath = std::move(path);
}

bool OpenAudioDevice() {
  if (deviceOpen.exchange(true)) return true;
  if (IsHeadless()) {
    OpenHeadlessOutput();
  } else if (!sdl::OpenAudioOutput()) {
    std::fprintf(stderr, "yomite: no sound output; playing silent\n");
  }
  return true;
}

void CloseAudioDevice() {
  if (!deviceOpen.exchange(false)) return;
  if (IsHeadless()) {
    CloseHeadlessOutput();
  } else {
    sdl::CloseAudioOutput();
  }
}

std::shared_ptr<SoundBuffer> CreateSoundBuffer(int channels, size_t bytes) {
  if (!deviceOpen || channels < 1 || channels > 2 || bytes == 0 || bytes > kMaxSoundBufferBytes) return nullptr;
  std::shared_ptr<SoundBuffer> buffer;
  try {
    buffer = std::make_shared<SoundBuffer>(channels, bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;  // the size comes from an archive: no memory for it is no sound
  }
  RegisterSoundBuffer(buffer.get());
  return buffer;
}

void MixAudio(float* stereo, size_t frames) {
  std::lock_guard device(deviceMutex);
  MixLocked(stereo, frames);
}

}  // namespace platform
