// The FreeType glyph source with the installed Japanese gothic font: Windows-style cell metrics,
// the 17 grey levels, CP932 codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/GlyphSource.h"

namespace {

// Gives each test a 24-pixel font from the shared system source. The source is borrowed; the font
// handle belongs to the fixture and is released in TearDown. The font file setting is shared by
// the whole process, so it is set again on both sides of a test.
class GlyphSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetGlyphFontFile("");
    platform::LogFont request;
    request.Height = 24;
    request.Weight = 400;
    font = source.CreateFont(request);
    // A fatal failure in SetUp skips the test body, but TearDown still runs.
    ASSERT_NE(font, 0u) << "no Japanese font (fonts-ipafont-gothic) found";
  }
  void TearDown() override {
    source.DeleteFont(font);
    platform::SetGlyphFontFile("");
  }

  // The glyph's metrics and levels; false when the source refuses it.
  bool Glyph(uint32_t code, platform::GlyphMetrics& metrics, std::vector<uint8_t>& levels) {
    // The first call passes no buffer and only asks for the size and the metrics; the second fills
    // a buffer of exactly that size. A size of 0 is a blank glyph and counts as success.
    const uint32_t size = source.GetGlyphOutline(font, code, metrics, nullptr, 0);
    if (size == platform::kGlyphError) return false;
    // 0xEE lies above the highest level, 16, so a byte the source failed to write would break the
    // range check on the levels.
    levels.assign(size, 0xEE);
    return size == 0 || source.GetGlyphOutline(font, code, metrics, levels.data(), size) == size;
  }

  const platform::GlyphSource& source = platform::SystemGlyphSource();
  platform::FontHandle font = 0;
};

TEST_F(GlyphSourceTest, CellHeightIsAscentPlusDescent) {
  platform::TextMetrics metrics;
  ASSERT_TRUE(source.GetTextMetrics(font, metrics));
  EXPECT_EQ(metrics.Height, 24);
  EXPECT_EQ(metrics.Ascent + metrics.Descent, 24);
  EXPECT_GT(metrics.Ascent, 12);
  EXPECT_LT(metrics.Ascent, 24);
}

TEST_F(GlyphSourceTest, GlyphsStayInsideTheCellWithLevelsUpTo16) {
  platform::TextMetrics text;
  ASSERT_TRUE(source.GetTextMetrics(font, text));
  // あ 漢 【 」 。 ｇ Ｗ ― ～ (0x8160, the wave dash of CP932) and the half-width ｱ.
  const uint32_t codes[] = {0x82A0, 0x8ABF, 0x8179, 0x8176, 0x8142, 0x8288, 0x8276, 0x815C, 0x8160, 0xB1};
  for (uint32_t code : codes) {
    SCOPED_TRACE(code);
    platform::GlyphMetrics m;
    std::vector<uint8_t> levels;
    ASSERT_TRUE(Glyph(code, m, levels));
    EXPECT_LE(m.BlackBoxX, 24u);
    // OriginY is the height of the box's top above the baseline, so the difference is the cell row
    // where the box starts. With an ascent of 21, an OriginY of 19 and a BlackBoxY of 20, the box
    // would start at row 2 and end at 22, within 24.
    EXPECT_GE(text.Ascent - m.OriginY, 0);
    EXPECT_LE(text.Ascent - m.OriginY + static_cast<int>(m.BlackBoxY), 24);
    // The buffer holds whole rows at their stride, so indexing it by BlackBoxX alone would be
    // wrong wherever the two differ.
    EXPECT_EQ(levels.size(), platform::GlyphRowStride(m.BlackBoxX) * m.BlackBoxY);
    uint8_t darkest = 0;
    for (uint8_t level : levels) darkest = std::max(darkest, level);
    EXPECT_LE(darkest, 16);
    EXPECT_GT(darkest, 0);
  }
}

TEST_F(GlyphSourceTest, FullWidthGlyphIsWiderThanAHalfWidthOne) {
  platform::GlyphMetrics full, half;
  std::vector<uint8_t> levels;
  ASSERT_TRUE(Glyph(0x82A0, full, levels));  // あ
  ASSERT_TRUE(Glyph(0xB1, half, levels));    // ｱ
  EXPECT_GT(full.BlackBoxX, half.BlackBoxX);
  EXPECT_GT(full.CellIncX, half.CellIncX);
  // The 24 pixels are the em square, so the full-width advance is 24, and half-width is half that.
  EXPECT_EQ(full.CellIncX, 24);
  EXPECT_EQ(half.CellIncX, 12);
}

TEST_F(GlyphSourceTest, BlankAndRefusedCodes) {
  platform::GlyphMetrics m;
  std::vector<uint8_t> levels;
  ASSERT_TRUE(Glyph(0x8140, m, levels));  // full-width space: nothing to draw
  EXPECT_TRUE(levels.empty());
  // A blank glyph still reports a box one pixel wide although it has no bytes, so callers must go
  // by the returned size, not by the box.
  EXPECT_EQ(m.BlackBoxX, 1u);
  EXPECT_EQ(source.GetGlyphOutline(font, 0x8540, m, nullptr, 0), platform::kGlyphError);  // unassigned
  // 0x41 is no lead byte in CP932, so the code would be 'A' followed by 'B'.
  EXPECT_EQ(source.GetGlyphOutline(font, 0x4142, m, nullptr, 0), platform::kGlyphError);  // two characters
  EXPECT_EQ(source.GetGlyphOutline(font + 1, 0x82A0, m, nullptr, 0), platform::kGlyphError);
  uint8_t small[4];
  // Four bytes cannot hold this glyph, and a buffer that is too small is an error.
  EXPECT_EQ(source.GetGlyphOutline(font, 0x82A0, m, small, sizeof small), platform::kGlyphError);
}

TEST_F(GlyphSourceTest, FontFileOptionPicksTheFileAndFallsBackWhenMissing) {
  const char* proportional = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
  if (!std::filesystem::exists(proportional)) GTEST_SKIP() << "no " << proportional;
  platform::LogFont request;
  request.Height = 24;
  platform::GlyphMetrics mono, prop, fallback;
  std::vector<uint8_t> levels;
  // Measured with the fixture's font before the setting changes, as the reference for both
  // comparisons below. The letter is a narrow one, so its advance tells a proportional face from a
  // fixed-width one.
  ASSERT_TRUE(Glyph(0x8289, mono, levels));  // ｉ

  platform::SetGlyphFontFile(proportional);
  const platform::FontHandle given = source.CreateFont(request);
  ASSERT_NE(given, 0u);
  ASSERT_NE(source.GetGlyphOutline(given, 0x8289, prop, nullptr, 0), platform::kGlyphError);
  EXPECT_LT(prop.CellIncX, mono.CellIncX);
  source.DeleteFont(given);

  // The setting still named the proportional file until here. Getting the reference advance again
  // shows that a missing file leads back to the default font and not to the one used last.
  platform::SetGlyphFontFile("/nonexistent/font.ttf");
  const platform::FontHandle found = source.CreateFont(request);
  ASSERT_NE(found, 0u);
  ASSERT_NE(source.GetGlyphOutline(found, 0x8289, fallback, nullptr, 0), platform::kGlyphError);
  EXPECT_EQ(fallback.CellIncX, mono.CellIncX);
  source.DeleteFont(found);
}

}  // namespace
