// What Yes does, by the prompt's action code.
#include <cstring>

#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "render/Blend.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"
#include "render/TimedAnimations.h"
#include "savedata/SaveSlot.h"
#include "screens/ConfirmPrompt.h"
#include "screens/OptionSettings.h"
#include "screens/SaveScreen.h"
#include "screens/ScreenTables.h"
#include "screens/Screens.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundChannels.h"
#include "sound/SoundEngine.h"
#include "sound/SoundEngineState.h"
#include "story/CallScript.h"
#include "story/MessageRecords.h"
#include "story/ScenarioStore.h"

namespace screens {

namespace {

using render::EffectRecords;
using render::FrameBuffers;

// Compared with the whole of OverlayFlags, not tested as a single bit.
constexpr int32_t kMemoryMovieOverlay = 0x1000;
constexpr int kQuitPauseMs = 100;
constexpr int kLoadingMode = 8;
constexpr int kTitleBackground = 8;
constexpr int32_t kFadeThenLoad = 0x40000000;
constexpr int32_t kFadeThenTitle = static_cast<int32_t>(0x80000000u);
constexpr int32_t kJumpToTitle = 0x4000;
constexpr int kTitleFadeSpeed = 4500;
constexpr int kQuickLoadFadeSpeed = 5000;
constexpr int kAllBackgroundSounds = 100;
constexpr size_t kAnimeTableBytes = sizeof(LayoutRecord) * AnimeCount;
// Pins the number of bytes QuickLoad clears; a change to LayoutRecord or AnimeCount stops the
// build here.
static_assert(kAnimeTableBytes == 1536);

size_t ScreenBytes() { return render::ScreenBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight()); }
size_t WorkBytes() { return render::WorkBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight()); }

void Fill(uint8_t* buffer, int value, size_t bytes) {
  // A buffer that does not exist is skipped, so callers need no null check of their own.
  if (buffer) std::memset(buffer, value, bytes);
}

// Zeroes modeUnder too, so whoever returns to the covered screen must read it first, as Save does.
// The argument, the folder and the highlight copy stay as they are.
void ClearPromptState() {
  PromptState.action = 0;
  PromptState.modeUnder = 0;
}

void HideHighlight() { EffectRecords[render::HighlightBox].kind = 0; }

void RestoreHighlight() {
  EffectRecords[render::HighlightBox] = PromptState.highlightCopy;
  PromptState.highlightCopy = {};
}

void StopMemoryMovieAndRelease() {
  movie::StopMemoryMovie();
  movie::SetMovieFrameBufferMode(0);
  movie::ReleaseFileMovie();
  movie::ReleaseMemoryGraphBuilder();
  render::OverlayFlags = 0;
}

void StopAnyMovie() {
  // The other branch leaves OverlayFlags alone; LoadSlot and QuickLoad set it to 0 themselves
  // afterwards.
  if (render::OverlayFlags == kMemoryMovieOverlay) {
    StopMemoryMovieAndRelease();
    return;
  }
  movie::SetMovieFrameBufferMode(0);
  movie::StopFileMovie();
}

void StopLineChannels() {
  for (int c = 0; c < sound::SoundChannelCount; ++c) sound::StopSoundChannel(c);
}

void ClearMessageRecords() { std::memset(story::MessageRecords, 0, sizeof story::MessageRecords); }

// The fade record of the screen transitions: at once when effects are off.
void StartScreenFade(int32_t kind, int speed) {
  render::EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  fade.kind = kind;
  fade.speed = speed;
  // A nonzero EffectFlag starts the record at alpha 255 with start time 0. Zero starts it at alpha
  // 0 and counts from the present time, which is what LoadFromMenuItem sets up without asking the
  // flag.
  if (OptionSettings.EffectFlag) {
    fade.alpha = 255;
    render::EffectStartTime = 0;
  } else {
    fade.alpha = 0;
    render::EffectStartTime = platform::NowMs();
  }
}

void SetTitleBackground() {
  EffectRecords[render::BackgroundRecord].kind = 1;
  EffectRecords[render::BackgroundRecord].subKind = kTitleBackground;
}

