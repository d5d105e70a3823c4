// Decoding an 800 x 600 screen picture and an 800 x 600 sprite from packed data in memory; reports
// pictures a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "lib/Picture.h"
#include "lib/PictureArchive.h"
#include "render/PackedPicture.h"

namespace {

// Times the unpacking of packed pictures that are already in memory, so building and packing the
// input stay outside the measurement. Each benchmark makes one kind of picture, photo-like or
// flat, and hands it to a shared routine. That routine packs the picture once, decodes it again
// and again into the same buffers, and publishes the rate and the packed size.
constexpr int kW = 800, kH = 600;
constexpr size_t kPixels = size_t{kW} * kH;

void Decode(benchmark::State& state, const tools::Picture& picture, bool sprite) {
  const std::vector<uint8_t> packed = *tools::PackPicture(picture, sprite);
  // Both buffers hold three bytes a pixel, 800 x 600 x 3 = 1,440,000 bytes each; the mask is
  // passed on only for a sprite.
  std::vector<uint8_t> colour(kPixels * 3), mask(kPixels * 3);
  for (auto _ : state) {
    const size_t n = sprite ? render::DecodeSprite(packed, colour.data(), mask.data(), kPixels)
                            : render::DecodeScreenPicture(packed, colour.data(), kPixels);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["packed_bytes"] = static_cast<double>(packed.size());
}

void BM_ScreenPicturePhoto(benchmark::State& state) { Decode(state, tools::PhotoLikePicture(kW, kH, 12345), false); }
void BM_SpritePhoto(benchmark::State& state) {
  tools::Picture p = tools::PhotoLikePicture(kW, kH, 12345);
  // The disc has the photo's size, so its alpha fits the photo's pixels one to one.
  p.alpha = tools::DiscPicture(kW, kH, {255, 255, 255}).alpha;
  Decode(state, p, true);
}
void BM_ScreenPictureFlat(benchmark::State& state) {
  Decode(state, tools::CheckerPicture(kW, kH, 50, {10, 20, 30}, {200, 180, 160}), false);
}
void BM_SpriteFlat(benchmark::State& state) { Decode(state, tools::DiscPicture(kW, kH, {90, 120, 150}), true); }

BENCHMARK(BM_ScreenPicturePhoto);
BENCHMARK(BM_SpritePhoto);
BENCHMARK(BM_ScreenPictureFlat);
BENCHMARK(BM_SpriteFlat);

}  // namespace
