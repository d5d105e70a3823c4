// Message text with the installed font through the engine's own rasterizer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GlyphSource.h"
#include "render/GlyphRasterizer.h"
#include "render/MessageText.h"
#include "render/Scene.h"
#include "render/TextTestHelpers.h"

namespace {

using namespace texttest;

class RealFontTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render::InitMessageFontFrom(platform::SystemGlyphSource(), true));
    ASSERT_GT(render::MessageRasterizer->FontMetrics().Ascent, 0) << "no Japanese font found";
  }
  void TearDown() override { render::ReleaseMessageFont(); }
};

TEST_F(RealFontTextTest, TwoLinesDrawInsideTheirCellsAndRepeatExactly) {
  std::vector<char> text = Buffer(Sjis("「今日は、いい天気ですね。」/r２０２４年７月：ｉ！"));
  std::vector<uint8_t> first = NewMask();
  EXPECT_EQ(render::RenderMessageText(text.data(), first.data(), true, 3), 26 + 10);
  for (int c : {0, 1, 5, 13, 26, 30, 35}) EXPECT_TRUE(CellInk(first, c).any()) << "cell " << c;
  // Nothing past the text's rows; the glyphs keep to their 24-pixel rows of the 32-pixel pitch.
  EXPECT_FALSE(InkIn(first, 0, 64, 880, 160).any());
  EXPECT_FALSE(InkIn(first, 0, 25, 880, 32).any());
  std::vector<uint8_t> second = NewMask();
  EXPECT_EQ(render::RenderMessageText(text.data(), second.data(), true, 3), 36);
  EXPECT_EQ(first, second);
  for (size_t i = 0; i < first.size(); ++i) {
    const uint8_t v = first[i];
    ASSERT_TRUE(v == 0 || v == 160 || v == 255 || (v % 16 == 0 && v <= 240 && v != 128)) << v;
  }
}

// The font's em is the message font's height (24, or 20 on the 640-wide screen), as in the fonts
// the centring table was made for: common kana and kanji are wide glyphs (a free width of 12 or
// less), so they are centred in their cells, and a full-width glyph advances by the em.
TEST(RealFontWidths, CommonKanaAndKanjiAreWideGlyphsAtBothHeights) {
  const std::string common = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
                             "イウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"
                             "日本語朝公園静今天気学校時間私君何見行来";
  for (const bool wide : {true, false}) {
    ASSERT_TRUE(render::InitMessageFontFrom(platform::SystemGlyphSource(), wide));
    const int height = wide ? 24 : 20;
    ASSERT_EQ(render::MessageRasterizer->FontMetrics().Height, height);
    const std::string sjis = Sjis(common);
    for (size_t i = 0; i + 1 < sjis.size(); i += 2) {
      const uint32_t code = render::GlyphRasterizer::CharCode(&sjis[i]);
      ASSERT_NE(render::MessageRasterizer->RenderGlyph(code), 0) << std::hex << code;
      const int free = height - static_cast<int>(render::MessageRasterizer->Metrics().BlackBoxX);
      EXPECT_LE(free, 12) << std::hex << code << std::dec << " at height " << height;
    }
    // A full-width glyph advances by the em.
    ASSERT_NE(render::MessageRasterizer->RenderGlyph(0x82A0), 0);
    EXPECT_EQ(render::MessageRasterizer->Metrics().CellIncX, height);
    render::ReleaseMessageFont();
  }
}

}  // namespace
