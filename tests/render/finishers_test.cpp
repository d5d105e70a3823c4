/*
 * Checks the functions that cut a running effect short: SkipEffectRecord for a click,
 * SkipEffectRecordAlt for skipping, and FinishTextReveal for text and captions. Both skip
 * functions look at the rule fade, the layer moves and the layer-set fade before the awaited
 * record, so a test has to leave those records idle to reach the awaited one. The two can end the
 * same kind differently, for example by copying a picture or by exchanging the buffers. They may
 * also return true without having ended anything, so the tests read the record and the wait as
 * well.
 */
#include <cstring>

#include "EffectFixture.h"
#include "render/EffectStepper.h"

namespace effects_test {
namespace {

using render::EffectRecords;

// What a finisher leaves in the awaited record 3.
struct End {
  bool changed;  // false: the record and the wait are as they were
  // The three values from here on are compared just when changed is true; otherwise Expect looks
  // for the values Running put in.
  int32_t alpha;
  int32_t kind;
  bool finished;
};

struct Case {
  int32_t kind;
  End click;  // SkipEffectRecord
  End skip;   // SkipEffectRecordAlt: skipping and the effects-off option
};

class Finishers : public EffectTest {
 protected:
  render::EffectRecord& Running(int32_t kind) {
    auto& r = Await(3);
    // Alpha 77 is an end value of none of the fades, so a record that was not touched can be told
    // from a finished one. Height 40 serves the reveal, which copies it into speed.
    r = Rec({.height = 40, .alpha = 77, .kind = kind, .speed = 1600});
    return r;
  }
  static void Expect(const render::EffectRecord& r, const End& e, int32_t kind, const char* who) {
    if (!e.changed) {
      EXPECT_EQ(r.alpha, 77) << who << std::hex << kind;
      EXPECT_EQ(r.kind, kind) << who << std::hex << kind;
      EXPECT_EQ(render::AwaitedEffect, 3) << who << std::hex << kind;
      return;
    }
    EXPECT_EQ(r.alpha, e.alpha) << who << std::hex << kind;
    EXPECT_EQ(r.kind, e.kind) << who << std::hex << kind;
    EXPECT_EQ(Finished(), e.finished) << who << std::hex << kind;
  }
};

TEST_F(Finishers, EachKindByClickAndBySkip) {
  const End same{false, 0, 0, false};
  const Case cases[] = {
      {0x2, {true, 255, 1, true}, {true, 255, 1, true}},
      {0x4, {true, 0, 0, true}, {true, 0, 0, true}},
      {0x8, {true, 0, 0, true}, {true, 0, 0, true}},
      {0x40, {true, 77, 1, true}, same},  // a running reveal is not cut short by skipping
      {0x20, same, same},
      {0x100, same, same},
      {0x10000000, same, same},
  };
  for (const Case& c : cases) {
    auto& r = Running(c.kind);
    EXPECT_TRUE(render::SkipEffectRecord());
    Expect(r, c.click, c.kind, "click ");
    // Starts the effect afresh, since the click may have ended it. r still refers to the same
    // record 3.
    Running(c.kind);
    EXPECT_TRUE(render::SkipEffectRecordAlt());
    Expect(r, c.skip, c.kind, "skip ");
  }
}

TEST_F(Finishers, CrossFadeIsCopiedByAClickAndSwappedBySkipping) {
  Fill(render::FrameBuffers.PreviousPicture, 0x66);
  uint8_t* background = render::FrameBuffers.BackgroundBuffer;
  Running(0x8);
  render::SkipEffectRecord();
  EXPECT_EQ(render::FrameBuffers.BackgroundBuffer, background);
  // The click leaves the buffer pointer alone and changes the bytes; skipping, below, makes the
  // old background buffer the previous picture.
  EXPECT_EQ(background[10], 0x66);
  EXPECT_EQ(EffectRecords[3].height, static_cast<int32_t>(platform::NowMs()));

  Running(0x8);
  render::SkipEffectRecordAlt();
  EXPECT_EQ(render::FrameBuffers.PreviousPicture, background);
}

TEST_F(Finishers, ClickCompletesTheRevealAndMarksTheCaptionEnd) {
  auto& r = Running(0x40);
  render::SkipEffectRecord();
  // A reveal is complete when speed has reached height, here 40.
  EXPECT_EQ(r.speed, 40);
  EXPECT_EQ(r.sourceX, 1);

  auto& c = Running(0x20);
  render::SkipEffectRecord();
  // The table above calls 0x20 unchanged because it compares alpha, kind and the wait; the click
  // still writes this mark into y.
  EXPECT_EQ(c.y, 0x0FFFFFF0);
}

TEST_F(Finishers, TitleFadesAreEndedAtTheirNextStepBySkipping) {
  for (int32_t kind : {0x100000, 0x200000, 0x400000}) {
    Running(kind);
    render::EffectStartTime = platform::NowMs();
    render::SkipEffectRecordAlt();
    // With the start at 0 the elapsed time is the whole clock reading, so the fade's own step ends
    // it and does its closing work.
    EXPECT_EQ(render::EffectStartTime, 0u) << std::hex << kind;
  }
  // Together with 0x10000000 the start time must stay as it was, here 5.
  Running(0x400000 | 0x10000000);
  render::EffectStartTime = 5;
  render::SkipEffectRecordAlt();
  EXPECT_EQ(render::EffectStartTime, 5u);
}

TEST_F(Finishers, FreePartsFadeAndCharacterMotionNameNoRecord) {
  for (int k : {100, 200}) {
    // Every record runs a fade, except those the finishers look at before the awaited one.
    for (auto& r : EffectRecords) r = Rec({.alpha = 9, .kind = 0x4});
    // These are looked at before the awaited record, so a fade left in them would be handled first
    // and hide what 100 and 200 do.
    for (int r : {27, 46, 47, 48}) EffectRecords[r] = {};
    render::AwaitedEffect = k;
    EXPECT_TRUE(render::SkipEffectRecord()) << k;
    EXPECT_TRUE(render::SkipEffectRecordAlt()) << k;
    EXPECT_EQ(render::AwaitedEffect, k);
    for (int r = 1; r < 27; ++r) EXPECT_EQ(EffectRecords[r].alpha, 9) << r;
  }
}

TEST_F(Finishers, NothingAwaitedOrASystemScreenRefuses) {
  EXPECT_FALSE(render::SkipEffectRecord());
  EXPECT_FALSE(render::SkipEffectRecordAlt());
  for (int mode : {65, 66, 67, 68}) {
    Running(0x2);
    engine::GameMode = mode;
    // Refused although a fade is awaited: in these modes the record must keep its kind 2.
    EXPECT_FALSE(render::SkipEffectRecordAlt()) << mode;
    EXPECT_EQ(EffectRecords[3].kind, 2);
  }
}

TEST_F(Finishers, WipesEndInEveryDirection) {
  for (int direction : {1, 2, 3}) {
    render::WipeDirection = direction;
    // Read again on each pass, because the finished wipe exchanges the buffers and an earlier
    // pointer would name the wrong one.
    uint8_t* background = render::FrameBuffers.BackgroundBuffer;
    auto& r = Await(2);
    r = Rec({.x = 8, .y = 6, .height = 4, .alpha = 255, .kind = 0x10});
    EXPECT_TRUE(render::SkipEffectRecord());
    EXPECT_TRUE(Finished()) << direction;
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.height, direction == 2 ? 0 : 4);
    EXPECT_EQ(render::FrameBuffers.PreviousPicture, background);
  }
}

TEST_F(Finishers, LayerSetFadeInAndRuleFadeComeFirst) {
  EffectRecords[48].kind = 2;
  // Record 40 has a subKind and is brought to its end; 41 has none and stays at kind 2. The wait
  // ends although the awaited record 3 keeps its own fade.
  EffectRecords[40] = Rec({.alpha = 10, .subKind = 5, .kind = 2});
  EffectRecords[41] = Rec({.alpha = 10, .kind = 2});
  Running(0x4);
  EXPECT_TRUE(render::SkipEffectRecord());
  EXPECT_EQ(EffectRecords[40].alpha, 255);
  EXPECT_EQ(EffectRecords[40].kind, 1);
  EXPECT_EQ(EffectRecords[41].kind, 2);
  EXPECT_EQ(EffectRecords[48].kind, 0);
  EXPECT_EQ(EffectRecords[3].kind, 0x4);
  EXPECT_TRUE(Finished());

  Fill(render::FrameBuffers.PreviousPicture, 0x12);
  EffectRecords[27].kind = 0x12;
  Running(0x2);
  EXPECT_TRUE(render::SkipEffectRecordAlt());
  EXPECT_EQ(EffectRecords[27].kind, 0x12);  // the 0x10 variants wait for their own end
  EffectRecords[27].kind = 0x2;
  render::SkipEffectRecord();
  EXPECT_EQ(EffectRecords[27].kind, 0);
  EXPECT_EQ(render::FrameBuffers.BackgroundBuffer[7], 0x12);
}

TEST_F(Finishers, ALayerMoveOfASlotOutsideTheSetIsNoMove) {
  EffectRecords[46].kind = 2;
  // Slot 44 is outside the set, so the move is passed over without being written anywhere.
  EffectRecords[47] = Rec({.subKind = 44, .kind = 2});
  Running(0x2);
  EXPECT_TRUE(render::SkipEffectRecordAlt());
  EXPECT_EQ(EffectRecords[47].kind, 2);
  EXPECT_EQ(EffectRecords[3].kind, 1);  // the awaited fade is ended instead

  EffectRecords[47] = Rec({.x = 3, .subKind = 1, .kind = 2 | 0x10});
  EffectRecords[46] = Rec({.x = 9, .y = 4, .kind = 2});
  EXPECT_TRUE(render::SkipEffectRecord());
  EXPECT_EQ(EffectRecords[41].kind, 1);
  // The x values 9 and 3 differ to show the source: record 41 takes its place from 46, record 44
  // from 47.
  EXPECT_EQ(EffectRecords[41].x, 9);
  EXPECT_EQ(EffectRecords[44].kind, 1);
  EXPECT_EQ(EffectRecords[44].x, 3);
  EXPECT_EQ(EffectRecords[46].kind, 0);
}

TEST_F(Finishers, SkippingAWindowFadeClosesTheWindowUnlessTheBackgroundIsFadingIn) {
  EffectRecords[5] = Rec({.alpha = 100, .kind = 4});
  EffectRecords[6].kind = 1;
  Await(1);
  // While record 1 has kind 2, the skip returns true but leaves the window open; kind 1 lets it
  // close.
  EffectRecords[1].kind = 2;
  EXPECT_TRUE(render::SkipEffectRecordAlt());
  EXPECT_EQ(EffectRecords[5].kind, 4);
  EffectRecords[1].kind = 1;
  EXPECT_TRUE(render::SkipEffectRecordAlt());
  EXPECT_EQ(EffectRecords[5].kind, 0);
  EXPECT_EQ(EffectRecords[6].kind, 0);
  EXPECT_TRUE(Finished());
}

TEST_F(Finishers, FinishTextRevealByTextAndCaptionKinds) {
  auto& text = Await(6);
  text = Rec({.sourceX = 6, .height = 33, .kind = 0x40});
  EXPECT_TRUE(render::FinishTextReveal());
  EXPECT_EQ(text.speed, 33);
  EXPECT_EQ(text.kind, 1);
  EXPECT_TRUE(Finished());

  // With no record awaited the reveal of the text itself is completed.
  render::AwaitedEffect = 200;
  text = Rec({.height = 12, .kind = 0x40});
  render::FinishTextReveal();
  EXPECT_EQ(text.speed, 12);

  struct CaptionCase {
    int32_t caption;
    int32_t alpha;
    int32_t speed;
  };
  // The first two caption kinds clear the text's alpha and keep speed 5, the other two keep alpha
  // 90 and clear speed. In all four the caption record ends at kind 1 and the script goes on.
  for (const CaptionCase& c : {CaptionCase{0x20, 0, 5}, CaptionCase{0x40, 0, 5}, CaptionCase{0x80, 90, 0},
                               CaptionCase{0x100, 90, 0}}) {
    text = Rec({.alpha = 90, .kind = 1, .speed = 5});
    EffectRecords[31].kind = c.caption;
    engine::RunFlags.ScriptGoFlag = 0;
    render::FinishTextReveal();
    EXPECT_EQ(text.alpha, c.alpha) << c.caption;
    EXPECT_EQ(text.speed, c.speed) << c.caption;
    EXPECT_EQ(text.kind, 0);
    EXPECT_EQ(EffectRecords[31].kind, 1);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  }
}

}  // namespace
}  // namespace effects_test
