// 60 frames of an 800 x 600 frame movie through DecodeJpegMovieFrame (the file kept open, each frame
// sought and read) against a plain libjpeg-turbo decode of the same bytes from memory with the same
// settings. Each iteration times both; reports the milliseconds per frame of each (budget: one 33 ms
// frame) and x_plain, the movie's best time over the plain decode's (target at most 1.10).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "lib/FileBytes.h"
#include "lib/JpegMovie.h"
#include "render/JpegMovie.h"

namespace {

constexpr int kW = 800, kH = 600, kFrames = 60;

// A gradient ground, a sliding checker band and a moving ring: areas flat, smooth and sharp.
tools::Picture MovieFrame(int k) {
  tools::Picture picture = tools::GradientPicture(kW, kH, {30, 60, 120}, {220, 180, 90}, true);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int dx = x - (100 + 10 * k), dy = y - 300;
      const double r = std::sqrt(double(dx * dx + dy * dy));
      if (r > 60 && r < 90) tools::SetPixel(picture, x, y, {250, 250, 240});
      if (y > 450 && y < 520 && ((x + 7 * k) / 16 + y / 16) % 2) tools::SetPixel(picture, x, y, {20, 20, 20});
    }
  return picture;
}

struct Movie {
  std::vector<std::vector<uint8_t>> frames;
  std::string path;
  Movie() {
    for (int k = 0; k < kFrames; ++k) frames.push_back(*tools::EncodeJpeg(MovieFrame(k), 85));
    path = (std::filesystem::temp_directory_path() / "yomite-bench-jpeg-movie.dat").string();
    tools::WriteFileBytes(path, *tools::BuildJpegMovieFile({frames}));
  }
  ~Movie() { std::filesystem::remove(path); }
};

// The same decode as the movie's, from memory.
void PlainDecode(const std::vector<uint8_t>& jpeg, uint8_t* picture) {
  jpeg_decompress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.dct_method = JDCT_IFAST;
  info.do_fancy_upsampling = FALSE;
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  const size_t pitch = (size_t{info.output_width} * 3 + 3) & ~size_t{3};
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture + pitch * (info.output_height - 1 - info.output_scanline);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void BM_JpegMovie(benchmark::State& state) {
  static Movie movie;
  if (!render::LoadJpegMovie(0, movie.path.c_str())) {
    state.SkipWithError("the movie did not open");
    return;
  }
  std::vector<uint8_t> picture(size_t{kW} * kH * 3);
  double bestMovie = 1e9, bestPlain = 1e9;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (const std::vector<uint8_t>& frame : movie.frames) PlainDecode(frame, picture.data());
    benchmark::ClobberMemory();
    bestPlain = std::min(bestPlain, Seconds(t0));
    t0 = Clock::now();
    int n = 0;
    do {
      n = render::DecodeJpegMovieFrame(picture.data(), n);
    } while (n != 0);
    benchmark::ClobberMemory();
    bestMovie = std::min(bestMovie, Seconds(t0));
  }
  render::ReleaseJpegMovie();
  state.counters["movie_ms_per_frame"] = bestMovie * 1000 / kFrames;
  state.counters["plain_ms_per_frame"] = bestPlain * 1000 / kFrames;
  state.counters["x_plain"] = bestMovie / bestPlain;
}
BENCHMARK(BM_JpegMovie)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
