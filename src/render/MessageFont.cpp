#include <cstring>

#include "engine/Config.h"
#include "platform/MessageBox.h"
#include "render/GlyphRasterizer.h"
#include "render/Scene.h"
#include "render/TextLayout.h"

namespace render {

namespace {
const char kNoFontText[] =
    "No font for the message text was found: neither IPAGothic (fonts-ipafont-gothic) nor another "
    "installed font with Japanese glyphs. The game goes on without its text.";
const char kNoFontCaption[] = "yomite";
}  // namespace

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
  // Start-up goes on without a font: glyphs then draw nothing and keep their cells, and the player is
  // told once what is missing.
  if (MessageRasterizer->MakeFont(MessageFont) != 0) platform::QueueMessageBox(kNoFontText, kNoFontCaption);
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
