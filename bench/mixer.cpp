// The mixer's cost for 16 playing buffers, as a fraction of real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "lib/SoundArchive.h"
#include "platform/Audio.h"

namespace {

void SixteenBuffers(benchmark::State& state) {
  platform::OpenAudioDevice();
  std::vector<std::shared_ptr<platform::SoundBuffer>> buffers;
  for (int i = 0; i < 16; ++i) {
    // Mono and stereo sources alternate, so the mixer meets both in one period.
    const int channels = i % 2 + 1;
    const std::vector<uint8_t> pcm = tools::TonePcmBytes({channels, 44100, 220.0 + 40 * i, 2000});
    auto b = platform::CreateSoundBuffer(channels, pcm.size());
    std::copy(pcm.begin(), pcm.end(), b->Lock().begin());
    b->Unlock();
    b->SetVolume(-100 * i);
    // The pan cycles through 0, -10000 and 10000: buffers 0, 1 and 2 get one each, and buffer 3 is
    // back at 0.
    b->SetPan(i % 3 == 0 ? 0 : (i % 3 == 1 ? -10000 : 10000));
    b->Play(true);
    buffers.push_back(b);
  }
  std::vector<float> out(platform::kMixPeriodFrames * 2);
  // Started after the tones are made and the buffers filled, so that work stays out of the figure.
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    platform::MixAudio(out.data(), platform::kMixPeriodFrames);
    benchmark::DoNotOptimize(out.data());
  }
  // The time spent mixing over the duration of the sound mixed.
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  // Seconds of sound mixed, one period an iteration; the cast keeps the fraction. Mixing 10
  // seconds of sound in 0.2 seconds would report 2 percent.
  const double played = state.iterations() * platform::kMixPeriodFrames / double(platform::kSampleRate);
  state.counters["percent_of_real_time"] = 100.0 * spent.count() / played;
  platform::CloseAudioDevice();
}

BENCHMARK(SixteenBuffers);

}  // namespace
