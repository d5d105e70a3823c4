#pragma once
// Generated movies: each frame flat colours, the colours in turn, with an optional tone.
#include <cstdint>
#include <vector>

#include "lib/Picture.h"
#include "platform/MovieEncoder.h"

namespace tools {

// colours[i] for framesEach frames each. Empty when the encoder fails.
std::vector<uint8_t> ColourMovie(platform::MovieFormat format, const std::vector<Rgb>& colours, int framesEach,
                                 int width, int height, double toneHz = 0, int fps = 25);

// The upper and the lower half of a frame.
struct Bands {
  Rgb top;
  Rgb bottom;
};
// bands[i] for framesEach frames each. Empty when the encoder fails.
std::vector<uint8_t> BandMovie(platform::MovieFormat format, const std::vector<Bands>& bands, int framesEach,
                               int width, int height, double toneHz = 0, int fps = 25);

}  // namespace tools
