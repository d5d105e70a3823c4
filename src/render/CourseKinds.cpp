// The effect kinds that end a fade with a change of the game's course: jumps, the return to the
// mode that was left, the scene skip, the title background, the loads and the return to the title.
#include "render/CourseKinds.h"

#include <cstring>
#include <iterator>

#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "platform/Rand15.h"
#include "render/Compositor.h"
#include "render/EffectStepper.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "savedata/SaveSlot.h"
#include "screens/OptionScreen.h"
#include "screens/OptionSettings.h"
#include "screens/Screens.h"
#include "sound/BackgroundSound.h"
#include "sound/OggDecoder.h"
#include "sound/SoundEngine.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"
#include "story/FastForwardReader.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace render {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;

constexpr int kTitleBackground = 8;
constexpr int kTitleMode = 7;
constexpr int kLoadingMode = 8;
constexpr int kChartEntryMode = 54;
constexpr int kChartMode = 55;
constexpr int kCustomMenuMode = 64;
constexpr int kSysMenuMode = 67;
constexpr int kMenuMode = 30;
constexpr int kFirstMarkedScript = 100;
constexpr int32_t kFadeOut = 4;
constexpr int32_t kReturnFade = 0x400;
constexpr int32_t kFinishedAnimation = 0x60000;
constexpr int32_t kPlayOnce = 0x2000;
constexpr int32_t kAnimationRestart = 0x8000;
constexpr int kLoadCoverSpeed = 3000;
constexpr int kCustomMenuCoverSpeed = 2800;
constexpr int kChartCoverSpeed = 4500;
constexpr int kChartCoverAlphaEffectsOff = 15;
constexpr int kVoiceExKind = 0x10000000;
constexpr int kVoiceAndSeBuffer0 = 3;
// "タイトルへ戻る(&T)"
constexpr char kTitleItemText[] = "\x83\x5E\x83\x43\x83\x67\x83\x8B\x82\xD6\x96\xDF\x82\xE9(&T)";

int Alpha(const EffectRecord& r) { return TimedAlpha(r.speed, platform::NowMs()); }

// Three bytes per pixel: a screen of 800 by 600 takes 1,440,000 bytes.
size_t ScreenBytes() {
  return static_cast<size_t>(engine::GetScreenWidth()) * static_cast<size_t>(engine::GetScreenHeight()) * 3;
}

void ClearPicture(uint8_t* picture) {
  if (picture) std::memset(picture, 0, ScreenBytes());
}

// Zeroes just the first four bytes of the picture; the rest of the pixels stay as they are.
void ClearBackgroundHead() {
  if (FrameBuffers.BackgroundBuffer) std::memset(FrameBuffers.BackgroundBuffer, 0, 4);
}

void StopMusicAndVoices() {
  sound::StopBgm();
  sound::BgmOggClose();
  sound::StopSounds(kVoiceAndSeBuffer0);
}

void ClearMusicFade() {
  sound::SoundSettings.fadeFlags = 0;
  sound::SoundSettings.fadeDuration = 0;
  sound::SoundEngineState.fadeStart = 0;
}

// A fade-in cover: true while it still rises (its alpha written).
bool Rising(EffectRecord& r) {
  EngineLockGuard guard(EngineLock);
  const int a = Alpha(r);
  // Past 255 the record keeps the alpha of an earlier tick, so a caller that goes on showing the
  // cover has to write 255 itself.
  if (a > 255) return false;
  r.alpha = a;
  return true;
}

