/*
 * Runs the character commands with hand-built arguments and checks what each leaves behind: the
 * effect records, the wait state (AwaitedEffect and ScriptGoFlag) and a pixel of the composed
 * frame. The pictures are solid greys, so one pixel tells which sprite is on top and at what
 * alpha. Commands that fade or move only start an effect. A test then advances the virtual clock
 * and steps the records itself, through RunEffect or RunTimed, before it looks at the end state.
 * CharacterCommands covers the two picture slots, and LayerCommands repeats the setup after
 * SetCharaMode for the numbered layers.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../render/SceneFixture.h"
#include "lib/FileBytes.h"
#include "lib/NameList.h"
#include "lib/Picture.h"
#include "lib/PictureArchive.h"
#include "render/CharacterLayers.h"
#include "render/EffectStepper.h"
#include "story/Commands.h"

namespace {

using render::EffectRecords;

constexpr uint8_t kBackground = 40;
// Sprite n is grey 2n + 60, opaque; sprite 0 is never shown.
uint8_t Grey(int n) { return static_cast<uint8_t>(2 * n + 60); }
// Pictures 0 to 110. The greys stay distinct although the cast wraps from picture 98 on: 97 gives
// 254, 98 gives 0 and 110 gives 24. None equals kBackground, but picture 118 would (296 - 256 =
// 40), so keep the count below that.
constexpr int kSprites = 111;

// Integers that are not listed stay 0 because the arguments start zeroed. The list must fit
// a.integers, as the loop does not check. Only the first string is filled, which is where the Lst
// commands get their name.
story::ScriptArgs Args(std::initializer_list<int32_t> ints, const char* name = "") {
  story::ScriptArgs a{};
  size_t i = 0;
  for (int32_t v : ints) a.integers[i++] = v;
  std::snprintf(a.strings[0], sizeof a.strings[0], "%s", name);
  return a;
}

class CharacterCommands : public Scene {
 protected:
  void SetUp() override {
    Scene::SetUp();
    std::vector<tools::Picture> sprites;
    std::vector<std::string> names;
    for (int n = 0; n < kSprites; ++n) {
      const uint8_t v = Grey(n);
      // Each picture is one colour over the whole kW by kH area, so the source offset a command
      // passes cannot change the expected pixel.
      sprites.push_back(tools::SolidPicture(kW, kH, {v, v, v}));
      // The name list starts at picture 10: line k names picture k + 10, so chara0 is 10 and
      // chara100 is 110.
      if (n >= 10) names.push_back("chara" + std::to_string(n - 10));
    }
    names.push_back("chara101");
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without its
    // archive and list.
    ASSERT_TRUE(tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive(sprites)));
    ASSERT_TRUE(tools::WriteFileBytes("data01.lst", tools::BuildNameList(names)));
    Fill(render::FrameBuffers.BackgroundBuffer, {kBackground, kBackground, kBackground});
    EffectRecords[render::BackgroundRecord] = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
    // Starts with the script running, so a 0 seen later comes from the command under test.
    engine::RunFlags.ScriptGoFlag = 1;
  }
  void TearDown() override {
    render::FreeCharacterLayers();
    Scene::TearDown();
  }
  // Composed over a black frame, so the background's blend gives the same bytes every time.
  static uint8_t Shown(int x, int y) {
    Fill(Frame(), {0, 0, 0});
    ComposeFrame();
    // One channel is enough, since the background and the sprites are all grey.
    return At(Frame(), x, y)[0];
  }
  // The background once composed, then a masked blend of grey v at alpha.
  static uint8_t Over(uint8_t d, uint8_t v, int alpha) { return Blended({d, d, d}, {v, v, v}, alpha, 255)[0]; }
  static uint8_t Bg() { return Blended({0, 0, 0}, {kBackground, kBackground, kBackground}, 255)[0]; }
  // Moves only the clock. Records change when StepEffectRecord or UpdateTimedAnimations is called
  // afterwards.
  static void Later(uint32_t ms) { platform::AdvanceVirtualClock(ms); }
  // Steps the awaited effect until it ends; false if it never does within limit ticks.
  static bool RunEffect(int limit = 400) {
    // With nothing awaited this returns true without a step, so a test that expects a wait has to
    // check AwaitedEffect beforehand. 400 ticks of 33 ms are 13.2 s of virtual time.
    for (int t = 0; t < limit && render::AwaitedEffect != 0; ++t) {
      Later(33);
      render::StepEffectRecord();
    }
    return render::AwaitedEffect == 0;
  }
  // The counterpart of RunEffect for animations stepped by UpdateTimedAnimations. Their end shows
  // in ScriptGoFlag returning to 1, not in AwaitedEffect, and a flag that is already 1 returns
  // true at once.
  static bool RunTimed(int limit = 400) {
    for (int t = 0; t < limit && !engine::RunFlags.ScriptGoFlag; ++t) {
      Later(33);
      render::UpdateTimedAnimations();
    }
    return engine::RunFlags.ScriptGoFlag != 0;
  }
};

// The arguments are picture, x, y, source x and y, width, height, fade and slot. Picture 5 covers
// columns 100 to 299 and rows 50 to 149, so (150, 60) is inside it and (90, 60) is not.
TEST_F(CharacterCommands, SetCharactorAtOnceFadedAndNotTwice) {
  EXPECT_EQ(story::SetCharactor(Args({5, 100, 50, 0, 0, 200, 100, 0, 0})), 1);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(Shown(150, 60), Over(Bg(), Grey(5), 255));
  EXPECT_EQ(Shown(90, 60), Bg());

  EXPECT_EQ(story::SetCharactor(Args({6, 400, 50, 0, 0, 200, 100, 2, 1})), 1);
  EXPECT_EQ(render::AwaitedEffect, render::SlotBRecord);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
  EXPECT_EQ(Shown(450, 60), Bg()) << "alpha 0 at the start";
  Later(200);
  render::StepEffectRecord();
  // The alpha is read back from the record and fed into the expected blend, so the test does not
  // depend on the exact speed of the ramp.
  const int a = EffectRecords[render::SlotBRecord].alpha;
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 255);
  EXPECT_EQ(Shown(450, 60), Over(Bg(), Grey(6), a));
  ASSERT_TRUE(RunEffect());
  EXPECT_EQ(Shown(450, 60), Over(Bg(), Grey(6), 255));

  // The same picture again neither reloads nor waits.
  Fill(render::FrameBuffers.SlotBPicture, {1, 1, 1});
  // The slot's buffer now holds grey 1, while picture 6 is grey 72, so a reload would show in the
  // pixel.
  EXPECT_EQ(story::SetCharactor(Args({6, 400, 50, 0, 0, 200, 100, 2, 1})), 1);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(Shown(450, 60), Over(Bg(), 1, 255));
}

// Takes one slot through three cases in order: empty, swapped at once with fade 0, and
// cross-faded. Each case starts from the picture the one before it left.
TEST_F(CharacterCommands, ChangeCharactorOnEmptySwapAndCrossFade) {
  story::ChangeCharactor(Args({5, 100, 50, 0, 0, 200, 100, 2, 0}));
  EXPECT_EQ(EffectRecords[render::SlotARecord].kind, 2) << "an empty slot fades in as SetCharactor";
  EXPECT_EQ(render::AwaitedEffect, render::SlotARecord);
  ASSERT_TRUE(RunEffect());

  EffectRecords[render::SlotARecord].alpha = 128;
  story::ChangeCharactor(Args({7, 100, 50, 0, 0, 200, 100, 0, 0}));
  EXPECT_EQ(EffectRecords[render::SlotARecord].alpha, 128) << "the swap keeps the alpha";
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(Shown(150, 60), Over(Bg(), Grey(7), 128));
  // Back to full alpha, because the cross-fade check below expects the old picture to be opaque
  // under the new one.
  EffectRecords[render::SlotARecord].alpha = 255;

  story::ChangeCharactor(Args({8, 100, 50, 0, 0, 200, 100, 1, 0}));
  const auto& fade = EffectRecords[render::ThirdCharacterRecord];
  EXPECT_EQ(fade.kind, 0x80);
  EXPECT_EQ(render::AwaitedEffect, render::ThirdCharacterRecord);
  // The slot already carries the new picture number while the screen still shows picture 7. The
  // fade itself runs in the third record.
  EXPECT_EQ(EffectRecords[render::SlotARecord].subKind, 8);
  Later(800);
  render::StepEffectRecord();
  ASSERT_GT(fade.alpha, 0);
  ASSERT_LT(fade.alpha, 255);
  EXPECT_EQ(Shown(150, 60), Over(Over(Bg(), Grey(7), 255), Grey(8), fade.alpha)) << "mid-fade";
  ASSERT_TRUE(RunEffect());
  EXPECT_EQ(fade.kind, 0);
  EXPECT_EQ(Shown(150, 60), Over(Bg(), Grey(8), 255)) << "the new picture is the slot's";
}

// The arguments are fade and slot. Slot A goes at once and slot B through a fade, which has to let
// the script run again when it ends.
TEST_F(CharacterCommands, EraseCharactorAtOnceAndFaded) {
  story::SetCharactor(Args({5, 100, 50, 0, 0, 200, 100, 0, 0}));
  story::SetCharactor(Args({6, 400, 50, 0, 0, 200, 100, 0, 1}));
  story::EraseCharactor(Args({0, 0}));
  EXPECT_EQ(Shown(150, 60), Bg());
  EXPECT_EQ(EffectRecords[render::SlotARecord].subKind, 0);
  story::EraseCharactor(Args({3, 1}));
  EXPECT_EQ(render::AwaitedEffect, render::SlotBRecord);
  ASSERT_TRUE(RunEffect());
  EXPECT_EQ(Shown(450, 60), Bg());
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
}

TEST_F(CharacterCommands, EntryMotionsReachTheirTargets) {
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    // Fills slot B on each pass with columns 400 to 599 over the full height, so that (450, 300)
    // lies inside it for the kind 3 check.
    EffectRecords[render::SlotBRecord] = {400, 0, 0, 0, 200, 600, 255, 9, 1, 0};
    story::SetCharEffect(Args({100, 50, 200, 100, 0, 0, kind, 1, 5, 0}));
    EXPECT_EQ(render::AwaitedEffect, render::AwaitedCharacterMotion);
    EXPECT_EQ(EffectRecords[render::SlotARecord].kind, kind == 3 ? 0x8000 : 1);
    if (kind == 3) {
      EXPECT_EQ(Shown(450, 300), Bg()) << "slot B is hidden while slot A drops in";
    }
    ASSERT_TRUE(RunEffect());
    const auto& a = EffectRecords[render::SlotARecord];
    EXPECT_EQ(a.kind, 1);
    EXPECT_EQ(a.x, 100);
    EXPECT_EQ(a.width, 200);
    EXPECT_EQ(a.height, 100);
    EXPECT_EQ(Shown(150, 60), Over(Bg(), Grey(5), 255));
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
    // Leaves by the same kind of motion. The limit is doubled to 800 ticks, and `a` refers to the
    // live record, so it shows the state after the run.
    story::EraseCharEffect(Args({0, 1, kind}));
    ASSERT_TRUE(RunEffect(800));
    EXPECT_EQ(a.kind, 0);
  }
}

TEST_F(CharacterCommands, EntryMotionAtOnceWhenEffectsAreOffOrSkipping) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    // Each pass turns on exactly one way, as both flags are assigned from comparisons. A nonzero
    // EffectFlag means effects are off.
    screens::OptionSettings.EffectFlag = way == 0;
    engine::RunFlags.AutoSkipFlag = way == 1;
    if (way == 2) platform::NoteKeyState(platform::Key::Ctrl, true);
    story::SetCharEffect(Args({100, 50, 200, 100, 0, 0, 2, 1, 5, 0}));
    EXPECT_EQ(render::AwaitedEffect, 0);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
    EXPECT_EQ(render::ExtraEffectRecords[render::CharacterMotionRecord].kind, 0);
    EXPECT_EQ(Shown(150, 60), Over(Bg(), Grey(5), 255));
    EXPECT_EQ(story::EraseCharEffect(Args({0, 1, 0})), 0);
    EXPECT_EQ(EffectRecords[render::SlotARecord].kind, 0);
    EXPECT_EQ(render::AwaitedEffect, 0);
    // Releases Ctrl, which would otherwise stay held and shorten effects in whatever runs next.
    platform::ResetInputState();
  }
}

// The Lst forms take the same arguments without the leading picture number, which comes from the
// name instead.
TEST_F(CharacterCommands, ListNamesLines0And100AndNot101) {
  EXPECT_EQ(story::SetCharactorLst(Args({100, 50, 0, 0, 200, 100, 0, 0}, "chara0")), 1);
  EXPECT_EQ(EffectRecords[render::SlotARecord].subKind, 10);
  EXPECT_EQ(Shown(150, 60), Over(Bg(), Grey(10), 255));
  EXPECT_EQ(story::ChangeCharactorLst(Args({100, 50, 0, 0, 200, 100, 0, 0}, "chara100")), 1);
  EXPECT_EQ(EffectRecords[render::SlotARecord].subKind, 110);
  EXPECT_EQ(Shown(150, 60), Over(Bg(), Grey(110), 255));
  // An unusable name answers 0 and must leave the records alone: slot B stays empty and slot A
  // keeps picture 110.
  EXPECT_EQ(story::SetCharactorLst(Args({100, 50, 0, 0, 200, 100, 0, 1}, "chara101")), 0);
  EXPECT_EQ(story::ChangeCharactorLst(Args({100, 50, 0, 0, 200, 100, 0, 0}, "chara101")), 0);
  EXPECT_EQ(EffectRecords[render::SlotBRecord].kind, 0);
  EXPECT_EQ(EffectRecords[render::SlotARecord].subKind, 110);
}

class LayerCommands : public CharacterCommands {
 protected:
  void SetUp() override {
    CharacterCommands::SetUp();
    // The switch to layers has to come before any Ex command of these tests.
    EXPECT_EQ(story::SetCharaMode(Args({})), 0);
  }
  // Slot s shows picture p in columns x .. x + 199 of rows 0-99.
  static void ShowSlot(int s, int p, int x) {
    // Showing takes two steps: SetCharactorEx puts the picture into the hidden slot and
    // ShowCharactor reveals it, at once here because its fade argument is 0.
    story::SetCharactorEx(Args({p, 0, x, 0, 200, 100, 0, 0, s}));
    story::ShowCharactor(Args({0, 0, 0, 0, 0, s}));
  }
  // The expected value of a layer at rest. It goes through the rounded masked kernel at 256,
  // whereas Over blends at up to 255, so the two are not interchangeable. All eight bytes are
  // alike, so the first stands for them.
  static uint8_t Layer(uint8_t d, int p) {
    uint8_t dst[8], src[8], msk[8];
    for (int i = 0; i < 8; ++i) dst[i] = d, src[i] = Grey(p), msk[i] = 255;
    render::ReferenceBlendKernels.maskedRounded(dst, src, msk, 8, 256);
    return dst[0];
  }
};

// Slot 1 covers columns 0 to 199 and slot 2 columns 100 to 299. Column 50 therefore shows slot 1
// alone and column 150 shows both, which reveals the stacking order.
TEST_F(LayerCommands, ChangeOfSlotOneStaysBehindSlotTwo) {
  ShowSlot(1, 5, 0);
  ShowSlot(2, 6, 100);
  EXPECT_EQ(Shown(50, 50), Layer(Bg(), 5));
  EXPECT_EQ(Shown(150, 50), Layer(Layer(Bg(), 5), 6));
  story::ChangeCharactorEx(Args({7, 0, 0, 0, 200, 100, 0, 0}));
  EXPECT_EQ(story::ShowCharactorChange(Args({0, 2, 0, 0, 0, 1})), 1);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
  Later(200);
  render::UpdateTimedAnimations();
  const auto& stage = EffectRecords[render::LayerMoveRecord];
  ASSERT_GT(stage.alpha, 0);
  ASSERT_LT(stage.alpha, 255);
  // The old picture stays at full strength and the new one fades in above it, before slot 2 is
  // drawn.
  const uint8_t mid = Over(Layer(Bg(), 5), Grey(7), stage.alpha);
  EXPECT_EQ(Shown(50, 50), mid);
  EXPECT_EQ(Shown(150, 50), Layer(Over(Layer(Bg(), 5), Grey(7), stage.alpha), 6)) << "slot 2 in front";
  ASSERT_TRUE(RunTimed());
  EXPECT_EQ(Shown(50, 50), Layer(Bg(), 7));
  EXPECT_EQ(Shown(150, 50), Layer(Layer(Bg(), 7), 6));
  EXPECT_EQ(EffectRecords[render::LayerPictureRecord + 1].subKind, 7);
}

TEST_F(LayerCommands, ShowCharactorChangeOnHiddenAndAtOnce) {
  story::ChangeCharactorEx(Args({5, 0, 0, 0, 200, 100, 0, 0}));
  story::ShowCharactorChange(Args({0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(EffectRecords[render::LayerPictureRecord].kind, 1) << "a hidden slot takes the staged picture";
  EXPECT_EQ(Shown(50, 50), Layer(Bg(), 5));
  story::ChangeCharactorEx(Args({8, 0, 0, 0, 200, 100, 0, 0}));
  story::ShowCharactorChange(Args({0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(EffectRecords[render::LayerMoveRecord].kind, 0);
  EXPECT_EQ(Shown(50, 50), Layer(Bg(), 8));
}

TEST_F(LayerCommands, ShowCharactorPartsFadesThePartsIn) {
  story::SetCharactorEx(Args({5, 9, 100, 100, 200, 100, 0, 0, 0}));
  story::ShowCharactor(Args({0, 0, 0, 0, 0, 0}));
  story::ChangeCharaPartsEx(Args({3, 8, 10, 16, 4, 0, 10}));
  EXPECT_EQ(story::ShowCharactorParts(Args({0, 2, 1, 200, 0, 0})), 0);
  const auto& parts = EffectRecords[render::LayerPartsMoveRecord];
  EXPECT_EQ(parts.kind, 0x12);
  Later(300);
  render::UpdateTimedAnimations();
  ASSERT_GT(parts.alpha, 0);
  const uint8_t slot = Layer(Bg(), 5);
  // The slot's 100, 100 plus the parts' 8, 10 gives 108, 110. One row up, the parts begin at row
  // 109, so row 110 shows them and row 108 shows only the slot.
  EXPECT_EQ(Shown(108, 110), Over(slot, Grey(9), parts.alpha)) << "parts at the slot's offset, one row up";
  EXPECT_EQ(Shown(108, 108), slot);
  ASSERT_TRUE(RunTimed());
  const auto& target = EffectRecords[render::LayerPartsRecord];
  EXPECT_EQ(target.kind, 1);
  EXPECT_EQ(target.x, 8);
  EXPECT_EQ(target.alpha, 200);
}

// Slots 0 and 2 are filled and slot 1 is left empty, so showing all must cope with a gap. The
// erase empties the slots, which is why both are set again before the faded form.
TEST_F(LayerCommands, ShowCharactorAllAtOnceAndFaded) {
  story::SetCharactorEx(Args({5, 0, 0, 0, 200, 100, 0, 0, 0}));
  story::SetCharactorEx(Args({6, 0, 300, 0, 200, 100, 0, 0, 2}));
  EXPECT_EQ(story::ShowCharactorALL(Args({0, 0, 0, 0})), 1);
  EXPECT_EQ(Shown(50, 50), Layer(Bg(), 5));
  EXPECT_EQ(Shown(350, 50), Layer(Bg(), 6));
  story::EraseCharaAllEx(Args({0, 0}));
  EXPECT_EQ(Shown(50, 50), Bg());
  story::SetCharactorEx(Args({5, 0, 0, 0, 200, 100, 0, 0, 0}));
  story::SetCharactorEx(Args({6, 0, 300, 0, 200, 100, 0, 0, 2}));
  EXPECT_EQ(story::ShowCharactorALL(Args({0, 2, 0, 0})), 0);
  EXPECT_EQ(render::AwaitedEffect, render::LayerFadeRecord);
  ASSERT_TRUE(RunEffect());
  EXPECT_EQ(Shown(50, 50), Layer(Bg(), 5));
  EXPECT_EQ(Shown(350, 50), Layer(Bg(), 6));
}

TEST_F(LayerCommands, EraseCharactorExLeavesNoStaleWait) {
  ShowSlot(0, 5, 0);
  EXPECT_EQ(story::EraseCharactorEx(Args({0, 0})), 0);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(Shown(50, 50), Bg());
  ShowSlot(0, 5, 0);
  story::EraseCharactorEx(Args({2, 0}));
  EXPECT_EQ(render::AwaitedEffect, render::LayerPictureRecord);
  ASSERT_TRUE(RunEffect());
  EXPECT_EQ(Shown(50, 50), Bg());
}

TEST_F(LayerCommands, FastForwardFormsReachTheEndAtOnce) {
  story::SetCharactorInstant(Args({5, 100, 50, 0, 0, 200, 100, 2, 0}));
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(EffectRecords[render::SlotARecord].kind, 1);
  story::SetCharactorExInstant(Args({6, 0, 0, 200, 200, 100, 0, 0, 1}));
  story::ShowCharactorInstant(Args({0, 2, 0, 0, 0, 1}));
  EXPECT_EQ(Shown(50, 250), Layer(Bg(), 6));
  story::ChangeCharactorExInstant(Args({7, 0, 0, 200, 200, 100, 0, 0, 1}));
  // Set by hand so that the next check can tell whether the instant form clears it, as the normal
  // form does when it fades.
  engine::RunFlags.ScriptGoFlag = 1;
  EXPECT_EQ(story::ShowCharactorChangeInstant(Args({0, 2, 0, 0, 0, 1})), 1);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1) << "fast-forwarding is not stalled";
  EXPECT_EQ(Shown(50, 250), Layer(Bg(), 7));
  EXPECT_EQ(EffectRecords[render::LayerPictureRecord + 1].subKind, 7);
  story::EraseCharaAllExInstant(Args({2, 0}));
  story::EraseCharaAllInstant(Args({2, 0}));
  EXPECT_EQ(Shown(50, 250), Bg());
  EXPECT_EQ(render::AwaitedEffect, 0);
}

}  // namespace