void Quit() {
  // Of the movies, the memory movie alone is torn down here. The prompt is not closed, and
  // GameMode stays as it is.
  if (render::OverlayFlags == kMemoryMovieOverlay) StopMemoryMovieAndRelease();
  engine::RunFlags.QuitFlag = 1;
  platform::SleepMs(kQuitPauseMs);
}

void RetryExplore() {
  // On failure nothing has changed yet, so the prompt stays up and Yes can be pressed again.
  if (!engine::OpenExplore(PromptState.folder)) return;
  engine::GameMode = PromptState.modeUnder;
  PromptState.action = 0;
}

void Save() {
  engine::EngineLockGuard guard(engine::EngineLock);
  // The argument goes to SaveToSlot as it is, while GameMode is still the prompt's.
  SaveToSlot(PromptState.argument);
  // Back to the save screen the prompt covered.
  engine::GameMode = PromptState.modeUnder;
  ClearPromptState();
  HideHighlight();
}

void LoadFromMenuItem() {
  const int item = PromptState.argument;
  // The argument is an index into MenuItemTable, and that item's label is the save number. An
  // index outside the table gives 0.
  const int save = item >= 0 && item < MenuItemCount ? MenuItemTable[item].label : 0;
  // Checked before anything is touched, so a refused load just closes the prompt and the covered
  // screen carries on.
  if (!savedata::PrepareSlotLoad(save)) return CloseConfirmPrompt();
  engine::EngineLockGuard guard(engine::EngineLock);
  // The covered mode and its highlight are put back for the composing below, so that it works from
  // the covered screen's state and not the prompt's. The result is copied to BackgroundBuffer, and
  // only then does the mode change to loading.
  engine::GameMode = PromptState.modeUnder;
  engine::RunFlags.RenderEnable = 1;
  RestoreHighlight();
  render::ComposeAdvScreen();
  if (FrameBuffers.FrameBuffer && FrameBuffers.BackgroundBuffer)
    std::memcpy(FrameBuffers.BackgroundBuffer, FrameBuffers.FrameBuffer, ScreenBytes());
  EffectRecords[render::MenuAnimationRecord].kind = 0;
  EffectRecords[render::QuickSaveNotice].kind = 0;
  engine::GameMode = kLoadingMode;
  render::AwaitedEffect = render::ScreenTransitionRecord;
  // The save is not loaded in this function: its number waits here while the transition record,
  // named in AwaitedEffect, runs its fade.
  engine::PendingTarget = save;
  engine::RunFlags.ClickWaitCount = 0;
  Fill(FrameBuffers.PreviousPicture, 0, ScreenBytes());
  Fill(FrameBuffers.WorkBuffer, 0, WorkBytes());
  render::EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  fade.kind = kFadeThenLoad;
  fade.alpha = 0;
  fade.speed = kTitleFadeSpeed;
  render::EffectStartTime = platform::NowMs();
  ClearPromptState();
  ClearMessageRecords();
}

void LoadSlot() {
  const int record = PromptState.argument;
  // Here the argument is an index into SaveScreenButtonTable, whose value is the save number;
  // outside the table it becomes -1.
  const int save = record >= 0 && record < SaveScreenButtonCount ? SaveScreenButtonTable[record].value : -1;
  if (!savedata::PrepareSlotLoad(save)) return CloseConfirmPrompt();
  engine::EngineLockGuard guard(engine::EngineLock);
  StopAnyMovie();
  sound::StopSounds(1);
  sound::StopSounds(0x6E);
  sound::BgSoundCommand(0, kAllBackgroundSounds, 0);
  story::BacklogViewIndex = 0;
  EffectRecords[render::QuickSaveNotice].kind = 0;
  RestoreHighlight();
  // Unlike PrepareSlotLoad, this takes the button index, not the save number. It runs before
  // ClearPromptState, so modeUnder still holds the covered mode during the load.
  LoadFromSlot(PromptState.argument);
  ClearPromptState();
  // After RestoreHighlight the record has the covered screen's position and size again; kind 0
  // then keeps it hidden.
  HideHighlight();
  for (int r = render::LayerPictureRecord; r <= render::LayerPartsRecord + 2; ++r) EffectRecords[r].kind = 0;
  render::OverlayFlags = 0;
}