// What every load does after the file has been restored.
void EndLoad(bool slotLoad) {
  engine::RunFlags.AutoModeFlag = 0;
  engine::RunFlags.AutoSkipFlag = 0;
  EffectRecords[NamePlateRecord].kind = 1;
  EffectRecords[NamePlateRecord].alpha = 255;
  EffectRecords[MessageTextRecord].height = 0;
  const int returnMode = engine::ReturnMode;
  if (returnMode == kMenuMode) {
    engine::GameMode = kMenuMode;
    engine::RunFlags.ClickWaitCount = 0;
  }
  if (returnMode == 0) EffectRecords[MessageTextRecord].kind = 0;
  // Clears just the restart bit of both standing-picture slots; their other kind bits survive.
  for (int r : {SlotARecord, SlotBRecord}) EffectRecords[r].kind &= ~kAnimationRestart;
  if (movie::BackgroundMovieRecord[0] == 1) EffectRecords[BackgroundRecord].kind = 0x800;
  if (movie::BackgroundMovieRecord[0] == 2) EffectRecords[BackgroundRecord].kind = 0x2000;
  const sound::RandomSeStateRecord& se = sound::RandomSeState;
  // The count is checked against the entry array before it is used: zero would divide by zero in
  // the remainder, and one above the array's size could pick an entry past its end.
  if (se.mode != 0 && se.count > 0 && se.count <= static_cast<int32_t>(std::size(se.entries)))
    sound::PlaySoundKind(sound::KindSe, se.entries[platform::Rand15() % se.count]);
  if (slotLoad && returnMode == kChartMode) {
    EffectRecord& cover = EffectRecords[ScreenTransitionRecord];
    cover.kind = 0;
    cover.speed = kLoadCoverSpeed;
    ClearPicture(FrameBuffers.ScreenPartsMask);
    // While this value is awaited the effect stepper leaves all records alone, so the cover set up
    // below is not advanced by it.
    AwaitedEffect = AwaitedChartWait;
    engine::GameMode = kChartEntryMode;
    cover.alpha = 255;
    cover.kind = kFadeOut;
    // Replaces the load speed set above. At 4500 units per 10 seconds, 255 units take a little
    // under 0.6 seconds.
    cover.speed = kChartCoverSpeed;
    EffectStartTime = platform::NowMs();
    if (screens::OptionSettings.EffectFlag) {
      // With a start time of 0 the elapsed time is the whole clock value, not the time since the
      // load, and the cover begins nearly transparent instead of opaque.
      EffectStartTime = 0;
      cover.alpha = kChartCoverAlphaEffectsOff;
    }
    engine::RunFlags.ScriptGoFlag = 0;
    engine::RunFlags.ClickWaitCount = 1;
  }
  screens::RepaintWindowColor();
}

// The return to the title, once its cover is up.
int ReturnToTitle() {
  sound::StopSounds(kVoiceAndSeBuffer0);
  EngineLockGuard guard(EngineLock);
  story::SelectScenarioArchive(0);
  story::JumpToScript(1);
  story::CommandCounter = 0;
  story::CurrentScriptNumber = 1;
  // Copied before the wipe, because the quick-button record carries the quick-save mark in its
  // sub-kind. It is put back only if that mark is set.
  const EffectRecord quickButtons = EffectRecords[QuickButtonArea];
  std::memset(EffectRecords, 0, sizeof EffectRecords);
  std::memset(ExtraEffectRecords, 0, sizeof ExtraEffectRecords);
  if (quickButtons.subKind != 0) EffectRecords[QuickButtonArea] = quickButtons;
  engine::RunFlags.ScriptGoFlag = 1;
  engine::ResetGameState();
  AwaitedEffect = 0;
  // The background takes over the pixels of the previous picture; if either buffer is missing, the
  // copy is left out.
  if (FrameBuffers.PreviousPicture && FrameBuffers.BackgroundBuffer)
    std::memcpy(FrameBuffers.BackgroundBuffer, FrameBuffers.PreviousPicture, ScreenBytes());
  const bool narrow = engine::IsNarrowScreen();
  // The wipe also zeroed the layout of the message window, so its height and the text position are
  // set again for the screen width in use.
  EffectRecords[MessageWindowRecord].height = narrow ? 100 : 166;
  EffectRecords[MessageTextRecord].x = narrow ? 60 : 85;
  EffectRecords[MessageTextRecord].y = narrow ? 62 : 88;
  // The restored record keeps its mark and place, but the buttons themselves start out hidden.
  EffectRecords[QuickButtonArea].kind = 0;
  return kStopTickUpdates;
}

int QuickLoad() {
  // The awaited record is the quick-button area, yet the cover that rises is the screen transition
  // record.
  EffectRecord& cover = EffectRecords[ScreenTransitionRecord];
  if (Rising(cover)) return kEffectRunning;
  // A file that already holds a checked load is not prepared again. Only if there is none and
  // preparing fails does the game go to the title, before the sounds or messages of the running
  // game are touched.
  if (!savedata::HoldsCheckedLoad(savedata::QuickSavePath) && !savedata::PrepareQuickLoad()) return ReturnToTitle();
  StopMusicAndVoices();
  EngineLockGuard guard(EngineLock);
  // The clearing comes before LoadQuick; done afterwards, it would wipe whatever the load had put
  // into these records.
  std::memset(story::MessageRecords, 0, sizeof story::MessageRecords);
  ClearMusicFade();
  EffectStartTime = platform::NowMs();
  // Moves the wait from the quick-button record to the cover, whose 0x400 kind makes
  // StepReturnFade lower it, go back to ReturnMode and restart the sounds.
  AwaitedEffect = ScreenTransitionRecord;
  cover.alpha = 255;
  cover.kind = kReturnFade;
  cover.speed = kLoadCoverSpeed;
  EffectRecords[QuickButtonArea].kind = 1;
  EffectRecords[QuickSaveNotice].kind = 0;
  EffectRecords[LitButtonMark].kind = 0;
  savedata::LoadQuick(savedata::QuickSavePath);
  EndLoad(false);
  return kEffectRunning;
}

