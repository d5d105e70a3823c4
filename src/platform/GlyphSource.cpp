/*
 * Turns CP932 character codes into grey glyph bitmaps with FreeType, asking fontconfig for a font
 * file when none is set or the set one won't open. Creating a font opens a face, sizes it and
 * keeps it with its metrics in one of a fixed number of slots; the handle is the slot number plus
 * one, and the other calls find the face through it. The slots, the library and the font path are
 * plain globals, so calls must not overlap. The library starts with the first font and ends once
 * no slot holds a face.
 */
#include "platform/GlyphSource.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/TextCodec.h"

namespace platform {
namespace {

// A slot is free exactly while its face is null. The metrics are worked out once, when the face is
// sized.
struct FontSlot {
  FT_Face face = nullptr;
  TextMetrics metrics;
};

// With eight fonts alive, a further request gets handle 0 until one is deleted.
constexpr int kFontSlots = 8;
FT_Library library = nullptr;
FontSlot fonts[kFontSlots];
std::string fontFile;

// Fontconfig's file for the pattern, or empty. With a family the match counts only when
// its family is the one asked for (fontconfig always answers with something).
std::string MatchFontFile(FcConfig* config, const char* pattern, const char* family) {
  std::string file;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!query) return file;
  FcConfigSubstitute(config, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, query, &result);
  if (match) {
    FcChar8* path = nullptr;
    bool familyOk = !family;
    FcChar8* name = nullptr;
    // A font may carry several family names, so each is compared, exactly and with regard to case.
    // Without a family the loop is skipped and familyOk is already true.
    for (int i = 0; family && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      if (std::strcmp(reinterpret_cast<const char*>(name), family) == 0) familyOk = true;
    }
    if (familyOk && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      // The path belongs to the match pattern, so it is copied before the pattern is destroyed.
      file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(query);
  return file;
}

// The first font fontconfig ranks for Japanese that really holds kana and kanji: a match alone may
// be any font at all, since fontconfig always answers with something.
std::string AnyFontWithJapaneseGlyphs(FcConfig* config) {
  std::string file;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja:scalable=true"));
  if (!query) return file;
  FcConfigSubstitute(config, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  // FcFalse turns trimming off: fonts that add no new characters to those ranked before them stay
  // in the list and are tested too.
  FcFontSet* fonts = FcFontSort(config, query, FcFalse, nullptr, &result);
  for (int i = 0; fonts && i < fonts->nfont && file.empty(); ++i) {
    FcCharSet* chars = nullptr;
    FcChar8* path = nullptr;
    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch ||
        FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) != FcResultMatch)
      continue;
    // あ, ア, 日 and the full stop "。".
    if (FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x30A2) && FcCharSetHasChar(chars, 0x65E5) &&
        FcCharSetHasChar(chars, 0x3002))
      file = reinterpret_cast<const char*>(path);
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcPatternDestroy(query);
  return file;
}

// The configuration loaded here is a separate one, so it must be destroyed here, after the path
// has been copied out as a string.
std::string FindJapaneseFont() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::string file = MatchFontFile(config, "IPAGothic", "IPAGothic");
  if (file.empty()) file = AnyFontWithJapaneseGlyphs(config);
  FcConfigDestroy(config);
  return file;
}

// The caller owns the face it gets. A set font file that fails to open falls through to the
// fontconfig search. On null the library may already be running, so the caller follows up with
// ReleaseLibraryWhenUnused.
FT_Face OpenFace() {
  if (!library && FT_Init_FreeType(&library) != 0) {
    library = nullptr;
    return nullptr;
  }
  FT_Face face = nullptr;
  if (!fontFile.empty() && FT_New_Face(library, fontFile.c_str(), 0, &face) == 0) return face;
  const std::string found = FindJapaneseFont();
  if (!found.empty() && FT_New_Face(library, found.c_str(), 0, &face) == 0) return face;
  return nullptr;
}

// FT_Done_FreeType also destroys the faces opened from the library, so it must wait until no slot
// holds one. Callers close their own face first.
void ReleaseLibraryWhenUnused() {
  for (const FontSlot& slot : fonts) {
    if (slot.face) return;
  }
  if (library) FT_Done_FreeType(library);
  library = nullptr;
}

// A positive height sizes the face as the fonts the engine's text was laid out for, which have no
// internal leading: the em is the height, and so is the cell, split into ascent and descent as the
// OS/2 table's Windows ascent and descent split it. A negative height is the em alone.
bool SizeFace(FT_Face face, int32_t height, TextMetrics& metrics) {
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return false;
  // FreeType gives the descender as negative below the baseline; negating it matches the positive
  // usWinDescent that may replace it.
  double ascentUnits = face->ascender, descentUnits = -face->descender;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    ascentUnits = os2->usWinAscent;
    descentUnits = os2->usWinDescent;
  }
  const double cellUnits = ascentUnits + descentUnits;
  if (cellUnits <= 0) return false;
  if (height == 0) height = 16;
  const double ppem = height > 0 ? height : -height;
  if (ppem < 1 || ppem > 1000) return false;
  // The size is in 1/64 points, and at 72 dpi a point is a pixel: a height of 24 is passed as
  // 1536.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72) != 0) return false;
  if (height > 0) {
    metrics.Height = height;
    // Height 24 with 880 units of ascent and 120 of descent gives 24 * 880 / 1000 = 21.12, so
    // ascent 21 and descent 3.
    metrics.Ascent = static_cast<int32_t>(std::lround(height * ascentUnits / cellUnits));
  } else {
    // Height -24 with a 1000-unit em, ascent 1000 and descent 200 gives a cell of 28.8, rounded to
    // 29, with ascent 24 and descent 5.
    const double pixelsPerUnit = ppem / face->units_per_EM;
    metrics.Height = static_cast<int32_t>(std::lround(cellUnits * pixelsPerUnit));
    metrics.Ascent = static_cast<int32_t>(std::lround(ascentUnits * pixelsPerUnit));
  }
  // Taking the difference keeps ascent + descent equal to the height. Rounded separately, a cell
  // of 25 split in half would give 13 + 13 = 26.
  metrics.Descent = metrics.Height - metrics.Ascent;
  return true;
}

