// Background commands run as scripts: pictures shown at once and faded in, cross-fades and wipes,
// rule-picture changes, the slide, and their fast-forward end states.
#include <gtest/gtest.h>

#include "story/Commands.h"
#include "story/FadeSpeed.h"
#include "story/SceneScript.h"

namespace {

using render::EffectRecords;

// The table answers from 1 up to the highest index the caller allows, and other indexes give 6200.
// Index 5 shows the limit: 8000 when 5 is allowed, 6200 when the limit is 4. Entry 4 is itself
// 6200, so a refused 4 looks the same as an accepted one.
TEST(FadeSpeedTable, IndexesGiveTheTableAndOthersTheFallback) {
  struct Case {
    int32_t index, highest, speed;
  } cases[] = {{1, 4, 1593}, {2, 4, 2800}, {3, 4, 4500}, {4, 4, 6200}, {5, 5, 8000}, {5, 4, 6200},
               {4, 3, 6200}, {0, 4, 6200}, {-1, 5, 6200}, {6, 5, 6200}, {INT32_MIN, 5, 6200}};
  for (const Case& c : cases) EXPECT_EQ(story::FadeSpeed(c.index, c.highest), c.speed) << c.index << " " << c.highest;
}

// Each unfade kind is the fade kind shifted left by 8 bits, as 0x12 becomes 0x1200. An argument
// outside 0 to 4 returns false and leaves the output as it was, which the 77 shows.
TEST(FadeSpeedTable, RuleKindsMapTheirArgumentsAndRefuseOthers) {
  const int32_t fade[] = {0x2, 0x4, 0x12, 0x14, 0x8};
  const int32_t unfade[] = {0x200, 0x400, 0x1200, 0x1400, 0x800};
  for (int32_t a = 0; a < 5; ++a) {
    int32_t kind = -1;
    EXPECT_TRUE(story::RuleFadeKind(a, kind));
    EXPECT_EQ(kind, fade[a]);
    EXPECT_TRUE(story::RuleUnfadeKind(a, kind));
    EXPECT_EQ(kind, unfade[a]);
  }
  for (int32_t a : {-1, 5, 100}) {
    int32_t kind = 77;
    EXPECT_FALSE(story::RuleFadeKind(a, kind));
    EXPECT_FALSE(story::RuleUnfadeKind(a, kind));
    EXPECT_EQ(kind, 77);
  }
}

using BackgroundScript = SceneScript;

// Record 1 describes the background: kind 1 is a picture at rest and subKind is the picture's
// number. With a time index of 0 no effect is awaited, so the next tick already runs SetFlag.
TEST_F(BackgroundScript, SetBackGroundShowsThePictureAtOnce) {
  Run("%SetBackGround(3,0);%SetFlag(5);");
  Tick();
  EXPECT_TRUE(Shows(FramePixel(), 3));
  EXPECT_EQ(Rec(1).kind, 1);
  EXPECT_EQ(Rec(1).alpha, 255);
  EXPECT_EQ(Rec(1).subKind, 3);
  EXPECT_EQ(render::AwaitedEffect, 0);
  Tick();
  EXPECT_TRUE(Flag(5));
}

// Each composed frame of the fade is the previous frame with the new picture blended in at the
// fade's alpha; the script resumes on the first tick whose alpha passes 255.
TEST_F(BackgroundScript, SetBackGroundFadesInAtTheSpeedOfItsIndex) {
  struct Case {
    int t;
    int32_t speed;
  } cases[] = {{1, 1593}, {2, 2800}, {3, 4500}, {4, 6200}, {9, 6200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    // Each row gets a fresh scene with the clock back at its start. The matching TearDown closes
    // the row, in addition to the pair that GoogleTest calls itself.
    SetUp();
    Run("%SetBackGround(2,0);%SetBackGround(3," + std::to_string(c.t) + ");%SetFlag(5);");
    // Tick 0 shows picture 2 and tick 1 starts the fade. No time has passed since the start, so
    // the frame still shows picture 2.
    Ticks(2);
    EXPECT_EQ(Rec(1).kind, 2);
    EXPECT_EQ(Rec(1).speed, c.speed);
    EXPECT_TRUE(Shows(FramePixel(), 2));
    bool resumed = false;
    // The limit leaves room for the slowest row: at 1593 the alpha reaches 256 after about 1,607
    // ms, which is 49 ticks after the start.
    for (int k = 2; k < 80 && !resumed; ++k) {
      // At speed 1593 the first step is 33 ms x 0.1593 = 5.26, truncated to an alpha of 5.
      const int a = FadeAlphaAt(TimeOfTick(k) - TimeOfTick(1), c.speed);
      // Must be read before the tick, because the new frame is blended over this one.
      const Bgr previous = FramePixel();
      Tick();
      resumed = a > 255;
      ASSERT_EQ(Flag(5), resumed) << "tick " << k;
      EXPECT_EQ(FramePixel(), Blended(previous, ColourOf(3), resumed ? 255 : a)) << "tick " << k;
    }
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(Shows(FramePixel(), 3));
    EXPECT_EQ(Rec(1).kind, 1);
    EXPECT_EQ(Rec(1).alpha, 255);
    TearDown();
  }
}

// Asking for the number already shown keeps the pixels in the buffer, so changing the archive has
// no effect on picture 5. Picture 8 is the exception and picks up the new colour.
TEST_F(BackgroundScript, TheShownPictureIsReadAgainOnlyWhenItIsPicture8) {
  for (int p : {5, 8}) {
    SCOPED_TRACE(p);
    SetUp();
    EXPECT_EQ(story::SetBackGround(Args({p, 0})), 1);
    std::vector<Bgr> other = Palette();
    other[static_cast<size_t>(p)] = {1, 2, 3};
    WritePictures(other);
    story::SetBackGround(Args({p, 0}));
    EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 10, 10), (p == 8 ? Bgr{1, 2, 3} : ColourOf(p)));
    TearDown();
  }
}

