// The layout walk on a glyph source of fixed boxes: cells, lines, wait marks, icons, hanging
// closing marks, centring, grey levels and the line buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "render/GlyphRasterizer.h"
#include "render/LineBuffers.h"
#include "render/MessageText.h"
#include "render/Scene.h"
#include "render/TextLayout.h"
#include "render/WaitMarkList.h"
#include "render/StubGlyphSource.h"
#include "render/TextTestHelpers.h"

namespace {

using namespace texttest;

// Every test starts on the wide grid: cells 32 pixels wide, 26 to a line, five lines in a mask 880
// pixels wide, which leaves a margin of 48 to the right of x 832. The wait marks start at -1, the
// value of an unused entry.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stubglyphs::Reset();
    ASSERT_TRUE(render::InitMessageFontFrom(stubglyphs::kSource, true));
    std::fill(std::begin(render::WaitMarkList), std::end(render::WaitMarkList), -1);
  }
  void TearDown() override { render::ReleaseMessageFont(); }

  // The walk can rewrite the text, so it gets a copy kept in the fixture for later checks. The
  // result is the number of cells used, padding of broken lines included.
  int Render(const std::string& cp932, int mode = 0) {
    text = Buffer(cp932);
    return render::RenderMessageText(text.data(), mask.data(), true, mode);
  }

  std::vector<char> text;
  std::vector<uint8_t> mask = NewMask();
};

uint32_t GlyphCode(const std::string& ch) { return render::GlyphRasterizer::CharCode(ch.data()); }

// Cells that hold ink, in order.
std::vector<int> InkedCells(const std::vector<uint8_t>& mask) {
  std::vector<int> cells;
  for (int c = 0; c < 130; ++c) {
    if (CellInk(mask, c).any()) cells.push_back(c);
  }
  return cells;
}

TEST_F(TextLayoutTest, CellsAndLines) {
  const std::string glyphs26 = Repeat(Sjis("あ"), 26);
  struct Case {
    const char* name;
    std::string text;
    int cells;
    std::vector<int> inked;
  };
  std::vector<int> firstLine;
  for (int c = 0; c < 26; ++c) firstLine.push_back(c);
  std::vector<int> fullLineThen26 = firstLine;
  fullLineThen26.push_back(26);
  // A break at cell 0 skips to cell 26, but a break that already stands at cell 26 adds nothing,
  // so both the full line and the doubled break put い in cell 26, 27 cells in all. Icons take one
  // cell for & and @, two for -, three for + and four for *: い lands in cell 3 and お in cell 15.
  // Unknown slash units and a trailing single byte take no cell.
  const Case cases[] = {
      {"new line", Sjis("あ/rい"), 27, {0, 26}},
      {"leading new line", Sjis("/rい"), 27, {26}},
      {"new line after a full line", glyphs26 + "/r" + Sjis("い"), 27, fullLineThen26},
      {"two new lines", Sjis("あ/r/rい"), 27, {0, 26}},
      {"empty cell", Sjis("/sい"), 2, {1}},
      {"unknown slash unit", Sjis("/xい"), 1, {0}},
      {"full-width space", Sjis("　い"), 2, {1}},
      {"ends in a wait mark", Sjis("あ/w"), 1, {0}},
      {"ends in a lone byte", Sjis("あ") + "a", 1, {0}},
      {"ends in a lone mark", Sjis("あ") + "&", 1, {0}},
      {"icons", Sjis("&1あ@2い-3う+4え*5お"), 16, {1, 3, 6, 10, 15}},
      {"two plain bytes: no character", "ab", 1, {}},
      {"empty", "", 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Render(k.text), k.cells);
    EXPECT_EQ(InkedCells(mask), k.inked);
  }
}

