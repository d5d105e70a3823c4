// The backlog screen on the headless story screen with the stub glyphs: where it opens, its four
// entries over the kept frame and its picture, the scroll limits, plates, icons and hover boxes,
// SetFullLogMode's buffers; and the voice replay with the sound engine's play events.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MessageFixture.h"
#include "engine/Config.h"
#include "lib/FileBytes.h"
#include "lib/Picture.h"
#include "lib/PictureArchive.h"
#include "sound/SoundFixture.h"
#include "story/BacklogScreen.h"
#include "story/Interpreter.h"

namespace {

using engine::RunFlags;
using story::BacklogScreenState;

constexpr Bgr kKept = {40, 50, 60};       // the story screen's background
constexpr Bgr kPicture = {200, 30, 120};  // the backlog picture, opaque in its band
// The right edge is exclusive: columns 300 to 399 are opaque.
constexpr int kBandLeft = 300, kBandRight = 400;
constexpr int kGlyphX = 20;  // inside the first cell's glyph (stub boxes: x 12-31 on the screen)

// Each record's colour lies at least 8 steps from every other's in some channel.
Bgr RecordColour(int r) {
  // Blue runs through 32 steps, then green moves up by 80: record 1 is {8, 60, 150}, record 33 is
  // {8, 140, 150}. Green fits a byte up to record 95.
  return {static_cast<uint8_t>(8 * (r % 32)), static_cast<uint8_t>(60 + 80 * (r / 32)), 150};
}

// The tolerance of 3 must stay below half the distance of 8 between record colours, or Shown could
// take one record for another.
bool Near(Bgr a, Bgr b) {
  for (size_t i = 0; i < 3; ++i)
    if (a[i] + 3 < b[i] || a[i] > b[i] + 3) return false;
  return true;
}

// A sprite of the screen's size, transparent but for a band of one colour.
tools::Picture BandPicture(Bgr colour) {
  // The colour is turned from blue-first to red-first order.
  tools::Picture p = tools::SolidPicture(kW, kH, {colour[2], colour[1], colour[0]});
  p.alpha.assign(size_t{kW} * kH, 0);
  for (int y = 0; y < kH; ++y)
    for (int x = kBandLeft; x < kBandRight; ++x) p.alpha[static_cast<size_t>(kH - 1 - y) * kW + x] = 255;
  return p;
}

// Calls the backlog's functions directly, without a message loop. A test fills the history,
// enables the screen, opens it and then reads the drawn frame; the records have to be there before
// Open.
class Backlog : public MessageScene {
 protected:
  void SetUp() override {
    MessageScene::SetUp();
    // Starts each test with the backlog off, whatever ran before; Enable turns it on.
    story::FreeBacklog();
    // Sprite 1 the backlog picture, sprite 2 another one.
    ASSERT_TRUE(tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive({tools::SolidPicture(8, 8, {}),
                                                                               BandPicture(kPicture),
                                                                               BandPicture({10, 240, 10})})));
    // With the background in one colour, a pixel that isn't kKept was drawn by the backlog.
    Fill(render::FrameBuffers.BackgroundBuffer, kKept);
    Rec(render::BackgroundRecord) = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
  }
  void TearDown() override {
    story::FreeBacklog();
    MessageScene::TearDown();
  }