int SlotLoad(EffectRecord& r) {
  if (Rising(r)) return kEffectRunning;
  // For a slot load PendingTarget holds the slot number; StepJumpFade reads a script number from
  // the same variable.
  const int slot = engine::PendingTarget;
  if (!savedata::HoldsCheckedLoad(savedata::SlotSavePath(slot)) && !savedata::PrepareSlotLoad(slot))
    return ReturnToTitle();
  StopMusicAndVoices();
  EngineLockGuard guard(EngineLock);
  std::memset(story::MessageRecords, 0, sizeof story::MessageRecords);
  // Restarts the clock for the fade-out, which would otherwise count from the start of the cover's
  // rise and be over at once.
  EffectStartTime = platform::NowMs();
  r.alpha = 255;
  ClearBackgroundHead();
  if (FrameBuffers.TextStripMask) std::memset(FrameBuffers.TextStripMask, 0, TextStripBytes - 8);
  r.kind = kReturnFade;
  r.speed = kLoadCoverSpeed;
  engine::GameMode = kLoadingMode;
  savedata::LoadSlot(slot);
  // Read after LoadSlot, so the course chosen below follows the state that the load left behind.
  const int returnMode = engine::ReturnMode;
  if (returnMode == kCustomMenuMode) {
    // r is switched off before the cover is set up, because both can be the same record; in the
    // other order the cover's fade-out would be lost.
    r.kind = 0;
    r.speed = 0;
    EffectStartTime = platform::NowMs();
    AwaitedEffect = 0;
    engine::GameMode = kTitleMode;
    EffectRecord& cover = EffectRecords[ScreenTransitionRecord];
    cover.alpha = 255;
    cover.speed = kCustomMenuCoverSpeed;
    cover.kind = kFadeOut;
    EffectRecords[NamePlateRecord].kind = 0;
    EffectRecords[MessageTextRecord].kind = 0;
    screens::OpenCustomMenu(ExtraEffectRecords[WindowPictureRecord].subKind);
    ExtraEffectRecords[AnimationFadeRecord].kind = kFadeOut;
    ClearPicture(FrameBuffers.PreviousPicture);
    // This course leaves without EndLoad, so the name plate and the text stay off.
    return kStopTickUpdates;
  }
  if (returnMode == kSysMenuMode) {
    // The script restarts from its first command. EndLoad still runs afterwards, as in an ordinary
    // slot load.
    story::CommandCounter = 0;
    story::JumpToScript(story::CurrentScriptNumber);
    r.kind = 1;
    FinishEffect();
  }
  EndLoad(true);
  return kStopTickUpdates;
}

}  // namespace

int StepJumpFade(int k) {
  // Rising takes the same lock again inside this guard, so EngineLock has to be re-entrant.
  EngineLockGuard guard(EngineLock);
  EffectRecord& r = EffectRecords[k];
  if (Rising(r)) return kEffectRunning;
  // The script to jump to comes from MenuBarPosition and the number recorded as current from
  // PendingTarget, so both must be set before the fade ends.
  story::JumpToScript(engine::MenuBarPosition);
  story::CommandCounter = 0;
  story::CurrentScriptNumber = engine::PendingTarget;
  r.alpha = 255;
  FinishEffect();
  return kEffectRunning;
}

int StepReturnFade(int k) {
  EffectRecord& r = EffectRecords[k];
  // FadeOutRunning has switched the record off and finished the effect when it returns false, so
  // only the mode, slots and sounds are left to do here.
  if (FadeOutRunning(r, Alpha(r))) return kEffectRunning;
  {
    EngineLockGuard guard(EngineLock);
    engine::GameMode = engine::ReturnMode.load();
    EffectRecords[HighlightBox].kind = 0;
    for (int slot : {SlotARecord, SlotBRecord}) {
      EffectRecord& s = EffectRecords[slot];
      // Only an animation that had finished is set to play once more from the start; slots of
      // another kind keep their state.
      if (s.kind != kFinishedAnimation) continue;
      s.kind = kPlayOnce;
      s.speed = 0;
      s.alpha = 255;
    }
  }
  // The sounds start outside the lock: a start may wait for a decode thread.
  const story::MessageRecord& shown = story::MessageRecords[1];
  // The added constant turns the character number into a sound kind, so each character's voice
  // keeps a kind of its own.
  if (shown.voiceNumber != 0) sound::PlaySoundKind(shown.voiceCharacter + kVoiceExKind, shown.voiceNumber);
  for (int slot = 0; slot < sound::BgSlotCount; ++slot) {
    const int32_t number = sound::BgSoundSlots.effectNumbers[slot];
    if (number != 0) sound::BgSoundCommand(number, 0, slot);
  }
  return kStopTickUpdates;
}