TEST_F(TextLayoutTest, GlyphSitsOnTheBaselineCentredInItsCell) {
  Render(Sjis("あ/rい"));
  // Cell 26 is the first of the second line, 32 pixels further down: 32 + 1 = 33.
  const Ink first = CellInk(mask, 0), second = CellInk(mask, 26);
  // Box 20 wide in a 24-pixel font: 2 pixels in; top at ascent 21 - origin 20.
  EXPECT_EQ(first.left, 2);
  EXPECT_EQ(first.top, 1);
  EXPECT_EQ(first.right, 22);
  EXPECT_EQ(first.bottom, 21);
  EXPECT_EQ(second.left, 2);
  EXPECT_EQ(second.top, 33);
}

TEST_F(TextLayoutTest, WaitMarksInTextOrderAndNoMoreThanTen) {
  // A wait mark takes no cell and stores the cell that comes next: 1 after the first あ, then 26
  // because the break has already moved on.
  EXPECT_EQ(Render(Sjis("あ/wい/r/wう")), 27);
  EXPECT_EQ(render::WaitMarkList[0], 1);
  EXPECT_EQ(render::WaitMarkList[1], 26);
  EXPECT_EQ(render::WaitMarkList[2], -1);

  std::string many;
  for (int i = 0; i < 12; ++i) many += Sjis("あ/w");
  EXPECT_EQ(Render(many), 12);
  // Mark i follows glyph i, so it stores i + 1; the earliest marks are kept and those beyond the
  // list are dropped.
  for (int i = 0; i < render::WaitMarkCount; ++i) EXPECT_EQ(render::WaitMarkList[i], i + 1);
}

TEST_F(TextLayoutTest, FullWidthSpaceBecomesSlashSInTheCallersBuffer) {
  // The full-width space and "/s" are both two bytes long, so the swap is made in place and the
  // text keeps its length.
  EXPECT_EQ(Render(Sjis("あ　い")), 3);
  EXPECT_EQ(std::string(text.data()), Sjis("あ") + "/s" + Sjis("い"));
  const std::vector<uint8_t> first = mask;
  EXPECT_EQ(render::RenderMessageText(text.data(), mask.data(), true, 0), 3);
  EXPECT_EQ(mask, first);
  // Right after a mark it is no unit start: drawn as a glyph, left as it is.
  EXPECT_EQ(Render(Sjis("/w　い")), 2);
  EXPECT_EQ(std::string(text.data()), "/w" + Sjis("　い"));
}

TEST_F(TextLayoutTest, HangingClosingMarks) {
  const std::string line = Repeat(Sjis("あ"), 26);
  struct Case {
    const char* name;
    std::string text;
    int cells;
    bool hangs;
  };
  // A closing mark that would open a line is drawn beside the line before and takes no cell: 26
  // glyphs, 。 and い make 27. The marks 。 and 」 stay in the line when the next character has lead
  // byte 0x81, giving 28 cells, whereas ） and 』 hang even then.
  const Case cases[] = {
      {"period at cell 26", line + Sjis("。い"), 27, true},
      {"period before a 0x81 character", line + Sjis("。」"), 28, false},
      {"comma at cell 26", line + Sjis("、い"), 27, true},
      {"closing bracket before a 0x81 character", line + Sjis("」。"), 28, false},
      {"parenthesis before a 0x81 character", line + Sjis("）「"), 27, true},
      {"double bracket before a 0x81 character", line + Sjis("』「"), 27, true},
      {"period inside a line", Sjis("あ。"), 2, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Render(k.text), k.cells);
    // Right of cell 25 (whose glyph ends at 822), on the first row: 832 + (4 - 10) / 2.
    const Ink margin = InkIn(mask, 822, 0, 880, 32);
    EXPECT_EQ(margin.any(), k.hangs);
    if (k.hangs) {
      EXPECT_EQ(margin.left, 829);
      EXPECT_EQ(margin.top, 1);
    }
    EXPECT_EQ(CellInk(mask, 26).any(), k.cells > 26);
  }
}

