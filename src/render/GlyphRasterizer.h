#pragma once
// The one glyph rasterizer of the program: the message font and the grey bitmap of the last glyph.
#include <cstdint>

#include "platform/GlyphSource.h"

namespace render {

class GlyphRasterizer {
 public:
  explicit GlyphRasterizer(const platform::GlyphSource& source);
  ~GlyphRasterizer();
  GlyphRasterizer(const GlyphRasterizer&) = delete;
  GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

  // 1 when the font can't be made (nothing changes), else 0 with the font in use.
  int MakeFont(const platform::LogFont& font);
  void UseFont(platform::FontHandle font);
  static uint32_t CharCode(const char* bytes);
  // 1 with the glyph's bitmap and metrics; 0 when the source refuses the code or the buffer can't
  // be had (the previous glyph is gone either way).
  int RenderGlyph(uint32_t code);

  const uint8_t* GlyphBuffer() const { return glyphBuffer; }
  uint32_t GlyphBufferSize() const { return glyphBufferSize; }
  const platform::GlyphMetrics& Metrics() const { return glyphMetrics; }
  const platform::TextMetrics& FontMetrics() const { return textMetrics; }

 private:
  const platform::GlyphSource* source;  // where fonts and glyph bitmaps come from
  platform::FontHandle font = 0;
  uint32_t glyphBufferSize = 0;
  uint8_t* glyphBuffer = nullptr;
  platform::GlyphMetrics glyphMetrics;
  platform::TextMetrics textMetrics;
};

// Null outside InitMessageFont .. ReleaseMessageFont.
extern GlyphRasterizer* MessageRasterizer;
// The message font's LOGFONT; its height is the H of the centring rules.
extern platform::LogFont MessageFont;

// InitMessageFont on a given glyph source (InitMessageFont takes the system's).
bool InitMessageFontFrom(const platform::GlyphSource& source, bool wide);

}  // namespace render