  static render::EffectRecord& Rec(int n) { return render::EffectRecords[n]; }
  // History records 1 to count, one glyph each in a colour of their own.
  static void History(int count) {
    // Starts at 1 because record 0 is the current message, which the backlog leaves out.
    for (int r = 1; r <= count; ++r) {
      std::strcpy(story::MessageRecords[r].text, Glyphs(1).c_str());
      const Bgr c = RecordColour(r);
      std::memcpy(story::MessageRecords[r].textColor, c.data(), 3);
    }
  }
  // Loads sprite 1 as the picture. A failed assertion here or in Open ends the helper but not the
  // test that called it.
  static void Enable() {
    story::InitBacklog(1);
    ASSERT_EQ(story::BacklogAvailable(), 1);
  }
  // Opened from a complete page of the reading mode.
  static void Open() {
    // OpenBacklog refuses an incomplete page in mode 0, so both values are set each time; this
    // also lets a test close the screen and open it again.
    engine::GameMode = 0;
    RunFlags.ClickWaitCount = 1;
    ASSERT_TRUE(story::OpenBacklog());
    ASSERT_EQ(engine::GameMode, 60);
  }
  static uint8_t* Drawn() {
    // The frame is blacked out first, so that nothing from an earlier draw can pass a check.
    Fill(Frame(), {0, 0, 0});
    story::DrawBacklog();
    return Frame();
  }
  // The first row, from top - 10 to top + 30, whose glyph column is lit; -1 when none.
  static int FirstLitRow(const uint8_t* frame, int top) {
    for (int y = top - 10; y < top + 30; ++y)
      if (!Near(At(frame, kGlyphX, y), kKept)) return y;
    return -1;
  }
  // The history record each entry shows, lowest first, read from the drawn glyphs; 0 none.
  static std::vector<int> Shown() {
    const uint8_t* frame = Drawn();
    std::vector<int> records;
    for (int k = 0; k < 4; ++k) {
      // The sample row is 9 below the glyph's top at 477 - 146 k. At depth d a full history reads
      // d, d + 1, d + 2, d + 3 from the bottom up.
      const Bgr pixel = At(frame, kGlyphX, 486 - 146 * k);
      int shown = 0;
      // A record without text never gets its colour onto the screen, so testing the whole depth is
      // harmless and an empty slot gives 0.
      for (int r = 1; r <= story::BacklogDepth; ++r)
        if (Near(pixel, RecordColour(r))) shown = r;
      records.push_back(shown);
    }
    return records;
  }
  // Both points lie well inside the arrows' hit areas, which the hover test below pins down to the
  // pixel.
  static void Up() { story::BacklogClick(760, 40); }
  static void Down() { story::BacklogClick(760, 550); }
  static int Depth() { return BacklogScreenState.viewDepth; }
};

TEST_F(Backlog, OpensOnlyWhereThePageIsCompleteAndInItsModes) {
  History(2);
  struct Case { int mode; int clicks; bool opens; };
  // Modes 0 and 1 need a page waiting for its click; 6, 9, 10, 28 and 63 open without one. The
  // other modes listed refuse even where the click count is 1.
  for (const Case c : {Case{0, 1, true}, {1, 1, true}, {0, 0, false}, {1, 0, false}, {6, 0, true}, {9, 0, true},
                       {10, 0, true}, {28, 0, true}, {63, 0, true}, {11, 0, false}, {12, 1, false}, {13, 1, false},
                       {33, 0, false}, {2, 1, false}, {23, 1, false}}) {
    engine::GameMode = c.mode;
    RunFlags.ClickWaitCount = c.clicks;
    // A refused opening must leave the mode alone. FreeBacklog at the end of each round brings
    // back the state this check needs.
    EXPECT_FALSE(story::OpenBacklog()) << "off until SetFullLogMode";
    EXPECT_EQ(engine::GameMode, c.mode);
    Enable();
    EXPECT_EQ(story::OpenBacklog(), c.opens) << c.mode;
    EXPECT_EQ(engine::GameMode, c.opens ? 60 : c.mode) << c.mode;
    if (c.opens) {
      EXPECT_EQ(Depth(), 1);
      // Closing has to restore the mode it was opened from, not simply mode 0: opened from 28, it
      // returns to 28.
      EXPECT_TRUE(story::CloseBacklog());
      EXPECT_EQ(engine::GameMode, c.mode) << "back to the mode it opened from";
    }
    story::FreeBacklog();
  }
}

