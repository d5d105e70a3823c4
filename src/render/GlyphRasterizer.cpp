/*
 * Keeps one font and the bitmap of the last glyph rendered, both owned here and released in the
 * destructor. MakeFont must succeed before RenderGlyph has a font to draw with.
 */
#include "render/GlyphRasterizer.h"

#include <new>

namespace render {

GlyphRasterizer::GlyphRasterizer(const platform::GlyphSource& source) : source(&source) {}

GlyphRasterizer::~GlyphRasterizer() {
  delete[] glyphBuffer;
  if (font) source->DeleteFont(font);
}

int GlyphRasterizer::MakeFont(const platform::LogFont& request) {
  const platform::FontHandle made = source->CreateFont(request);
  // The old font is deleted only after this check, so a failed request keeps it in use. Here 0
  // means success, whereas RenderGlyph returns 1 for it.
  if (!made) return 1;
  if (font) source->DeleteFont(font);
  font = made;
  UseFont(font);
  return 0;
}

void GlyphRasterizer::UseFont(platform::FontHandle selected) {
  textMetrics = {};
  source->GetTextMetrics(selected, textMetrics);
}

uint32_t GlyphRasterizer::CharCode(const char* bytes) {
  // The casts keep bytes above 0x7F from turning negative: 0x82, 0xA0 gives 0x82A0.
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[0])) * 256 + static_cast<uint8_t>(bytes[1]);
}

int GlyphRasterizer::RenderGlyph(uint32_t code) {
  delete[] glyphBuffer;
  glyphBuffer = nullptr;
  glyphBufferSize = 0;
  glyphMetrics = {};
  const uint32_t size = source->GetGlyphOutline(font, code, glyphMetrics, nullptr, 0);
  if (size == platform::kGlyphError) return 0;
  // A glyph with no bitmap data succeeds with a null buffer and size 0.
  if (size == 0) return 1;
  glyphBuffer = new (std::nothrow) uint8_t[size]();
  if (!glyphBuffer) return 0;
  glyphBufferSize = size;
  if (source->GetGlyphOutline(font, code, glyphMetrics, glyphBuffer, size) == platform::kGlyphError) {
    delete[] glyphBuffer;
    glyphBuffer = nullptr;
    glyphBufferSize = 0;
    return 0;
  }
  return 1;
}

}  // namespace render