TEST_F(BackgroundScript, SetBackGroundForgetsTheBackgroundMovie) {
  // The first entry and entry 99 are both set, to show that the clearing reaches beyond the start
  // of the record.
  movie::BackgroundMovieRecord[0] = 3;
  movie::BackgroundMovieRecord[99] = 9;
  story::SetBackGround(Args({4, 1}));
  EXPECT_EQ(movie::BackgroundMovieRecord[0], 0);
  EXPECT_EQ(movie::BackgroundMovieRecord[99], 0);
  EXPECT_EQ(render::AwaitedEffect, 1);
  // The script stands still while the fade on record 1 is awaited.
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
}

// Index 0 clears the record at once and awaits nothing. Other indexes set kind 4, which fades out
// from alpha 255, and -2 gets the fallback speed of 6200. The picture number becomes 0 immediately
// in both cases.
TEST_F(BackgroundScript, EraseBackGroundAtOnceOrFadingOut) {
  struct Case {
    int t;
    int32_t kind, alpha, speed;
  } cases[] = {{0, 0, 0, 0}, {1, 4, 255, 1593}, {3, 4, 255, 4500}, {4, 4, 255, 6200}, {-2, 4, 255, 6200}};
  for (const Case& c : cases) {
    SetUp();
    // Record 1 is filled by hand, so no picture has to be loaded and the speed is known to be 0
    // before the command.
    Rec(1) = {};
    Rec(1).alpha = 255;
    Rec(1).subKind = 7;
    Rec(1).kind = 1;
    EXPECT_EQ(story::EraseBackGround(Args({c.t})), 1);
    EXPECT_EQ(Rec(1).subKind, 0);
    EXPECT_EQ(Rec(1).kind, c.kind) << c.t;
    EXPECT_EQ(Rec(1).alpha, c.alpha) << c.t;
    EXPECT_EQ(Rec(1).speed, c.speed) << c.t;
    EXPECT_EQ(render::AwaitedEffect, c.t == 0 ? 0 : 1);
    TearDown();
  }
}

