#include <cstring>

#include "engine/Config.h"
#include "render/GlyphRasterizer.h"
#include "render/Scene.h"
#include "render/TextLayout.h"

namespace render {

GlyphRasterizer* MessageRasterizer = nullptr;
platform::LogFont MessageFont{};

void SetTextGrid(bool wide) {
  TextLayout.CellsPerLine = 26;
  TextLayout.GlyphCellWidth = wide ? 32 : 24;
  TextLayout.Wide = wide;
}

bool InitMessageFontFrom(const platform::GlyphSource& source, bool wide) {
  SetTextGrid(wide);
  delete MessageRasterizer;
  MessageRasterizer = new GlyphRasterizer(source);
  MessageFont = {};
  MessageFont.Height = wide ? 24 : 20;
  MessageFont.Weight = 400;
  MessageFont.CharSet = 128;
  // "ＭＳ ゴシック"
  std::memcpy(MessageFont.FaceName, "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E", 13);
  // Start-up goes on without the font: glyphs then draw nothing and keep their cells.
  MessageRasterizer->MakeFont(MessageFont);
  return true;
}

bool InitMessageFont() {
  return InitMessageFontFrom(platform::SystemGlyphSource(), !engine::IsNarrowScreen());
}

void ReleaseMessageFont() {
  delete MessageRasterizer;
  MessageRasterizer = nullptr;
}

}  // namespace render
