// The save and load screens: pages from "data06.qvx", slots from save files of the save-file
// writer, the parts sheet with a colour of its own for every digit cell and look, frames composed
// by the screen's composer.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/RenderThread.h"
#include "engine/RunFlags.h"
#include "lib/FileBytes.h"
#include "lib/LayoutArchive.h"
#include "lib/PictureArchive.h"
#include "lib/SaveFile.h"
#include "lib/Shapes.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "render/StubGlyphSource.h"
#include "render/Compositor.h"
#include "render/EffectRecords.h"
#include "render/EffectStepper.h"
#include "render/FrameBuffers.h"
#include "render/GlyphRasterizer.h"
#include "render/LineBuffers.h"
#include "render/MessageText.h"
#include "render/Scene.h"
#include "savedata/SaveFixture.h"
#include "savedata/SaveSlot.h"
#include "savedata/SaveStamp.h"
#include "screens/ConfirmPrompt.h"
#include "screens/SaveScreen.h"
#include "screens/ScreenParts.h"
#include "screens/Screens.h"
#include "story/MessageRecords.h"
#include "story/ScenarioStore.h"
#include "story/ScriptControl.h"

namespace {

using render::EffectRecords;
using render::FrameBuffers;
using screens::SaveScreenButtonDefined;
using screens::SaveScreenButtonTable;
using Bgr = std::array<uint8_t, 3>;

// The values are the positions of the sections SetUp passes to WriteLayout, so the two must change
// together. A test that writes a layout of its own reuses 0 and 1 for whatever sections it puts
// there.
constexpr int kSavePage = 0, kLoadPage = 1, kShortPage = 2, kLastPage = 3;
constexpr int kSlotX = 60;
// Positions in SetUp's sprite list: four plain pictures take 0 to 3, then come the full parts
// sheet, the half-clear picture and the narrow sheet. The page strings spell these numbers out as
// digits, so moving a sprite means editing them too.
constexpr int kParts = 4, kMaskedBackground = 5, kNarrowParts = 6;
// The same number as kMaskedBackground: a page whose last %SetSaveSysState value is 0 shows
// background picture 5, one with 1 there shows sprite 5 through its mask.
constexpr int kBackground = 5;

int SlotY(int k) { return 60 + 40 * k; }

// Neighbouring digits differ by 24 in red and 15 in blue, well past the tolerance of Near, so a
// wrong digit can't pass for the right one. Digit 9 gives red 226 and blue 65, still inside a
// byte.
tools::Rgb DigitColour(int d) {
  return {static_cast<uint8_t>(10 + 24 * d), 240, static_cast<uint8_t>(200 - 15 * d)};
}
constexpr tools::Rgb kHighlight{250, 250, 0}, kClose{0, 250, 250}, kPage{90, 90, 90}, kPageLit{255, 0, 255},
    kMode{0, 0, 250}, kObject{250, 0, 0}, kTitleColour{200, 220, 240};

Bgr AsBgr(tools::Rgb c) { return {c.b, c.g, c.r}; }

// The parts sheet: digit d at (640 + 16d, 584), the slot highlight at (240, 520), the buttons'
// looks along the top; transparent elsewhere. The narrow sheet has its digits at (480 + 16d, 42).
tools::Picture PartsSheet(int w, int h) {
  tools::Picture p = tools::SolidPicture(w, h, {0, 0, 0});
  p.alpha.assign(static_cast<size_t>(w) * h, 0);
  // The width alone picks the layout. In both, the ten digit cells end at the right edge: 640 +
  // 160 = 800 and 480 + 160 = 640.
  const bool narrow = w == 640;
  for (int d = 0; d < 10; ++d) tools::FillRect(p, (narrow ? 480 : 640) + 16 * d, narrow ? 42 : 584, 16, 16, DigitColour(d));
  if (narrow) {
    tools::FillRect(p, 320, 0, 288, 21, kHighlight);
  } else {
    tools::FillRect(p, 240, 520, 440, 32, kHighlight);
    tools::FillRect(p, 0, 0, 56, 32, kClose);
    tools::FillRect(p, 100, 0, 64, 32, kPage);
    // The lit look must start where the plain one ends, 100 + 64 = 164, because the hover takes
    // its source from directly right of the button's own.
    tools::FillRect(p, 164, 0, 64, 32, kPageLit);
    tools::FillRect(p, 300, 0, 64, 32, kMode);
    tools::FillRect(p, 400, 100, 32, 32, kObject);
  }
  return p;
}

// Slot k of save number s.
std::string Slot(int k, int s) {
  // The order is x, y, save number, slot index. Slot(1, 8) gives "%SetLoadMenu(60,100,8,1);", and
  // slot index k ends up in button record k + 1.
  return "%SetLoadMenu(" + std::to_string(kSlotX) + "," + std::to_string(SlotY(k)) + "," + std::to_string(s) + "," +
         std::to_string(k) + ");";
}

// A page of slots, its mode button to the other screen, a page button to the last page and the
// close button.
std::string Page(const std::vector<int>& saves, bool toLoad) {
  std::string s = "%SetSaveSysState(5,4,0,0,800,600,0,0,0);";
  for (size_t k = 0; k < saves.size(); ++k) s += Slot(static_cast<int>(k), saves[k]);
  // Both screens have this button at the same place, so a second click at the same point leads
  // back again.
  s += "%ChangeMode(" + std::string(toLoad ? "1" : "0") + ",600,540,64,32,300,0);";
  // The 3 in the page button is kLastPage. The object's last number is an offset too: 2 stands for
  // record 42, as 87 stands for record 127.
  s += "%SetPageButton(670,540,64,32,100,0,3,30);%CloseSaveSystem(740,540,56,32,0,0);%SetObject(400,20,32,32,400,100,2);$";
  return s;
}

// A test writes its save files first, because Open reads them for the page's slots, then drives
// the screen with Hover, Click and Yes. Draw composes a frame for At and Near to sample, while Box
// and the button table show the state behind it.
class SaveScreen : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    // Some tests put glyph boxes of their own into this shared table, which must not reach the
    // next test.
    stubglyphs::Reset();
    ASSERT_TRUE(render::InitMessageFontFrom(stubglyphs::kSource, true));
    std::vector<tools::Picture> sprites;
    // The offset of 10 keeps these sprites' colours apart from those of the background pictures
    // with the same numbers.
    for (int n = 0; n < 4; ++n) sprites.push_back(tools::SolidPicture(800, 600, savetest::PictureColour(n + 10)));
    sprites.push_back(PartsSheet(800, 600));
    tools::Picture half = tools::SolidPicture(800, 600, {0, 200, 0});
    half.alpha.assign(800 * 600, 0);
    // Rows are stored from the bottom up, so the first 240,000 alpha bytes are the lower 300 rows:
    // (5, 590) is opaque and (5, 5) is clear.
    for (size_t i = 0; i < half.alpha.size() / 2; ++i) half.alpha[i] = 255;  // the bottom half
    sprites.push_back(half);
    sprites.push_back(PartsSheet(640, 480));
    ASSERT_TRUE(tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive(sprites)));
    // The third section has neither a state command nor a close button, for the tests of what a
    // page leaves out. The fourth is the one with a masked background.
    WriteLayout({Page({0, 8, 9, 98}, true), Page({0, 8, 9, 98}, false), Slot(0, 5) + "$",
                 "%SetSaveSysState(5,4,0,0,800,600,0,0,1);" + Slot(0, 7) + "%CloseSaveSystem(740,540,56,32,0,0);$"});
    // TitleInk searches for this colour, so it has to be set before a page inks its titles into
    // the strips.
    screens::SetSlotFillColor(kTitleColour.r, kTitleColour.g, kTitleColour.b);
    // The two page numbers are where the mode buttons lead; a mode button itself carries only the
    // direction.
    ASSERT_TRUE(screens::InitSaveScreen(kSavePage, kLoadPage));
  }
  void TearDown() override {
    screens::FreeSaveScreen();
    render::ReleaseMessageFont();
    SaveFixture::TearDown();
  }

  static void WriteLayout(const std::vector<std::string>& sections) {
    // A failed ASSERT in a helper like this leaves the helper only, and the test that called it
    // runs on.
    ASSERT_TRUE(tools::WriteFileBytes("data06.qvx", tools::BuildLayoutArchive(sections, platform::Keys().LayoutKey)));
  }

  // A save of the writer: its title (CP932), its stamp, its thumbnail filled with one byte.
  static void WriteSave(int save, const std::string& titleUtf8, uint8_t thumbnailByte = 0x11, uint16_t day = 7) {
    tools::SaveFileContents f;
    f.title = platform::Utf8ToCp932(titleUtf8).value();
    // The fourth value is the day, which makes the default stamp 04-07 09:05:20. Tests vary it to
    // tell an old stamp from a new one.
    f.stamp = {2000, 4, 2, day, 9, 5, 20, 0};
    f.thumbnail.assign(render::ThumbnailBytes, thumbnailByte);
    f.commandCounter = 2;
    Write("data/save" + std::string(save < 10 ? "0" : "") + std::to_string(save) + ".qvx", tools::SaveFileBytes(f));
  }

  // The save screen (51) or the load screen (52) from the story screen (mode 0).
  static void Open(int mode, int fromMode = 0) {
    // The mode picks the page, and fromMode is the mode the screen should later return to. The
    // highlight is hidden last, so a kind other than 0 in Box comes from the test's own hover.
    ASSERT_TRUE(screens::OpenSaveSystem(mode == 51 ? kSavePage : kLoadPage, fromMode));
    engine::GameMode = mode;
    screens::HideHighlight();
  }

  static Bgr At(int x, int y) {
    // The frame holds its bottom row first, three bytes a pixel with blue leading: At(5, 590)
    // reads row 9. The size is fixed at 800 by 600, so a test at another size needs its own
    // reader.
    const uint8_t* p = FrameBuffers.FrameBuffer + (static_cast<size_t>(599 - y) * 800 + x) * 3;
    return {p[0], p[1], p[2]};
  }
  // A masked blend at full alpha keeps a trace of what was under it.
  static bool Near(Bgr a, tools::Rgb want) {
    // The wanted colour is turned into the frame's byte order before comparing. The sums are done
    // as int, so 254 + 3 is 257 and doesn't wrap.
    const Bgr b = AsBgr(want);
    for (size_t i = 0; i < 3; ++i)
      if (a[i] > b[i] + 3 || b[i] > a[i] + 3) return false;
    return true;
  }
  static void Draw() {
    // Black first, so whatever the screen doesn't draw reads as {0, 0, 0} instead of the frame
    // before.
    std::memset(FrameBuffers.FrameBuffer, 0, render::ScreenBufferBytes(800, 600));
    screens::DrawSaveScreen();
  }
  // Any pixel of the title colour in cell j of slot k's title.
  static bool TitleInk(int k, int j) {
    // The search starts one row above the slot because a tall glyph can reach there. It ends at
    // row 31, short of the next slot's own first row at 39. Cell 2 covers x from 108 to 131.
    for (int y = SlotY(k) - 1; y < SlotY(k) + 32; ++y)
      for (int x = kSlotX + 24 * j; x < kSlotX + 24 * j + 24; ++x)
        if (Near(At(x, y), kTitleColour)) return true;
    return false;
  }
  // A reference to the live record, so each call sees what the latest hover or click left there.
  static const render::EffectRecord& Box() { return EffectRecords[render::HighlightBox]; }
  static void Hover(int k) { screens::SaveScreenHover(kSlotX + 10, SlotY(k) + 10); }
  static void Click(int k) { screens::SaveScreenClick(kSlotX + 10, SlotY(k) + 10); }
  // The point lies on the prompt's Yes, so the prompt has to be up already; (500, 310) is its No.
  static void Yes() { screens::ConfirmPromptClick(300, 310); }
};