TEST_F(BackgroundScript, EraseBackGroundFadesToTheFrameBelowAndTheScriptGoesOn) {
  Run("%SetBackGround(3,0);%EraseBackGround(2);%SetFlag(5);");
  // The fade starts on tick 1. After 27 more ticks 891 ms have passed, which is too early; after
  // 28 it is 924 ms, past the end at 911.
  const int resumed = TicksUntilFlag(5, 60);
  // 255 / 0.28 ms: the fade passes its end at about 911 ms, on tick 1 + 28.
  EXPECT_EQ(resumed, 1 + 28);
  EXPECT_EQ(Rec(1).kind, 0);
}

// The cross-fade runs on record 2 with kind 8, while record 1 already carries the new picture's
// number.
TEST_F(BackgroundScript, ChangeBackGroundCrossFadesFromTheOldPicture) {
  Run("%SetBackGround(2,0);%ChangeBackGround(3,1,0);%SetFlag(5);");
  Ticks(2);
  EXPECT_EQ(Rec(2).kind, 8);
  EXPECT_EQ(Rec(1).subKind, 3);
  bool resumed = false;
  for (int k = 2; k < 80 && !resumed; ++k) {
    const int a = FadeAlphaAt(TimeOfTick(k) - TimeOfTick(1), 1593);
    const Bgr previous = FramePixel();
    Tick();
    resumed = a > 255;
    ASSERT_EQ(Flag(5), resumed) << k;
    // While the fade runs, the old picture is drawn at 255 and the new one over it at the fade's
    // alpha. On the last tick only the new one is drawn. Even a blend at 255 is computed from the
    // previous frame, since it need not give the exact colour.
    const Bgr expected = resumed ? Blended(previous, ColourOf(3), 255)
                                 : Blended(Blended(previous, ColourOf(2), 255), ColourOf(3), a);
    EXPECT_EQ(FramePixel(), expected) << k;
  }
  EXPECT_TRUE(resumed);
  EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), ColourOf(3));
  EXPECT_EQ(Rec(2).kind, 0);
}

// An index of 0 takes precedence over the style: no wipe direction is set, and the cross-fade
// finishes on the tick after it starts.
TEST_F(BackgroundScript, ChangeBackGroundAtSpeedZeroEndsAtItsFirstStepWhateverTheStyle) {
  Run("%SetBackGround(2,0);%ChangeBackGround(3,0,1);%SetFlag(5);");
  Ticks(2);
  EXPECT_EQ(Rec(2).kind, 8);
  EXPECT_EQ(render::WipeDirection, 0);
  Tick();
  EXPECT_TRUE(Flag(5));
  EXPECT_TRUE(Shows(FramePixel(), 3));
}

// The stripes are 32 pixels wide, so the 800-pixel frame has 25 of them and each is complete after
// 32 ticks.
TEST_F(BackgroundScript, StripesPaintOneColumnOfEachStripeATickAndEndAfter32) {
  Run("%SetBackGround(2,0);%ChangeBackGround(3,2,1);%SetFlag(5);");
  Ticks(2);
  EXPECT_EQ(Rec(2).kind, 0x10);
  EXPECT_EQ(Rec(2).speed, 1);
  EXPECT_EQ(render::WipeDirection, 1);
  for (int k = 1; k <= 32; ++k) {
    Tick();
    ASSERT_EQ(Flag(5), k == 32) << k;
    // On the last tick column k would belong to the next stripe, and for stripe 24 it would be x =
    // 800, outside the frame.
    if (k == 32) break;
    for (int stripe : {0, 7, 24}) {
      // After k ticks columns 0 to k - 1 of a stripe are new and column k is still old. For k = 5
      // in stripe 7 that means x = 228 is new and x = 229 is old.
      EXPECT_TRUE(Shows(FramePixel(stripe * 32 + k - 1, 100), 3)) << k;
      EXPECT_TRUE(Shows(FramePixel(stripe * 32 + k, 100), 2)) << k;
    }
  }
  EXPECT_TRUE(Shows(FramePixel(31, 500), 3));
  EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 5, 5), ColourOf(3));
}

