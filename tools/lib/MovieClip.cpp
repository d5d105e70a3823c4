/*
 * Describes a movie of flat colour bands and has the platform encoder render it through a drawing
 * callback. ColourMovie makes both bands of a frame equal, so the drawing is done in BandMovie
 * alone.
 */
#include "lib/MovieClip.h"

namespace tools {

std::vector<uint8_t> ColourMovie(platform::MovieFormat format, const std::vector<Rgb>& colours, int framesEach,
                                 int width, int height, double toneHz, int fps) {
  std::vector<Bands> bands;
  for (const Rgb& c : colours) bands.push_back({c, c});
  return BandMovie(format, bands, framesEach, width, height, toneHz, fps);
}

std::vector<uint8_t> BandMovie(platform::MovieFormat format, const std::vector<Bands>& bands, int framesEach,
                               int width, int height, double toneHz, int fps) {
  // The callback divides by framesEach and indexes bands, so neither may be empty or zero.
  if (bands.empty() || framesEach <= 0) return {};
  platform::MovieClip clip;
  clip.format = format;
  clip.width = width;
  clip.height = height;
  clip.fps = fps;
  clip.frames = static_cast<int>(bands.size()) * framesEach;
  clip.toneHz = toneHz;
  // bands is held by reference, so the callback is valid only while the caller's vector lives.
  clip.draw = [&bands, framesEach, width, height](int n, uint8_t* bgr, int stride) {
    // With framesEach 3, frames 0 to 2 use bands[0] and frames 3 to 5 bands[1].
    const Bands& b = bands[static_cast<size_t>(n / framesEach)];
    for (int y = 0; y < height; ++y) {
      // An odd height gives the spare row to bottom: of 5 rows, 0 and 1 are top.
      const Rgb c = y < height / 2 ? b.top : b.bottom;
      for (int x = 0; x < width; ++x) {
        uint8_t* p = bgr + y * stride + x * 3;
        p[0] = c.b;
        p[1] = c.g;
        p[2] = c.r;
      }
    }
  };
  return platform::EncodeMovie(clip);
}

}  // namespace tools
