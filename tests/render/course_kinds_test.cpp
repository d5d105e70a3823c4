// The effect kinds that jump, load and return, stepped as the tick steps them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/Commands.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "lib/LayoutArchive.h"
#include "lib/SaveFile.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "render/EffectStepper.h"
#include "savedata/SaveFixture.h"
#include "savedata/SaveSlot.h"
#include "screens/OptionSettings.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundEngineState.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"
#include "story/ScenarioStore.h"

namespace {

using render::EffectRecords;
using render::ExtraEffectRecords;

// Because Await sets speed 0, the first StepEffectRecord after it already runs what the kind does
// at its end, without the clock being moved.
class CourseKinds : public savetest::SaveFixture {
 protected:
  // Record k awaited with kind, its fade already at its end (speed 0).
  static void Await(int k, int32_t kind) {
    // Just kind and speed are written. Alpha, subKind and position keep what was there before, so
    // a test that depends on them has to set them itself.
    EffectRecords[k].kind = kind;
    EffectRecords[k].speed = 0;
    render::AwaitedEffect = k;
  }
  // A slot save of mode, held for the load as the prompt holds it.
  void HeldSlot(int mode, int slot = 6) {
    tools::SaveFileContents f;
    f.mode = mode;
    f.commandCounter = 4;
    // The name is "save0" plus the number, so slot has to be a single digit: 6 gives
    // data/save06.qvx.
    Write("data/save0" + std::to_string(slot) + ".qvx", tools::SaveFileBytes(f));
    // ASSERT_TRUE inside a helper returns from the helper alone: if the prepare fails,
    // PendingTarget is not set, yet the calling test still goes on with the failure recorded.
    ASSERT_TRUE(savedata::PrepareSlotLoad(slot));
    engine::PendingTarget = slot;
  }
};

TEST_F(CourseKinds, TheSceneSkipMarksReadOnlyFromScript100AndWithinTheTable) {
  scenario_test::UseStoryScripts({"%SetFlag(1);%EndSkip();%SetFlag(2);"});
  // 99 lies just below the first script that counts, 100 is that script, and 600 is past the 512
  // the read check below allows. For 600 the message number still goes up to 6, but its read mark
  // is not asked for.
  for (const int script : {99, 100, 600}) {
    SCOPED_TRACE(script);
    story::SelectScenarioArchive(1);
    std::memset(story::ReadFlags, 0, sizeof story::ReadFlags);
    story::CurrentScriptNumber = script;
    story::MessageNumber = 5;
    std::strcpy(story::MessageRecords[0].text, "shown");
    engine::ReturnMode = 1;
    // The fields run x, y, sourceX, sourceY, width, height, alpha, subKind, kind, speed, so this
    // is alpha 255, subKind 4, kind 1. The step has to bring the 4 down to 0.
    EffectRecords[render::SlotARecord] = {0, 0, 0, 0, 0, 0, 255, 4, 1, 0};
    Await(render::ScreenTransitionRecord, 0x800);
    EXPECT_EQ(render::StepEffectRecord(), render::kEffectRunning);
    EXPECT_EQ(story::MessageNumber, script >= 100 ? 6 : 5);
    if (script < 512) {
      EXPECT_EQ(story::IsMessageRead(script, 5), script >= 100);
    }
    EXPECT_STREQ(story::MessageRecords[1].text, "shown") << "pushed into the backlog";
    EXPECT_EQ(story::MessageRecords[0].text[0], '\0');
    EXPECT_EQ(EffectRecords[render::BackgroundRecord].subKind, 8);
    EXPECT_EQ(EffectRecords[render::SlotARecord].subKind, 0);
    // Reading stops behind %EndSkip() but before its semicolon, so %SetFlag(1) is passed over and
    // %SetFlag(2) is the next command.
    EXPECT_EQ(scenario_test::Rest(), ";%SetFlag(2);") << "fast-forwarded to the end mark";
    EXPECT_EQ(engine::GameMode, 1);
    EXPECT_EQ(render::AwaitedEffect, 0);
  }
}

TEST_F(CourseKinds, ASlotLoadHandsTheWaitToTheCoverFadingOutToTheLoadedMode) {
  HeldSlot(1);
  Await(render::ScreenTransitionRecord, 0x40000000);
  story::MessageRecords[3].voiceNumber = 2;
  EXPECT_EQ(render::StepEffectRecord(), render::kStopTickUpdates);
  // The load rewrites the record it was started from: 0x40000000 becomes the cover fade 0x400, so
  // the wait can stay on the same record. GameMode is 8 until the cover ends and the loaded mode 1
  // takes over.
  const render::EffectRecord& cover = EffectRecords[render::ScreenTransitionRecord];
  EXPECT_EQ(cover.kind, 0x400);
  EXPECT_EQ(cover.speed, 3000);
  EXPECT_EQ(cover.alpha, 255);
  EXPECT_EQ(engine::GameMode, 8);
  EXPECT_EQ(story::MessageRecords[3].voiceNumber, 0) << "every message cleared";
  EXPECT_EQ(EffectRecords[render::NamePlateRecord].kind, 1);
  // One below the 4 in the save; the quick load further down likewise turns 2 into 1.
  EXPECT_EQ(story::CommandCounter, 3);
  // The cover fades out in about 850 ms and the game goes on in the loaded mode.
  int steps = 0;
  while (render::AwaitedEffect != 0 && steps++ < 60) {
    platform::AdvanceVirtualClock(33);
    render::StepEffectRecord();
  }
  // Alpha is speed x milliseconds / 10000, and the fade ends above 255. 25 steps of 33 ms give
  // 3000 x 825 / 10000 = 247 and 26 give 257, so 26 steps are expected, with one of leeway on
  // either side.
  EXPECT_GE(steps, 25);
  EXPECT_LE(steps, 27);
  EXPECT_EQ(engine::GameMode, 1);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
}

// The cover fades from black to the custom menu, opened again in its mode (64) from the section
// the window-picture record keeps.
TEST_F(CourseKinds, ALoadFromTheCustomMenuOpensItAgainOverBlack) {
  Write("data06.qvx", tools::BuildLayoutArchive({"$"}, platform::ScrambleKeys{}.LayoutKey));
  HeldSlot(64);
  // Filled with a non-zero byte, so the zeros found at the first and last of the 1,440,000 bytes
  // must come from the step.
  std::memset(render::FrameBuffers.PreviousPicture, 0x77, 800 * 600 * 3);
  Await(render::ScreenTransitionRecord, 0x40000000);
  EXPECT_EQ(render::StepEffectRecord(), render::kStopTickUpdates);
  EXPECT_EQ(engine::GameMode, 64);
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0) << "the section read";
  // The cover is still fading here (kind 4), but nothing waits for it.
  EXPECT_EQ(render::AwaitedEffect, 0);
  const render::EffectRecord& cover = EffectRecords[render::ScreenTransitionRecord];
  EXPECT_EQ(cover.kind, 4);
  EXPECT_EQ(cover.speed, 2800);
  EXPECT_EQ(ExtraEffectRecords[render::AnimationFadeRecord].kind, 4);
  EXPECT_EQ(render::FrameBuffers.PreviousPicture[0], 0);
  EXPECT_EQ(render::FrameBuffers.PreviousPicture[800 * 600 * 3 - 1], 0);
}