void QuickLoad() {
  // The prompt's argument plays no part here. A refusal returns before any sound or movie is
  // stopped.
  if (!savedata::PrepareQuickLoad()) return CloseConfirmPrompt();
  sound::StopSounds(1);
  sound::BgSoundCommand(0, kAllBackgroundSounds, 0);
  {
    engine::EngineLockGuard guard(engine::EngineLock);
    StopAnyMovie();
    sound::StopSounds(0x7D);
    sound::BgSoundCommand(0, kAllBackgroundSounds, 0);
    sound::StopAllSoundChannels();
    story::BacklogViewIndex = 0;
    EffectRecords[render::MenuAnimationRecord].kind = 0;
    HideHighlight();
    EffectRecords[render::QuickSaveNotice].kind = 0;
    engine::GameMode = kLoadingMode;
    render::AwaitedEffect = render::QuickButtonArea;
    engine::RunFlags.ClickWaitCount = 0;
    Fill(FrameBuffers.PreviousPicture, 0, ScreenBytes());
    Fill(FrameBuffers.WorkBuffer, 0, WorkBytes());
    // The awaited record, QuickButtonArea, gets the kind, while alpha and speed go into
    // ScreenTransitionRecord. LoadFromMenuItem puts all three into the one record.
    EffectRecords[render::QuickButtonArea].kind = kFadeThenLoad;
    EffectRecords[render::ScreenTransitionRecord].alpha = 0;
    render::EffectStartTime = platform::NowMs();
    EffectRecords[render::ScreenTransitionRecord].speed = kQuickLoadFadeSpeed;
  }
  // From here on the work is done after the lock has been released.
  StopLineChannels();
  engine::RunFlags.ScriptGoFlag = 0;
  render::SlideshowEnabled = 0;
  EffectRecords[29].kind = 0;
  EffectRecords[render::SlideshowRecord].kind = 0;
  std::memset(AnimeTable.data(), 0, kAnimeTableBytes);
  ClearPromptState();
  render::OverlayFlags = 0;
}

void TitleNow() {
  {
    engine::EngineLockGuard guard(engine::EngineLock);
    engine::GameMode = kLoadingMode;
    render::AwaitedEffect = render::ScreenTransitionRecord;
    story::CommandCounter = 0;
    engine::RunFlags.ClickWaitCount = 0;
    Fill(FrameBuffers.PreviousPicture, 0, ScreenBytes());
    // The title paths fill the work buffer with 0xFF, where the load paths fill it with 0.
    Fill(FrameBuffers.WorkBuffer, 0xFF, WorkBytes());
    SetTitleBackground();
    for (int r : {3, 4, 5, 6, 8, 9, 23, 40, 41, 42, 43, 44, 45}) EffectRecords[r].kind = 0;
    // These five records lose their subKind as well; the others in the list above keep theirs.
    for (int r : {3, 4, 40, 41, 42}) EffectRecords[r].subKind = 0;
    EffectRecords[render::MessageWindowRecord].alpha = 0;
    HideHighlight();
    render::ExtraEffectRecords[20] = {};
    StartScreenFade(kJumpToTitle, kTitleFadeSpeed);
    story::BacklogViewIndex = 0;
    sound::RandomSeState.mode = 0;
    engine::RunFlags.ScriptGoFlag = 0;
    story::CallScriptRecord.active = 0;
    if (render::OverlayFlags == kMemoryMovieOverlay) StopMemoryMovieAndRelease();
  }
  // The line channels and sounds are stopped after the lock is released, while the screen state
  // above changes as one piece under it.
  StopLineChannels();
  sound::StopSounds(1);
  sound::StopSounds(0x6E);
  ClearMessageRecords();
  movie::MovieScriptState = {};
  ClearPromptState();
}