TEST_F(SaveScreen, SlotNumbersAreTheSaveNumberPlusOneInTheSheetsDigits) {
  Open(51);
  Draw();
  struct Case {
    int k, save, tens, units;
  };
  // Save 8 gives "9", the last single digit, and save 9 gives "10", the first pair. A tens value
  // of -1 means one digit, in columns 25 to 40. In a pair the tens show from 16 to 29 and the
  // units from 30 to 45.
  for (const Case c : {Case{0, 0, -1, 1}, Case{1, 8, -1, 9}, Case{2, 9, 1, 0}, Case{3, 98, 9, 9}}) {
    SCOPED_TRACE(c.save);
    EXPECT_EQ(SaveScreenButtonTable[c.k + 1].value, c.save);
    // The digits start 4 rows into the slot and are 16 high: rows 64 to 79 for slot 0. The checks
    // at row - 1 and row + 16 make sure they reach no further.
    const int row = SlotY(c.k) + 4;
    for (const int y : {row, row + 15}) {
      if (c.tens < 0) {
        EXPECT_TRUE(Near(At(25, y), DigitColour(c.units)));
        EXPECT_TRUE(Near(At(40, y), DigitColour(c.units)));
        EXPECT_TRUE(Near(At(20, y), savetest::PictureColour(kBackground))) << "no tens digit";
      } else {
        EXPECT_TRUE(Near(At(16, y), DigitColour(c.tens)));
        EXPECT_TRUE(Near(At(29, y), DigitColour(c.tens)));
        EXPECT_TRUE(Near(At(30, y), DigitColour(c.units)));
        EXPECT_TRUE(Near(At(45, y), DigitColour(c.units)));
      }
    }
    EXPECT_TRUE(Near(At(30, row - 1), savetest::PictureColour(kBackground)));
    EXPECT_TRUE(Near(At(30, row + 16), savetest::PictureColour(kBackground)));
  }
}

