// The screen cover: FadeOUT and FadeIN by alpha, EffectFadeOut and EffectFadeIn through a rule
// picture, their shortcuts and fast-forward forms.
#include <gtest/gtest.h>

#include "story/Commands.h"
#include "story/SceneScript.h"

namespace {

using CoverScript = SceneScript;

render::EffectRecord& PatternWipe() { return render::ExtraEffectRecords[render::PatternWipeState]; }

TEST_F(CoverScript, FadeOutThenInBlendsTheCoverOverTheScene) {
  Run("%SetBackGround(1,0);%FadeOUT(2,3,0,0);%SetFlag(5);%FadeOUT(4,3,0,0);%SetFlag(6);%FadeIN(2);%SetFlag(7);");
  Ticks(2);
  EXPECT_EQ(Rec(10).kind, 2);
  EXPECT_EQ(Rec(10).speed, 4500);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
  bool up = false;
  for (int k = 2; k < 40 && !up; ++k) {
    const int a = FadeAlphaAt(TimeOfTick(k) - TimeOfTick(1), 4500);
    const Bgr previous = FramePixel();
    Tick();
    up = a > 255;
    ASSERT_EQ(Flag(5), up) << k;
    // The background is drawn again, then the cover over it.
    const Bgr scene = Blended(previous, ColourOf(1), 255);
    EXPECT_EQ(FramePixel(), Blended(scene, ColourOf(2), up ? 255 : a)) << k;
  }
  ASSERT_TRUE(up);
  EXPECT_EQ(Rec(10).kind, 1);
  EXPECT_EQ(Rec(10).alpha, 255);
  // The second FadeOUT changes nothing, not even the cover picture.
  Ticks(2);
  EXPECT_TRUE(Flag(6));
  EXPECT_EQ(Rec(10).kind, 1);
  EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 0, 0), ColourOf(2));
  EXPECT_TRUE(Shows(FramePixel(), 2));
  // FadeIN(2): the cover fades out over about 0.91 s.
  Tick();
  const int started = tick_ - 1;
  EXPECT_EQ(Rec(10).kind, 4);
  EXPECT_EQ(Rec(10).speed, 2800);
  const int resumed = TicksUntilFlag(7, 60);
  EXPECT_EQ(resumed, started + 28);
  EXPECT_EQ(Rec(10).kind, 0);
  EXPECT_TRUE(Shows(FramePixel(), 1));
}

TEST_F(CoverScript, FadeInWithoutACoverResumesAtOnce) {
  Run("%FadeIN(2);%SetFlag(5);");
  Tick();
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(render::AwaitedEffect, 0);
  Tick();
  EXPECT_TRUE(Flag(5));
}

TEST_F(CoverScript, FadeOutRecords) {
  struct Case {
    int p, v, style;
    int32_t kind, alpha, speed, awaited;
  } cases[] = {
      {2, 0, 0, 1, 255, 0, 0},        // at once
      {1, 3, 0, 1, 255, 0, 0},        // the background's own picture: at once
      {2, 1, 0, 2, 0, 1593, 10},
      {2, 5, 0, 2, 0, 8000, 10},
      {2, 6, 0, 2, 0, 6200, 10},      // past the table
      {2, 2, 1, 0x10, 255, 2, 10},    // stripes: the speed field holds the index
      {2, 3, 2, 0x20, 255, 3, 10},
      {2, 0, 1, 1, 255, 0, 0},        // no style without a fade
  };
  for (const Case& c : cases) {
    SetUp();
    story::SetBackGround(Args({1, 0}));
    EXPECT_EQ(story::FadeOUT(Args({c.p, c.v, c.style, 0})), 1);
    const auto& cover = Rec(10);
    EXPECT_EQ(cover.kind, c.kind) << c.v << " " << c.style;
    EXPECT_EQ(cover.alpha, c.alpha) << c.v << " " << c.style;
    EXPECT_EQ(cover.speed, c.speed) << c.v << " " << c.style;
    EXPECT_EQ(render::AwaitedEffect, c.awaited);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, c.awaited == 0 ? 1 : 0);
    EXPECT_EQ(cover.subKind, 0);
    if (c.kind == 0x10) {
      EXPECT_EQ(cover.sourceX, 32);
      EXPECT_EQ(cover.height, kH);
    }
    if (c.kind == 0x20) {
      EXPECT_EQ(cover.sourceY, 32);
    }
    EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 0, 0), ColourOf(c.p));
    TearDown();
  }
}

TEST_F(CoverScript, EveryFadeOutEnds) {
  for (int v : {1, 5, 7, -3}) {
    for (int style : {0, 1, 2}) {
      SetUp();
      Run("%SetBackGround(1,0);%FadeOUT(2," + std::to_string(v) + "," + std::to_string(style) + ",0);%SetFlag(5);");
      EXPECT_GE(TicksUntilFlag(5, 100), 0) << v << " " << style;
      TearDown();
    }
  }
}

