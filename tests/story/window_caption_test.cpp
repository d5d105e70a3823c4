// Window styles, the name plate and its archive, captions, and frames of a revealed page.
#include "MessageFixture.h"

#include <thread>

#include "engine/EngineLock.h"
#include "lib/FileBytes.h"
#include "lib/NamePlateArchive.h"
#include "lib/PictureArchive.h"
#include "platform/TextCodec.h"
#include "render/NamePlate.h"
#include "render/ScenePictures.h"
#include "render/TextLayout.h"
#include "story/MessageWindow.h"

namespace {

class WindowCommands : public MessageScene {
 protected:
  // These are globals that outlive a test. NamePlate is also reset to its defaults, so that an
  // archive name or position set by one test does not reach the next.
  void TearDown() override {
    render::FreeNamePlate();
    render::NamePlate = {};
    render::FreeSizedPicture(render::IconSheet);
    MessageScene::TearDown();
  }
  // A failed write ends this helper only, not the test that called it. The file name has to match
  // the one the tests give to SetNameSystem.
  static void WriteArchive(const std::vector<uint8_t>& bytes) { ASSERT_TRUE(tools::WriteFileBytes("plates.qvx", bytes)); }
};

TEST_F(WindowCommands, ToggleMarkComesBackAfterHideAndShow) {
  EXPECT_EQ(story::SetWindow(Args({0, 3, 0})), 1);
  EXPECT_EQ(render::WindowToggleMark.x, 114 + 524);
  EXPECT_EQ(render::WindowToggleMark.y, 102 + 353);
  EXPECT_EQ(render::EffectRecords[render::WindowStyleRecord].subKind, 4);
  EXPECT_EQ(render::EffectRecords[render::MessageWindowRecord].kind, 1);
  // Wiped by hand, so that the position and kind checked below can only come from
  // ShowMessageWindow.
  render::WindowToggleMark = {};
  EXPECT_EQ(story::HideMessageWindow(Args({0})), 1);
  EXPECT_EQ(render::EffectRecords[render::WindowStyleRecord].kind, 0);
  EXPECT_EQ(story::ShowMessageWindow(Args({0, 0})), 1);
  EXPECT_EQ(render::WindowToggleMark.x, 114 + 524);
  EXPECT_EQ(render::WindowToggleMark.kind, 1);
  EXPECT_EQ(render::EffectRecords[render::WindowStyleRecord].subKind, 4);

  // SetWindow would write 1 here for style 1, so finding 99 again shows that the call left the
  // record untouched.
  render::EffectRecords[render::WindowStyleRecord].subKind = 99;
  EXPECT_EQ(story::SetWindow(Args({2, 1, 0})), 1);
  EXPECT_EQ(render::EffectRecords[render::WindowStyleRecord].subKind, 99) << "a shown window is left alone";
}

TEST_F(WindowCommands, StylesAndFades) {
  // The style is not the stored code: 4 is kept as 8, and 3 as 4 in the test before, while 10 and
  // 20 stay as they are. An x of 0 means the position is not checked.
  const struct {
    int style, code, x;
  } cases[] = {{1, 1, 552}, {2, 2, 524}, {4, 8, 524}, {10, 10, 0}, {20, 20, 0}};
  for (const auto& c : cases) {
    // Both records must be cleared in each pass, since SetWindow leaves a window that is already
    // shown alone and would keep the previous style.
    render::EffectRecords[render::MessageWindowRecord] = {};
    render::EffectRecords[render::WindowStyleRecord] = {};
    story::SetWindow(Args({0, c.style, 7}));
    EXPECT_EQ(render::EffectRecords[render::WindowStyleRecord].subKind, c.code) << c.style;
    if (c.x) {
      EXPECT_EQ(render::EffectRecords[render::WindowStyleRecord].x, 114 + c.x) << c.style;
    }
  }
  // The third argument of SetWindow, 7 in each pass, ends up here.
  EXPECT_EQ(render::EffectRecords[render::ChartPartRecord].subKind, 7);
  EXPECT_EQ(render::EffectRecords[render::QuickButtonArea].x, 670);

  render::EffectRecords[render::MessageWindowRecord] = {};
  story::SetWindow(Args({3, 1, 0}));
  // With a fade the window is not shown at once: its record runs as kind 2, AwaitedEffect names
  // it, and ScriptGoFlag drops to 0 to hold the script.
  EXPECT_EQ(render::EffectRecords[render::MessageWindowRecord].kind, 2);
  EXPECT_EQ(render::EffectRecords[render::MessageWindowRecord].speed, 4500);
  EXPECT_EQ(render::AwaitedEffect, render::MessageWindowRecord);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);

