/*
 * Draws texts as grey glyph masks in a strip of three equal bytes a pixel. For each character the
 * shared rasterizer makes a bitmap, the position is worked out from its metrics, and the bitmap is
 * copied into the mask, so the steps must follow one another before the next glyph is made.
 * RenderMessageText takes its cells from the shared layout walk, while RenderTextLeftAligned
 * counts its own. Both rewrite the caller's text and fill WaitMarkList.
 */
#include "render/MessageText.h"

#include <algorithm>
#include <cstring>

#include "render/FrameBuffers.h"
#include "render/GlyphRasterizer.h"
#include "render/MessageLayoutWalk.h"
#include "render/TextLayout.h"
#include "render/WaitMarkList.h"

namespace render {
namespace {

constexpr int64_t kMaskRowBytes = static_cast<int64_t>(TextStripWidth) * 3;
constexpr size_t kMaskBytes = static_cast<size_t>(TextStripWidth) * TextStripHeight * 3;

// The 17 grey levels as mask values; 8 is not 128 but 160.
uint8_t MaskValue(uint8_t level) {
  if (level == 8) return 160;
  // Level 16 times 16 is 256, which would wrap to 0 in a byte and make full ink vanish.
  if (level >= 16) return 255;
  return static_cast<uint8_t>(level * 16);
}

// The rasterizer's last glyph with its black box's top-left at (left, top), clipped to the mask.
void DrawGlyph(uint8_t* mask, int64_t left, int64_t top) {
  const GlyphRasterizer& glyph = *MessageRasterizer;
  const uint8_t* levels = glyph.GlyphBuffer();
  const size_t size = glyph.GlyphBufferSize();
  if (!mask || !levels) return;
  const uint32_t width = glyph.Metrics().BlackBoxX, height = glyph.Metrics().BlackBoxY;
  const size_t stride = platform::GlyphRowStride(std::min<uint32_t>(width, TextStripWidth * 4));
  for (uint32_t row = 0; row < height; ++row) {
    const int64_t y = top + row;
    const size_t rowStart = row * stride;
    // Rows run downward, so one past the bottom ends the glyph, while one above the strip is only
    // skipped because later rows may still fall inside.
    if (y >= TextStripHeight || rowStart >= size) break;
    if (y < 0) continue;
    for (uint32_t col = 0; col < width; ++col) {
      const int64_t x = left + col;
      if (x >= TextStripWidth || rowStart + col >= size) break;
      const uint8_t level = levels[rowStart + col];
      // Empty pixels leave the mask alone, so a black box that overlaps its neighbour doesn't
      // erase the neighbour's ink.
      if (x < 0 || level == 0) continue;
      uint8_t* pixel = mask + y * kMaskRowBytes + x * 3;
      pixel[0] = pixel[1] = pixel[2] = MaskValue(level);
    }
  }
}

// The glyph's free width d = H - black-box width and its vertical shift v, corrected by character.
void CentreGlyph(uint32_t code, int& d, int& v) {
  // A glyph nearly as wide as the font is high keeps its d, which the caller halves: 10 free
  // pixels put it 5 in from the cell's left.
  if (d <= 12) {
    if (code == 0x815C) v = -3;  // ―
    return;
  }
  // Narrow glyphs are moved by character. At height 24 a 「 that is 8 wide has d = 16, becomes 24
  // and starts 12 pixels in, toward the text it opens.
  switch (code) {
    case 0x8179:  // 【
      d += 16;
      break;
    case 0x8175:  // 「
    case 0x8177:  // 『
      d += 8;
      break;
    case 0x8176:  // 」
    case 0x8178:  // 』
      d -= 10;
      break;
    case 0x8341:  // ア
    case 0x8149:  // ！
    case 0x8169:  // （
    case 0x816A:  // ）
      break;
    case 0x8145:  // ・
    case 0x8250:  // １
      d += 1;
      break;
    case 0x8146:  // ：
      d += 2;
      v = -2;
      break;
    case 0x8268:  // Ｉ
    case 0x8167:  // “
    case 0x8168:  // ”
      d += 3;
      break;
    case 0x8289:  // ｉ
    case 0x828A:  // ｊ
    case 0x8286:  // ｆ
    case 0x828C:  // ｌ
    case 0x8292:  // ｒ
    case 0x8294:  // ｔ
      d += 2;
      break;
    default:
      // A narrow glyph not listed above goes to the left edge of its cell instead of the middle.
      d = 0;
      // ２ and ７ sit 7 pixels in on the wide grid.
      if (TextLayout.Wide && (code == 0x8251 || code == 0x8256)) d += 14;
      break;
  }
}

// The free width of the last glyph in a cell of the font's height.
int FreeWidth() {
  // The cap keeps the cast to int in range. A glyph wider than the font height gives a negative d,
  // which shifts it left.
  const int width = static_cast<int>(std::min<uint32_t>(MessageRasterizer->Metrics().BlackBoxX, 1u << 16));
  return MessageFont.Height - width;
}

// Rasterizes the unit's character; false when there is nothing to draw (its cell is kept).
bool Rasterize(const char* unit, uint32_t& code) {
  code = GlyphRasterizer::CharCode(unit);
  return MessageRasterizer && MessageRasterizer->RenderGlyph(code) == 1;
}

int64_t GlyphTop(int64_t rowY, int v) {
  // Ascent leads from the row top to the baseline, and OriginY back up to the black box: row 32,
  // ascent 20 and OriginY 18 give 34.
  return rowY + v + MessageRasterizer->FontMetrics().Ascent - MessageRasterizer->Metrics().OriginY;
}

void ClearMask(uint8_t* mask, bool clear) {
  if (clear && mask) std::memset(mask, 0, kMaskBytes);
}

}  // namespace

int RenderMessageText(char* text, uint8_t* mask, bool clear, int mode) {
  if (!text) return 0;
  if (mode == 0) PrepareMessageLines(text);
  if (mode == 1) PrepareMenuLines(text);
  ClearMask(mask, clear);
  const int64_t pitch = TextLayout.GlyphCellWidth;
  const int perLine = TextLayout.CellsPerLine;
  // Marks are stored from the front on each call; entries after the last one keep what an earlier
  // text left there.
  int marks = 0;
  return WalkMessageLayout(text, [&](const LayoutStep& step) {
    char* unit = text + step.offset;
    switch (step.unit) {
      case LayoutUnit::Space:
        // Two bytes replace two, so the offsets of the walk stay valid while the text is changed
        // under it.
        if (IsFullWidthSpace(reinterpret_cast<const uint8_t*>(unit))) std::memcpy(unit, "/s", 2);
        break;
      case LayoutUnit::Wait:
        if (marks < WaitMarkCount) WaitMarkList[marks++] = step.cell;
        break;
      case LayoutUnit::Glyph:
      case LayoutUnit::HangingGlyph: {
        uint32_t code = 0;
        if (!Rasterize(unit, code)) break;
        int d = FreeWidth(), v = 0;
        CentreGlyph(code, d, v);
        int64_t columnX = (step.cell % perLine) * pitch;
        int64_t rowY = (step.cell / perLine) * pitch;
        if (step.unit == LayoutUnit::HangingGlyph) {
          // In the margin right of the previous line.
          d -= 10;
          columnX = perLine * pitch;
          rowY = std::max(step.cell / perLine - 1, 0) * pitch;
        }
        DrawGlyph(mask, columnX + d / 2, GlyphTop(rowY, v));
        break;
      }
      case LayoutUnit::LineEnd:
      case LayoutUnit::Icon:
        break;
    }
  });
}

int RenderTextLeftAligned(char* text, uint8_t* mask, bool clear) {
  const int perLine = TextLayout.CellsPerLine;
  if (!text || perLine <= 0) return 0;
  ClearMask(mask, clear);
  const int64_t pitch = TextLayout.GlyphCellWidth;
  int c = 0, marks = 0;
  for (size_t i = 0;; i += 2) {
    char* unit = text + i;
    const auto* u = reinterpret_cast<const uint8_t*>(unit);
    // u points at the same bytes, so the tests below already see "/s" and count the space as a
    // cell.
    if (IsFullWidthSpace(u)) std::memcpy(unit, "/s", 2);
    if (u[0] == 0 || u[1] == 0) return c;
    if (u[0] == '/') {
      if (u[1] == 'r' || u[1] == 's') ++c;
      if (u[1] == 'w' && marks < WaitMarkCount) WaitMarkList[marks++] = c;
      continue;
    }
    uint32_t code = 0;
    if (Rasterize(unit, code)) {
      // Halved below: ！ moves 3 pixels in, 「 12, ｉ and 」 1, and other glyphs none.
      const int d = code == 0x8149 ? 6 : code == 0x8289 ? 2 : code == 0x8175 ? 24 : code == 0x8176 ? 2 : 0;
      DrawGlyph(mask, (c % perLine) * pitch + d / 2, GlyphTop((c / perLine) * pitch, 0));
    }
    ++c;
  }
}

}  // namespace render