TEST_F(BackgroundScript, BandsWipeRowsAndEnd) {
  Run("%SetBackGround(2,0);%ChangeBackGround(3,2,2);%SetFlag(5);");
  Ticks(2);
  EXPECT_EQ(Rec(2).kind, 0x10);
  EXPECT_EQ(Rec(2).sourceY, 32);
  EXPECT_EQ(render::WipeDirection, 2);
  Ticks(16);
  EXPECT_FALSE(Flag(5));
  int newRows = 0;
  // Counts new rows in the top 64 lines; a wipe in progress must show some of them but not all.
  for (int y = 0; y < 64; ++y) newRows += Shows(FramePixel(10, y), 3);
  EXPECT_GT(newRows, 0);
  EXPECT_LT(newRows, 64);
  EXPECT_GE(TicksUntilFlag(5, 40), 0);
  EXPECT_TRUE(Shows(FramePixel(10, 10), 3));
}

// For the wipes the speed field holds the shift and the alpha is 255; for the cross-fade it holds
// the fade speed and the alpha starts at 0. Index 4 with style 1 gives a shift of 3 - 4 = -1, so
// the command falls back to the cross-fade at 6200.
TEST_F(BackgroundScript, ChangeBackGroundStylesByRecord) {
  struct Case {
    int v, style;
    bool ctrl;
    int32_t kind, speed, direction;
  } cases[] = {
      {1, 1, false, 0x10, 2, 1},     // stripes, shift 3 - v
      {3, 2, false, 0x10, 0, 2},     // bands, shift 0
      {2, 3, false, 0x10, 2, 3},     // style 3, shift 4 - v
      {2, 1, true, 8, 2800, 0},      // Ctrl: the cross-fade stays
      {4, 1, false, 8, 6200, 0},     // shift -1: no wipe, the cross-fade of index 4
      {4, 2, false, 8, 6200, 0},
      {7, 0, false, 8, 6200, 0},     // outside the table
      {2, 9, false, 8, 2800, 0},     // no such style
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.ctrl) platform::NoteKeyState(platform::Key::Ctrl, true);
    EXPECT_EQ(story::ChangeBackGround(Args({3, c.v, c.style})), 1);
    EXPECT_EQ(Rec(2).kind, c.kind) << c.v << " " << c.style;
    EXPECT_EQ(Rec(2).speed, c.speed) << c.v << " " << c.style;
    EXPECT_EQ(render::WipeDirection, c.direction) << c.v << " " << c.style;
    EXPECT_EQ(Rec(2).alpha, c.kind == 8 ? 0 : 255);
    EXPECT_EQ(render::AwaitedEffect, 2);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
    // No tick has run, so the clock still stands at its start value.
    EXPECT_EQ(render::EffectStartTime, kStart);
    TearDown();
  }
}

// A change that did not finish would stall the script, so indexes inside and outside the table are
// crossed with each style from 0 to 3. The background buffer must hold the new picture when the
// script resumes.
TEST_F(BackgroundScript, EveryChangeStyleEnds) {
  for (int v : {0, 1, 3, 4, 5, -1}) {
    for (int style : {0, 1, 2, 3}) {
      SetUp();
      Run("%SetBackGround(2,0);%ChangeBackGround(3," + std::to_string(v) + "," + std::to_string(style) +
          ");%SetFlag(5);");
      EXPECT_GE(TicksUntilFlag(5, 400), 0) << v << " " << style;
      EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), ColourOf(3)) << v << " " << style;
      TearDown();
    }
  }
}