TEST_F(CourseKinds, ALoadFromTheRouteChartWaitsOnTheChartsFade) {
  for (const int effectsOff : {0, 1}) {
    SCOPED_TRACE(effectsOff);
    screens::OptionSettings.EffectFlag = effectsOff;
    HeldSlot(55);
    Await(render::ScreenTransitionRecord, 0x40000000);
    EXPECT_EQ(render::StepEffectRecord(), render::kStopTickUpdates);
    // The saved mode 55 comes back as 54, and ScriptGoFlag 0 holds the script while the chart wait
    // is the awaited value.
    EXPECT_EQ(engine::GameMode, 54);
    EXPECT_EQ(render::AwaitedEffect, render::AwaitedChartWait);
    EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
    const render::EffectRecord& cover = EffectRecords[render::ScreenTransitionRecord];
    EXPECT_EQ(cover.kind, 4);
    EXPECT_EQ(cover.speed, 4500);
    EXPECT_EQ(cover.alpha, effectsOff ? 15 : 255);
    // A start time of 0 makes the elapsed time the whole clock reading. At speed 4500 the fade is
    // past 255 from 569 ms on, so any later clock reading ends it at once.
    EXPECT_EQ(render::EffectStartTime, effectsOff ? 0u : platform::NowMs());
  }
}

TEST_F(CourseKinds, ALoadFromTheSystemMenuRestartsItsScript) {
  HeldSlot(67);
  Await(render::ScreenTransitionRecord, 0x40000000);
  render::StepEffectRecord();
  // The 4 saved as commandCounter is not used for this mode: the counter goes to 0 and the next
  // command read is the script's first.
  EXPECT_EQ(story::CommandCounter, 0);
  EXPECT_EQ(savetest::SaveFixture::Next().substr(0, 11), "%SetFlag(1)");
  EXPECT_EQ(render::AwaitedEffect, 0);
  EXPECT_EQ(EffectRecords[render::ScreenTransitionRecord].kind, 1);
}

