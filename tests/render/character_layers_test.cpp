/*
 * Checks how layered character pictures are drawn and how motions change a record. The drawing
 * tests fill a slot's picture and mask with flat values, place it through the global effect
 * records, draw one frame and compare single pixels with the reference kernels' results. Samples
 * on both sides of an edge show where a rectangle ends, and nested Expected calls spell out the
 * drawing order from bottom to top. The motion tests step one record tick by tick without the
 * layer buffers and zero the records themselves.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/RunFlags.h"
#include "platform/Rand15.h"
#include "render/CharacterLayers.h"
#include "render/EffectRecords.h"

namespace {

using render::CharacterLayerSet;
using render::EffectRecord;
using render::EffectRecords;
using render::ExtraEffectRecords;

// Allocation must succeed before a test body may touch a slot, so a failure in SetUp ends the test
// there. A test may free the set itself, since the second free in TearDown then just returns
// false.
class CharacterLayers : public Scene {
 protected:
  void SetUp() override {
    Scene::SetUp();
    ASSERT_TRUE(render::AllocCharacterLayers());
  }
  void TearDown() override {
    render::FreeCharacterLayers();
    Scene::TearDown();
  }
  static const render::CharacterLayerBuffers& Slot(int s) { return CharacterLayerSet.slots[s]; }
  // What one masked (rounded or plain) blend makes of d with s at alpha through mask m.
  static uint8_t Expected(uint8_t d, uint8_t s, uint8_t m, int alpha, bool rounded) {
    uint8_t dst[8], src[8], msk[8];
    for (int i = 0; i < 8; ++i) dst[i] = d, src[i] = s, msk[i] = m;
    // Alpha goes in as a 16-bit word because the slot tests pass 256, which a byte would turn into
    // 0. The eight bytes are alike, so the first one is the answer.
    const auto& k = render::ReferenceBlendKernels;
    (rounded ? k.maskedRounded : k.masked)(dst, src, msk, 8, static_cast<uint16_t>(alpha));
    return dst[0];
  }
};

TEST_F(CharacterLayers, LayerAlphaIsOneMoreThanTheRecordsAndNothingBelowOne) {
  Fill(Slot(0).picture, {200, 200, 200});
  struct Case {
    int32_t alpha;
    int blendAlpha;  // what the rounded masked blend is given; 0 draws nothing
  } cases[] = {{0, 0}, {1, 2}, {128, 129}, {255, 256}, {-1, 0}, {300, 256}};
  // Mask 0 must leave 40 whatever the alpha; 160 and 255 let the alpha show. Record alpha 255 is
  // blended as 256, and 40 + (160 * 256 >> 8) = 200 is the full picture before the mask step,
  // where 255 would give 199.
  for (uint8_t mask : {uint8_t{0}, uint8_t{160}, uint8_t{255}}) {
    Fill(Slot(0).mask, {mask, mask, mask});
    for (const Case& c : cases) {
      Fill(Frame(), {40, 40, 40});
      EffectRecords[render::LayerPictureRecord] = {100, 50, 0, 0, 80, 20, c.alpha, 1, 1, 0};
      ASSERT_TRUE(render::DrawCharacterLayers());
      const uint8_t want = c.blendAlpha == 0 ? 40 : Expected(40, 200, mask, c.blendAlpha, true);
      EXPECT_EQ(At(Frame(), 100, 50)[0], want) << "alpha " << c.alpha << " mask " << int{mask};
      EXPECT_EQ(At(Frame(), 99, 50)[0], 40);
      EXPECT_EQ(At(Frame(), 100, 70)[0], 40) << "rows y .. y + h - 1 only";
    }
  }
}

TEST_F(CharacterLayers, InactiveSetDrawsNothing) {
  render::FreeCharacterLayers();
  EXPECT_FALSE(render::DrawCharacterLayers());
  EXPECT_FALSE(render::LoadCharacterLayer(1, 0, 0));
  EXPECT_FALSE(render::RandomizeBlink());
  EXPECT_FALSE(render::FreeCharacterLayers());
}

TEST_F(CharacterLayers, RectanglesLeavingTheFrameOrSourceAreCut) {
  Fill(Slot(0).picture, {200, 200, 200});
  Fill(Slot(0).mask, {255, 255, 255});
  Fill(Frame(), {40, 40, 40});
  const uint8_t full = Expected(40, 200, 255, 256, true);
  // Left of the frame, below its bottom, and a source above row 0: only the overlap is drawn.
  EffectRecords[render::LayerPictureRecord] = {-16, 590, 0, -4, 40, 20, 255, 1, 1, 0};
  // Columns -16 to -1 fall off, which leaves 0 to 23. Frame row 590 would read source row -4, so
  // source row 0 meets frame row 594. Rows 600 to 609 fall off below.
  ASSERT_TRUE(render::DrawCharacterLayers());
  EXPECT_EQ(At(Frame(), 0, 593)[0], 40) << "the rows whose source lies above row 0 are cut";
  EXPECT_EQ(At(Frame(), 0, 594)[0], full) << "24 of 40 pixels are left: drawn";
  EXPECT_EQ(At(Frame(), 24, 599)[0], 40);
  // With source row 0 the four upper rows come back. The right end does not move, since -16 + 40 =
  // 24 is the first column outside.
  EffectRecords[render::LayerPictureRecord] = {-16, 590, 16, 0, 40, 20, 255, 1, 1, 0};
  Fill(Frame(), {40, 40, 40});
  ASSERT_TRUE(render::DrawCharacterLayers());
  EXPECT_EQ(At(Frame(), 0, 590)[0], full);
  EXPECT_EQ(At(Frame(), 23, 599)[0], full);
  EXPECT_EQ(At(Frame(), 24, 599)[0], 40);
}

TEST_F(CharacterLayers, AChangeOfSlotOneStaysBehindSlotTwo) {
  Fill(Slot(1).picture, {100, 100, 100});
  Fill(Slot(2).picture, {200, 200, 200});
  Fill(Slot(render::StagingLayerSlot).picture, {50, 50, 50});
  for (int s : {1, 2, render::StagingLayerSlot}) Fill(Slot(s).mask, {255, 255, 255});
  Fill(Frame(), {0, 0, 0});
  // Slot 1 covers columns 0 to 399 and slot 2 columns 200 to 599. Column 100 therefore shows the
  // change over slot 1 alone, and column 300 shows it with slot 2 on top.
  EffectRecords[render::LayerPictureRecord + 1] = {0, 0, 0, 0, 400, 100, 255, 1, 1, 0};
  EffectRecords[render::LayerPictureRecord + 2] = {200, 0, 0, 0, 400, 100, 255, 2, 1, 0};
  EffectRecords[render::LayerMoveRecord] = {0, 0, 0, 0, 400, 100, 128, 3, 2, 0};
  EffectRecords[render::LayerPartsMoveRecord].subKind = 1;
  ASSERT_TRUE(render::DrawCharacterLayers());
  // Slots take the rounded blend at alpha + 1, the staged picture the plain one at its own 128.
  // The nesting below is the drawing order; with slot 2 drawn before the staged picture, column
  // 300 would come out much darker.
  const uint8_t slot1 = Expected(0, 100, 255, 256, true);
  EXPECT_EQ(At(Frame(), 100, 50)[0], Expected(slot1, 50, 255, 128, false)) << "the staged picture over slot 1";
  EXPECT_EQ(At(Frame(), 300, 50)[0], Expected(Expected(slot1, 50, 255, 128, false), 200, 255, 256, true))
      << "slot 2 drawn last";
}

TEST_F(CharacterLayers, PartsAreDrawnOneRowHigherAndOneRowTaller) {
  const int s = 1;
  Fill(Slot(s).partsPicture, {90, 90, 90});
  Fill(Slot(s).partsMask, {255, 255, 255});
  Fill(Frame(), {0, 0, 0});
  // Kind 0 keeps the slot's own picture off, yet its x and y still place the parts: columns 100 +
  // 8 = 108 to 123 and rows 100 + 10 - 1 = 109 to 113, five rows for a height of 4.
  EffectRecords[render::LayerPictureRecord + s] = {100, 100, 0, 0, 0, 0, 0, 1, 0, 0};
  EffectRecords[render::LayerPartsMoveRecord] = {8, 10, 0, 10, 16, 4, 255, render::LayerPartsRecord + s, 2, 0};
  ASSERT_TRUE(render::DrawCharacterLayers());
  // Parts take the plain blend with the record's alpha as it stands, so 255 is not raised to 256.
  const uint8_t drawn = Expected(0, 90, 255, 255, false);
  EXPECT_EQ(At(Frame(), 108, 108)[0], 0);
  EXPECT_EQ(At(Frame(), 108, 109)[0], drawn) << "slot y + offset - 1";
  EXPECT_EQ(At(Frame(), 108, 113)[0], drawn) << "h + 1 rows";
  EXPECT_EQ(At(Frame(), 108, 114)[0], 0);
  EXPECT_EQ(At(Frame(), 124, 110)[0], 0);
  // At offset 0 of a slot at row 0 the row above the frame is cut, never written.
  EffectRecords[render::LayerPictureRecord + s].y = 0;
  EffectRecords[render::LayerPartsMoveRecord].y = 0;
  EffectRecords[render::LayerPartsMoveRecord].sourceY = 0;
  Fill(Frame(), {0, 0, 0});
  ASSERT_TRUE(render::DrawCharacterLayers());
  EXPECT_EQ(At(Frame(), 108, 0)[0], drawn);
  EXPECT_EQ(At(Frame(), 108, 4)[0], 0) << "the cut row is not moved down";
}

// A slot's own parts record (43 + s) draws like a parts fade while its kind is on, over its slot and
// under the slots above; the parts go with the record's kind.
TEST_F(CharacterLayers, ASlotsPartsRecordDrawsItsPartsWhileOn) {
  const int s = 0;
  Fill(Slot(s).picture, {60, 60, 60});
  Fill(Slot(s).mask, {255, 255, 255});
  Fill(Slot(s).partsPicture, {90, 90, 90});
  Fill(Slot(s).partsMask, {255, 255, 255});
  Fill(Slot(1).picture, {200, 200, 200});
  Fill(Slot(1).mask, {255, 255, 255});
  EffectRecords[render::LayerPictureRecord + s] = {100, 100, 0, 0, 200, 200, 255, 1, 1, 0};
  EffectRecords[render::LayerPictureRecord + 1] = {200, 100, 0, 0, 200, 200, 255, 2, 1, 0};
  // The parts reach columns 108 to 267 and rows 109 to 113, inside slot 0 and, from column 200 on,
  // under slot 1. Column 250 therefore goes through three blends.
  EffectRecords[render::LayerPartsRecord + s] = {8, 10, 0, 10, 160, 4, 128, 5, 1, 0};
  Fill(Frame(), {0, 0, 0});
  ASSERT_TRUE(render::DrawCharacterLayers());
  const uint8_t slot = Expected(0, 60, 255, 256, true);
  EXPECT_EQ(At(Frame(), 108, 108)[0], slot);
  EXPECT_EQ(At(Frame(), 108, 109)[0], Expected(slot, 90, 255, 128, false)) << "at the parts record's alpha";
  EXPECT_EQ(At(Frame(), 108, 113)[0], Expected(slot, 90, 255, 128, false));
  EXPECT_EQ(At(Frame(), 108, 114)[0], slot);
  EXPECT_EQ(At(Frame(), 250, 110)[0], Expected(Expected(slot, 90, 255, 128, false), 200, 255, 256, true))
      << "slot 1 stays in front of slot 0's parts";
  EffectRecords[render::LayerPartsRecord + s].kind = 0;
  Fill(Frame(), {0, 0, 0});
  ASSERT_TRUE(render::DrawCharacterLayers());
  EXPECT_EQ(At(Frame(), 108, 110)[0], slot);
}

TEST_F(CharacterLayers, CopyAndPhase) {
  Fill(Slot(render::StagingLayerSlot).picture, {7, 7, 7});
  Fill(Slot(render::StagingLayerSlot).partsMask, {9, 9, 9});
  // The parts mask is copied along with the picture. Slot 0 is read afterwards to show that an odd
  // slot number does not fall back to the first slot.
  render::CopyCharacterLayer(5);
  EXPECT_EQ(At(Slot(2).picture, 799, 599)[0], 7) << "any other slot value is slot 2";
  EXPECT_EQ(At(Slot(2).partsMask, 0, 0)[0], 9);
  EXPECT_EQ(At(Slot(0).picture, 0, 0)[0], 0);
  auto& a = CharacterLayerSet.animation[1];
  // These fields start at values other than 0, so one that the call fails to reset shows in the
  // sum.
  a = {0, 3, 1, 4, 5};
  platform::SeedRand15(1);
  // A draw below 32768 is scaled to 0..63; 16384, for example, gives 16384 * 64 / 32768 = 32. A
  // draw moves the generator on, so the seed is set again before the call being tested.
  const int expectedPhase = [] {
    platform::SeedRand15(1);
    return platform::Rand15() * 64 / 32768;
  }();
  platform::SeedRand15(1);
  render::RandomizeLayerPhase(1);
  EXPECT_EQ(a.phase, expectedPhase);
  EXPECT_EQ(a.wait + a.state + a.tick + a.frame, 0);
}

TEST_F(CharacterLayers, BlinkOnlyWhileSlotZeroAsksForIt) {
  platform::SeedRand15(7);
  // The scaling gives 0..59, so the 99 stored below cannot be mistaken for a drawn value.
  const int first = platform::Rand15() * 60 / 32768;
  platform::SeedRand15(7);
  EffectRecords[render::LayerPictureRecord].kind = 1;
  EffectRecords[render::LayerPartsRecord].kind = 99;
  EXPECT_TRUE(render::RandomizeBlink());
  EXPECT_EQ(EffectRecords[render::LayerPartsRecord].kind, 99);
  EffectRecords[render::LayerPictureRecord].kind = 0x11;
  // Bit 0x10 is the request. The call takes it off, leaving kind 1, and stores the drawn value in
  // the parts record. The seed is not set again between the two calls, so the first must not have
  // used up a draw.
  EXPECT_TRUE(render::RandomizeBlink());
  EXPECT_EQ(EffectRecords[render::LayerPartsRecord].kind, first);
  EXPECT_EQ(EffectRecords[render::LayerPictureRecord].kind, 1);
}

// Slot A's motions, tick by tick, from the state the commands leave.
TEST(CharacterMotion, StatesRunToTheirEnds) {
  // Entries end on the target, exits on the first size below 0. From the right, 44 steps of 16
  // take x from 800 to 96, the first value below 100, which becomes 100. Out right, x 700 passes
  // 800 - 40 = 760 in 4 steps and is held there; 3 more bring 808 while the width goes 40, 24, 8,
  // -8.
  struct Case {
    const char* what;
    EffectRecord start;
    int32_t state, step;
    int ticks;  // until the motion finishes
    EffectRecord end;
  } cases[] = {
      // target x 100, y 50, w 40, h 30, source (0, 0); entry from the left: width, then x overshoots
      {"from the left", {0, 50, 40, 0, 0, 30, 255, 1, 1, 0}, 1, 16, 3 + 7,
       {100, 50, 0, 0, 40, 30, 255, 1, 1, 0}},
      {"from the right", {800, 50, 0, 0, 0, 30, 255, 1, 1, 0}, 16, 16, 3 + 41,
       {100, 50, 0, 0, 40, 30, 255, 1, 1, 0}},
      {"from the bottom", {100, 600, 0, 0, 40, 0, 255, 1, 1, 0}, 256, 16, 2, {100, 50, 0, 0, 40, 30, 255, 1, 1, 0}},
      {"from the top", {100, 0, 0, 600, 40, 0, 255, 1, 0x8000, 0}, 4096, 16, 2, {100, 50, 0, 0, 40, 30, 255, 1, 1, 0}},
      // exits: 7 ticks to pass x 0 from 100, then the width 40 runs below 0 after 3 more
      {"out left", {100, 50, 0, 0, 40, 30, 255, 0, 1, 0}, 4, 16, 7 + 3, {0, 50, 48, 0, -8, 30, 255, 0, 0, 0}},
      {"out right", {700, 50, 0, 0, 40, 30, 255, 0, 1, 0}, 64, 16, 4 + 3, {808, 50, 0, 0, -8, 30, 255, 0, 0, 0}},
      {"out down", {100, 50, 0, 0, 40, 30, 255, 0, 0x8000, 0}, 1024, 16, 2, {100, 82, 0, 0, 40, -2, 255, 0, 0, 0}},
      {"out up", {100, 50, 0, 0, 40, 30, 255, 0, 0x8000, 0}, 0x4000, 16, 2, {100, 50, 0, 32, 40, -2, 255, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EffectRecord& slot = EffectRecords[render::SlotARecord];
    EffectRecord& m = ExtraEffectRecords[render::CharacterMotionRecord];
    slot = c.start;
    // This record carries the target rectangle, with the motion's state as its kind and the step
    // as its last value.
    m = {100, 50, 0, 0, 40, 30, 255, 0, c.state, c.step};
    render::AwaitedEffect = render::AwaitedCharacterMotion;
    engine::RunFlags.ScriptGoFlag = 0;
    // Stopping one tick short shows that the motion does not end early. The last tick must clear
    // the awaited effect and the state and let the script go on.
    for (int t = 0; t < c.ticks - 1; ++t) render::UpdateCharacterMotion();
    EXPECT_EQ(render::AwaitedEffect, render::AwaitedCharacterMotion) << "one tick early";
    render::UpdateCharacterMotion();
    EXPECT_EQ(render::AwaitedEffect, 0);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
    EXPECT_EQ(m.kind, 0);
    const EffectRecord& e = c.end;
    EXPECT_EQ(slot.x, e.x);
    EXPECT_EQ(slot.y, e.y);
    EXPECT_EQ(slot.sourceX, e.sourceX);
    EXPECT_EQ(slot.sourceY, e.sourceY);
    EXPECT_EQ(slot.width, e.width);
    EXPECT_EQ(slot.height, e.height);
    EXPECT_EQ(slot.kind, e.kind);
  }
  // The records are global and these tests have no fixture, so values left here could reach a
  // later test.
  EffectRecords[render::SlotARecord] = {};
  ExtraEffectRecords[render::CharacterMotionRecord] = {};
}

TEST(CharacterMotion, StateTwoOvershootsBeforeItSnaps) {
  EffectRecord& slot = EffectRecords[render::SlotARecord];
  EffectRecord& m = ExtraEffectRecords[render::CharacterMotionRecord];
  slot = {90, 50, 0, 0, 40, 30, 255, 1, 1, 0};
  // From 90 a step of 10 lands exactly on the target, which does not end the motion. The next tick
  // would make 110, so x is cut back to 100 and the state goes to 0.
  m = {100, 50, 0, 0, 40, 30, 255, 0, 2, 10};
  render::AwaitedEffect = render::AwaitedCharacterMotion;
  render::UpdateCharacterMotion();
  EXPECT_EQ(slot.x, 100) << "x at the target is not past it";
  EXPECT_EQ(m.kind, 2);
  render::UpdateCharacterMotion();
  EXPECT_EQ(slot.x, 100) << "snapped";
  EXPECT_EQ(m.kind, 0);
  slot = {};
  m = {};
}

}  // namespace