// The arguments are the picture, the rule, the speed and the rule kind. They go into record 27,
// where kind argument 0 becomes 2, the first value of the fade table.
TEST_F(BackgroundScript, EffectBackGroundRunsARuleFadeThroughData07) {
  Run("%SetBackGround(2,0);%EffectBackGround(3,1,40,0);%SetFlag(5);");
  Ticks(2);
  EXPECT_EQ(Rec(27).kind, 2);
  EXPECT_EQ(Rec(27).alpha, 255);
  EXPECT_EQ(Rec(27).speed, 40);
  EXPECT_EQ(Rec(27).subKind, 1);
  EXPECT_EQ(render::AwaitedEffect, 27);
  // The ramp's bright right side turns first.
  Ticks(2);
  EXPECT_TRUE(Shows(FramePixel(799, 300), 3));
  EXPECT_TRUE(Shows(FramePixel(0, 300), 2));
  EXPECT_GE(TicksUntilFlag(5, 20), 0);
  EXPECT_TRUE(Shows(FramePixel(0, 300), 3));
  EXPECT_EQ(Rec(1).subKind, 3);
}

// The picture changes at once, with a return of 1, when EffectFlag or AutoSkipFlag is set or when
// the kind is not in the table, such as 5. Ctrl does the same for kind 2 but not for kind 3. When
// the effect does start, the return is 0 and the background buffer keeps the old picture, although
// record 1 already has the new number.
TEST_F(BackgroundScript, EffectBackGroundShortcuts) {
  struct Case {
    int effectFlag, autoSkip;
    bool ctrl;
    int kind;
    bool atOnce;
  } cases[] = {{1, 0, false, 4, true},  {0, 0, true, 2, true},  {0, 0, true, 3, false},
               {0, 1, false, 4, true},  {0, 0, false, 0, false}, {0, 0, false, 5, true}};
  for (const Case& c : cases) {
    SetUp();
    story::SetBackGround(Args({2, 0}));
    screens::OptionSettings.EffectFlag = c.effectFlag;
    engine::RunFlags.AutoSkipFlag = c.autoSkip;
    if (c.ctrl) platform::NoteKeyState(platform::Key::Ctrl, true);
    EXPECT_EQ(story::EffectBackGround(Args({3, 1, 40, c.kind})), c.atOnce ? 1 : 0);
    EXPECT_EQ(Rec(1).subKind, 3);
    EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), c.atOnce ? ColourOf(3) : ColourOf(2));
    EXPECT_EQ(render::AwaitedEffect, c.atOnce ? 0 : 27) << c.kind;
    TearDown();
  }
}

// Side 0 brings the new picture in from the right and side 1 from the left. At 200 pixels a step
// the 800-pixel width takes four steps.
TEST_F(BackgroundScript, ScrollBackGroundSlidesInFromEachSide) {
  struct Case {
    int side;
    int32_t x, y, sourceX, sourceY;
    int oldX, newX;  // probes while the slide is a quarter in
  } cases[] = {{0, 800, 0, 0, 0, 100, 700}, {1, 0, 0, 800, 0, 700, 100}};
  for (const Case& c : cases) {
    SetUp();
    Run("%SetBackGround(2,0);%ScrollBackGround(3," + std::to_string(c.side) + ",200);%SetFlag(5);");
    Ticks(2);
    EXPECT_EQ(Rec(1).kind, 0x20000);
    // Record 2 carries the side in its alpha field, stored as side + 1.
    EXPECT_EQ(Rec(2).alpha, c.side + 1);
    EXPECT_EQ(render::AwaitedEffect, 1);
    Tick();  // the first frame moved it by 200
    EXPECT_TRUE(Shows(FramePixel(c.oldX, 300), 2)) << c.side;
    EXPECT_TRUE(Shows(FramePixel(c.newX, 300), 3)) << c.side;
    EXPECT_GE(TicksUntilFlag(5, 10), 0);
    EXPECT_EQ(Rec(1).kind, 1);
    EXPECT_TRUE(Shows(FramePixel(c.oldX, 300), 3));
    TearDown();
  }
}

