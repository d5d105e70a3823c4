// Frame-movie files come from the game folder: any bytes must open as a movie or be refused, and
// every frame must decode within the 800 x 600 picture or be abandoned. The first byte picks the
// form: the rest as the whole file (the index, count and sizes damaged), or as damage laid over the
// frames of a well-formed movie (the JPEG data damaged); and the movie to open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzFolder.h"
#include "lib/FileBytes.h"
#include "lib/JpegMovie.h"
#include "render/JpegMovie.h"

namespace {

const std::vector<std::vector<uint8_t>>& GoodFrames() {
  static const std::vector<std::vector<uint8_t>> frames = [] {
    std::vector<std::vector<uint8_t>> f;
    f.push_back(*tools::EncodeJpeg(tools::CheckerPicture(48, 32, 8, {200, 30, 30}, {20, 40, 220}), 80));
    f.push_back(*tools::EncodeJpeg(tools::GradientPicture(24, 40, {0, 0, 0}, {255, 255, 255}, true), 60, true));
    return f;
  }();
  return frames;
}

// Each frame of the good movie, its bytes XORed with the damage and cut where the damage says.
std::vector<uint8_t> DamagedMovie(const uint8_t* damage, size_t size) {
  std::vector<std::vector<uint8_t>> frames = GoodFrames();
  size_t at = 0;
  for (std::vector<uint8_t>& frame : frames) {
    if (at < size && damage[at] < 16) frame.resize(frame.size() * damage[at] / 16);
    ++at;
    for (size_t i = 0; i < frame.size() && at < size; ++i, ++at) frame[i] ^= damage[at];
  }
  return *tools::BuildJpegMovieFile({frames, {frames[1]}});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder("jpeg-movie");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* path = "movie.dat";
  const bool raw = data[0] & 0x80;
  const int m = (data[0] & 0x7F) % 4 - 1;  // -1 .. 2: before, inside and past the index
  const std::vector<uint8_t> file = raw ? std::vector<uint8_t>(data + 1, data + size) : DamagedMovie(data + 1, size - 1);
  if (!tools::WriteFileBytes(path, file)) return 0;
  render::ReleaseJpegMovie();
  static std::vector<uint8_t> picture(800 * 600 * 3);
  if (!render::LoadJpegMovie(m, path)) {
    if (render::JpegMovieState.open || render::DecodeJpegMovieFrame(picture.data(), 0) != 0) std::abort();
    return 0;
  }
  const int c = render::GetJpegMovieFrameCount();
  if (c < 0 || c > 1023) std::abort();
  for (int n = 0; n <= c && n < 8; ++n)
    if (render::DecodeJpegMovieFrame(picture.data(), n) != (n + 1) % (c + 1)) std::abort();
  if (render::DecodeJpegMovieFrame(picture.data(), c + 1) != 0) std::abort();
  return 0;
}
