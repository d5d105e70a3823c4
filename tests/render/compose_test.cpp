// Frame probes of the story-screen compositor on headless composes.
#include "SceneFixture.h"

#include "render/Compositor.h"
#include "render/MessageText.h"
#include "render/TextLayout.h"
#include "story/MessageWindow.h"

namespace {

using render::EffectRecords;
using render::FrameBuffers;

// Channels are in blue, green, red order, so {0, 0, 255} is red.
constexpr Bgr kBlack{0, 0, 0};
constexpr Bgr kBackground{40, 80, 120};
constexpr Bgr kSlotA{200, 10, 10};
constexpr Bgr kSlotB{10, 200, 10};

class Compose : public Scene {};

TEST_F(Compose, BasePictureByBackgroundFlags) {
  Fill(FrameBuffers.BackgroundBuffer, kBackground);
  struct Case {
    int32_t flags;
    int alpha;
    Bgr expected;  // over a frame of 77s
  } cases[] = {
      {0, 255, {77, 77, 77}},  // nothing drawn: the previous frame stays
      {1, 255, Blended({77, 77, 77}, kBackground, 255)},
      {1, 128, Blended({77, 77, 77}, kBackground, 128)},
      {1, -5, {77, 77, 77}},  // a negative alpha draws nothing
  };
  for (const Case& c : cases) {
    // Composing does not clear the frame, as the first case shows, so the 77s are painted again
    // for each case.
    Fill(Frame(), {77, 77, 77});
    EffectRecords[render::BackgroundRecord].kind = c.flags;
    EffectRecords[render::BackgroundRecord].alpha = c.alpha;
    ComposeFrame();
    EXPECT_EQ(At(Frame(), 400, 300), c.expected) << "flags " << c.flags << " alpha " << c.alpha;
  }
}

TEST_F(Compose, SlotWithKind8000HidesTheOtherSlotAndTheThirdPicture) {
  Fill(FrameBuffers.SlideshowBuffer, kSlotA);
  Fill(FrameBuffers.SlideshowMask, {255, 255, 255});
  Fill(FrameBuffers.SlotBPicture, kSlotB);
  Fill(FrameBuffers.SlotBMask, {255, 255, 255});
  // This dim picture still counts as drawn: by the plain masked arithmetic its 3 becomes 3 * 255
  // >> 8 = 2 and then 2 * 255 >> 8 = 1, which is not black. A darker one could vanish.
  Fill(FrameBuffers.PreviousPicture, {1, 2, 3});
  Fill(FrameBuffers.WorkBuffer, {255, 255, 255});
  auto& a = EffectRecords[render::SlotARecord];
  auto& b = EffectRecords[render::SlotBRecord];
  auto& third = EffectRecords[render::ThirdCharacterRecord];
  // The three rectangles lie apart: A in columns 0 to 199, B in columns 400 to 599, the third from
  // row 300 down. One pixel in each therefore tells whether that picture was drawn.
  a = {0, 0, 0, 0, 200, 100, 255, 0, 1, 0};
  b = {400, 0, 0, 0, 200, 100, 255, 0, 1, 0};
  third = {0, 300, 0, 0, 200, 100, 255, 0, 1, 0};
  struct Case {
    int32_t kindA, kindB;
    bool slotA, slotB, thirdShown;
  } cases[] = {
      {1, 1, true, true, true},
      {0x8000, 1, true, false, false},
      {1, 0x8000, false, true, false},
  };
  for (const Case& c : cases) {
    Fill(Frame(), kBlack);
    a.kind = c.kindA;
    b.kind = c.kindB;
    ComposeFrame();
    EXPECT_EQ(At(Frame(), 100, 50) != kBlack, c.slotA) << c.kindA << "/" << c.kindB;
    EXPECT_EQ(At(Frame(), 500, 50) != kBlack, c.slotB) << c.kindA << "/" << c.kindB;
    EXPECT_EQ(At(Frame(), 100, 350) != kBlack, c.thirdShown) << c.kindA << "/" << c.kindB;
  }
}

TEST_F(Compose, SlotsAtNormalAlphaReadFromSourceRowZero) {
  // Source rows 0-9 (from the top) are red, the rest blue.
  Fill(FrameBuffers.SlideshowBuffer, {255, 0, 0});
  // Buffers run from the bottom row up, so the top ten screen rows are buffer rows kH - 10 to kH -
  // 1.
  FillRows(FrameBuffers.SlideshowBuffer, kH - 10, 10, {0, 0, 255});
  Fill(FrameBuffers.SlideshowMask, {255, 255, 255});
  auto& a = EffectRecords[render::SlotARecord];
  // Frame row 105 is 5 rows into the slot. With kind 1 it reads source row 5, which is red,
  // although source y is 50; with 0x8000 it reads 50 + 5 = 55, which is blue. The first check
  // looks at the red channel, the second at the blue one.
  a = {0, 100, 0, 50, 64, 20, 255, 0, 1, 0};
  Fill(Frame(), kBlack);
  ComposeFrame();
  EXPECT_EQ(At(Frame(), 10, 105)[2], Blended(kBlack, {0, 0, 255}, 255, 255)[2]);
  a.kind = 0x8000;  // drawn alone: source rows from source y
  Fill(Frame(), kBlack);
  ComposeFrame();
  EXPECT_EQ(At(Frame(), 10, 105)[0], Blended(kBlack, {255, 0, 0}, 255, 255)[0]);
}

// A window, a built-in plate and one text cell, all opaque white.
class WindowScene : public Compose {
 protected:
  void SetUp() override {
    Compose::SetUp();
    Fill(FrameBuffers.SystemPartsPicture, {255, 255, 255});
    Fill(FrameBuffers.SystemPartsMask, {255, 255, 255});
    // The text strip has a size of its own, so Fill is given the byte count.
    Fill(FrameBuffers.TextStripColor, {255, 255, 255}, render::TextStripBytes);
    Fill(FrameBuffers.TextStripMask, {255, 255, 255}, render::TextStripBytes);
    EffectRecords[render::MessageWindowRecord] = {0, 0, 0, 0, 0, 166, 255, 0, 1, 0};
    // The plate covers columns 16 to 271 and rows 400 to 431, so a sample at (100, 410) falls on
    // it and one at (400, 590) does not.
    EffectRecords[render::NamePlateRecord] = {16, 400, 0, 0, 256, 32, 255, 1, 1, 0};
    EffectRecords[render::MessageTextRecord] = {101, 88, 0, 0, 0, 1, 255, 0, 1, 1};
    render::MessageLineBuffer[0] = 'A';
    render::MessageLineBuffer[1] = 0;
  }
};

TEST_F(WindowScene, Mode5HidesWindowPlateAndText) {
  // Mode 0 is the control: without it, black pixels in mode 5 could simply mean that the scene was
  // not set up.
  for (int mode : {0, 5}) {
    engine::GameMode = mode;
    Fill(Frame(), kBlack);
    ComposeFrame();
    const bool shown = mode != 5;
    EXPECT_EQ(At(Frame(), 400, 590) != kBlack, shown) << "window, mode " << mode;
    EXPECT_EQ(At(Frame(), 100, 410) != kBlack, shown) << "plate, mode " << mode;
  }
}

TEST_F(WindowScene, GlyphSitsOneRowAboveAndOnePixelLeftOfItsShadow) {
  // Window and plate are switched off so that the glyph and its shadow lie on black.
  EffectRecords[render::MessageWindowRecord].kind = 0;
  EffectRecords[render::NamePlateRecord].kind = 0;
  screens::OptionSettings.FontShadow = 1;
  // Shadow swatch: screen row 31 at column W - 64 is grey; glyph colour white.
  FillRows(FrameBuffers.SystemPartsPicture, kH - 1 - 31, 1, {100, 100, 100});
  Fill(Frame(), kBlack);
  ComposeFrame();
  const int gr = render::TextLayout.GlyphRows;
  // The glyph's rows: buffer rows y + 2 .. y + gr + 1; the shadow's: y + 1 .. y + gr.
  const int x = 101;
  // A higher buffer row is higher on screen. The glyph's top is one row above the shadow's, so
  // only the glyph can colour it. The shadow's lowest buffer row, 89, is screen row 600 - 1 - 89 =
  // 510.
  const int glyphTop = kH - 1 - (88 + gr + 1);
  const int shadowBottom = kH - 1 - (88 + 1);
  EXPECT_EQ(At(Frame(), x - 1, glyphTop), Blended(kBlack, {255, 255, 255}, 255, 255));
  EXPECT_EQ(At(Frame(), x - 2, glyphTop), kBlack);
  // The cell is 32 wide: the glyph fills columns 100 to 131 and the shadow 101 to 132, so column
  // 132 shows the shadow alone.
  EXPECT_EQ(At(Frame(), x + 32 - 1, shadowBottom), Blended(kBlack, {100, 100, 100}, 255, 255));
  EXPECT_EQ(At(Frame(), x + 32 - 1, shadowBottom + 1), kBlack);
}

TEST_F(WindowScene, QuickSaveNoticeFadesOutOver64Frames) {
  EffectRecords[render::WindowStyleRecord].kind = 1;
  EffectRecords[render::QuickButtonArea] = {600, 200, 0, 0, 0, 0, 0, 0, 0, 0};
  // Alpha falls by 4 a frame from 255. Frames 0 to 31, at 255 down to 131, are drawn in full; from
  // 127 on the notice is drawn at alpha + 30. Frame 63 uses 3, and the next fall goes below 0 and
  // switches the notice off, which makes 64 frames.
  EffectRecords[render::QuickSaveNotice] = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
  std::vector<int> drawn;
  int frames = 0;
  while (EffectRecords[render::QuickSaveNotice].kind != 0 && frames < 100) {
    Fill(Frame(), kBlack);
    ComposeFrame();
    ++frames;
    drawn.push_back(At(Frame(), 650, 210)[0]);
  }
  EXPECT_EQ(frames, 64);
  const uint8_t full = Blended(kBlack, {255, 255, 255}, 255, 255)[0];
  for (int i = 0; i < 32; ++i) EXPECT_EQ(drawn[static_cast<size_t>(i)], full) << "frame " << i;
  EXPECT_EQ(drawn[32], Blended(kBlack, {255, 255, 255}, 127 + 30, 255)[0]);
  EXPECT_EQ(drawn[63], Blended(kBlack, {255, 255, 255}, 3 + 30, 255)[0]);
}

TEST_F(WindowScene, VoiceButtonSourceMovesDownWithAVoice) {
  // The button's source rows 100-119 are white only from row 126 on.
  Fill(FrameBuffers.SystemPartsPicture, kBlack);
  // Filling kH - 1 - 125 = 474 rows from the bottom whitens screen rows 126 to 599 of the picture.
  FillRows(FrameBuffers.SystemPartsPicture, 0, kH - 1 - 125, {255, 255, 255});
  EffectRecords[render::MessageWindowRecord].height = 0;
  EffectRecords[render::NamePlateRecord].kind = 0;
  EffectRecords[render::MessageTextRecord].kind = 0;
  EffectRecords[render::WindowStyleRecord].kind = 1;
  screens::WindowLayout[9] = {};
  screens::WindowLayout[9].x = 300;
  screens::WindowLayout[9].y = 300;
  screens::WindowLayout[9].w = 40;
  screens::WindowLayout[9].h = 20;
  screens::WindowLayout[9].srcY = 100;
  for (int voice : {0, 5}) {
    // The sample is 5 rows into the button and reads source row 105, which is black, without a
    // voice. It can turn white only if a voice moves the source down by at least 21 rows.
    story::MessageRecords[0].voiceNumber = voice;
    Fill(Frame(), kBlack);
    ComposeFrame();
    EXPECT_EQ(At(Frame(), 310, 305) != kBlack, voice != 0) << "voice " << voice;
  }
}

// The side-menu picture shows while the menu is open with its show switch on; a button moved into it
// shows while the open menu enables it, and never in the window's row; the LOCK button's look
// follows the side menu's lock.
TEST_F(WindowScene, TheSideMenuPanelAndItsButtonsShowWhileItIsOpen) {
  EffectRecords[render::MessageWindowRecord].height = 0;
  EffectRecords[render::NamePlateRecord].kind = 0;
  EffectRecords[render::MessageTextRecord].kind = 0;
  EffectRecords[render::WindowStyleRecord].kind = 1;
  EffectRecords[render::WindowStyleRecord].subKind = 1;
  // The record is cleared before it is filled, so enabled, eleventh and twelfth start at 0 and
  // must be set after this call.
  auto place = [](int n, int x, int y, int w, int h, int srcX) -> screens::LayoutRecord& {
    screens::LayoutRecord& r = screens::WindowLayout[n];
    r = {};
    r.x = x, r.y = y, r.w = w, r.h = h, r.srcX = srcX, r.srcY = 300;
    return r;
  };
  screens::LayoutRecord& panel = place(story::LayoutSideMenu, 600, 100, 160, 200, 0);
  panel.enabled = 1;
  screens::LayoutRecord& save = place(story::LayoutSave, 480, 120, 64, 24, 0);
  // This flag moves the button into the side menu. Its place, columns 480 to 543, lies outside the
  // panel at 600, so the two samples cannot be confused.
  story::SideMenuFlags[story::LayoutSave] = 1;
  screens::LayoutRecord& lock = place(story::LayoutSideLock, 400, 250, 24, 24, 200);
  lock.enabled = 1;
  // White in source columns 0-223: the LOCK button's unlocked look (columns 200-223) is white, its
  // locked look one width to the right is black.
  Fill(FrameBuffers.SystemPartsPicture, kBlack);
  // Whole columns are painted, so the bottom-up row order does not matter here.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < 224; ++x)
      std::memset(FrameBuffers.SystemPartsPicture + (static_cast<size_t>(y) * kW + x) * 3, 255, 3);
  struct Case {
    int open, show, saveEnabled;
    bool panel, save;
  } cases[] = {{0, 1, 0, false, false}, {1, 0, 1, false, true}, {1, 1, 1, true, true}, {1, 1, 0, true, false}};
  // eleventh is the menu's open state and twelfth its show switch. The second case hides the panel
  // yet keeps the button, so the button follows the open state and its own enabled field, not the
  // show switch.
  for (const Case& c : cases) {
    panel.eleventh = c.open;
    panel.twelfth = c.show;
    save.enabled = c.saveEnabled;
    Fill(Frame(), kBlack);
    ComposeFrame();
    EXPECT_EQ(At(Frame(), 605, 110) != kBlack, c.panel) << c.open << c.show << c.saveEnabled;
    EXPECT_EQ(At(Frame(), 490, 130) != kBlack, c.save) << c.open << c.show << c.saveEnabled;
  }
  // The menu is still open and shown from the last case. Unlocked, the sample reads source column
  // 200 + 5 = 205, which is white; locked, it reads 24 columns further, 229, which is black.
  for (int locked : {0, 1}) {
    lock.twelfth = locked;
    Fill(Frame(), kBlack);
    ComposeFrame();
    EXPECT_EQ(At(Frame(), 405, 260) != kBlack, locked == 0) << "locked " << locked;
  }
}

TEST_F(Compose, RectanglesOutsideTheFrameAndTheirPicturesAreClipped) {
  Fill(FrameBuffers.SlotBPicture, kSlotB);
  Fill(FrameBuffers.SlotBMask, {255, 255, 255});
  auto& b = EffectRecords[render::SlotBRecord];
  // Partly off the right edge and the bottom; the width left (16 pixels) keeps to the 8-pixel rule.
  b = {784, 590, 0, 0, 64, 40, 255, 0, 0x8000, 0};
  Fill(Frame(), kBlack);
  ComposeFrame();
  EXPECT_NE(At(Frame(), 799, 599), kBlack);
  EXPECT_NE(At(Frame(), 784, 590), kBlack);
  EXPECT_EQ(At(Frame(), 783, 590), kBlack);
  // Far outside, negative sizes and sources: nothing drawn, nothing read outside.
  for (const render::EffectRecord& r : {render::EffectRecord{-100000, 5, 0, 0, 64, 8, 255, 0, 0x8000, 0},
                                        render::EffectRecord{0, 0, -400, 900, 64, 8, 255, 0, 0x8000, 0},
                                        render::EffectRecord{0, 0, 0, 0, -64, -8, 255, 0, 0x8000, 0},
                                        render::EffectRecord{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX,
                                                             INT32_MAX, 255, 0, 0x8000, 0}}) {
    // The last record makes sums such as x + width too large for 32 bits, so clipping must not
    // depend on them fitting. A bad access in this loop shows as a crash or a sanitizer report.
    b = r;
    Fill(Frame(), kBlack);
    ComposeFrame();
  }
  b = {0, 0, 0, 0, 64, 8, 255, 0, 0x8000, 0};
  // Source rows 595 to 599 are the last five, so of the 8 rows asked for, frame rows 0 to 4 are
  // drawn and row 5 stays black.
  b.sourceY = 595;  // rows past the picture's last are not read
  Fill(Frame(), kBlack);
  ComposeFrame();
  EXPECT_NE(At(Frame(), 0, 4), kBlack);
  EXPECT_EQ(At(Frame(), 0, 5), kBlack);
}

TEST_F(Compose, ComposeAndKeepAsBackgroundKeepsTheFrame) {
  Fill(FrameBuffers.SlotBPicture, kSlotB);
  Fill(FrameBuffers.SlotBMask, {255, 255, 255});
  EffectRecords[render::SlotBRecord] = {0, 0, 0, 0, 64, 8, 255, 0, 0x8000, 0};
  Fill(Frame(), {9, 9, 9});
  // The slot drawn over the 9s makes the frame uneven, so the comparison below covers composed
  // content and not just a flat fill.
  render::ComposeAndKeepAsBackground();
  EXPECT_EQ(0, std::memcmp(Frame(), FrameBuffers.BackgroundBuffer, kScreenBytes));
  render::ResetFrameSentinel();
  // The OR is 0 only if the first four bytes are all 0. The fifth still holds its 9, which shows
  // that the reset stops after them.
  EXPECT_EQ(Frame()[0] | Frame()[1] | Frame()[2] | Frame()[3], 0);
  EXPECT_EQ(Frame()[4], 9);
}

}  // namespace