TEST_F(Backlog, TwoEntriesOverTheKeptFrameAndThePicture) {
  History(2);
  Enable();
  Open();
  const uint8_t* frame = Drawn();
  EXPECT_TRUE(Near(At(frame, 600, 100), kKept)) << "the story frame kept at the opening";
  EXPECT_TRUE(Near(At(frame, 350, 100), kPicture)) << "the picture through its mask";
  EXPECT_TRUE(Near(At(frame, kGlyphX, 486), RecordColour(1)));
  EXPECT_TRUE(Near(At(frame, kGlyphX, 340), RecordColour(2)));
  for (int y : {194, 48}) EXPECT_TRUE(Near(At(frame, kGlyphX, y), kKept)) << "an empty slot draws nothing at " << y;
  // A step up from depth d needs text in record d + 4, the one that would come in at the top. With
  // two records, record 5 is empty and the depth stays 1.
  Up();
  EXPECT_EQ(Depth(), 1) << "no older text";
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(Backlog, EntryKHasItsFirstLineAt476Less146K) {
  History(4);
  Enable();
  Open();
  const uint8_t* frame = Drawn();
  // The stub glyph's box starts one row below its cell's top.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(FirstLitRow(frame, 476 - 146 * k), 477 - 146 * k) << k;
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Backlog, TheArrowsScrollOneEntryWithinTheHistory) {
  // Six records allow depths 1 to 3. The third Up would bring in record 7, which is empty, so it
  // is ignored and the next Down goes from 3 to 2.
  History(6);
  Enable();
  Open();
  Down();
  EXPECT_EQ(Depth(), 1) << "the down arrow at depth 1";
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4}));
  Up();
  EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5}));
  Up();
  Up();
  EXPECT_EQ(Depth(), 3) << "record 7 has no text";
  EXPECT_EQ(Shown(), (std::vector<int>{3, 4, 5, 6}));
  Down();
  EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5}));
  Down();
  Down();
  EXPECT_EQ(Depth(), 1);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Backlog, ScrollingStopsAtDepth59) {
  // Record 63 has text, so it is the fixed limit that stops the scroll and not an empty record:
  // depth 60 would show 60 to 63.
  History(63);
  Enable();
  Open();
  // Seventy clicks are more than the 58 steps from depth 1 to 59; the rest must do nothing.
  for (int i = 0; i < 70; ++i) Up();
  EXPECT_EQ(Depth(), 59);
  EXPECT_EQ(Shown(), (std::vector<int>{59, 60, 61, 62}));
  // Each opening starts again from the newest records.
  story::CloseBacklog();
  Open();
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Backlog, TheShadowComesFirstOnePixelRightAndDown) {
  History(1);
  screens::OptionSettings.FontShadow = 1;
  const Bgr swatch = {90, 90, 90};
  // Colours a single row of the parts picture, row 31 from the top, counted here from the other
  // end. The shadow takes its colour from it, and the full mask makes it opaque.
  FillRows(render::FrameBuffers.SystemPartsPicture, kH - 1 - 31, 1, swatch);
  Fill(render::FrameBuffers.SystemPartsMask, {255, 255, 255});
  Enable();
  Open();
  const uint8_t* frame = Drawn();
  // The glyph covers x 12-31, rows 477-496; its shadow x 13-32, rows 478-497.
  EXPECT_TRUE(Near(At(frame, 31, 496), RecordColour(1)));
  EXPECT_TRUE(Near(At(frame, 32, 497), swatch));
  // One row below the glyph but left of the shadow, so the kept frame shows; the point after it
  // lies just past the shadow's corner.
  EXPECT_TRUE(Near(At(frame, 12, 497), kKept));
  EXPECT_TRUE(Near(At(frame, 33, 498), kKept));
}

