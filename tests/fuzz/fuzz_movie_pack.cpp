// Arbitrary bytes as a movie pack: the entry reader, the stream input's reads and seeks, and the
// first frames of the entry decoded as an MPEG-1 system stream or Windows Media; and the same bytes
// as a movie file, whatever its format, played into the movie texture. Nothing may read outside
// the entry or write outside the texture, and every path must end.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "lib/FileBytes.h"
#include "movie/FileMovie.h"
#include "movie/MovieControl.h"
#include "movie/MoviePack.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/MovieDecoder.h"
#include "render/Scene.h"

namespace {

class Sink : public platform::MovieSink {
 public:
  bool BeginFrame(int, int, platform::MovieFrameTarget& t) override {
    t.pixels = pixels_.data();
    t.width = 64;
    t.height = 48;
    t.stride = 64 * 3;
    return true;
  }
  void EndFrame() override {}

 private:
  std::vector<uint8_t> pixels_ = std::vector<uint8_t>(64 * 48 * 3);
};

void Once() {
  static bool done = false;
  if (done) return;
  done = true;
  fuzzing::EnterScratchFolder("movie");
  platform::SetBackend(platform::Backend::Headless);
  platform::UseVirtualClock(1'000'000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Once();
  FuzzedDataProvider input(data, size);
  const int entry = input.ConsumeIntegralInRange<int>(-1, 65);
  const bool windowsMedia = input.ConsumeBool();
  const int64_t position = input.ConsumeIntegralInRange<int64_t>(-8, 1 << 20);
  const std::vector<uint8_t> seeks = input.ConsumeBytes<uint8_t>(8);
  const std::vector<uint8_t> pack = input.ConsumeRemainingBytes<uint8_t>();
  if (!tools::WriteFileBytes("pack.bin", pack)) std::abort();

  std::vector<uint8_t> held;
  if (movie::ReadMoviePackEntry("pack.bin", entry, held) != movie::PackRead::Ok && !held.empty()) std::abort();
  if (held.size() > pack.size()) std::abort();

  movie::CStreamInput stream("pack.bin", position, entry);
  if (static_cast<size_t>(stream.TotalSize()) != held.size()) std::abort();
  uint8_t buffer[64];
  for (uint8_t s : seeks) {
    uint64_t at = 0;
    stream.Seek(static_cast<int8_t>(s) * 7, s % 4, &at);
    uint32_t read = 0;
    stream.Read(buffer, sizeof buffer, &read);
    if (read > sizeof buffer) std::abort();
  }

  Sink sink;
  platform::MovieDecoder decoder(platform::MoviePacing::Stepped);
  decoder.OpenSource(std::make_unique<movie::CStreamInput>("pack.bin", 0, entry), windowsMedia ? "asf" : "mpeg",
                     &sink);
  decoder.Run();
  for (int i = 0; i < 4 && !decoder.PollComplete(); ++i) {
    platform::AdvanceVirtualClock(40);
    decoder.Step();
  }

  render::OverlayFlags = 1;
  if (movie::LoadFileMovie("pack.bin", movie::MovieTextureWidth, movie::MovieTextureHeight, false)) {
    movie::RunFileMovie();
    for (int i = 0; i < 4; ++i) {
      platform::AdvanceVirtualClock(40);
      movie::StepMovieClock();
    }
  }
  movie::StopFileMovie();
  render::OverlayFlags = 0;
  return 0;
}