// Only Height is read from the request. A face that can't be sized is closed before the library is
// released, and the slot is filled last, so a failure leaves the slots as they were.
FontHandle FtCreateFont(const LogFont& request) {
  int slot = 0;
  while (slot < kFontSlots && fonts[slot].face) ++slot;
  if (slot == kFontSlots) return 0;
  FT_Face face = OpenFace();
  if (!face) {
    ReleaseLibraryWhenUnused();
    return 0;
  }
  TextMetrics metrics;
  if (!SizeFace(face, request.Height, metrics)) {
    FT_Done_Face(face);
    ReleaseLibraryWhenUnused();
    return 0;
  }
  fonts[slot] = {face, metrics};
  return static_cast<FontHandle>(slot + 1);
}

// Gives null for handle 0, a number past the last slot, or a slot whose font was deleted, so
// callers need only test the pointer.
FontSlot* Slot(FontHandle font) {
  if (font == 0 || font > kFontSlots || !fonts[font - 1].face) return nullptr;
  return &fonts[font - 1];
}

void FtDeleteFont(FontHandle font) {
  FontSlot* slot = Slot(font);
  if (!slot) return;
  FT_Done_Face(slot->face);
  *slot = {};
  ReleaseLibraryWhenUnused();
}

bool FtGetTextMetrics(FontHandle font, TextMetrics& metrics) {
  const FontSlot* slot = Slot(font);
  if (!slot) return false;
  metrics = slot->metrics;
  return true;
}