TEST_F(CourseKinds, AQuickLoadRestoresTheQuickSaveAndShowsTheQuickButtons) {
  tools::SaveFileContents f;
  f.slotLayout = false;
  f.mode = 1;
  f.commandCounter = 2;
  f.randomSeEntries = {5, 6};
  f.randomSeCount = 2;
  f.randomSeMode = 1;
  Write("data/save99.qvx", tools::SaveFileBytes(f));
  ASSERT_TRUE(savedata::PrepareQuickLoad());
  EffectRecords[render::LitButtonMark].kind = 1;
  // The record that carries 0x40000000 decides which load runs: here the quick save, on
  // ScreenTransitionRecord the held slot. Afterwards the wait moves over to ScreenTransitionRecord
  // for the cover.
  Await(render::QuickButtonArea, 0x40000000);
  // Takes the plays noted so far, so that the list read after the step holds just what the step
  // started.
  Plays();
  EXPECT_EQ(render::StepEffectRecord(), render::kEffectRunning);
  EXPECT_EQ(render::AwaitedEffect, render::ScreenTransitionRecord);
  EXPECT_EQ(EffectRecords[render::ScreenTransitionRecord].kind, 0x400);
  EXPECT_EQ(EffectRecords[render::QuickButtonArea].kind, 1);
  EXPECT_EQ(EffectRecords[render::LitButtonMark].kind, 0);
  EXPECT_EQ(story::CommandCounter, 1);
  const auto plays = Plays();
  ASSERT_EQ(plays.size(), 1u) << "one of the random sound effects";
  // Either of the two saved entries may be drawn, so both are accepted.
  EXPECT_TRUE(plays[0].starts_with("data04.qvx 5") || plays[0].starts_with("data04.qvx 6")) << plays[0];
}

TEST_F(CourseKinds, ALoadWithNothingCheckedThatCantBeReadGoesBackToTheTitle) {
  // No PrepareSlotLoad comes first and no file is written for slot 8, so the load has nothing to
  // restore. Script number 0 is set so that the 1 expected afterwards shows a change.
  engine::PendingTarget = 8;
  EffectRecords[render::QuickButtonArea].subKind = 1;
  story::CurrentScriptNumber = 0;
  Await(render::ScreenTransitionRecord, 0x40000000);
  EXPECT_EQ(render::StepEffectRecord(), render::kStopTickUpdates);
  EXPECT_EQ(platform::TakeRaisedMessageBoxes().size(), 1u);
  EXPECT_EQ(story::CurrentScriptNumber, 1);
  EXPECT_EQ(story::GetScenarioArchive(), 0);
  EXPECT_EQ(engine::GameMode, 7);
  EXPECT_EQ(EffectRecords[render::ScreenTransitionRecord].kind, 0);
}

TEST_F(CourseKinds, TheImmediateJumpOpensTheSaveMenuAgain) {
  for (const uint8_t closed : {0, 1}) {
    SCOPED_TRACE(closed);
    engine::SaveMenuClosed = closed;
    // Reset on both passes, so that the 1 expected below can come just from the step that found
    // the menu closed.
    engine::MenuBarPosition = 0;
    Await(render::ScreenTransitionRecord, 0x4000);
    EXPECT_EQ(render::StepEffectRecord(), render::kEffectRunning);
    EXPECT_EQ(engine::SaveMenuClosed, 0);
    EXPECT_EQ(engine::MenuBarPosition, closed ? 1 : 0);
    EXPECT_EQ(story::CurrentScriptNumber, 0);
    EXPECT_EQ(story::GetScenarioArchive(), 0);
    EXPECT_EQ(render::AwaitedEffect, 0);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  }
}