// The covered screen becomes the background the title fade starts from.
void KeepCoveredScreen(int under) {
  // The covered mode decides where the picture comes from: 55 redraws the chart, 64 adds the
  // highlighted part to the background, 67 draws the menu and copies the frame, and other modes
  // from 51 up take PreviousPicture. Below 51 the background stays as it is.
  if (under == 55) {
    RedrawChartAsBackground();
  } else if (under == 64) {
    // The saved copy is used because the live record now describes the prompt's buttons.
    const render::EffectRecord& box = PromptState.highlightCopy;
    const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
    uint8_t* bg = FrameBuffers.BackgroundBuffer;
    const uint8_t* parts = FrameBuffers.SystemPartsPicture;
    const uint8_t* mask = FrameBuffers.SystemPartsMask;
    // A box reaching past the left or right edge is left out whole; rows off the top or bottom are
    // skipped singly in the loop.
    if (bg && parts && mask && box.x >= 0 && box.width > 0 && box.x + box.width <= w && box.sourceX >= 0 &&
        box.sourceX + box.width <= w) {
      for (int r = box.height; r >= 1; --r) {
        const int y = box.y + r, sy = box.sourceY + r;
        if (y < 0 || y >= h || sy < 0 || sy >= h) continue;
        const size_t d = (static_cast<size_t>(h - 1 - y) * w + box.x) * 3;
        const size_t s = (static_cast<size_t>(h - 1 - sy) * w + box.sourceX) * 3;
        render::BlendRowsMasked(bg + d, parts + s, mask + s, box.width * 3, 255);
      }
    }
  } else if (under == 67) {
    DrawSysMenu();
    if (FrameBuffers.FrameBuffer && FrameBuffers.BackgroundBuffer)
      std::memcpy(FrameBuffers.BackgroundBuffer, FrameBuffers.FrameBuffer, ScreenBytes());
  } else if (under >= 51) {
    if (FrameBuffers.PreviousPicture && FrameBuffers.BackgroundBuffer)
      std::memcpy(FrameBuffers.BackgroundBuffer, FrameBuffers.PreviousPicture, ScreenBytes());
  }
  if (under >= 51) {
    for (int r : {3, 4, 5, 23, 40, 41, 42, 43, 44, 45}) EffectRecords[r].kind = 0;
    EffectRecords[render::MessageWindowRecord].alpha = 0;
  }
  // Modes 1 to 50 keep their message text and name plate records.
  if (under == 0 || under >= 51) {
    EffectRecords[render::MessageTextRecord].kind = 0;
    EffectRecords[render::NamePlateRecord].kind = 0;
  }
}

void TitleThroughFade() {
  {
    engine::EngineLockGuard guard(engine::EngineLock);
    // Must come first: it may read PreviousPicture, which is zeroed below, and it needs modeUnder,
    // which ClearPromptState sets to 0.
    KeepCoveredScreen(PromptState.modeUnder);
    StopAnyMovie();
    sound::StopSounds(1);
    sound::BgSoundCommand(0, kAllBackgroundSounds, 0);
    ClearMessageRecords();
    engine::GameMode = kLoadingMode;
    if (IsVariantPanelOpen()) SetVariantMode(0);
    render::AwaitedEffect = render::ScreenTransitionRecord;
    story::CommandCounter = 0;
    ClearPromptState();
    engine::RunFlags.ClickWaitCount = 0;
    sound::RandomSeState.mode = 0;
    Fill(FrameBuffers.PreviousPicture, 0, ScreenBytes());
    Fill(FrameBuffers.WorkBuffer, 0xFF, WorkBytes());
    engine::RunFlags.ScriptGoFlag = 0;
    SetTitleBackground();
    StartScreenFade(kFadeThenTitle, kTitleFadeSpeed);
    EffectRecords[19] = {};
    for (int r : {render::SlotARecord, render::SlotBRecord})
      if (EffectRecords[r].kind != 0) EffectRecords[r].kind = 1;
    story::BacklogViewIndex = 0;
  }
  StopLineChannels();
  sound::StopSounds(0x6E);
  movie::MovieScriptState = {};
}

}  // namespace

void ConfirmPromptYes() {
  const int action = PromptState.action;
  // Quit alone goes without the click sound.
  if (action != kQuitPrompt) sound::PlaySoundKind(sound::KindClickSound, 0);
  switch (action) {
    case kQuitPrompt: return Quit();
    case kExploreRetryPrompt: return RetryExplore();
    case kSavePrompt: return Save();
    case kMenuLoadPrompt: return LoadFromMenuItem();
    case kLoadPrompt: return LoadSlot();
    case kQuickLoadPrompt: return QuickLoad();
    case kTitleNowPrompt:
    case kAltTitleNowPrompt: return TitleNow();
    case kTitleFadePrompt: return TitleThroughFade();
    // An unknown code, or 0 when no prompt is open, does nothing beyond the click sound.
    default: return;
  }
}

}  // namespace screens