TEST_F(CoverScript, FadeInRecords) {
  struct Case {
    int v;
    int32_t kind, alpha, speed;
    bool waits;
  } cases[] = {{0, 0, 0, 0, false}, {1, 4, 255, 1593, true}, {5, 4, 255, 8000, true}, {8, 4, 255, 6200, true}};
  for (const Case& c : cases) {
    SetUp();
    Rec(10).kind = 1;
    Rec(10).alpha = 200;
    EXPECT_EQ(story::FadeIN(Args({c.v})), 1);
    EXPECT_EQ(Rec(10).kind, c.kind) << c.v;
    EXPECT_EQ(Rec(10).alpha, c.alpha) << c.v;
    EXPECT_EQ(Rec(10).speed, c.speed) << c.v;
    EXPECT_EQ(render::AwaitedEffect, c.waits ? 10 : 0);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, c.waits ? 0 : 1);
    TearDown();
  }
}

TEST_F(CoverScript, EffectFadeOutThenInThroughTheRule) {
  Run("%SetBackGround(1,0);%EffectFadeOut(2,1,40,0);%SetFlag(5);%EffectFadeIn(1,40,0);%SetFlag(6);");
  Ticks(2);
  EXPECT_EQ(PatternWipe().kind, 2);
  EXPECT_EQ(PatternWipe().alpha, 255);
  EXPECT_EQ(PatternWipe().speed, 40);
  EXPECT_EQ(PatternWipe().subKind, 1);
  EXPECT_EQ(Rec(10).subKind, 2);
  EXPECT_EQ(render::AwaitedEffect, 10);
  Ticks(2);
  // The ramp's bright right side is covered first.
  EXPECT_TRUE(Shows(FramePixel(799, 300), 2));
  EXPECT_TRUE(Shows(FramePixel(0, 300), 1));
  EXPECT_GE(TicksUntilFlag(5, 20), 0);
  EXPECT_EQ(Rec(10).kind, 1);
  EXPECT_TRUE(Shows(FramePixel(0, 300), 2));
  // A second rule fade-out while the cover is up does nothing.
  EXPECT_EQ(story::EffectFadeOut(Args({3, 1, 40, 0})), 1);
  EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 0, 0), ColourOf(2));
  Tick();
  EXPECT_EQ(PatternWipe().kind, 0x200);
  EXPECT_EQ(PatternWipe().alpha, 0);
  EXPECT_GE(TicksUntilFlag(6, 20), 0);
  EXPECT_EQ(Rec(10).kind, 0);
  Tick();
  EXPECT_TRUE(Shows(FramePixel(0, 300), 1));
  EXPECT_TRUE(Shows(FramePixel(799, 300), 1));
}

// A cover put up by alpha has no mask of its own: the rule takes it away piece by piece all the
// same, the ramp's dark left side first, instead of the cover standing until the wipe's end.
TEST_F(CoverScript, ARuleFadeInTakesAwayACoverThatFadedInByAlpha) {
  Run("%SetBackGround(1,0);%FadeOUT(2,4,0,0);%SetFlag(5);%EffectFadeIn(1,40,0);%SetFlag(6);");
  ASSERT_GE(TicksUntilFlag(5, 40), 0);
  Tick();
  EXPECT_EQ(PatternWipe().kind, 0x200);
  bool halfway = false;
  for (int k = 0; k < 20 && !Flag(6); ++k) {
    Tick();
    halfway = halfway || (Shows(FramePixel(0, 300), 1) && Shows(FramePixel(799, 300), 2));
  }
  EXPECT_TRUE(halfway) << "the left side shows the scene while the right side is still covered";
  EXPECT_TRUE(Flag(6));
  Tick();
  EXPECT_TRUE(Shows(FramePixel(0, 300), 1));
  EXPECT_TRUE(Shows(FramePixel(799, 300), 1));
}