TEST_F(BackgroundScript, ScrollBackGroundWithoutASlideChangesAtOnce) {
  // Sides 4 and -1, a step of 0 and a set EffectFlag each lead to the immediate change, with no
  // effect awaited.
  for (auto [side, step, effectFlag] : {std::tuple{4, 100, 0}, {-1, 100, 0}, {2, 0, 0}, {1, 50, 1}}) {
    SetUp();
    story::SetBackGround(Args({2, 0}));
    screens::OptionSettings.EffectFlag = effectFlag;
    EXPECT_EQ(story::ScrollBackGround(Args({3, side, step})), 1);
    EXPECT_EQ(Rec(1).subKind, 3);
    EXPECT_EQ(Rec(1).kind, 1);
    EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), ColourOf(3));
    EXPECT_EQ(render::AwaitedEffect, 0);
    TearDown();
  }
}

// The picture number in record 1 changes while the pixels stay those of picture 2. The change and
// effect forms also leave picture 2 in PreviousPicture, and the erase form resets the number but
// not the buffer.
TEST_F(BackgroundScript, VariantBackgroundsWithoutAVariantKeepThePicture) {
  story::SetBackGround(Args({2, 0}));
  EXPECT_EQ(story::SetCnBackGround(Args({6, 0})), 1);
  EXPECT_EQ(Rec(1).subKind, 6);
  EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), ColourOf(2));
  EXPECT_EQ(story::ChangeCnBackGround(Args({7, 1, 0})), 1);
  EXPECT_EQ(Rec(1).subKind, 7);
  EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 0, 0), ColourOf(2));
  EXPECT_EQ(story::EffectCnBackGround(Args({8, 1, 40, 0})), 0);
  EXPECT_EQ(Rec(1).subKind, 8);
  EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 0, 0), ColourOf(2));
  EXPECT_EQ(story::EraseCnBackGround(Args({})), 1);
  EXPECT_EQ(Rec(1).subKind, 0);
  EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), ColourOf(2));
}

TEST_F(BackgroundScript, FastForwardFormsWriteTheEndState) {
  using Form = int (*)(const story::ScriptArgs&);
  // The four forms share one signature and are tested with the same arguments, of which the first
  // is the picture number.
  for (Form form : {Form{story::SetBackGroundInstant}, Form{story::ChangeBackGroundInstant},
                    Form{story::EffectBackGroundInstant}, Form{story::ScrollBackGroundInstant}}) {
    SetUp();
    // Index 2 leaves a fade under way, so the instant form also has to bring the record to rest at
    // alpha 255.
    story::SetBackGround(Args({4, 2}));
    std::vector<Bgr> other = Palette();
    other[4] = {9, 9, 9};
    // The picture keeps its number but changes its colour. SetBackGround would not read picture 4
    // again here, so the new colour shows that the instant forms do.
    WritePictures(other);
    // The shown picture is read again.
    EXPECT_NE(form(Args({4, 3, 1})), 16);
    EXPECT_EQ(Rec(1).subKind, 4);
    EXPECT_EQ(Rec(1).kind, 1);
    EXPECT_EQ(Rec(1).alpha, 255);
    EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), (Bgr{9, 9, 9}));
    TearDown();
  }
  // The loop ended with a TearDown, so the remaining checks need a scene of their own.
  SetUp();
  story::SetBackGround(Args({4, 0}));
  EXPECT_NE(story::EraseBackGroundInstant(Args({})), 16);
  EXPECT_EQ(Rec(1).subKind, 0);
  EXPECT_EQ(Rec(1).kind, 0);
  story::SetBackGround(Args({4, 0}));
  EXPECT_NE(story::SetCnBackGroundInstant(Args({6})), 16);
  EXPECT_EQ(Rec(1).subKind, 6);
  EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), ColourOf(4));
  EXPECT_NE(story::EraseCnBackGroundInstant(Args({})), 16);
  // The instant erase leaves the number at 6, whereas EraseCnBackGround sets it to 0.
  EXPECT_EQ(Rec(1).subKind, 6);
}

}  // namespace