  // Puts the window in the shown state without running the fade, so that the erase has something
  // to fade out.
  render::EffectRecords[render::MessageWindowRecord].kind = 1;
  EXPECT_EQ(story::EraseMessageWindow(Args({1})), 0);
  // The fade-out runs in a record of its own in ExtraEffectRecords, not in the window's record, so
  // its speed is read from there.
  EXPECT_EQ(render::AwaitedEffect, render::WindowFadeOutRecord);
  EXPECT_EQ(render::ExtraEffectRecords[render::WindowFadeOutRecord].speed, 1593);
  EXPECT_EQ(story::EraseMessageWindowInstant(Args({})), 1);
  EXPECT_EQ(render::EffectRecords[render::MessageWindowRecord].kind, 0);
}

TEST_F(WindowCommands, NamePlateFadesAtItsOwnSpeed) {
  EXPECT_EQ(story::SetNameWindow(Args({7, 0})), 1);
  // A reference, so the checks further down see what the later commands write.
  const render::EffectRecord& plate = render::EffectRecords[render::NamePlateRecord];
  EXPECT_EQ(plate.x, 9);
  EXPECT_EQ(plate.y, 435);
  // Plate 7 is cut from column 2 and row 1, counted from 0, of a sheet with cells of 136 x 34.
  EXPECT_EQ(plate.sourceX, 2 * 136);
  EXPECT_EQ(plate.sourceY, 34);
  EXPECT_EQ(plate.kind, 1);
  EXPECT_EQ(story::MessageRecords[0].namePlateIndex, 7);
  EXPECT_EQ(story::SetNameWindow(Args({1, 2})), 0);
  EXPECT_EQ(plate.speed, 3) << "fade + 1, not the table";
  EXPECT_EQ(render::AwaitedEffect, render::NamePlateRecord);
  // Without a fade the plate goes at once, and the message record forgets its index as well.
  EXPECT_EQ(story::EraseNameWindow(Args({0})), 1);
  EXPECT_EQ(plate.kind, 0);
  EXPECT_EQ(story::MessageRecords[0].namePlateIndex, 0);
}

// A layout that only places the plate (SetNamePosition) leaves it its size under Ctrl too; a
// layout record with a size gives it that size.
TEST_F(WindowCommands, TheFastForwardPlateKeepsItsSizeWhereTheLayoutGivesNone) {
  // Refers to the live layout record: the size set further down takes effect on the next call
  // without any reload.
  screens::LayoutRecord& place = screens::WindowLayout[story::LayoutNamePosition];
  place = {};
  place.x = 20;
  place.y = 380;
  place.enabled = 1;
  EXPECT_EQ(story::SetNameWindowInstant(Args({6, 0})), 1);
  const render::EffectRecord& plate = render::EffectRecords[render::NamePlateRecord];
  EXPECT_EQ(plate.x, 20);
  EXPECT_EQ(plate.y, 380);
  // The layout's width and height are 0 here, so the plate keeps 136 x 34 and only its position
  // comes from the layout.
  EXPECT_EQ(plate.width, 136);
  EXPECT_EQ(plate.height, 34);
  EXPECT_EQ(plate.sourceX, 136);
  EXPECT_EQ(plate.sourceY, 34);
  place.w = 100;
  place.h = 20;
  EXPECT_EQ(story::SetNameWindowInstant(Args({6, 0})), 1);
  EXPECT_EQ(plate.width, 100);
  EXPECT_EQ(plate.height, 20);
  // The source column is counted in plate widths: plate 6 is in column 1, so a width of 100 moves
  // its source from 136 to 100.
  EXPECT_EQ(plate.sourceX, 100);
}