TEST_F(CourseKinds, TheReturnToTitleKeepsTheQuickButtonsOnlyWhileAQuickSaveExists) {
  for (const int mark : {0, 1}) {
    SCOPED_TRACE(mark);
    EffectRecords[render::QuickButtonArea] = {670, 479, 0, 270, 128, 22, 255, mark, 1, 0};
    EffectRecords[render::SlotARecord].kind = 1;
    ExtraEffectRecords[3].kind = 1;
    // This kind is the top bit of an int32_t, so the stored value is negative. It has to be tested
    // as a bit; a comparison such as kind > 0 would miss it.
    Await(render::ScreenTransitionRecord, static_cast<int32_t>(0x80000000u));
    EXPECT_EQ(render::StepEffectRecord(), render::kStopTickUpdates);
    const render::EffectRecord& quick = EffectRecords[render::QuickButtonArea];
    EXPECT_EQ(quick.subKind, mark);
    // With subKind 1 the record keeps its place at 670, and with 0 it is cleared. Its kind goes to
    // 0 either way, so the mark is what survives.
    EXPECT_EQ(quick.x, mark ? 670 : 0);
    EXPECT_EQ(quick.kind, 0);
    EXPECT_EQ(EffectRecords[render::SlotARecord].kind, 0);
    EXPECT_EQ(ExtraEffectRecords[3].kind, 0);
    EXPECT_EQ(EffectRecords[render::MessageWindowRecord].height, 166);
    EXPECT_EQ(EffectRecords[render::MessageTextRecord].x, 85);
    EXPECT_EQ(story::CurrentScriptNumber, 1);
    EXPECT_EQ(engine::GameMode, 7);
  }
}

TEST_F(CourseKinds, TheReturnFadeRestartsFinishedAnimationsTheVoiceAndTheBackgroundSounds) {
  engine::ReturnMode = 1;
  // Alpha 100, subKind 4, kind 0x60000 (0x20000 and 0x40000 together) and speed 7. The restart
  // must replace kind, speed and alpha, so none of them starts at its expected value.
  EffectRecords[render::SlotARecord] = {0, 0, 0, 0, 0, 0, 100, 4, 0x60000, 7};
  story::MessageRecords[1].voiceNumber = 3;
  story::MessageRecords[1].voiceCharacter = 1;
  sound::BgSoundSlots.effectNumbers[2] = 4;
  Await(render::ScreenTransitionRecord, 0x400);
  Plays();
  EXPECT_EQ(render::StepEffectRecord(), render::kStopTickUpdates);
  // Put back before the ASSERT below, which would leave the test early with this shared slot still
  // set.
  sound::BgSoundSlots.effectNumbers[2] = 0;
  EXPECT_EQ(engine::GameMode, 1);
  const render::EffectRecord& a = EffectRecords[render::SlotARecord];
  EXPECT_EQ(a.kind, 0x2000);
  EXPECT_EQ(a.speed, 0);
  EXPECT_EQ(a.alpha, 255);
  const auto plays = Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_TRUE(plays[0].starts_with("snd\\data01.qvx 3")) << plays[0];
  EXPECT_TRUE(plays[1].starts_with("data04.qvx 4")) << plays[1];
  sound::BgSoundCommand(0, 100, 0);
}

TEST_F(CourseKinds, TheJumpFadeAndTheTitleBackgroundFades) {
  engine::MenuBarPosition = 1;
  engine::PendingTarget = 9;
  story::CommandCounter = 5;
  Await(render::ScreenTransitionRecord, 0x100);
  render::StepEffectRecord();
  EXPECT_EQ(story::CurrentScriptNumber, 9) << "the script number from the pending target";
  EXPECT_EQ(story::CommandCounter, 0);
  EXPECT_EQ(savetest::SaveFixture::Next().substr(0, 12), "%SetCount(1,");
  EXPECT_EQ(render::AwaitedEffect, 0);

  // Both kinds put picture 8 in the background buffer. 0x100000 goes on to a fade of kind 4 that
  // is waited for, while 0x200000 ends the wait and leaves subKind at the 3 set here.
  for (const int32_t kind : {0x100000, 0x200000}) {
    SCOPED_TRACE(kind);
    EffectRecords[render::BackgroundRecord].subKind = 3;
    Await(render::ScreenTransitionRecord, kind);
    EXPECT_EQ(render::StepEffectRecord(), render::kStopTickUpdates);
    // Byte 0 is compared with blue because a pixel's blue byte comes first in the buffer.
    EXPECT_EQ(render::FrameBuffers.BackgroundBuffer[0], savetest::PictureColour(8).b);
    EXPECT_EQ(engine::GameMode, 7);
    const render::EffectRecord& r = EffectRecords[render::ScreenTransitionRecord];
    EXPECT_EQ(r.kind, kind == 0x100000 ? 4 : 0);
    EXPECT_EQ(EffectRecords[render::BackgroundRecord].subKind, kind == 0x100000 ? 8 : 3);
    EXPECT_EQ(render::AwaitedEffect, kind == 0x100000 ? render::ScreenTransitionRecord : 0);
  }
}

}  // namespace