int StepSceneSkip(int k) {
  EngineLockGuard guard(EngineLock);
  EffectRecord& r = EffectRecords[k];
  if (Rising(r)) return kEffectRunning;
  // Scripts below 100 keep no read marks. The message is marked before the fast-forward, while the
  // script and message numbers still name the one on screen.
  if (story::CurrentScriptNumber >= kFirstMarkedScript) {
    story::MarkMessageRead(story::CurrentScriptNumber, story::MessageNumber);
    ++story::MessageNumber;
  }
  // Shifts the backlog by one: record 0 becomes record 1 and the oldest drops out. The ranges
  // overlap, hence memmove, and the array needs BacklogDepth + 1 records.
  std::memmove(&story::MessageRecords[1], &story::MessageRecords[0], sizeof(story::MessageRecord) * story::BacklogDepth);
  story::MessageRecords[0] = {};
  EffectRecord& background = EffectRecords[BackgroundRecord];
  background.subKind = kTitleBackground;
  background.kind = 0;
  background.alpha = 255;
  ClearBackgroundHead();
  ResetFrameSentinel();
  r.alpha = 0;
  r.kind = 0;
  for (int slot : {SlotARecord, SlotBRecord}) {
    EffectRecords[slot].kind = 0;
    EffectRecords[slot].subKind = 0;
  }
  for (int record : {MessageWindowRecord, MessageTextRecord, NamePlateRecord}) EffectRecords[record].kind = 0;
  // The old scene is switched off first; done after the fast-forward, the clearing would also
  // remove what that had set up.
  story::FastForwardToEndSkip();
  FinishEffect();
  engine::GameMode = engine::ReturnMode.load();
  return kEffectRunning;
}

// Has no fade, so the record index isn't needed. Unlike StepJumpFade it selects archive 0 and
// records MenuBarPosition itself as the current script.
int StepImmediateJump(int) {
  EngineLockGuard guard(EngineLock);
  story::SelectScenarioArchive(0);
  story::JumpToScript(engine::MenuBarPosition);
  story::CommandCounter = 0;
  story::CurrentScriptNumber = engine::MenuBarPosition;
  AwaitedEffect = 0;
  if (engine::SaveMenuClosed) {
    // Clearing the flag makes the menu text change once per closed save menu, not at every jump.
    engine::SaveMenuClosed = 0;
    engine::SetMenuItemText(kTitleItemText, 1);
  }
  engine::RunFlags.ScriptGoFlag = 1;
  return kEffectRunning;
}

int StepTitleBackgroundFade(int k) {
  EngineLockGuard guard(EngineLock);
  EffectRecord& r = EffectRecords[k];
  if (Rising(r)) return kEffectRunning;
  // Loaded only once the cover is opaque, so the change of background is hidden behind it.
  LoadScreenPicture(FrameBuffers.BackgroundBuffer, 0, kTitleBackground);
  // With 0x100000 the record stays awaited and goes on as a fade-out, so FinishEffect is left to
  // that fade. With 0x200000 the effect is finished here.
  if (r.kind & 0x100000) {
    EffectRecords[BackgroundRecord].subKind = kTitleBackground;
    r.alpha = 255;
    r.kind = kFadeOut;
  } else {
    r.alpha = 0;
    r.kind = 0;
    FinishEffect();
  }
  engine::GameMode = kTitleMode;
  EffectRecords[MenuAnimationRecord].kind = 0;
  EffectRecords[HighlightBox].kind = 0;
  return kStopTickUpdates;
}

int StepLoadFade(int k) {
  // The awaited index alone tells the two loads apart: the quick-button record means a quick load,
  // and with other records PendingTarget names the slot.
  if (k == QuickButtonArea) return QuickLoad();
  return SlotLoad(EffectRecords[k]);
}

int StepTitleReturnFade(int k) {
  if (Rising(EffectRecords[k])) return kEffectRunning;
  return ReturnToTitle();
}

}  // namespace render
