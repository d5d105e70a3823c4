#pragma once
// Frame-movie fixtures: frames of two flat halves, encoded by the fixture writer at full colour
// resolution so that flat areas decode within a few steps of their colour.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/FileBytes.h"
#include "lib/JpegMovie.h"
#include "lib/Picture.h"

namespace jpeg_test {

using Frames = std::vector<std::vector<uint8_t>>;
using Movies = std::vector<Frames>;

// Top colour over bottom colour, split at the middle row.
inline tools::Picture Halves(int width, int height, tools::Rgb top, tools::Rgb bottom) {
  tools::Picture picture = tools::SolidPicture(width, height, bottom);
  for (int y = 0; y < height / 2; ++y)
    for (int x = 0; x < width; ++x) tools::SetPixel(picture, x, y, top);
  return picture;
}

inline std::vector<uint8_t> Encode(const tools::Picture& picture) {
  std::optional<std::vector<uint8_t>> bytes = tools::EncodeJpeg(picture, 95, true);
  EXPECT_TRUE(bytes);
  return bytes.value_or(std::vector<uint8_t>{});
}

// Frame k of movie m: colours no other frame of the fixtures has.
inline tools::Rgb TopColour(int m, int k) {
  return {static_cast<uint8_t>(230 - 40 * k), static_cast<uint8_t>(30 + 60 * m), static_cast<uint8_t>(40 + 50 * k)};
}
inline tools::Rgb BottomColour(int m, int k) {
  return {static_cast<uint8_t>(20 + 30 * m), static_cast<uint8_t>(200 - 45 * k), static_cast<uint8_t>(90 + 35 * k)};
}

inline std::vector<uint8_t> MovieFrame(int m, int k) {
  return Encode(Halves(800, 600, TopColour(m, k), BottomColour(m, k)));
}

// Movie m of frameCounts[m] frames, each MovieFrame(m, k).
inline Movies HalvesMovies(const std::vector<int>& frameCounts) {
  Movies movies;
  for (size_t m = 0; m < frameCounts.size(); ++m) {
    movies.emplace_back();
    for (int k = 0; k < frameCounts[m]; ++k) movies.back().push_back(MovieFrame(static_cast<int>(m), k));
  }
  return movies;
}

inline std::vector<uint8_t> MovieFile(const Movies& movies) {
  std::optional<std::vector<uint8_t>> bytes = tools::BuildJpegMovieFile(movies);
  EXPECT_TRUE(bytes);
  return bytes.value_or(std::vector<uint8_t>{});
}

inline void WriteMovieFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(tools::WriteFileBytes(path, bytes));
}

// Pixel (x, screen row y from the top) of an 800 x 600 picture, bottom row first: B, G, R.
inline std::array<uint8_t, 3> PixelAt(const uint8_t* picture, int x, int y) {
  const uint8_t* p = picture + (static_cast<size_t>(599 - y) * 800 + static_cast<size_t>(x)) * 3;
  return {p[0], p[1], p[2]};
}

inline bool Near(std::array<uint8_t, 3> pixel, tools::Rgb colour, int tolerance = 4) {
  const int want[3] = {colour.b, colour.g, colour.r};
  for (size_t i = 0; i < 3; ++i)
    if (pixel[i] + tolerance < want[i] || pixel[i] > want[i] + tolerance) return false;
  return true;
}

// Frame k of movie m is in the picture: its top half above, its bottom half below, upright.
inline bool ShowsFrame(const uint8_t* picture, int m, int k) {
  return Near(PixelAt(picture, 400, 100), TopColour(m, k)) && Near(PixelAt(picture, 10, 20), TopColour(m, k)) &&
         Near(PixelAt(picture, 400, 500), BottomColour(m, k)) && Near(PixelAt(picture, 790, 590), BottomColour(m, k));
}

}  // namespace jpeg_test