TEST_F(Backlog, NamePlatesFromTheTemplateAndVoiceIcons) {
  History(2);
  story::MessageRecords[1].namePlateIndex = 5;  // cell 4: column 1, the second row of cells
  story::MessageRecords[2].voiceNumber = 7;
  // The template has no such cell. The entry must leave its plate out and still draw its voice
  // icon.
  story::MessageRecords[2].namePlateIndex = 200;  // far outside the template
  const Bgr cell = {11, 120, 230}, icon = {230, 60, 30};
  // The mask is opened for the one expected cell alone, so a plate cut from another cell would be
  // invisible and fail the check.
  Fill(render::FrameBuffers.NameTemplateMask, {0, 0, 0});
  // Cell 4 covers x 256 to 511 and y 64 to 97 from the top: with three cells to a row, 4 = 1 * 3 +
  // 1.
  for (int y = 64; y < 64 + 34; ++y) {
    for (int x = 256; x < 512; ++x) {
      // The template is stored bottom row first. The mask has the same layout, so the picture's
      // byte offset serves for both.
      uint8_t* p = render::FrameBuffers.NameTemplatePicture + (static_cast<size_t>(kH - 1 - y) * kW + x) * 3;
      std::memcpy(p, cell.data(), 3);
      std::memset(render::FrameBuffers.NameTemplateMask + (p - render::FrameBuffers.NameTemplatePicture), 255, 3);
    }
  }
  Fill(render::FrameBuffers.SystemPartsPicture, icon);
  Fill(render::FrameBuffers.SystemPartsMask, {255, 255, 255});
  // While this record's kind is set the plate is drawn at the full 256 pixels; the last checks
  // clear it and expect another width.
  Rec(render::NamePlateRecord).kind = 1;
  Enable();
  Open();
  const uint8_t* frame = Drawn();
  // Entry 0's plate: 256 x 34 at (1, 442).
  EXPECT_TRUE(Near(At(frame, 1, 442), cell));
  EXPECT_TRUE(Near(At(frame, 256, 475), cell));
  EXPECT_TRUE(Near(At(frame, 257, 460), kKept));
  EXPECT_TRUE(Near(At(frame, 100, 441), kKept));
  EXPECT_TRUE(Near(At(frame, 100, 476), kKept));
  EXPECT_TRUE(Near(At(frame, 0, 460), kKept));
  // Entry 1's plate lies outside the template: nothing; its voice icon 24 x 22 at (710, 306).
  EXPECT_TRUE(Near(At(frame, 100, 310), kKept));
  // The icon fills x 710 to 733 and y 306 to 327; its corners and the points right of and below it
  // are checked.
  EXPECT_TRUE(Near(At(frame, 710, 306), icon));
  EXPECT_TRUE(Near(At(frame, 733, 327), icon));
  EXPECT_TRUE(Near(At(frame, 734, 316), kKept));
  EXPECT_TRUE(Near(At(frame, 720, 328), kKept));
  EXPECT_TRUE(Near(At(frame, 720, 460), kKept)) << "entry 0 has no voice";
  // With the plate record hidden the plate takes the record's own width.
  Rec(render::NamePlateRecord).kind = 0;
  // 80 pixels from x 1 end at x 80, so x 81 shows the kept frame.
  Rec(render::NamePlateRecord).width = 80;
  frame = Drawn();
  EXPECT_TRUE(Near(At(frame, 80, 460), cell));
  EXPECT_TRUE(Near(At(frame, 81, 460), kKept));
}

TEST_F(Backlog, HoverBoxesOverTheArrowsAndTheVoiceIconsEdgesIncluded) {
  History(4);
  for (int r = 1; r <= 4; ++r) story::MessageRecords[r].voiceNumber = r;
  Enable();
  Open();
  struct Box { int x, y, w, h, sx, sy; };
  // Each box holds its place and size on the screen, then the corner of its image in the parts
  // picture.
  const Box up{735, 20, 64, 64, 428, 220}, down{735, 515, 64, 64, 492, 220};
  struct Case { int x, y; bool shown; Box box; };
  // The hit areas are narrower than the boxes: x 736 to 798 for both arrows, y 21 to 63 for the
  // upper and 516 to 578 for the lower. The upper box is still drawn 64 high, down to y 83.
  std::vector<Case> cases = {{736, 21, true, up},   {798, 63, true, up},    {735, 40, false, {}}, {799, 40, false, {}},
                             {760, 20, false, {}},  {760, 64, false, {}},   {736, 516, true, down},
                             {798, 578, true, down}, {760, 515, false, {}}, {760, 579, false, {}}};
  for (int k = 0; k < 4; ++k) {
    const Box icon{710, 451 - 146 * k, 24, 22, 206, 272};
    // An icon's limits are themselves outside. For entry 1 they are y 305 and 327, so 306 to 326
    // count, with x from 711 to 733.
    const int top = 451 - 146 * k, bottom = 473 - 146 * k;
    for (const Case c : {Case{711, top + 1, true, icon}, {733, bottom - 1, true, icon}, {710, top + 5, false, {}},
                         {734, top + 5, false, {}}, {720, top, false, {}}, {720, bottom, false, {}}})
      cases.push_back(c);
  }
  for (const Case& c : cases) {
    story::BacklogHover(c.x, c.y);
    const story::BacklogHoverBox& b = BacklogScreenState.hover;
    // Asserted first, because the box's place and source matter only while it is visible.
    ASSERT_EQ(b.visible != 0, c.shown) << c.x << "," << c.y;
    if (c.shown) {
      EXPECT_EQ((std::vector<int>{b.x, b.y, b.width, b.height, b.sourceX, b.sourceY}),
                (std::vector<int>{c.box.x, c.box.y, c.box.w, c.box.h, c.box.sx, c.box.sy}))
          << c.x << "," << c.y;
    }
  }
  // An icon's place without a voice shows nothing.
  story::CloseBacklog();
  // The record is changed while the screen is closed, and the next opening fills the entries from
  // it. Record 2 is entry 1, whose icon is then pointed at in row 310.
  story::MessageRecords[2].voiceNumber = 0;
  Open();
  story::BacklogHover(720, 451 - 146 + 5);
  EXPECT_EQ(BacklogScreenState.hover.visible, 0);
  // The box is drawn from the parts picture.
  const Bgr lit = {1, 250, 1};
  // The whole parts picture gets one colour, so these checks concern the box's place and size, not
  // where its image comes from.
  Fill(render::FrameBuffers.SystemPartsPicture, lit);
  Fill(render::FrameBuffers.SystemPartsMask, {255, 255, 255});
  story::BacklogHover(760, 40);
  const uint8_t* frame = Drawn();
  EXPECT_TRUE(Near(At(frame, 735, 20), lit));
  EXPECT_TRUE(Near(At(frame, 798, 83), lit));
  EXPECT_TRUE(Near(At(frame, 734, 50), kKept));
}

