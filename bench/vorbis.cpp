// Our decoder against libvorbisfile's ov_read on the same 60-second stereo track in memory; prints
// the ratio of their times.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "lib/SoundArchive.h"
#include "sound/OggDecoder.h"

namespace {

// Compares two ways of decoding one Ogg track, which is built on the first call and then shared by
// both benchmarks. One side gives the whole payload to a stepwise decoder, the other lets
// libvorbisfile pull the bytes through a read callback. Both open and close the stream inside the
// timed loop and write into a buffer of the track's decoded length.
const tools::OggSoundEntry& Track() {
  static const tools::OggSoundEntry track = *tools::ToneEntry({2, 60 * 44100, 330.0, 6000, 3000});
  return track;
}

void OurDecoder(benchmark::State& state) {
  const tools::OggSoundEntry& track = Track();
  std::vector<uint8_t> payload(track.ogg);
  // The slack lies behind the stream and is not part of the length given to OggOpen, which stays
  // track.ogg.size().
  payload.resize(payload.size() + sound::OggPayloadSlack);
  std::vector<uint8_t> dest(track.decodedLength);
  auto s = std::make_unique<sound::OggDecodeState>();
  for (auto _ : state) {
    if (sound::OggOpen(*s, payload.data(), track.ogg.size(), dest.size(), true) != 1) {
      state.SkipWithError("open failed");
      break;
    }
    while (!sound::OggDecodeStep(*s, dest.data())) {
    }
    benchmark::DoNotOptimize(dest.data());
    sound::OggClose(*s);
  }
  state.SetBytesProcessed(state.iterations() * dest.size());
}

struct Memory {
  const uint8_t* data;
  size_t size;
  size_t at;
};

size_t ReadMemory(void* dest, size_t size, size_t n, void* source) {
  auto* m = static_cast<Memory*>(source);
  // The request is capped at the bytes left: with 100 left and 8500 asked for, 100 are copied. The
  // next call returns 0, which libvorbisfile takes as the end of the stream.
  const size_t bytes = std::min(size * n, m->size - m->at);
  std::memcpy(dest, m->data + m->at, bytes);
  m->at += bytes;
  return size ? bytes / size : 0;
}

void VorbisFile(benchmark::State& state) {
  const tools::OggSoundEntry& track = Track();
  std::vector<uint8_t> dest(track.decodedLength);
  for (auto _ : state) {
    Memory m{track.ogg.data(), track.ogg.size(), 0};
    OggVorbis_File file;
    // With only a read callback the source counts as unseekable and is read straight through. The
    // file keeps a pointer to m, so m must live until ov_clear.
    if (ov_open_callbacks(&m, &file, nullptr, 0, {ReadMemory, nullptr, nullptr, nullptr}) != 0) {
      state.SkipWithError("ov_open failed");
      break;
    }
    size_t written = 0;
    int section = 0;
    long got = 0;
    // ov_read may deliver less than asked, so the loop adds up what came. It ends on a full
    // buffer, on 0 at the end of the stream or on a negative error.
    while (written < dest.size() &&
           (got = ov_read(&file, reinterpret_cast<char*>(dest.data() + written),
                          static_cast<int>(std::min<size_t>(dest.size() - written, 8192)), 0, 2, 1, &section)) > 0) {
      written += static_cast<size_t>(got);
    }
    benchmark::DoNotOptimize(dest.data());
    ov_clear(&file);
  }
  state.SetBytesProcessed(state.iterations() * dest.size());
}

// Medians of several repetitions, so that a busy machine disturbs the ratio less.
BENCHMARK(OurDecoder)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(VorbisFile)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const double ratio = reporter.Ratio("OurDecoder", "VorbisFile"); ratio > 0)
    std::printf("decoder / ov_read time ratio: %.3f (target at most 1.05)\n", ratio);
  benchmark::Shutdown();
  return 0;
}