TEST_F(TextLayoutTest, ClosingMarkAtTheVeryFirstCellHangsOnRowZero) {
  // No line lies above cell 0, so the mark stays on row 0, takes no cell and leaves cell 0 to あ.
  EXPECT_EQ(Render(Sjis("）あ")), 1);
  EXPECT_TRUE(CellInk(mask, 0).any());
  EXPECT_FALSE(InkIn(mask, 32, 0, 829, 160).any());
  const Ink margin = InkIn(mask, 822, 0, 880, 160);
  EXPECT_EQ(margin.left, 829);
  EXPECT_EQ(margin.top, 1);
}

TEST_F(TextLayoutTest, HangingMarkOfTheThirdLineGoesToTheSecondRow) {
  // 52 is the first cell of line three, so the mark belongs beside line two, at y 32 + 1.
  EXPECT_EQ(Render(Repeat(Sjis("あ"), 52) + Sjis("。")), 52);
  EXPECT_FALSE(InkIn(mask, 832, 0, 880, 32).any());
  EXPECT_EQ(InkIn(mask, 832, 32, 880, 64).top, 33);
}

TEST_F(TextLayoutTest, CentringByWidth) {
  struct Case {
    const char* name;
    std::string ch;
    uint32_t width;
    int left;  // in cell 27, which starts at x 32
    int v;
  };
  // From width 12 up a glyph is centred in the 24-pixel font box: width 20 gives 32 + (24 - 20) /
  // 2 = 34, width 25 gives -1 / 2 = 0 and width 30 gives -3. Below 12 a listed character has its
  // own offset, such as 16 for 【 and 3 for 」, and an unlisted one starts at the cell's left edge,
  // x 32.
  const Case cases[] = {
      {"wide keeps d", "あ", 20, 34, 0},
      {"wide at d 12", "あ", 12, 38, 0},
      {"negative d truncates toward zero", "あ", 25, 32, 0},
      {"negative d", "あ", 30, 29, 0},
      {"dash is raised", "―", 20, 34, -3},
      {"unlisted narrow touches the left edge", "あ", 11, 32, 0},
      {"lenticular bracket", "【", 8, 48, 0},
      {"opening bracket", "「", 8, 44, 0},
      {"opening double bracket", "『", 8, 44, 0},
      {"closing bracket", "」", 8, 35, 0},
      {"exclamation keeps d", "！", 8, 40, 0},
      {"middle dot", "・", 8, 40, 0},
      {"colon is raised", "：", 8, 41, -2},
      {"capital I", "Ｉ", 8, 41, 0},
      {"small i", "ｉ", 8, 41, 0},
      {"two on the wide grid", "２", 8, 39, 0},
      {"seven on the wide grid", "７", 8, 39, 0},
      {"three is unlisted", "３", 8, 32, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string ch = Sjis(k.ch);
    stubglyphs::boxes[GlyphCode(ch)] = {k.width, 20, 20, 16};
    // Cell 27 has room on its left and above, so a glyph shifted to x 29 or raised to y 30 is
    // still seen whole in the mask.
    Render(Sjis("/r/s") + ch);
    const Ink ink = InkIn(mask, 0, 0, 880, 64);
    EXPECT_EQ(ink.left, k.left);
    EXPECT_EQ(ink.top, 33 + k.v);
    stubglyphs::boxes.clear();
  }
}

TEST_F(TextLayoutTest, NarrowTwoIsNotMovedOnTheNarrowGrid) {
  render::ReleaseMessageFont();
  ASSERT_TRUE(render::InitMessageFontFrom(stubglyphs::kSource, false));
  EXPECT_EQ(render::TextLayout.GlyphCellWidth, 24);
  EXPECT_EQ(render::MessageFont.Height, 20);
  // 0x8251 is ２. On the wide grid a narrow ２ is shifted, but here it starts flush with cell 1 at x
  // 24.
  stubglyphs::boxes[0x8251] = {5, 20, 20, 16};
  Render(Sjis("/s２"));
  EXPECT_EQ(InkIn(mask, 0, 0, 880, 24).left, 24);
}

TEST_F(TextLayoutTest, GreyLevelsAsMaskValues) {
  // Indexed by level; level 16 becomes 255, as 256 does not fit a byte.
  const uint8_t expected[17] = {0, 16, 32, 48, 64, 80, 96, 112, 160, 144, 160, 176, 192, 208, 224, 240, 255};
  for (int level = 1; level <= 16; ++level) {
    SCOPED_TRACE(level);
    stubglyphs::standard.level = static_cast<uint8_t>(level);
    Render(Sjis("あ"));
    EXPECT_EQ(Pixel(mask, 2, 1), expected[level]);
    EXPECT_EQ(mask[(1 * 880 + 2) * 3 + 1], expected[level]);
    EXPECT_EQ(mask[(1 * 880 + 2) * 3 + 2], expected[level]);
  }
}

TEST_F(TextLayoutTest, LevelZeroLeavesTheMaskAndClearIsOptional) {
  // A filling of 7 tells untouched pixels from those written as 0.
  std::fill(mask.begin(), mask.end(), 7);
  stubglyphs::standard.level = 0;
  text = Buffer(Sjis("あ"));
  render::RenderMessageText(text.data(), mask.data(), false, 3);
  EXPECT_EQ(Pixel(mask, 2, 1), 7);
  stubglyphs::standard.level = 4;
  text = Buffer(Sjis("い"));
  render::RenderMessageText(text.data(), mask.data(), false, 3);
  EXPECT_EQ(Pixel(mask, 2, 1), 64);
  EXPECT_EQ(Pixel(mask, 40, 40), 7);
  render::RenderMessageText(text.data(), mask.data(), true, 3);
  EXPECT_EQ(Pixel(mask, 40, 40), 0);
}

TEST_F(TextLayoutTest, RefusedAndBlankGlyphsKeepTheirCells) {
  stubglyphs::boxes[0x82A2] = {0, 0, 0, 16};  // い: blank, like a space
  // Cell 0 is blank, あ takes 1, the refused "ab" takes 2 and う takes 3.
  EXPECT_EQ(Render(Sjis("いあ") + "ab" + Sjis("う")), 4);
  EXPECT_EQ(InkedCells(mask), (std::vector<int>{1, 3}));
}

TEST_F(TextLayoutTest, NoFontDrawsNothingAndKeepsCells) {
  render::ReleaseMessageFont();
  // Set-up still succeeds when the source refuses its fonts, and the walk still counts cells.
  stubglyphs::refuseFonts = true;
  ASSERT_TRUE(render::InitMessageFontFrom(stubglyphs::kSource, true));
  EXPECT_EQ(Render(Sjis("あい/rう")), 27);
  EXPECT_TRUE(InkedCells(mask).empty());
}

TEST_F(TextLayoutTest, LinesFollowTheWalk) {
  Render(Sjis("あ/rい-A/wう"));
  const std::string lines(render::MessageLineBuffer, render::kLineBufferBytes);
  // Two bytes stand for each cell. The break pads 25 cells with 50 spaces, the second cell of the
  // icon becomes "/s", and the wait mark leaves no trace.
  std::string expected = Sjis("あ") + std::string(50, ' ') + Sjis("い") + "-A/s" + Sjis("う");
  expected.resize(render::kLineBufferBytes, '\0');
  EXPECT_EQ(lines, expected);
}

TEST_F(TextLayoutTest, LineBufferForms) {
  const std::string line = Repeat(Sjis("あ"), 26);
  struct Case {
    const char* name;
    std::string text;
    std::string lines;
  };
  // The icon + fills three cells and * four, each extra one written as "/s"; the unknown "/x" is
  // dropped.
  const Case cases[] = {
      {"leading new line", Sjis("/rい"), std::string(52, ' ') + Sjis("い")},
      {"wide icons", "+B*C&D@E", "+B/s/s*C/s/s/s&D@E"},
      {"a full-width space after a mark run is a glyph", Sjis("/s/x　"), "/s" + Sjis("　")},
      {"hanging mark takes no cell", line + Sjis("。い"), line + Sjis("い")},
      {"mark before a 0x81 character keeps its cell", line + Sjis("。」"), line + Sjis("。」")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    render::PrepareMessageLines(k.text.c_str());
    std::string expected = k.lines;
    expected.resize(render::kLineBufferBytes, '\0');
    EXPECT_EQ(std::string(render::MessageLineBuffer, render::kLineBufferBytes), expected);
  }
}

TEST_F(TextLayoutTest, ModesPickTheLineBuffer) {
  // The x filling shows which buffer a mode writes: 0 the message lines, 1 the menu lines, 3
  // neither.
  std::memset(render::MessageLineBuffer, 'x', render::kLineBufferBytes);
  std::memset(render::MenuLineBuffer, 'x', render::kLineBufferBytes);
  Render("&A", 3);
  EXPECT_EQ(render::MessageLineBuffer[0], 'x');
  EXPECT_EQ(render::MenuLineBuffer[0], 'x');
  Render("&A", 1);
  EXPECT_EQ(std::string(render::MenuLineBuffer, 3), std::string("&A\0", 3));
  EXPECT_EQ(render::MessageLineBuffer[0], 'x');
  Render("&B", 0);
  EXPECT_EQ(std::string(render::MessageLineBuffer, 3), std::string("&B\0", 3));

  render::PrepareItemText("-C", 4);
  EXPECT_EQ(std::string(render::ItemLineBuffers[4].Lines, 5), std::string("-C/s\0", 5));
  render::PrepareItemText("-C", -1);
  render::PrepareItemText("-C", render::kItemLineBufferCount);
}

// The compositor draws icons from the line buffer over the mask: an icon cell must be an empty
// cell of the mask, and a glyph cell an inked one.
TEST_F(TextLayoutTest, LineBufferAgreesWithTheMask) {
  const std::string line = Repeat(Sjis("あ"), 26);
  const std::string texts[] = {
      Sjis("あ/wい&1う/wえ-2お"),
      Sjis("/r&1あ"),
      Sjis("/r/r/wあ+3い"),
      line + Sjis("。&1い"),
      line + Sjis("）*4い"),
      line + Sjis("。」&5"),
      Repeat(Sjis("あ/w"), 20) + "-6",
  };
  for (const std::string& t : texts) {
    SCOPED_TRACE(platform::Cp932ToUtf8(t));
    Render(t);
    for (int c = 0; c < 130; ++c) {
      // A cell's first byte decides: a CP932 lead byte means a glyph, while icons, "/s", spaces
      // and zero bytes leave the mask empty.
      const auto first = static_cast<unsigned char>(render::MessageLineBuffer[2 * c]);
      EXPECT_EQ(CellInk(mask, c).any(), platform::IsCp932LeadByte(first)) << "cell " << c;
    }
  }
}

TEST_F(TextLayoutTest, OverlongTextsStayInsideTheirBuffers) {
  // The last text starts a four-cell icon at cell 25, so it runs across the line end.
  const std::string texts[] = {
      Repeat(Sjis("あ"), 400),
      Repeat("/r", 300) + Sjis("あ"),
      Repeat(Sjis("あ/r"), 300),
      Repeat("*F", 200) + Sjis("あ"),
      Repeat(Sjis("あ/w"), 300),
      Repeat(Sjis("あ"), 25) + "*F" + Sjis("い"),
  };
  for (const std::string& t : texts) {
    EXPECT_GT(Render(t), 0);
    render::PrepareItemText(t.c_str(), render::kItemLineBufferCount - 1);
  }
  EXPECT_EQ(Render(Repeat(Sjis("あ"), 400)), 400);
  EXPECT_TRUE(CellInk(mask, 129).any());
  EXPECT_EQ(Render(Repeat("/r", 300) + Sjis("あ")), 27);
  // Each pair uses one line: its glyph and the break to the next multiple of 26.
  EXPECT_EQ(Render(Repeat(Sjis("あ/r"), 300)), 300 * 26);
}

TEST_F(TextLayoutTest, GlyphsReachingPastTheMaskEdgesAreClipped) {
  // Taller than the ascent on row 0, wider than a cell at the last column and in the margin.
  stubglyphs::standard = {100, 200, 40, 16};
  // A box of 100 x 200 starts at y 21 - 40 = -19 and reaches below the last row and, from the
  // margin, past the right edge. The hanging ） takes no cell: 26 + 110 = 136.
  EXPECT_EQ(Render(Repeat(Sjis("あ"), 26) + Sjis("）") + Repeat(Sjis("あ"), 110)), 136);
  EXPECT_EQ(Pixel(mask, 879, 0), 255);
  EXPECT_EQ(Pixel(mask, 0, 159), 255);
}

TEST_F(TextLayoutTest, LeftAligned) {
  std::memset(render::MessageLineBuffer, 'x', render::kLineBufferBytes);
  stubglyphs::boxes[0x8149] = {8, 20, 20, 16};
  stubglyphs::boxes[0x8175] = {8, 20, 20, 16};
  // In this walk "/r" fills a cell instead of breaking the line and "&A" counts as one character:
  // あ 0, "/r" 1, い 2, う 3, "&A" 4, the space 5, ！ 6, 「 7, え 8 to 25, 。 26.
  text = Buffer(Sjis("あ/rい/wう&A　！「") + Repeat(Sjis("え"), 18) + Sjis("。"));
  EXPECT_EQ(render::RenderTextLeftAligned(text.data(), mask.data(), true), 27);
  EXPECT_EQ(render::MessageLineBuffer[0], 'x');
  EXPECT_EQ(render::WaitMarkList[0], 3);
  EXPECT_EQ(CellInk(mask, 0).left, 0);
  EXPECT_FALSE(CellInk(mask, 1).any());  // "/r"
  EXPECT_EQ(CellInk(mask, 2).left, 64);
  EXPECT_EQ(CellInk(mask, 3).left, 96);
  EXPECT_FALSE(CellInk(mask, 4).any());  // "&A" as a character: no CP932 character
  EXPECT_FALSE(CellInk(mask, 5).any());  // the full-width space
  EXPECT_EQ(CellInk(mask, 6).left, 6 * 32 + 3);
  EXPECT_EQ(CellInk(mask, 7).left, 7 * 32 + 12);
  EXPECT_EQ(CellInk(mask, 26).left, 0 + 0);  // "。" never hangs
  EXPECT_FALSE(InkIn(mask, 832, 0, 880, 32).any());
  EXPECT_NE(std::string(text.data()).find("/s"), std::string::npos);
  text = Buffer(Sjis("あ") + "a");
  EXPECT_EQ(render::RenderTextLeftAligned(text.data(), mask.data(), true), 1);
}

TEST_F(TextLayoutTest, RasterizerCallsAndFailures) {
  EXPECT_EQ(render::GlyphRasterizer::CharCode("\x82\xA0"), 0x82A0u);
  render::GlyphRasterizer& r = *render::MessageRasterizer;
  EXPECT_EQ(r.FontMetrics().Ascent, stubglyphs::kAscent);
  ASSERT_EQ(r.RenderGlyph(0x82A0), 1);
  EXPECT_EQ(r.GlyphBufferSize(), 20u * 20u);
  EXPECT_EQ(r.Metrics().BlackBoxX, 20u);
  EXPECT_EQ(r.RenderGlyph(0x4142), 0);
  EXPECT_EQ(r.GlyphBuffer(), nullptr);
  stubglyphs::boxes[0x8140] = {0, 0, 0, 0};
  // A blank glyph has no buffer either, so the return value is what tells it from a refused one.
  EXPECT_EQ(r.RenderGlyph(0x8140), 1);
  EXPECT_EQ(r.GlyphBuffer(), nullptr);

  stubglyphs::refuseFonts = true;
  EXPECT_EQ(r.MakeFont(render::MessageFont), 1);
  EXPECT_EQ(r.FontMetrics().Ascent, stubglyphs::kAscent);
  stubglyphs::refuseFonts = false;
  render::ReleaseMessageFont();
  EXPECT_EQ(stubglyphs::fontsAlive, 0);
}

}  // namespace
