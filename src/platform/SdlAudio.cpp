// The SDL output: 44.1 kHz 16-bit stereo in periods of 512 frames, filled by the mixer.
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/Audio.h"
#include "platform/AudioDevice.h"

namespace platform::sdl {
namespace {

SDL_AudioDeviceID device = 0;

// SDL calls this from its audio thread. A frame is two 16-bit samples, hence the division by 4:
// 2048 bytes are 512 frames. A longer request is mixed in pieces that fit the buffer.
void FillStream(void*, Uint8* stream, int len) {
  float mix[kMixPeriodFrames * 2];
  auto* out = reinterpret_cast<int16_t*>(stream);
  size_t frames = static_cast<size_t>(len) / 4;
  while (frames > 0) {
    const size_t n = std::min<size_t>(frames, kMixPeriodFrames);
    MixAudio(mix, n);
    for (size_t i = 0; i < n * 2; ++i) {
      *out++ = MixToPcm16(mix[i]);
    }
    frames -= n;
  }
}

}  // namespace

bool OpenAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "yomite: no audio: %s\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kMixPeriodFrames;
  want.callback = FillStream;
  SDL_AudioSpec have{};
  // The final 0 permits no changes to the format, so SDL converts where the hardware differs and
  // FillStream can rely on what was asked for.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    std::fprintf(stderr, "yomite: no audio device: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // A device opens paused; the callback starts only now.
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void CloseAudioOutput() {
  // Makes a second call, or one after a failed open, do nothing.
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform::sdl
