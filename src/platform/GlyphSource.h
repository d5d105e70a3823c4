#pragma once
// Fonts and glyph bitmaps in the terms the engine's text renderer was written against: a font
// asked for by a LOGFONT-like record, its text metrics, and per glyph a black box of 17 grey
// levels (0-16, one byte a pixel, rows padded to 4 bytes, top row first) with its origin.
//
// The renderer reaches glyphs only through a GlyphSource, so tests can hand it one of their own.
#include <cstdint>
#include <string>

namespace platform {

struct LogFont {
  int32_t Height = 0;  // > 0: the em, also the cell (ascent + descent); < 0: the em alone; 0: 16
  int32_t Width = 0;
  int32_t Escapement = 0;
  int32_t Orientation = 0;
  int32_t Weight = 0;
  uint8_t Italic = 0;
  uint8_t Underline = 0;
  uint8_t StrikeOut = 0;
  uint8_t CharSet = 0;
  uint8_t OutPrecision = 0;
  uint8_t ClipPrecision = 0;
  uint8_t Quality = 0;
  uint8_t PitchAndFamily = 0;
  char FaceName[32] = {};  // CP932
};

struct TextMetrics {
  int32_t Height = 0;  // ascent + descent
  int32_t Ascent = 0;  // baseline down from the top of the cell
  int32_t Descent = 0;
};

struct GlyphMetrics {
  uint32_t BlackBoxX = 0;  // inked width; 1 for a blank glyph
  uint32_t BlackBoxY = 0;  // inked height; 1 for a blank glyph
  int32_t OriginX = 0;     // left edge of the black box from the pen position
  int32_t OriginY = 0;     // top row of the black box above the baseline
  int16_t CellIncX = 0;    // advance
  int16_t CellIncY = 0;
};

using FontHandle = uint32_t;  // 0: no font
constexpr uint32_t kGlyphError = 0xFFFFFFFFu;

// Bytes a row of a grey glyph bitmap takes: the black-box width rounded up to 4.
constexpr uint32_t GlyphRowStride(uint32_t width) { return ((width * 8 + 31) / 32) * 4; }

struct GlyphSource {
  // 0 when no font can be made.
  FontHandle (*CreateFont)(const LogFont& font);
  void (*DeleteFont)(FontHandle font);
  bool (*GetTextMetrics)(FontHandle font, TextMetrics& metrics);
  // The grey bitmap of the CP932 character code (lead byte x 256 + trail byte, or a single byte).
  // With buffer null: fills metrics and returns the bytes the bitmap needs (0 for a blank glyph).
  // Else fills metrics and buffer (size bytes at least the needed) and returns the bytes written.
  // kGlyphError for an unknown font, a code that is no CP932 character, a character the font
  // lacks, or a buffer too small.
  uint32_t (*GetGlyphOutline)(FontHandle font, uint32_t code, GlyphMetrics& metrics, uint8_t* buffer,
                              uint32_t size);
};

// Glyphs from FreeType: the font file given by SetGlyphFontFile, else IPAGothic found through
// fontconfig, else any installed font fontconfig finds with kana and kanji in it; CreateFont gives 0
// when there is none. The face name of the LogFont is not looked up; weight, italics and the rest
// are not synthesised.
const GlyphSource& SystemGlyphSource();

// The font file of --font; empty: fontconfig picks.
void SetGlyphFontFile(std::string path);

}  // namespace platform