TEST_F(CoverScript, EffectFadeShortcuts) {
  struct Case {
    int effectFlag, autoSkip;
    bool ctrl;
    int kind;
    int outResult;
    int32_t outSubKind;
    int inResult;
  } cases[] = {
      {1, 0, false, 4, 1, 0, 1},   // effects off
      {0, 0, true, 2, 1, 0, 1},    // Ctrl, kind below 3
      {0, 0, true, 3, 0, 2, 0},    // Ctrl does not shortcut kind 3
      {0, 1, false, 4, 1, 2, 1},   // auto-skip keeps the picture number
      {0, 0, false, 9, 1, 0, 1},   // an unmapped kind happens at once
  };
  for (const Case& c : cases) {
    SetUp();
    screens::OptionSettings.EffectFlag = c.effectFlag;
    engine::RunFlags.AutoSkipFlag = c.autoSkip;
    if (c.ctrl) platform::NoteKeyState(platform::Key::Ctrl, true);
    EXPECT_EQ(story::EffectFadeOut(Args({2, 1, 40, c.kind})), c.outResult) << c.kind;
    EXPECT_EQ(Rec(10).subKind, c.outSubKind) << c.kind;
    EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 0, 0), ColourOf(2));
    if (c.outResult == 1) {
      EXPECT_EQ(Rec(10).kind, 1);
      EXPECT_EQ(Rec(10).alpha, 255);
      EXPECT_EQ(render::AwaitedEffect, 0);
    }
    Rec(10).kind = 1;
    Rec(10).alpha = 255;
    render::AwaitedEffect = 0;
    EXPECT_EQ(story::EffectFadeIn(Args({1, 40, c.kind})), c.inResult) << c.kind;
    if (c.inResult == 1) {
      EXPECT_EQ(Rec(10).kind, 0);
      EXPECT_EQ(Rec(10).subKind, 0);
      EXPECT_EQ(render::AwaitedEffect, 0);
    } else {
      EXPECT_EQ(render::AwaitedEffect, 10);
      EXPECT_EQ(PatternWipe().kind, 0x1400);
    }
    TearDown();
  }
}

TEST_F(CoverScript, EffectFadeInWithoutACoverDoesNothing) {
  EXPECT_EQ(story::EffectFadeIn(Args({1, 40, 0})), 1);
  EXPECT_EQ(PatternWipe().kind, 0);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
}

TEST_F(CoverScript, FastForwardFormsWriteTheEndState) {
  EXPECT_NE(story::FadeOUTInstant(Args({3, 2, 1, 0})), 16);
  EXPECT_EQ(Rec(10).kind, 1);
  EXPECT_EQ(Rec(10).alpha, 255);
  EXPECT_EQ(Rec(10).subKind, 0);
  EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 0, 0), ColourOf(3));
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_NE(story::FadeINInstant(Args({})), 16);
  EXPECT_EQ(Rec(10).kind, 0);
  EXPECT_EQ(Rec(10).alpha, 0);
  EXPECT_NE(story::EffectFadeOutInstant(Args({4})), 16);
  EXPECT_EQ(Rec(10).kind, 1);
  EXPECT_EQ(Rec(10).subKind, 4);
  EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 0, 0), ColourOf(4));
  PatternWipe().kind = 0x400;
  EXPECT_NE(story::EffectFadeInInstant(Args({})), 16);
  EXPECT_EQ(PatternWipe().kind, 0);
  EXPECT_EQ(Rec(10).kind, 0);
  EXPECT_EQ(Rec(10).subKind, 0);
}

}  // namespace

namespace {

// The cover is PreviousPicture: a background change under it goes straight to the background, so
// the cover keeps its picture and the new background is there when it goes.
TEST_F(CoverScript, ABackgroundChangeUnderTheCoverKeepsTheCover) {
  const std::string changes[] = {"%ChangeBackGround(3,2,1);", "%EffectBackGround(3,1,40,0);",
                                 "%SetBGRandam(1,3,20,1,2);", "%EffectBGRandam(1,3,20,1,1,0,40);",
                                 "%ScrollBackGround(3,0,100);", "%ChangeBackGround(3,0,0);"};
  for (const std::string& change : changes) {
    SetUp();
    story::GameVariables.GameFlags[20] = 1;
    Run("%SetBackGround(1,0);%FadeOUT(2,0,0,0);" + change + "%SetFlag(5);%FadeIN(0);%SetFlag(6);");
    Ticks(2);
    // What a sprite cover or a rule cover keeps as its mask.
    Fill(render::FrameBuffers.WorkBuffer, {0x77, 0x77, 0x77});
    Ticks(2);
    EXPECT_TRUE(Flag(5)) << change;
    EXPECT_EQ(At(render::FrameBuffers.PreviousPicture, 0, 0), ColourOf(2)) << change;
    EXPECT_TRUE(Shows(FramePixel(), 2)) << change;
    EXPECT_EQ(At(render::FrameBuffers.WorkBuffer, 400, 300), (Bgr{0x77, 0x77, 0x77})) << change;
    EXPECT_EQ(Rec(1).subKind, 3) << change;
    EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 0, 0), ColourOf(3)) << change;
    EXPECT_EQ(render::AwaitedEffect, 0) << change;
    Ticks(2);
    EXPECT_TRUE(Flag(6)) << change;
    EXPECT_TRUE(Shows(FramePixel(), 3)) << change;
    TearDown();
  }
}

}  // namespace
