/*
 * Draws by blending one pixel at a time: each shape works out which pixels it covers and in what
 * colour, and Blend does the bounds check, the mixing and the alpha plane. The rectangle-based
 * shapes also clip their loops, which saves walking pixels outside the picture. DrawText goes the
 * same way, with the glyph bitmap's grey levels as alpha, and relies on Blend for its clipping.
 */
#include "lib/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GlyphSource.h"

namespace tools {
namespace {

// Adding 127 rounds to nearest: 200 over 100 at alpha 128 is 38,427 / 255 = 150.
uint8_t Over(uint8_t dst, uint8_t src, int a) { return static_cast<uint8_t>((src * a + dst * (255 - a) + 127) / 255); }

void Blend(Picture& p, int x, int y, Rgb c, int a) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height || a <= 0) return;
  a = std::min(a, 255);
  const size_t i = PixelIndex(p, x, y);
  uint8_t* px = &p.pixels[i * 3];
  px[0] = Over(px[0], c.b, a);
  px[1] = Over(px[1], c.g, a);
  px[2] = Over(px[2], c.r, a);
  // Alpha 128 laid over 128 gives 128 + 64 = 192.
  if (!p.alpha.empty()) p.alpha[i] = static_cast<uint8_t>(a + (p.alpha[i] * (255 - a) + 127) / 255);
}

Rgb Mix(Rgb from, Rgb to, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
  return {m(from.r, to.r), m(from.g, to.g), m(from.b, to.b)};
}

}  // namespace

void FillRect(Picture& picture, int x, int y, int w, int h, Rgb colour, int alpha) {
  for (int j = std::max(y, 0); j < std::min(y + h, picture.height); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, picture.width); ++i) Blend(picture, i, j, colour, alpha);
}

void FillEllipse(Picture& picture, int x, int y, int w, int h, Rgb colour, int alpha) {
  if (w <= 0 || h <= 0) return;
  const double rx = w / 2.0, ry = h / 2.0, cx = x + rx, cy = y + ry;
  for (int j = std::max(y, 0); j < std::min(y + h, picture.height); ++j) {
    for (int i = std::max(x, 0); i < std::min(x + w, picture.width); ++i) {
      // Tests the pixel's centre, hence the half, in units of the radii.
      const double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Blend(picture, i, j, colour, alpha);
    }
  }
}

void FillGradient(Picture& picture, int x, int y, int w, int h, Rgb from, Rgb to, bool vertical, int alpha) {
  // The far row or column is h - 1 or w - 1 steps away, so it gets exactly the end colour; the
  // minimum of 1 avoids dividing by zero.
  const int steps = std::max((vertical ? h : w) - 1, 1);
  for (int j = std::max(y, 0); j < std::min(y + h, picture.height); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, picture.width); ++i)
      Blend(picture, i, j, Mix(from, to, static_cast<double>(vertical ? j - y : i - x) / steps), alpha);
}

void FillRadial(Picture& picture, int cx, int cy, int r, Rgb from, Rgb to, int alpha) {
  r = std::max(r, 1);
  for (int j = 0; j < picture.height; ++j)
    for (int i = 0; i < picture.width; ++i)
      Blend(picture, i, j, Mix(from, to, std::hypot(i - cx, j - cy) / r), alpha);
}

void FrameRect(Picture& picture, int x, int y, int w, int h, int t, Rgb colour, int alpha) {
  FillRect(picture, x, y, w, t, colour, alpha);
  FillRect(picture, x, y + h - t, w, t, colour, alpha);
  // The sides leave out the corners, which the top and bottom bars have painted; a translucent
  // frame would otherwise be blended twice there.
  FillRect(picture, x, y + t, t, h - 2 * t, colour, alpha);
  FillRect(picture, x + w - t, y + t, t, h - 2 * t, colour, alpha);
}

void Scatter(Picture& picture, int x, int y, int w, int h, int count, int s, uint32_t seed, Rgb colour, int alpha) {
  if (w <= 0 || h <= 0) return;
  for (int k = 0; k < count; ++k) {
    // The low 8 bits are dropped below because they repeat quickly in this kind of generator.
    // Equal seeds give equal places.
    seed = seed * 1103515245u + 12345u;
    const int i = x + static_cast<int>((seed >> 8) % static_cast<uint32_t>(w));
    seed = seed * 1103515245u + 12345u;
    const int j = y + static_cast<int>((seed >> 8) % static_cast<uint32_t>(h));
    FillRect(picture, i, j, s, s, colour, alpha);
  }
}

bool DrawText(Picture& picture, int x, int y, int px, std::string_view cp932, Rgb colour) {
  const platform::GlyphSource& glyphs = platform::SystemGlyphSource();
  platform::LogFont font;
  font.Height = px;
  const platform::FontHandle handle = glyphs.CreateFont(font);
  if (handle == 0) return false;
  platform::TextMetrics metrics;
  bool ok = glyphs.GetTextMetrics(handle, metrics);
  int pen = x;
  // A failure midway leaves the characters already drawn in the picture, but still reaches
  // DeleteFont.
  for (size_t k = 0; ok && k < cp932.size(); ++k) {
    const uint8_t lead = static_cast<uint8_t>(cp932[k]);
    // Lead byte ranges of CP932; single-byte katakana, A1 to DF, falls between them.
    const bool twoBytes = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    uint32_t code = lead;
    if (twoBytes && k + 1 < cp932.size()) code = code * 256 + static_cast<uint8_t>(cp932[++k]);
    platform::GlyphMetrics gm;
    // The first call asks for the bitmap's size; at 0 there is nothing to draw, and the pen still
    // advances.
    const uint32_t need = glyphs.GetGlyphOutline(handle, code, gm, nullptr, 0);
    if (need == platform::kGlyphError) {
      ok = false;
      break;
    }
    std::vector<uint8_t> bitmap(need);
    if (need != 0 && glyphs.GetGlyphOutline(handle, code, gm, bitmap.data(), need) == platform::kGlyphError) {
      ok = false;
      break;
    }
    const uint32_t stride = platform::GlyphRowStride(gm.BlackBoxX);
    // Grey level 16 becomes 255 and level 8 becomes 127. OriginY counts up from the baseline, so
    // it is subtracted from the ascent.
    for (uint32_t row = 0; need != 0 && row < gm.BlackBoxY; ++row)
      for (uint32_t col = 0; col < gm.BlackBoxX; ++col)
        Blend(picture, pen + gm.OriginX + static_cast<int>(col), y + metrics.Ascent - gm.OriginY + static_cast<int>(row),
              colour, bitmap[row * stride + col] * 255 / 16);
    pen += gm.CellIncX;
  }
  glyphs.DeleteFont(handle);
  return ok;
}

}  // namespace tools