// The one Unicode character the CP932 code stands for; 0 when it is none or more than one.
char32_t CodeToUnicode(uint32_t code) {
  if (code == 0 || code > 0xFFFF) return 0;
  char bytes[2];
  size_t length = 0;
  // Codes above 0xFF carry the lead byte high: 0x82A0 becomes the bytes 82 A0, whose UTF-8 form E3
  // 81 82 decodes below to 0x3042.
  if (code > 0xFF) bytes[length++] = static_cast<char>(code >> 8);
  bytes[length++] = static_cast<char>(code & 0xFF);
  const std::string utf8 = Cp932ToUtf8(std::string_view(bytes, length));
  const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
  char32_t c = 0;
  size_t n = 0;
  // Length and first byte must agree in each branch, so a result of several characters, or of four
  // bytes, matches none and n stays 0.
  if (utf8.size() == 1 && u[0] < 0x80) {
    c = u[0];
    n = 1;
  } else if (utf8.size() == 2 && (u[0] & 0xE0) == 0xC0) {
    c = ((u[0] & 0x1Fu) << 6) | (u[1] & 0x3Fu);
    n = 2;
  } else if (utf8.size() == 3 && (u[0] & 0xF0) == 0xE0) {
    c = ((u[0] & 0x0Fu) << 12) | ((u[1] & 0x3Fu) << 6) | (u[2] & 0x3Fu);
    n = 3;
  }
  // U+FFFD is Unicode's replacement character, so it counts as no character.
  if (n == 0 || c == 0xFFFD) return 0;
  return c;
}

uint32_t FtGetGlyphOutline(FontHandle font, uint32_t code, GlyphMetrics& metrics, uint8_t* buffer,
                           uint32_t size) {
  const FontSlot* slot = Slot(font);
  if (!slot) return kGlyphError;
  const char32_t unicode = CodeToUnicode(code);
  if (unicode == 0) return kGlyphError;
  FT_Face face = slot->face;
  const FT_UInt index = FT_Get_Char_Index(face, unicode);
  // Index 0 is the font's missing-glyph shape; refusing it keeps placeholder boxes out of the
  // text.
  if (index == 0) return kGlyphError;
  // FT_LOAD_NO_BITMAP passes over bitmaps embedded in the font, so the outline is rendered and
  // yields the 256 grey levels tested below.
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return kGlyphError;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return kGlyphError;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.num_grays != 256) return kGlyphError;
  const uint32_t width = bitmap.width, rows = bitmap.rows;
  // A glyph without ink, such as a space, still gets its advance and a 1 x 1 box, but returns 0
  // and leaves the buffer untouched.
  const bool blank = width == 0 || rows == 0;
  metrics.BlackBoxX = blank ? 1 : width;
  metrics.BlackBoxY = blank ? 1 : rows;
  metrics.OriginX = face->glyph->bitmap_left;
  metrics.OriginY = face->glyph->bitmap_top;
  // The advance is in 1/64 pixels; adding 32 rounds to the nearest: 810 (12.66 pixels) becomes 842
  // >> 6 = 13.
  metrics.CellIncX = static_cast<int16_t>((face->glyph->advance.x + 32) >> 6);
  metrics.CellIncY = 0;
  if (blank) return 0;
  const uint32_t stride = GlyphRowStride(width);
  const uint32_t needed = stride * rows;
  if (!buffer) return needed;
  if (size < needed) return kGlyphError;
  // Clears the padding at the row ends, which the copy below doesn't write: a 13-pixel row takes
  // 16 bytes.
  std::memset(buffer, 0, needed);
  const int pitch = bitmap.pitch;
  // With a negative pitch the top row lies last in memory, so the walk starts there and steps
  // backwards. Either way the output has its top row first.
  const unsigned char* row = pitch >= 0 ? bitmap.buffer : bitmap.buffer + (rows - 1) * static_cast<size_t>(-pitch);
  for (uint32_t y = 0; y < rows; ++y, row += pitch) {
    // Maps 0-255 onto 0-16 in whole numbers: 0 gives 0, 128 gives 2175 / 255 = 8, and 255 gives
    // 4207 / 255 = 16.
    for (uint32_t x = 0; x < width; ++x) buffer[y * stride + x] = static_cast<uint8_t>((row[x] * 16 + 127) / 255);
  }
  return needed;
}

// The functions are matched to the GlyphSource members by position, so both orders must stay the
// same.
constexpr GlyphSource kFreeTypeSource = {FtCreateFont, FtDeleteFont, FtGetTextMetrics, FtGetGlyphOutline};

}  // namespace

const GlyphSource& SystemGlyphSource() { return kFreeTypeSource; }

// Takes effect at the next font creation; fonts already made keep their face.
void SetGlyphFontFile(std::string path) { fontFile = std::move(path); }

}  // namespace platform
