#pragma once
// Small movies encoded at test time: each frame one flat colour, so probes can tell them apart.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "lib/MovieClip.h"
#include "platform/MovieEncoder.h"

// Blue, green, red (the same type the scene fixtures use).
using Bgr = std::array<uint8_t, 3>;

inline constexpr Bgr kRed{0, 0, 255};
inline constexpr Bgr kGreen{0, 255, 0};
inline constexpr Bgr kBlue{255, 0, 0};
inline constexpr Bgr kWhite{255, 255, 255};

// `colours[i]` for `framesEach` frames each, in order.
inline std::vector<uint8_t> ColourMovie(platform::MovieFormat format, const std::vector<Bgr>& colours, int framesEach,
                                        int width = 160, int height = 120, double toneHz = 0, int fps = 25) {
  std::vector<tools::Rgb> rgb;
  for (const Bgr& c : colours) rgb.push_back({c[2], c[1], c[0]});
  return tools::ColourMovie(format, rgb, framesEach, width, height, toneHz, fps);
}

// Each frame's upper half one colour and its lower half another: (top, bottom) pairs in order.
inline std::vector<uint8_t> BandMovie(platform::MovieFormat format, const std::vector<std::pair<Bgr, Bgr>>& bands,
                                      int framesEach, int width, int height, double toneHz = 0, int fps = 25) {
  auto rgb = [](Bgr c) { return tools::Rgb{c[2], c[1], c[0]}; };
  std::vector<tools::Bands> out;
  for (const auto& [top, bottom] : bands) out.push_back({rgb(top), rgb(bottom)});
  return tools::BandMovie(format, out, framesEach, width, height, toneHz, fps);
}

// Whether a pixel is within a few levels of a colour (the codecs are lossy).
inline bool Near(const uint8_t* bgr, Bgr c, int tolerance = 24) {
  auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  return close(bgr[0], c[0]) && close(bgr[1], c[1]) && close(bgr[2], c[2]);
}
inline bool Near(const Bgr& pixel, Bgr c, int tolerance = 24) { return Near(pixel.data(), c, tolerance); }
