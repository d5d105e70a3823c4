// MPEG-1 clips from memory through MovieDecoder and the movie renderer, each against a plain FFmpeg
// loop over the same bytes with the same one decode thread: 800 x 600 into BackgroundBuffer
// (frame-buffer mode), and 320 x 240 into the movie texture against a plain 32-bit conversion.
// Prints the ratios of their CPU times and the allocations the decoder path made per frame.
#include <benchmark/benchmark.h>

// The counting operator new below hands out malloc'ed memory and its delete frees it; GCC sees
// only the inlined pair and takes them for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "RatioReporter.h"
#include "engine/Config.h"
#include "movie/MemoryMovie.h"
#include "movie/MovieControl.h"
#include "movie/TextureRenderer.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/MovieDecoder.h"
#include "platform/MovieEncoder.h"
#include "platform/MovieReference.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"

namespace {

constexpr int kW = 800;
constexpr int kH = 600;
constexpr int kFrames = 75;
constexpr uint32_t kFrameMs = 40;
constexpr int kTextureClipW = 320;
constexpr int kTextureClipH = 240;

std::atomic<bool> counting{false};
std::atomic<uint64_t> allocations{0};

std::shared_ptr<const std::vector<uint8_t>> MakeClip(int w, int h) {
  platform::MovieClip c;
  c.width = w;
  c.height = h;
  c.frames = kFrames;
  // Diagonal bands that move every frame, so each frame has real work in it.
  c.draw = [w, h](int n, uint8_t* bgr, int stride) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = bgr + y * stride + x * 3;
        p[0] = static_cast<uint8_t>((x + y + 4 * n) & 0xFF);
        p[1] = static_cast<uint8_t>((x * 2 - y + 3 * n) & 0xFF);
        p[2] = static_cast<uint8_t>(((x ^ y) + n) & 0xFF);
      }
  };
  return std::make_shared<const std::vector<uint8_t>>(platform::EncodeMovie(c));
}

const std::shared_ptr<const std::vector<uint8_t>>& Clip() {
  static const auto clip = MakeClip(kW, kH);
  return clip;
}

const std::shared_ptr<const std::vector<uint8_t>>& TextureClip() {
  static const auto clip = MakeClip(kTextureClipW, kTextureClipH);
  return clip;
}

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  platform::SetBackend(platform::Backend::Headless);
  platform::UseVirtualClock(1'000'000);
  engine::SystemIni.Width = kW;
  engine::SystemIni.Height = kH;
  if (!render::InitFrameBuffers()) std::abort();
}

// The decoder path over `clip`: into BackgroundBuffer in frame-buffer mode, else into the texture.
void DecoderPath(benchmark::State& state, const std::shared_ptr<const std::vector<uint8_t>>& clip, bool frameBuffer) {
  Setup();
  render::OverlayFlags = frameBuffer ? render::MemoryMovieOverlay : 1;
  movie::SetMovieFrameBufferMode(frameBuffer);
  uint64_t frames = 0;
  uint64_t steadyAllocations = 0;
  for (auto _ : state) {
    movie::CTextureRenderer renderer;
    platform::MovieDecoder decoder(platform::MoviePacing::Stepped);
    if (!decoder.OpenSource(platform::MakeMemoryByteSource(clip), "mpeg", &renderer)) {
      state.SkipWithError("open failed");
      break;
    }
    decoder.Run();
    decoder.Step();
    // From the second frame on nothing may be allocated.
    allocations = 0;
    counting = true;
    while (!decoder.PollComplete()) {
      platform::AdvanceVirtualClock(kFrameMs);
      decoder.Step();
    }
    counting = false;
    steadyAllocations += allocations;
    frames += decoder.FramesShown();
    benchmark::DoNotOptimize(render::FrameBuffers.BackgroundBuffer);
    benchmark::DoNotOptimize(movie::MovieTexture);
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(steadyAllocations) / static_cast<double>(frames ? frames : 1));
}

void MovieDecoderPath(benchmark::State& state) { DecoderPath(state, Clip(), true); }
void TextureDecoderPath(benchmark::State& state) { DecoderPath(state, TextureClip(), false); }

void Plain(benchmark::State& state, const std::vector<uint8_t>& clip, int w, int h, platform::MoviePixels pixels) {
  Setup();
  std::vector<uint8_t> frame(size_t{static_cast<size_t>(w)} * h * 4);
  int64_t frames = 0;
  for (auto _ : state) {
    const int n = platform::DecodeMovieFramesPlain(clip, "mpeg", frame.data(), w, h, {}, pixels);
    if (n < 0) {
      state.SkipWithError("open failed");
      break;
    }
    frames += n;
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void PlainLoop(benchmark::State& state) { Plain(state, *Clip(), kW, kH, platform::MoviePixels::Bgr24BottomUp); }
void TexturePlainLoop(benchmark::State& state) {
  Plain(state, *TextureClip(), kTextureClipW, kTextureClipH, platform::MoviePixels::Bgra32TopDown);
}

BENCHMARK(MovieDecoderPath)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(TextureDecoderPath)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(TexturePlainLoop)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

// Counts the engine's own allocations while the decoder steps (FFmpeg's go through malloc).
void* operator new(size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const double ratio = reporter.Ratio("MovieDecoderPath", "PlainLoop", true); ratio > 0)
    std::printf("decoder path / plain loop CPU time ratio: %.3f (target at most 1.10)\n", ratio);
  if (const double ratio = reporter.Ratio("TextureDecoderPath", "TexturePlainLoop", true); ratio > 0)
    std::printf("texture path / plain 32-bit loop CPU time ratio: %.3f (target at most 1.10)\n", ratio);
  benchmark::Shutdown();
  return 0;
}