TEST_F(Backlog, ASecondSetFullLogModeLoadsIntoTheSameBuffers) {
  Enable();
  // The addresses are remembered to show that a second InitBacklog loads into the memory it
  // already has instead of allocating again.
  const uint8_t* picture = BacklogScreenState.picture.data();
  const uint8_t* strip = BacklogScreenState.slots[3].mask.data();
  story::InitBacklog(2);
  EXPECT_EQ(BacklogScreenState.picture.data(), picture);
  EXPECT_EQ(BacklogScreenState.slots[3].mask.data(), strip);
  History(1);
  Open();
  EXPECT_TRUE(Near(At(Drawn(), 350, 100), Bgr{10, 240, 10})) << "the new picture";
  // A picture the archive doesn't hold leaves the last one.
  story::InitBacklog(40);
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());
  EXPECT_TRUE(Near(At(Drawn(), 350, 100), Bgr{10, 240, 10}));
}

TEST_F(Backlog, OffOnThe640By480Screen) {
  engine::SystemIni.Width = 640;
  engine::SystemIni.Height = 480;
  // On this size InitBacklog must leave the screen off and allocate no picture.
  story::InitBacklog(1);
  EXPECT_EQ(story::BacklogAvailable(), 0);
  EXPECT_TRUE(BacklogScreenState.picture.empty());
  // The settings are shared by all tests, so the size is put back. The checks above are EXPECTs,
  // which let the test reach this line even when they fail.
  engine::SystemIni.Width = kW;
  engine::SystemIni.Height = kH;
}

TEST_F(Backlog, DamagedRecordsDrawInsideTheStripAndTheTemplate) {
  History(1);
  Enable();
  Open();
  // Opening fills the slots from the records, so the damage is done afterwards, straight in the
  // slot.
  story::BacklogSlot& slot = BacklogScreenState.slots[0];
  // The draw has to limit the glyph count to the strip and skip a plate or voice character that
  // doesn't exist, rather than index with them.
  slot.glyphCount = 1 << 30;
  slot.namePlateIndex = -4;
  slot.voiceCharacter = 1 << 30;
  Drawn();
  // The second draw tries a plate number too high, after one below zero. The first glyph must
  // still come out in its colour.
  slot.namePlateIndex = 0x7FFFFFFF;
  Drawn();
  EXPECT_TRUE(Near(At(Frame(), kGlyphX, 486), RecordColour(1)));
}

TEST_F(Backlog, TheViewIndexOperations) {
  // Setting returns the new index, and the variable and the getter must agree with it until the
  // reset puts it back to 0.
  EXPECT_EQ(story::SetBacklogView(3), 3);
  EXPECT_EQ(story::BacklogViewIndex, 3);
  EXPECT_EQ(story::GetBacklogView(), 3);
  story::ResetBacklogView();
  EXPECT_EQ(story::GetBacklogView(), 0);
}

