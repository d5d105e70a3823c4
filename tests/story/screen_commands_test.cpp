// Screen effects and waits: SetEffect and SetEffectSync with the skip rules, SetWait in GameMode 27
// and Enter ending it, WaitEndFrame.
#include <gtest/gtest.h>

#include "story/Commands.h"
#include "story/SceneScript.h"

namespace {

using ScreenScript = SceneScript;

// Strengths 0, 1 and 2 give an x of 4, 8 and 16; the strengths outside them, 3 and -1, give 0. The
// type selects the kind, and the third argument goes into y as it is.
TEST_F(ScreenScript, SetEffectByTypeAndStrength) {
  struct Case {
    int type, strength;
    int32_t kind, x;
  } cases[] = {{0, 0, 0x1000000, 4}, {1, 1, 0x2000000, 8}, {2, 2, 0x4000000, 16}, {3, 3, 0x8000000, 0},
               {0, -1, 0x1000000, 0}};
  for (const Case& c : cases) {
    // Each case starts from a fresh scene, so the fixture's own SetUp and TearDown are called by
    // hand inside the loop.
    SetUp();
    // A leftover value, to show that SetEffect puts sourceX back to 0.
    Rec(12).sourceX = 5;
    EXPECT_EQ(story::SetEffect(Args({c.type, c.strength, 500})), 1);
    EXPECT_EQ(Rec(12).kind, c.kind) << c.type;
    EXPECT_EQ(Rec(12).x, c.x) << c.strength;
    EXPECT_EQ(Rec(12).y, 500);
    // alpha holds the start time here, not an opacity, and is compared as unsigned.
    EXPECT_EQ(static_cast<uint32_t>(Rec(12).alpha), kStart);
    EXPECT_EQ(Rec(12).sourceX, 0);
    EXPECT_EQ(render::AwaitedEffect, 12);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
    TearDown();
  }
}

TEST_F(ScreenScript, AShakeHoldsTheScriptForItsDuration) {
  // Ticks are 33 ms apart: 15 of them make 495 ms, not yet past 500, and 16 make 528. SetFlag
  // therefore runs on tick 17.
  Run("%SetBackGround(1,0);%SetEffect(0,1,500);%SetFlag(5);");
  // Started on tick 1; over once more than 500 ms have passed: tick 1 + 16.
  EXPECT_EQ(TicksUntilFlag(5, 40), 1 + 16);
  EXPECT_EQ(Rec(12).kind, 0);
}

TEST_F(ScreenScript, SkippingDropsTheEffectUnlessSkipsAreForbidden) {
  struct Case {
    bool ctrl;
    int autoSkip, forbidden;
    bool kept;
  } cases[] = {{true, 0, 0, false}, {false, 1, 0, false}, {true, 0, 1, true}, {false, 1, 1, true}, {false, 0, 0, true}};
  for (const Case& c : cases) {
    SetUp();
    if (c.ctrl) platform::NoteKeyState(platform::Key::Ctrl, true);
    engine::RunFlags.AutoSkipFlag = c.autoSkip;
    engine::RunFlags.SkipForbidden = c.forbidden;
    EXPECT_EQ(story::SetEffect(Args({0, 1, 500})), 1);
    EXPECT_EQ(Rec(12).kind, c.kept ? 0x1000000 : 0);
    // A skipped effect still has its strength written to the record; what drops it is the kind of
    // 0, with nothing awaited and the script left running.
    EXPECT_EQ(Rec(12).x, 8);
    EXPECT_EQ(render::AwaitedEffect, c.kept ? 12 : 0);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, c.kept ? 0 : 1);
    TearDown();
  }
}

TEST_F(ScreenScript, AnUnknownEffectTypeDoesNotHoldTheScript) {
  // With no kind for type 7 there is no effect to wait for, so the script must not be stopped,
  // although the call returns 1 as it does for a known type.
  EXPECT_EQ(story::SetEffect(Args({7, 1, 500})), 1);
  EXPECT_EQ(Rec(12).kind, 0);
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
}