// Plate entry 0 is 10s, names n are (n + 1) x 20; the sentinel marks what was never decoded.
TEST_F(WindowCommands, NamePlateSetUpDecodesThePlateSize) {
  const tools::Picture plate = tools::SolidPicture(256, 32, {10, 10, 10});
  WriteArchive(*tools::BuildNamePlateArchive(plate, {tools::SolidPicture(256, 32, {20, 20, 20})}));
  // Width, height and y are passed as 0 and come out as 256, 32 and 435.
  EXPECT_EQ(story::SetNameSystem(Args({1, 0, 0, 16, 0}, "plates.qvx")), 1);
  EXPECT_EQ(render::NamePlate.On, 1);
  EXPECT_EQ(render::NamePlate.width, 256);
  EXPECT_EQ(render::NamePlate.height, 32);
  EXPECT_EQ(render::NamePlate.y, 435);
  // Three bytes a pixel: 256 x 32 x 3 = 24,576. The mask is a separate buffer.
  ASSERT_EQ(render::NamePlate.plate.size(), 256u * 32 * 3);
  EXPECT_EQ(render::NamePlate.plate.back(), 10);
  EXPECT_EQ(render::NamePlate.plateMask.back(), 255);
  // Entry 0 of the archive is the plate itself, so the first name is entry 1.
  render::LoadNamePicture(1, 0);
  EXPECT_EQ(render::NamePlate.name.back(), 20);

  // Runs past the plate's size are cut there; a short entry leaves the rest as it was.
  std::vector<tools::PackedRun> longRuns{{1, 1, 1, 255, uint16_t{60'000}}};
  // A count is one less than its pixels: 9 stands for 10 pixels, and the 60,000 above for 60,001,
  // far more than the plate's 8,192.
  std::vector<tools::PackedRun> shortRuns{{2, 2, 2, 255, uint16_t{9}}};
  // Replaces the file under the same name without another SetNameSystem, so the loads below must
  // read the archive anew.
  WriteArchive(tools::IndexSpriteItems({tools::PackRuns(longRuns, true), tools::PackRuns(shortRuns, true)}));
  render::LoadNamePicture(0, 0);
  EXPECT_EQ(render::NamePlate.name.back(), 1);
  render::LoadNamePicture(1, 0);
  EXPECT_EQ(render::NamePlate.name[0], 2);
  // Pixels 0 to 9 were overwritten by the short run; byte 30 is the first one behind them and
  // still holds the long run's value.
  EXPECT_EQ(render::NamePlate.name[10 * 3], 1) << "pixel 10 onwards kept";
  render::LoadNamePicture(1, 1);
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
}

TEST_F(WindowCommands, MissingArchiveQuitsWithItsCode) {
  render::NamePlate.archive = "none.qvx";
  // Room for eight pixels at three bytes each; the same buffer is passed for both the colour and
  // the mask.
  std::vector<uint8_t> buffer(24, 0x5A);
  render::LoadPackedPicture(0, buffer.data(), buffer.data(), 8);
  EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
  const auto boxes = platform::TakeRaisedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "lhkvno[0x66051457]");
  // The caption is in code page 932, so the UTF-8 literal is converted before the bytes are
  // compared.
  EXPECT_EQ(boxes[0].caption, *platform::Utf8ToCp932("ファイルが存在しません。"));
  bool free = false;
  // The lock is tried from a second thread, because trying it from the thread that may still hold
  // it would prove nothing. The join comes before the result is read.
  std::thread([&] {
    free = engine::EngineLock.try_lock();
    if (free) engine::EngineLock.unlock();
  }).join();
  EXPECT_TRUE(free);
  // The flag is shared by the whole process and must not stay set for later tests.
  engine::RunFlags.QuitFlag = 0;
}

TEST_F(WindowCommands, IconSheetIsNeverDecodedPastItsBuffer) {
  // A plate of 800 x 300 pixels is three times the sheet.
  const tools::Picture big = tools::SolidPicture(800, 300, {30, 30, 30});
  WriteArchive(*tools::BuildNamePlateArchive(big, {big}));
  story::SetNameSystem(Args({1, 800, 300, 0, 0}, "plates.qvx"));
  EXPECT_EQ(story::SetPicFont(Args({1, 3, 4})), 0);
  ASSERT_EQ(render::IconSheet.width, 400);
  // The last byte of the 400 x 200 sheet, index 239,999: the sheet is filled to its end although
  // the picture holds more.
  EXPECT_EQ(render::IconSheet.pixels[400 * 200 * 3 - 1], 30);
  EXPECT_EQ(render::IconOffsetX, 3);
  EXPECT_EQ(render::IconOffsetY, 4);
}

TEST_F(WindowCommands, NamePlateFrameCoversHMinusOneRowsFromY) {
  tools::Picture plate = tools::SolidPicture(64, 8, {200, 0, 0});
  tools::SetPixel(plate, 0, 0, {0, 200, 0});  // the stored top row's first pixel
  const tools::Picture name = tools::SolidPicture(64, 8, {0, 0, 0});
  // The name is wholly transparent, so the colours checked below come from the plate alone.
  tools::Picture clear = name;
  clear.alpha.assign(64 * 8, 0);
  WriteArchive(*tools::BuildNamePlateArchive(plate, {clear}));
  story::SetNameSystem(Args({1, 64, 8, 100, 300}, "plates.qvx"));
  story::SetNameWindow(Args({1, 0}));
  render::EffectRecords[render::MessageWindowRecord] = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
  Fill(Frame(), {0, 0, 0});
  ComposeFrame();
  // Frame pixels are blue first, so index 2 is red and the plate's 200 stands last. The expected
  // value goes through the fixture's blend, as it need not be exactly 200.
  const uint8_t red = Blended({0, 0, 0}, {0, 0, 200}, 255, 255)[2];
  // A height of 8 from y 300 covers rows 300 to 306, seven rows; 307 stays black.
  for (int y = 300; y <= 306; ++y) EXPECT_EQ(At(Frame(), 110, y)[2], red) << "row " << y;
  EXPECT_EQ(At(Frame(), 110, 307)[2], 0) << "the stored top row is not drawn";
  EXPECT_EQ(At(Frame(), 100, 300)[1], 0) << "nor its pixels";
  // The plate covers columns 100 to 163, so 99 and 164 are the first ones outside it.
  EXPECT_EQ(At(Frame(), 99, 303)[2], 0);
  EXPECT_EQ(At(Frame(), 164, 303)[2], 0);
}

class Captions : public MessageScene {};

TEST_F(Captions, ModeFadeStopsAtItsAlphaAndEndRestoresY) {
  // This position must survive caption mode: EndTelopMode has to bring back 77, even after the
  // text is moved to 5 below.
  Text().y = 77;
  EXPECT_EQ(story::SetTelopMode(Args({0, 180, 0})), 1);
  // Without a fade the alpha is 255, not the 180 passed; the fading call below is the one that
  // ends at 180.
  EXPECT_EQ(render::EffectRecords[render::CaptionRecord].alpha, 255);
  EXPECT_EQ(engine::GameMode, 21);
  EXPECT_EQ(engine::RunFlags.SystemLock, 1);
  EXPECT_EQ(story::SetTelopMode(Args({0, 180, 2})), 0);
  // 40 steps of 33 ms make 1,320 ms, enough for the fade to end, show the caption and release the
  // script.
  for (int i = 0; i < 40; ++i) {
    Advance(33);
    render::UpdateTimedAnimations();
  }
  EXPECT_EQ(render::EffectRecords[render::CaptionRecord].alpha, 180);
  EXPECT_EQ(render::EffectRecords[render::CaptionRecord].kind, 1);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  Text().y = 5;
  EXPECT_EQ(story::EndTelopMode(Args({0, 0})), 1);
  EXPECT_EQ(Text().y, 77);
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_EQ(engine::RunFlags.SystemLock, 0);
  EXPECT_EQ(render::EffectRecords[render::CaptionRecord].kind, 0);
}

TEST_F(Captions, MessageModes) {
  const struct {
    int mode;
    int32_t unit, kind, awaited;
    bool atOnce;
  } cases[] = {
      {0, 1, 1, 0, true},   {1, 3, 0x40, 6, false}, {2, 6, 0x40, 6, false}, {3, 12, 0x40, 6, false},
      {4, 1, 0x40, 6, true}, {5, 0, 0x200, 0, false}, {7, 0, 0x200, 0, false}, {9, 0, 0x40, 6, false},
  };
  // At rank 0 the text appears whole, so mode 0, which follows this setting, is complete at once.
  screens::OptionSettings.FontRank = 0;
  // Mode 9 has to stay last, as the checks after the loop go on from the state it leaves.
  for (const auto& c : cases) {
    render::EffectRecords[render::CaptionRecord].kind = 1;
    EXPECT_EQ(story::SetTelopMessage(Args({255, 255, 255, 40, 50, 32, 40, c.mode, 0}, Glyphs(12))), 1);
    EXPECT_EQ(Text().sourceX, c.unit) << c.mode;
    EXPECT_EQ(Text().kind, c.kind) << c.mode;
    EXPECT_EQ(render::AwaitedEffect, c.awaited) << c.mode;
    // The speed field holds the number of glyphs shown so far, so 12 means the whole text.
    EXPECT_EQ(Text().speed, c.atOnce ? 12 : 0) << c.mode;
  }
  EXPECT_EQ(render::EffectRecords[render::CaptionRecord].speed, 100);
  // Mode 9 has no speed: the next step shows it whole.
  Advance(33);
  render::StepEffectRecord();
  EXPECT_EQ(Text().speed, 12);
  EXPECT_EQ(Text().kind, 1);

  EXPECT_EQ(story::EraseTelopMessage(Args({0, 0, 0})), 1);
  EXPECT_EQ(Text().kind, 0);
  EXPECT_EQ(render::EffectRecords[render::CaptionRecord].kind, 0);
  // The erase above cleared the caption; it is marked as shown again so that the next erase has
  // something to fade.
  render::EffectRecords[render::CaptionRecord].kind = 1;
  EXPECT_EQ(story::EraseTelopMessage(Args({1, 2, 1})), 0);
  EXPECT_EQ(render::EffectRecords[render::CaptionRecord].kind, 0x80);
  EXPECT_EQ(render::EffectRecords[render::CaptionRecord].speed, 6);
  EXPECT_EQ(render::EffectRecords[render::CaptionRecord].sourceX, 1);
}

// Frames of a page: which cells of the first line are lit after a time on the virtual clock.
class PageFrames : public MessageScene {
 protected:
  // Glyphs of the first line as runs of lit pixels across a row through their middle.
  int LitCells() {
    // Cleared before composing, so that glyphs drawn for an earlier case are not counted again.
    Fill(Frame(), {0, 0, 0});
    ComposeFrame();
    // The text's y counts from the opposite edge to the frame rows that At takes, so the row is
    // mirrored.
    const int row = kH - 1 - (Text().y + render::TextLayout.GlyphRows / 2);
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < kW; ++x) {
      const bool lit = At(Frame(), x, row) != Bgr{0, 0, 0};
      // Counts only the step from dark to lit, so a glyph many pixels wide adds one. This needs a
      // dark gap between neighbouring glyphs.
      runs += lit && !inRun;
      inRun = lit;
    }
    return runs;
  }
};

TEST_F(PageFrames, RevealAtEachTextSpeed) {
  screens::OptionSettings.FontFlag = 1;
  // The rows work out at 30, 60 and 120 ms a glyph for ranks 1, 2 and 3: 90 ms at rank 1 shows 3
  // glyphs. 5,000 ms at rank 3 would give 41 and is held to the 20 there are.
  const struct {
    int rank;
    uint32_t ms;
    int cells;
  } cases[] = {{0, 0, 20}, {1, 90, 3}, {1, 300, 10}, {2, 300, 5}, {3, 600, 5}, {3, 5000, 20}};
  for (const auto& c : cases) {
    screens::OptionSettings.FontRank = c.rank;
    Text().y = 100;
    story::SetMessage(Args({255, 255, 255, 0, 0}, Glyphs(20)));
    Advance(c.ms);
    // Moving the clock reveals nothing by itself; this step turns the elapsed time into shown
    // glyphs.
    render::StepEffectRecord();
    EXPECT_EQ(LitCells(), c.cells) << "rank " << c.rank << " after " << c.ms << " ms";
  }
}

TEST_F(PageFrames, ShadowOnePixelRightAndOneRowDown) {
  screens::OptionSettings.FontShadow = 1;
  screens::OptionSettings.FontRank = 0;
  // The shadow is expected near this grey of 90, hence the bounds of 60 and 120 below. The glyph
  // search asks for more than 150, so it cannot take the shadow for the glyph.
  FillRows(render::FrameBuffers.SystemPartsPicture, kH - 1 - 31, 1, {90, 90, 90});
  Fill(render::FrameBuffers.SystemPartsMask, {255, 255, 255});
  Text().y = 100;
  story::SetMessage(Args({255, 255, 255, 0, 0}, Glyphs(1)));
  render::StepEffectRecord();
  Fill(Frame(), {0, 0, 0});
  ComposeFrame();
  // Find the glyph's lowest, rightmost white pixel; its shadow lies one right and one down.
  int gx = -1, gy = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < 200; ++x)
      if (At(Frame(), x, y)[0] > 150 && (y > gy || (y == gy && x > gx))) {
        gx = x;
        gy = y;
      }
  // Stops here if no glyph was drawn, as the pixel reads below would start from -1.
  ASSERT_GE(gx, 0);
  const Bgr shadow = At(Frame(), gx + 1, gy + 1);
  EXPECT_GT(shadow[0], 60);
  EXPECT_LT(shadow[0], 120);
  // Black again one step further on, so the shadow is offset by exactly one pixel.
  EXPECT_EQ(At(Frame(), gx + 2, gy + 2), (Bgr{0, 0, 0}));
}

TEST_F(PageFrames, AnEmptyMessageLetsTheScriptGoOn) {
  // Set beforehand, so that a message that halted the script would show as a 0 below.
  engine::RunFlags.ScriptGoFlag = 1;
  EXPECT_EQ(story::SetMessage(Args({255, 255, 255, 0, 0}, "")), 1);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(platform::TakeRaisedMessageBoxes().size(), 1u);
}

}  // namespace