// The voice icons and the message window's replay, heard through the sound engine.
class BacklogVoice : public soundtest::SoundFixture {
 protected:
  // The tests here fill records and slots by hand and never open the screen, so records, slots,
  // lock and view index are all cleared first.
  void SetUp() override {
    SoundFixture::SetUp();
    std::memset(story::MessageRecords, 0, sizeof story::MessageRecords);
    BacklogScreenState = {};
    RunFlags.SystemLock = 0;
    story::BacklogViewIndex = 0;
  }
  void TearDown() override {
    BacklogScreenState = {};
    RunFlags.SystemLock = 0;
    SoundFixture::TearDown();
  }
  // Entry k shows a voice of character c.
  static void Voice(int k, int character, int number) {
    // The four slots form a ring that begins with the lowest entry at ringPosition. With the ring
    // at 2, entry 1 is slot (2 + 1) % 4 = 3.
    story::BacklogSlot& slot = BacklogScreenState.slots[(BacklogScreenState.ringPosition + k) % 4];
    slot.voiceCharacter = character;
    slot.voiceNumber = number;
  }
  // Row 462 - 146 k is the middle of icon k, whose limits are 451 - 146 k and 473 - 146 k.
  static void ClickIcon(int k) { story::BacklogClick(720, 462 - 146 * k); }
};

TEST_F(BacklogVoice, AnIconClickStopsThePlayingVoiceAndPlaysTheEntrys) {
  // A ring that doesn't start at 0 shows whether the click finds its entry through the ring and
  // not by the bare slot number.
  BacklogScreenState.ringPosition = 2;
  Voice(1, 1, 3);
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindFirstNumberedVoice + 0, 5));
  // Kept so that the old voice can still be asked whether it plays after the engine has moved on
  // to the new one.
  const sound::Buffer old = sound::SoundEngineState.voice;
  ASSERT_TRUE(old && old->IsPlaying());
  // Plays hands out the events since its last call; this one throws away the voice just started.
  Plays();
  ClickIcon(0);
  ClickIcon(2);
  EXPECT_TRUE(Plays().empty()) << "entries without a voice";
  EXPECT_TRUE(old->IsPlaying());
  ClickIcon(1);
  EXPECT_FALSE(old->IsPlaying());
  ASSERT_TRUE(sound::SoundEngineState.voice);
  EXPECT_TRUE(sound::SoundEngineState.voice->IsPlaying());
  // No music played: track 0 comes in under the voice.
  EXPECT_EQ(Plays(), (std::vector<std::string>{"data05.qvx 0 -1500 0 1", "snd\\data01.qvx 3 -1000 0 0"}));
  // With a music number set, the click no longer starts a track, and the voice is the one event.
  sound::SoundSettings.currentMusicNumber = 2;
  ClickIcon(1);
  EXPECT_EQ(Plays(), (std::vector<std::string>{"snd\\data01.qvx 3 -1000 0 0"}));
}

TEST_F(BacklogVoice, NothingWhileTheSystemIsLockedOrForAnUnknownCharacter) {
  // Entry and record both get a voice that could play, so the silence below comes from the lock
  // alone.
  Voice(0, 2, 4);
  story::MessageRecords[0].voiceNumber = 4;
  story::MessageRecords[0].voiceCharacter = 1;
  RunFlags.SystemLock = 1;
  ClickIcon(0);
  story::ReplayBacklogVoice();
  story::PlayVoiceSample(1, 2);
  EXPECT_TRUE(Plays().empty());
  RunFlags.SystemLock = 0;
  // One value below zero and two too high. Both ways of playing a voice must ignore them without a
  // message box and without asking the program to quit.
  for (int character : {-1, 30, 1 << 29}) {
    story::MessageRecords[0].voiceCharacter = character;
    story::ReplayBacklogVoice();
    story::PlayVoiceSample(character, 2);
  }
  EXPECT_TRUE(Plays().empty());
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());
  EXPECT_EQ(RunFlags.QuitFlag, 0);
}

TEST_F(BacklogVoice, TheWindowReplaysTheViewedRecordsVoice) {
  story::MessageRecords[2].voiceNumber = 6;
  story::MessageRecords[2].voiceCharacter = 1;
  // View index 0 stands for the current message, record 0, which SetUp has cleared.
  story::ReplayBacklogVoice();
  EXPECT_TRUE(Plays().empty()) << "the current message has no voice";
  // The view index picks the record: index 2 plays voice 6 of character 1.
  story::BacklogViewIndex = 2;
  story::ReplayBacklogVoice();
  EXPECT_EQ(Plays(), (std::vector<std::string>{"data05.qvx 0 -1500 0 1", "snd\\data01.qvx 6 -1000 0 0"}));
  // An index outside the history must play nothing rather than read past the records.
  story::BacklogViewIndex = 500;
  story::ReplayBacklogVoice();
  EXPECT_TRUE(Plays().empty());
}

}  // namespace