TEST_F(ScreenScript, SetEffectSyncRunsBesideAShownMessage) {
  EXPECT_EQ(story::SetEffectSync(Args({1, 2, 300})), 1);
  EXPECT_EQ(Rec(12).kind, 0);
  EXPECT_EQ(render::ExtraEffectRecords[31].kind, 0);
  EXPECT_EQ(render::AwaitedEffect, 0);
  // A kind in record 6 stands for the shown message. Without it the call above started nothing;
  // with it the same arguments start the effect.
  Rec(6).kind = 1;
  EXPECT_EQ(story::SetEffectSync(Args({1, 2, 300})), 1);
  EXPECT_EQ(Rec(12).kind, 0x2000000);
  EXPECT_EQ(Rec(12).x, 16);
  EXPECT_EQ(render::ExtraEffectRecords[31].kind, 1);
  EXPECT_EQ(render::AwaitedEffect, 12);
  // Record 12 is awaited as after SetEffect, but the script keeps running.
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
}

TEST_F(ScreenScript, SetWaitWaitsInMode27AndReturnsToItsMode) {
  for (int mode : {0, 1}) {
    SetUp();
    engine::GameMode = mode;
    Run("%SetWait(1000,0);%SetFlag(5);");
    Tick();
    EXPECT_EQ(engine::GameMode, 27);
    // The mode before the wait is kept in ReturnMode, and the end of the wait restores it; two
    // start modes show that it is not a fixed one.
    EXPECT_EQ(engine::ReturnMode, mode);
    EXPECT_EQ(Rec(12).kind, 0x10000000);
    EXPECT_EQ(static_cast<uint32_t>(Rec(12).alpha), kStart + 1000);
    // The deadline is reached on tick 31 (1,023 ms).
    EXPECT_EQ(TicksUntilFlag(5, 40), 31);
    EXPECT_EQ(engine::GameMode, mode);
    TearDown();
  }
}

TEST_F(ScreenScript, EnterEndsTheWaitEarly) {
  Run("%SetWait(1000,0);%SetFlag(5);");
  // Five ticks are far short of the deadline, so only the key can explain the flag set on the next
  // one.
  Ticks(5);
  EXPECT_FALSE(Flag(5));
  platform::NoteKeyState(platform::Key::Enter, true);
  Tick();
  // One tick both ends the wait and runs the command behind it.
  EXPECT_TRUE(Flag(5));
  EXPECT_EQ(engine::GameMode, 0);
  EXPECT_EQ(Rec(12).kind, 0);
}

TEST_F(ScreenScript, SetWaitClicksAndSkips) {
  engine::RunFlags.ClickWaitCount = 4;
  story::SetWait(Args({500, 0}));
  // A second argument of 0 leaves the click count alone; the call with 2 below leaves it at 2.
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 4);
  story::SetWait(Args({500, 2}));
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 2);
  for (bool ctrl : {true, false}) {
    SetUp();
    if (ctrl) platform::NoteKeyState(platform::Key::Ctrl, true);
    engine::RunFlags.AutoSkipFlag = ctrl ? 0 : 1;
    EXPECT_EQ(story::SetWait(Args({500, 0})), 1);
    // When skipping, by Ctrl or by auto skip, the wait is not entered at all: the mode stays 0 and
    // record 12 stays empty.
    EXPECT_EQ(engine::GameMode, 0);
    EXPECT_EQ(Rec(12).kind, 0);
    EXPECT_EQ(render::AwaitedEffect, 0);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
    TearDown();
  }
}

TEST_F(ScreenScript, WaitEndFramePlaysTheMovieOnce) {
  movie::BackgroundMovieRecord[0] = 2;
  movie::BackgroundMovieRecord[1] = 7;
  // The return value is 0, unlike the 1 of SetEffect and SetWait.
  EXPECT_EQ(story::WaitEndFrame(Args({})), 0);
  EXPECT_EQ(Rec(1).kind, 0x4000);
  EXPECT_EQ(movie::BackgroundMovieRecord[0], 0);
  // The value 7 in the next cell shows that only the first cell is cleared when the movie is
  // started.
  EXPECT_EQ(movie::BackgroundMovieRecord[1], 7);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
}

}  // namespace