TEST_F(SaveScreen, AMissingSlotFileIsEmptyWithDashesAndAUsedOneShowsItsTitle) {
  // Save 8 sits in slot 1 of both pages, hence record 2 below.
  WriteSave(8, "あい");
  Open(51);
  const auto& used = SaveScreenButtonTable[2];
  EXPECT_EQ(used.type, screens::SaveSlotUsed);
  EXPECT_EQ(used.x, kSlotX);
  EXPECT_EQ(used.width, 435);
  EXPECT_EQ(used.height, 20);
  EXPECT_EQ(used.sourceX, 400);
  EXPECT_EQ(SaveScreenButtonTable[1].type, screens::SaveSlotEmpty);
  Draw();
  EXPECT_TRUE(TitleInk(1, 0));
  EXPECT_TRUE(TitleInk(1, 1));
  EXPECT_FALSE(TitleInk(1, 2));
  // "－" eighteen times: every cell of the slot.
  EXPECT_TRUE(TitleInk(0, 0));
  // Eighteen cells of 24 pixels end at x = 492, so cell 17 is the last that can hold ink.
  EXPECT_TRUE(TitleInk(0, 17));
  EXPECT_FALSE(TitleInk(0, 18));
}

TEST_F(SaveScreen, OnTheLoadScreenAnEmptySlotNeitherLightsNorAnswersOnTheSaveScreenItLightsAndSaves) {
  WriteSave(8, "あ");
  Open(52);
  Hover(0);
  EXPECT_EQ(Box().kind, 0);
  Click(0);
  EXPECT_EQ(engine::GameMode, 52);
  EXPECT_TRUE(Plays().empty()) << "no hover sound";

  // A used slot lights, with its label, and asks to load.
  Hover(1);
  EXPECT_EQ(Box().kind, 1);
  // The highlight is larger than the slot and starts 4 pixels outside it, to the left and above.
  EXPECT_EQ(Box().x, kSlotX - 4);
  EXPECT_EQ(Box().y, SlotY(1) - 4);
  EXPECT_EQ(Box().subKind, 2);
  Draw();
  // x = 493 is past the last title cell, which ends at 492, but still inside the highlight at 56
  // to 495, so no glyph can cover the sampled pixel.
  EXPECT_TRUE(Near(At(493, SlotY(1) - 3), kHighlight));
  EXPECT_TRUE(Near(At(600, 200), {0x11, 0x11, 0x11})) << "the thumbnail";
  Click(1);
  EXPECT_EQ(engine::GameMode, 70);
  EXPECT_EQ(screens::PromptState.action, screens::kLoadPrompt);
  // The prompt carries the record number, 2, and not the save number, 8.
  EXPECT_EQ(screens::PromptState.argument, 2);

  screens::ConfirmPromptClick(500, 310);  // No
  Open(51);
  Hover(0);
  EXPECT_EQ(Box().kind, 1);
  EXPECT_EQ(Box().subKind, 0) << "an empty slot has no label";
  Draw();
  EXPECT_TRUE(Near(At(493, SlotY(0) - 3), kHighlight));
  EXPECT_TRUE(Near(At(600, 200), savetest::PictureColour(kBackground)));
  Click(0);
  EXPECT_EQ(screens::PromptState.action, screens::kSavePrompt);
  Yes();
  EXPECT_EQ(engine::GameMode, 51);
  EXPECT_EQ(std::filesystem::file_size("data/save00.qvx"), 160'790u);
  // The record turns used right after the save, without the page being opened again.
  EXPECT_EQ(SaveScreenButtonTable[1].type, screens::SaveSlotUsed);
}

TEST_F(SaveScreen, ASlotSavedUnderTheRestingPointerShowsItsNewTitleLabelAndThumbnailAtTheNextHover) {
  // The new date (2001-02-03) has a "３", the old one (04-07 09:05:20) none; the glyph is a box of its own.
  stubglyphs::boxes[0x8252] = {10, 10, 10, 16};
  WriteSave(8, "あ", 0x11, 7);
  // The story screen the thumbnail is taken of.
  render::LoadScreenPicture(FrameBuffers.BackgroundBuffer, 0, 3);
  EffectRecords[render::BackgroundRecord] = {0, 0, 0, 0, 0, 0, 255, 3, 1, 0};
  // The composed frame is reduced here into the expected thumbnail. This must come before Open,
  // while the story screen is what the frame shows.
  render::ComposeAdvScreen();
  std::vector<uint8_t> reduced(render::ThumbnailBytes);
  savedata::WriteSaveThumbnail(FrameBuffers.FrameBuffer, 800, 600, reduced.data());
  // This is the title the save will store. It has three characters against the old one's single
  // one, so ink in the third cell can only come from the new title.
  std::strcpy(story::SaveTitle, platform::Utf8ToCp932("あいう").value().c_str());

  Open(51);
  Hover(1);
  ASSERT_EQ(Box().subKind, 2);
  const std::vector<uint8_t> oldLabel = screens::SaveScreenBuffers.labelStrip;
  EXPECT_EQ(FrameBuffers.ThumbnailBuffer[0], 0x11);
  Click(1);
  Yes();
  ASSERT_EQ(engine::GameMode, 51);
  const std::vector<uint8_t> file = *tools::ReadFileBytes("data/save08.qvx");
  ASSERT_EQ(file.size(), 160'790u);
  EXPECT_EQ(savedata::SlotTimeTable[8].day, 3) << "the stamp read back";

  // The pointer hasn't left the slot, so this passes only if the save dropped what the hover had
  // built for it.
  Hover(1);
  EXPECT_EQ(Box().subKind, 2);
  // The thumbnail bytes lie unchanged in the file from offset 10,974 on, so shown and stored bytes
  // compare directly.
  EXPECT_TRUE(std::equal(FrameBuffers.ThumbnailBuffer, FrameBuffers.ThumbnailBuffer + render::ThumbnailBytes,
                         file.begin() + 10'974));
  // Composed over another frame than the one reduced here: within the step a full-alpha blend keeps.
  for (size_t i = 0; i < reduced.size(); ++i)
    ASSERT_LE(std::abs(int{reduced[i]} - int{FrameBuffers.ThumbnailBuffer[i]}), 1) << i;
  EXPECT_NE(screens::SaveScreenBuffers.labelStrip, oldLabel) << "the new date";
  Draw();
  EXPECT_TRUE(TitleInk(1, 2)) << "the new title's third cell";
}

TEST_F(SaveScreen, ASaveThatFailsLeavesItsSlotAsItWasAndSaysSo) {
  WriteSave(8, "あ", 0x11, 7);
  Open(51);
  // Folders where the files would go: slot 0 never had one, slot 8 had one when the page was read.
  std::filesystem::create_directory("data/save00.qvx");
  // The file goes away only after the page was read, so the record is still used when its save
  // fails. A folder of the same name keeps a file from being created there.
  std::filesystem::remove("data/save08.qvx");
  std::filesystem::create_directory("data/save08.qvx");
  const std::vector<uint8_t> strips = screens::SaveScreenBuffers.slotStrips;
  for (const int k : {0, 1}) {
    SCOPED_TRACE(k);
    const int32_t type = SaveScreenButtonTable[k + 1].type;
    // Boxes raised earlier are taken away first, so the count below belongs to this one save.
    platform::TakeRaisedMessageBoxes();
    EXPECT_FALSE(screens::SaveToSlot(k + 1));
    EXPECT_EQ(SaveScreenButtonTable[k + 1].type, type);
    EXPECT_EQ(engine::GameMode, 51);
    const auto boxes = platform::TakeRaisedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(platform::Cp932ToUtf8(boxes[0].text), "セーブできませんでした。");
    EXPECT_EQ(platform::Cp932ToUtf8(boxes[0].caption), "セーブ");
  }
  EXPECT_EQ(SaveScreenButtonTable[1].type, screens::SaveSlotEmpty);
  EXPECT_EQ(SaveScreenButtonTable[2].type, screens::SaveSlotUsed);
  EXPECT_EQ(savedata::SlotTimeTable[8].day, 7) << "the old date";
  EXPECT_EQ(screens::SaveScreenBuffers.slotStrips, strips) << "the old titles";
}

TEST_F(SaveScreen, TheModeButtonKeepsTheFirstModeAndTheCloseAndRightClickReturnToIt) {
  // The first character tells which record's text is back in the line buffer: modes 0 and 64 bring
  // back record 0, mode 9 record 1.
  story::MessageRecords[0].text[0] = '&';
  story::MessageRecords[0].text[1] = '1';
  story::MessageRecords[1].text[0] = '@';
  story::MessageRecords[1].text[1] = '2';
  struct Case {
    int from, waiting;
    bool rightClick;
    int32_t boxKind;
    char line;
  };
  for (const Case c : {Case{0, 1, true, 1, '&'}, Case{0, 0, false, 0, '&'}, Case{64, 1, false, 0, '&'},
                       Case{9, 0, true, 0, '@'}}) {
    SCOPED_TRACE(c.from);
    engine::RunFlags.ClickWaitCount = c.waiting;
    // Set to 1 so that the 0 expected after the return shows the flag was really cleared.
    engine::RunFlags.AutoModeFlag = 1;
    Open(51, c.from);
    // To the load screen and back: the mode to return to stays the first.
    screens::SaveScreenClick(610, 550);
    EXPECT_EQ(engine::GameMode, 52);
    EXPECT_EQ(screens::SaveScreenSections.returnMode, c.from);
    screens::SaveScreenClick(610, 550);
    EXPECT_EQ(engine::GameMode, 51);
    if (c.rightClick) screens::SaveScreenClose();
    else screens::SaveScreenClick(741, 541);
    EXPECT_EQ(engine::GameMode, c.from);
    EXPECT_EQ(engine::RunFlags.ClickWaitCount, c.waiting) << "the page under it still waits";
    EXPECT_EQ(engine::RunFlags.AutoModeFlag, 0);
    // The slot highlight and the mark of a waiting page share this record. It comes back only for
    // mode 0 with a click awaited; mode 64 gets none even while waiting.
    EXPECT_EQ(Box().kind, c.boxKind);
    if (c.boxKind != 0) {
      EXPECT_EQ(Box().height, 32);
      EXPECT_EQ(Box().alpha, 255);
    }
    EXPECT_EQ(render::MessageLineBuffer[0], c.line);
  }
}

TEST_F(SaveScreen, OnlyTheModesOutsideTheSystemScreensBecomeTheModeToReturnTo) {
  for (const int mode : {0, 49, 55, 63, 64, 67}) {
    // -1 is no mode, so finding it afterwards proves the call left the field alone. Were a save or
    // load screen stored here, closing would lead back into the system screens instead of out of
    // them.
    screens::SaveScreenSections.returnMode = -1;
    screens::OpenSaveSystem(kSavePage, mode);
    EXPECT_EQ(screens::SaveScreenSections.returnMode, mode);
  }
  for (const int mode : {50, 51, 52, 54, 60, 65, 70}) {
    screens::SaveScreenSections.returnMode = -1;
    screens::OpenSaveSystem(kSavePage, mode);
    EXPECT_EQ(screens::SaveScreenSections.returnMode, -1) << mode;
  }
}

TEST_F(SaveScreen, APageDrawsAndAnswersOnlyWhatItsSectionDefines) {
  Open(51);
  // The page button opens the last page: one slot, a masked background, a close button.
  screens::SaveScreenHover(680, 550);
  EXPECT_EQ(Box().sourceX, 164) << "the lit look right of the button's own";
  Draw();
  EXPECT_TRUE(Near(At(700, 560), kPageLit));
  EXPECT_TRUE(Near(At(420, 40), kObject)) << "the object";
  screens::SaveScreenClick(680, 550);
  EXPECT_EQ(engine::GameMode, 51);
  // The last page sets only record 1 and the close button, so anything defined in between would be
  // left over from the first page.
  for (int r = 2; r < screens::SaveScreenCloseRecord; ++r) EXPECT_FALSE(SaveScreenButtonDefined[r]) << r;
  // Under a masked background the frame stays where the mask is clear.
  std::memset(FrameBuffers.FrameBuffer, 0x40, render::ScreenBufferBytes(800, 600));
  screens::DrawSaveScreen();
  EXPECT_TRUE(Near(At(5, 590), {0, 200, 0}));
  EXPECT_TRUE(Near(At(5, 5), {0x40, 0x40, 0x40}));
  // Nothing where the first page's slots were, nothing at (0, 0).
  Draw();
  EXPECT_TRUE(Near(At(27, SlotY(2) + 8), {0, 0, 0}));
  // An unset record is all zeros, which would read as save 0 at (0, 0) and put a "1" in rows 4 to
  // 19.
  EXPECT_TRUE(Near(At(27, 8), {0, 0, 0})) << "no \"1\" for a record the page left unset";
  screens::SaveScreenHover(0, 0);
  EXPECT_EQ(Box().kind, 0);
  screens::SaveScreenClick(0, 0);
  screens::SaveScreenClick(kSlotX + 10, SlotY(2) + 10);
  EXPECT_EQ(engine::GameMode, 51);
  EXPECT_FALSE(std::filesystem::exists("data/save00.qvx"));
  // A page without a close button still lets the right click out.
  screens::OpenSaveSystem(kShortPage, 51);
  EXPECT_FALSE(SaveScreenButtonDefined[screens::SaveScreenCloseRecord]);
  screens::SaveScreenClose();
  EXPECT_EQ(engine::GameMode, 0);
}

TEST_F(SaveScreen, RecordsOutsideTheirRangesAreIgnored) {
  // Slot indexes 14 and 200 and save numbers 99 and 100 are refused, which makes 98, shown as
  // "99", the highest save. Object 88 would be record 128; 87 is record 127, the last one
  // accepted.
  WriteLayout({"%UpDataMenu(7,1,2,3,4,5,6);%ChangeMode(1,1,2,3,4,5,6);%SetLoadMenu(60,60,1,14);"
               "%SetLoadMenu(60,60,1,200);%SetLoadMenu(60,60,99,0);%SetLoadMenu(60,60,100,1);"
               "%SetPageButton(1,2,3,4,5,6,7,128);%SetObject(1,2,3,4,5,6,88);%SetObject(1,2,3,4,5,6,87);$"});
  // A refused slot must not draw a title either, so the strips are compared as well as the
  // records.
  const std::vector<uint8_t> strips = screens::SaveScreenBuffers.slotStrips;
  ASSERT_TRUE(screens::OpenSaveSystem(0, 0));
  EXPECT_EQ(SaveScreenButtonTable[20].type, screens::SaveValueDisplay);
  EXPECT_EQ(SaveScreenButtonTable[20].value, 7);
  EXPECT_EQ(SaveScreenButtonTable[21].type, screens::SaveModeToLoad);
  EXPECT_EQ(SaveScreenButtonTable[21].value, kLoadPage);
  EXPECT_EQ(SaveScreenButtonTable[21].x, 1);
  for (int r = 1; r <= screens::SaveScreenSlots; ++r) EXPECT_FALSE(SaveScreenButtonDefined[r]) << r;
  EXPECT_EQ(SaveScreenButtonTable[127].type, screens::SaveObject);
  EXPECT_EQ(screens::SaveScreenBuffers.slotStrips, strips);
}

TEST_F(SaveScreen, ASlotReadAgainKeepsNoRowOfTheTitleBefore) {
  // A glyph reaching the strip's last rows, and pages that do not clear the strips.
  stubglyphs::boxes[0x82A0] = {20, 31, 20, 16};
  WriteSave(8, "あ");
  WriteLayout({"%SetLoadMenu(60,60,8,0);$", "%SetLoadMenu(60,60,5,0);$"});
  const auto rows = [](int from, int to) {
    const auto& strips = screens::SaveScreenBuffers.slotStrips;
    // A strip row takes 2,640 bytes, so rows 24 to 31 are bytes 63,360 to 84,479.
    return std::vector<uint8_t>(strips.begin() + from * 2'640, strips.begin() + to * 2'640);
  };
  ASSERT_TRUE(screens::OpenSaveSystem(0, 0));
  const std::vector<uint8_t> tall = rows(24, 32);
  ASSERT_NE(tall, std::vector<uint8_t>(tall.size(), 0)) << "the old title inks rows 24-31";
  // Save 5 has no file, so the same slot now gets dashes over the tall title.
  ASSERT_TRUE(screens::OpenSaveSystem(1, 0));
  const std::vector<uint8_t> over = rows(0, 32);
  // Initialising again gives clear strips, and the same page drawn on them is the reference for
  // the comparison.
  ASSERT_TRUE(screens::InitSaveScreen(kSavePage, kLoadPage));
  ASSERT_TRUE(screens::OpenSaveSystem(1, 0));
  EXPECT_EQ(over, rows(0, 32)) << "as if drawn on clear rows";
}

TEST_F(SaveScreen, ASlotDrawsNoRowOfTheNextSlotsTitle) {
  // The next slot's glyph reaches the top row of its strip, right under this slot's rows.
  stubglyphs::boxes[0x82A0] = {20, 24, 21, 16};
  WriteSave(9, "あ");
  Open(51);
  Draw();
  const auto inkOnRow = [](int y) {
    for (int x = kSlotX; x < kSlotX + 24 * 18; ++x)
      if (Near(At(x, y), kTitleColour)) return true;
    return false;
  };
  // Without ink on this row the loop below would pass for nothing. Slot 1 ends at row 119 and the
  // glyph starts at 139, so rows 120 to 138 have to stay free of it.
  ASSERT_TRUE(inkOnRow(SlotY(2) - 1)) << "the glyph's top row, at the row above its own slot";
  for (int y = SlotY(1) + 20; y < SlotY(2) - 1; ++y) EXPECT_FALSE(inkOnRow(y)) << y;
}

TEST_F(SaveScreen, TheLabelsDateLineDrawsNoRowOfItsTimeLine) {
  // The time line's "０" reaches the top row of its strip line.
  stubglyphs::boxes[0x824F] = {20, 24, 21, 16};
  WriteSave(8, "あ");
  Open(51);
  Hover(1);
  Draw();
  const auto inkOnRow = [](int y) {
    for (int x = 540; x < 800; ++x)
      if (Near(At(x, y), kTitleColour)) return true;
    return false;
  };
  // The label starts at row 337 and its time line's glyph reaches row 372. Rows 358 to 371, below
  // the date line, must hold none of it.
  ASSERT_TRUE(inkOnRow(337 + 35)) << "the time line's top row";
  for (int y = 337 + 21; y < 337 + 35; ++y) EXPECT_FALSE(inkOnRow(y)) << y;
}

TEST_F(SaveScreen, TheRightClickFindsACloseButtonAtTheFarCorner) {
  // Both coordinates are the largest 32-bit int, so adding even one pixel to get a point inside
  // the button would overflow.
  WriteLayout({"%CloseSaveSystem(2147483647,2147483647,0,0,0,0);$"});
  Open(51, 0);
  screens::SaveScreenClose();
  EXPECT_EQ(engine::GameMode, 0);
}

TEST_F(SaveScreen, ALoadFadesInLoadsAndTheStoryGoesOnAtTheSavedPlace) {
  story::CurrentScriptNumber = 0;
  story::CommandCounter = 6;
  Open(51);
  ASSERT_TRUE(screens::SaveToSlot(2));
  // The counter moves on after the save, so the 4 found at the end can only come from the saved 6.
  story::CommandCounter = 9;
  Open(52);
  Hover(1);
  Click(1);
  Yes();
  EXPECT_EQ(engine::GameMode, 8);
  EXPECT_EQ(engine::PendingTarget, 8);
  EXPECT_EQ(render::AwaitedEffect, render::ScreenTransitionRecord);
  const render::EffectRecord& cover = EffectRecords[render::ScreenTransitionRecord];
  EXPECT_EQ(cover.kind, 0x40000000);
  EXPECT_EQ(cover.speed, 2000);
  EXPECT_EQ(Box().kind, 0);
  // The cover fades in over the load screen as it was left.
  const uint8_t* bg = FrameBuffers.BackgroundBuffer + (static_cast<size_t>(599 - 300) * 800 + 780) * 3;
  EXPECT_TRUE(Near({bg[0], bg[1], bg[2]}, savetest::PictureColour(kBackground)));
  // The bound of 100 ticks, 3,300 ms of virtual time, makes a cover that never finishes fail the
  // test instead of hanging it.
  for (int tick = 0; tick < 100 && cover.kind == 0x40000000; ++tick) {
    platform::AdvanceVirtualClock(33);
    render::StepEffectRecord();
  }
  EXPECT_NE(cover.kind, 0x40000000);
  // Saved in mode 0 at counter 6: the story resumes one command before it.
  EXPECT_EQ(story::CommandCounter, 4);
  const std::string_view rest = scenario_test::Rest();
  EXPECT_EQ(rest.substr(rest.find('%'), 12), "%SetFlag(5);");
}

TEST_F(SaveScreen, TheHoverSoundPlaysOnceForEachRecordThePointerComesTo) {
  WriteSave(8, "あ");
  Open(52);
  // Takes the sounds played so far, so the first count starts from nothing.
  Plays();
  const auto hover = [&](int x, int y) {
    screens::SaveScreenHover(x, y);
    int n = 0;
    // rfind with position 0 matches only at the start of the string, so other sounds aren't
    // counted.
    for (const std::string& p : Plays()) n += p.rfind("data04.qvx 7 ", 0) == 0;
    return n;
  };
  struct Step {
    int x, y, sounds;
  };
  // Passing over the empty slot keeps slot 1 as the last record, so coming back is silent. Open
  // space at (790, 10) does clear it, so the close button sounds a second time.
  const int slot0 = SlotY(0) + 10, slot1 = SlotY(1) + 10;
  // The load screen's empty slot is no record to the sound: coming back from it plays nothing.
  for (const Step s : {Step{70, slot1, 1}, Step{70, slot1, 0}, Step{70, slot0, 0}, Step{70, slot1, 0},
                       Step{741, 541, 1}, Step{790, 10, 0}, Step{741, 541, 1}, Step{70, slot1, 1}}) {
    SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
    EXPECT_EQ(hover(s.x, s.y), s.sounds);
  }
}

TEST_F(SaveScreen, TheHoverKeepsTheLabelItBuiltWhileThePointerRestsAndTheCoveredPageItsCellCount) {
  WriteSave(8, "あ", 0x11);
  // The covered page keeps its cell count in this record's height. Building the label draws text
  // as well and must not leave its own count here.
  EffectRecords[render::MessageTextRecord].height = 40;
  Open(51);
  Hover(1);
  EXPECT_GT(screens::SaveScreenHoverState.labelCells, 0);
  EXPECT_EQ(EffectRecords[render::MessageTextRecord].height, 40);
  // The file changes under the resting pointer: what was built stays until the pointer comes back.
  WriteSave(8, "あ", 0x22);
  Hover(1);
  EXPECT_EQ(FrameBuffers.ThumbnailBuffer[0], 0x11);
  // Leaving for open space drops what was built, so the next hover reads the changed file.
  screens::SaveScreenHover(790, 10);
  Hover(1);
  EXPECT_EQ(FrameBuffers.ThumbnailBuffer[0], 0x22);
  screens::SaveScreenClose();
  EXPECT_EQ(EffectRecords[render::MessageTextRecord].height, 40);
}

TEST_F(SaveScreen, ADamagedSlotShowsWhatItHoldsAndItsLoadIsRefusedWithTheScreenUp) {
  // The title's first ten bytes, then the file ends.
  std::vector<uint8_t> file = tools::SaveFileBytes({});
  const std::string title = platform::Utf8ToCp932("ああああああ").value();
  // The title is stored from offset 158,430 with each byte XORed with 0x53. Cutting the file at
  // 158,440 leaves ten bytes, five two-byte characters, so cell 4 has ink and cell 5 none.
  for (size_t i = 0; i < title.size(); ++i) file[158'430 + i] = static_cast<uint8_t>(title[i] ^ 0x53);
  file.resize(158'440);
  Write("data/save08.qvx", file);
  Open(52);
  EXPECT_EQ(SaveScreenButtonTable[2].type, screens::SaveSlotUsed);
  Draw();
  EXPECT_TRUE(TitleInk(1, 4));
  EXPECT_FALSE(TitleInk(1, 5));
  platform::TakeRaisedMessageBoxes();
  Click(1);
  Yes();
  // The refusal comes only after Yes, and the mode goes from the prompt back to the load screen.
  EXPECT_EQ(engine::GameMode, 52);
  const auto boxes = platform::TakeRaisedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(platform::Cp932ToUtf8(boxes[0].text), "セーブデータを読み込めません。");
}

TEST_F(SaveScreen, AMissingLayoutFileQuitsWithItsMessage) {
  std::filesystem::remove("data06.qvx");
  EXPECT_FALSE(screens::OpenSaveSystem(kSavePage, 0));
  EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
  const auto boxes = platform::TakeRaisedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(platform::Cp932ToUtf8(boxes[0].text), "エラーコード[0x50388778]");
}

TEST_F(SaveScreen, TheNarrowScreenHasItsOwnGeometry) {
  // The buffers are released before the size changes and made again after it. The save screen is
  // then initialised anew, since its strips and geometry depend on the size.
  render::ReleaseFrameBuffers();
  engine::SystemIni.Width = 640;
  engine::SystemIni.Height = 480;
  ASSERT_TRUE(render::InitFrameBuffers());
  ASSERT_TRUE(screens::InitSaveScreen(kSavePage, kLoadPage));
  EXPECT_EQ(screens::SaveScreenBuffers.slotStrips.size(), 480u * 2'640 + 8);
  WriteLayout({"%SetSaveSysState(0,6,0,0,640,480,0,0,0);" + Slot(0, 9) + "$"});
  Open(51);
  EXPECT_EQ(SaveScreenButtonTable[1].width, 288);
  Hover(0);
  // Here the highlight is exactly as wide as the slot, so it starts at the slot's own x and only 2
  // rows above it.
  EXPECT_EQ(Box().x, kSlotX);
  EXPECT_EQ(Box().y, SlotY(0) - 2);
  EXPECT_EQ(Box().width, 288);
  EXPECT_EQ(Box().height, 21);
  EXPECT_EQ(Box().sourceX, 320);
  EXPECT_EQ(Box().sourceY, 0);
  std::memset(FrameBuffers.FrameBuffer, 0, render::ScreenBufferBytes(640, 480));
  screens::DrawSaveScreen();
  const auto at = [](int x, int y) {
    const uint8_t* p = FrameBuffers.FrameBuffer + (static_cast<size_t>(479 - y) * 640 + x) * 3;
    return Bgr{p[0], p[1], p[2]};
  };
  // Save 9 shows "10": the tens are sampled at x = 12 on the digits' first row, the units at 26 on
  // their last, 15 rows below.
  EXPECT_TRUE(Near(at(12, SlotY(0) + 1), DigitColour(1)));
  EXPECT_TRUE(Near(at(26, SlotY(0) + 16), DigitColour(0)));
  EXPECT_TRUE(Near(at(kSlotX + 200, SlotY(0) - 2), kHighlight));
}

}  // namespace
