#pragma once
// Small movies encoded at test time: each frame one flat colour, so probes can tell them apart.
#include <cstdint>
#include <vector>

#include "platform/MovieEncoder.h"

struct Bgr {
  uint8_t b = 0, g = 0, r = 0;
};

inline constexpr Bgr kRed{0, 0, 255};
inline constexpr Bgr kGreen{0, 255, 0};
inline constexpr Bgr kBlue{255, 0, 0};
inline constexpr Bgr kWhite{255, 255, 255};

// `colours[i]` for `framesEach` frames each, in order.
inline std::vector<uint8_t> ColourMovie(platform::MovieFormat format, std::vector<Bgr> colours, int framesEach,
                                        int width = 160, int height = 120, double toneHz = 0, int fps = 25) {
  platform::MovieClip clip;
  clip.format = format;
  clip.width = width;
  clip.height = height;
  clip.fps = fps;
  clip.frames = static_cast<int>(colours.size()) * framesEach;
  clip.toneHz = toneHz;
  clip.draw = [colours, framesEach, width, height](int n, uint8_t* bgr, int stride) {
    const Bgr c = colours[static_cast<size_t>(n / framesEach)];
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint8_t* p = bgr + y * stride + x * 3;
        p[0] = c.b;
        p[1] = c.g;
        p[2] = c.r;
      }
  };
  return platform::EncodeMovie(clip);
}

// Whether a pixel is within a few levels of a colour (the codecs are lossy).
inline bool Near(const uint8_t* bgr, Bgr c, int tolerance = 24) {
  auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  return close(bgr[0], c.b) && close(bgr[1], c.g) && close(bgr[2], c.r);
}
