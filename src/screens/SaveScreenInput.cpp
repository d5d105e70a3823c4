// The save and load screens' hover and clicks, the close, and the prompt's save and load of a slot.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/MessageText.h"
#include "render/Scene.h"
#include "savedata/SaveSlot.h"
#include "savedata/SaveStamp.h"
#include "screens/ConfirmPrompt.h"
#include "screens/SaveScreen.h"
#include "screens/SaveScreenText.h"
#include "screens/ScreenParts.h"
#include "screens/Screens.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundChannels.h"
#include "sound/SoundEngine.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"
#include "story/MessageRecords.h"
#include "story/ScriptControl.h"

namespace screens {

namespace {

using render::EffectRecord;
using render::EffectRecords;
using render::FrameBuffers;

constexpr int kSaveMode = 51, kLoadMode = 52;
constexpr int kLoadingMode = 8;
constexpr int kMovieMenuMode = 40;
constexpr int32_t kFadeThenLoad = 0x40000000;
constexpr int kLoadFadeSpeed = 2000;
constexpr int kMusicStopAtNextTick = 2;

// "セーブできませんでした。", "セーブ".
constexpr char kSaveFailedText[] =
    "\x83\x5A\x81\x5B\x83\x75\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42";
constexpr char kSaveCaption[] = "\x83\x5A\x81\x5B\x83\x75";

EffectRecord& Box() { return EffectRecords[render::HighlightBox]; }

// The first record of the page whose rectangle holds the point, both edges included; -1 none.
int RecordAt(int x, int y) {
  // Record 0 is left out because it carries the background. Where rectangles overlap, the lower
  // record number wins.
  for (int r = 1; r < SaveScreenButtonCount; ++r) {
    const SaveScreenButton& b = SaveScreenButtonTable[r];
    if (SaveScreenButtonDefined[r] && InsideInclusive(x, y, b.x, b.y, b.width, b.height)) return r;
  }
  return -1;
}

// Plays the hover sound on arriving at a different record, so moving about inside one stays quiet.
// SaveScreenHover sets lastHovered to -1 off the records, so coming back sounds again.
void Hovered(int r) {
  if (r != SaveScreenHoverState.lastHovered) sound::PlaySoundKind(sound::KindHoverSound, 0);
  SaveScreenHoverState.lastHovered = r;
  Box().speed = r;
}

// Record 0 is no slot, so the next ShowLabel finds a mismatch and builds the label anew.
void ForgetLabel() { SaveScreenHoverState.labelRecord = 0; }

// The label and thumbnail of used slot r: built when the pointer comes to rest on it, then kept.
void ShowLabel(int r) {
  SaveScreenHoverRecord& h = SaveScreenHoverState;
  const int32_t save = SaveScreenButtonTable[r].value;
  // Both numbers make the key, since turning the page can keep a record number but change the save
  // behind it: if record 3 goes from save 2 to save 12, the label is rebuilt.
  if (h.labelRecord != r || h.labelSave != save) {
    SaveScreenBuffersRecord& b = SaveScreenBuffers;
    // The build counts the label's cells into the message text's record; the page the screen
    // covers keeps its own count.
    EffectRecord& text = EffectRecords[render::MessageTextRecord];
    const int32_t messageCells = text.height;
    savedata::BuildSaveSlotLabel(save, b.colourBlock.empty() ? nullptr : b.colourBlock.data(),
                                 b.labelStrip.empty() ? nullptr : b.labelStrip.data());
    h.labelCells = text.height;
    text.height = messageCells;
    h.labelRecord = r;
    h.labelSave = save;
  }
  // Set for a kept label too, because SaveScreenHover has just cleared it.
  Box().subKind = r;
}

// On the load screen an empty slot gets no box and no sound, as it cannot be chosen; on the save
// screen it is lit but has no label.
void HoverSlot(int r) {
  const SaveScreenButton& b = SaveScreenButtonTable[r];
  const bool used = b.type == SaveSlotUsed;
  if (!used) ForgetLabel();
  if (engine::GameMode == kLoadMode && !used) return;
  // The box starts outside the slot's corner: on a wide screen a slot at (100, 80) gets a 440 by
  // 32 box at (96, 76).
  if (engine::IsNarrowScreen()) ShowHighlight(b.x, b.y - 2, 288, 21, 320, 0);
  else ShowHighlight(b.x - 4, b.y - 4, 440, 32, 240, 520);
  Hovered(r);
  if (used) ShowLabel(r);
}

// Goes back to the mode in returnMode: background sounds resume as their settings say, skip and
// auto mode go off, and the message lines are prepared again for the page that was covered.
void Close() {
  engine::EngineLockGuard guard(engine::EngineLock);
  sound::ResumeBgSoundEffects(sound::BgSoundSettings.effectOn != 0);
  sound::ResumeBgVoices(sound::BgSoundSettings.voiceOn != 0);
  engine::RunFlags.AutoSkipFlag = 0;
  engine::RunFlags.AutoModeFlag = 0;
  const int mode = SaveScreenSections.returnMode;
  engine::GameMode = mode;
  if (engine::RunFlags.ClickWaitCount == 0 || mode != 0) {
    HideHighlight();
  } else {
    // Back on a page that waits: the box is its click-wait mark again.
    EffectRecord& box = Box();
    box.height = 32;
    box.alpha = 255;
    box.kind = 1;
  }
  // These modes take their text from message record 1, the others from record 0: mode 10 prepares
  // record 1, mode 0 record 0.
  const bool choice = (mode >= 9 && mode <= 11) || mode == 28 || mode == 29 || (mode >= 33 && mode <= 35);
  render::PrepareMessageLines(story::MessageRecords[choice ? 1 : 0].text);
  if (mode == kMovieMenuMode) sound::ReapplySoundChannelMutes();
  ForgetLabel();
}

void SwitchScreen(int32_t type) {
  sound::PlaySoundKind(sound::KindClickSound, 0);
  HideHighlight();
  const int mode = type == SaveModeToSave ? kSaveMode : kLoadMode;
  engine::GameMode = mode;
  OpenSaveSystem(mode == kSaveMode ? SaveScreenSections.saveSection : SaveScreenSections.loadSection, mode);
}

void ClearScreenPicture(uint8_t* picture, size_t bytes) {
  if (picture) std::memset(picture, 0, bytes);
}

}  // namespace

// Starts from no box and no label on every move and lets the record under the pointer put them
// back, so leaving a button needs no step of its own.
bool SaveScreenHover(int x, int y) {
  engine::EngineLockGuard guard(engine::EngineLock);
  HideHighlight();
  Box().subKind = 0;
  const int r = RecordAt(x, y);
  if (r < 0) {
    SaveScreenHoverState.lastHovered = -1;
    ForgetLabel();
    return true;
  }
  if (IsSaveSlotRecord(r)) {
    HoverSlot(r);
    return true;
  }
  ForgetLabel();
  const SaveScreenButton& b = SaveScreenButtonTable[r];
  switch (b.type) {
    case SaveModeToSave:
    case SaveModeToLoad:
    case SaveCloseButton:
      ShowHighlight(b.x, b.y, b.width, b.height, b.sourceX, b.sourceY);
      Hovered(r);
      break;
    // With sourceX 200 and width 60 the lit look is read from 260; the 64-bit sum stops at
    // INT32_MAX instead of wrapping.
    case SavePageButton:
      // The lit look sits right of the button's own.
      ShowHighlight(b.x, b.y, b.width, b.height,
                    static_cast<int32_t>(std::min<int64_t>(int64_t{b.sourceX} + b.width, INT32_MAX)), b.sourceY);
      Hovered(r);
      break;
    default:
      break;
  }
  return true;
}

// Runs its own hit test instead of relying on the last hover. A slot just opens a prompt with its
// record number; the work is done by SaveToSlot or LoadFromSlot. On the load screen a click on an
// empty slot does nothing.
bool SaveScreenClick(int x, int y) {
  const int r = RecordAt(x, y);
  if (r < 0) return true;
  const SaveScreenButton& b = SaveScreenButtonTable[r];
  if (IsSaveSlotRecord(r)) {
    if (engine::GameMode == kSaveMode) OpenConfirmPrompt(kSavePrompt, r);
    else if (b.type == SaveSlotUsed) OpenConfirmPrompt(kLoadPrompt, r);
    return true;
  }
  switch (b.type) {
    case SaveModeToSave:
    case SaveModeToLoad:
      SwitchScreen(b.type);
      break;
    case SavePageButton:
      sound::PlaySoundKind(sound::KindClickSound, 0);
      OpenSaveSystem(b.value, engine::GameMode);
      break;
    case SaveCloseButton:
      Close();
      break;
    default:
      break;
  }
  return true;
}

// Acts as a click on the close button: one laid at (700, 560) is clicked at (701, 561).
bool SaveScreenClose() {
  const int c = SaveScreenCloseRecord;
  if (!SaveScreenButtonDefined[c]) {
    // A page without a close button still lets the right click out.
    Close();
    return true;
  }
  // One pixel in, staying inside a button laid at the far end of the coordinates.
  const auto inside = [](int32_t v) { return static_cast<int32_t>(std::min<int64_t>(int64_t{v} + 1, INT32_MAX)); };
  return SaveScreenClick(inside(SaveScreenButtonTable[c].x), inside(SaveScreenButtonTable[c].y));
}

// Saves under the slot's save number, then updates that slot on the page without opening the page
// again. False means k is no slot or the save failed; a failed save is also reported in a message
// box.
bool SaveToSlot(int k) {
  engine::EngineLockGuard guard(engine::EngineLock);
  if (!IsSaveSlotRecord(k)) return false;
  SaveScreenButton& slot = SaveScreenButtonTable[k];
  EffectRecord& box = Box();
  const int32_t shown = box.kind;
  // The thumbnail is of the screen the game goes back to.
  engine::GameMode = SaveScreenSections.returnMode;
  box.kind = 0;
  const bool saved = savedata::SaveSlot(slot.value);
  // Mode and box go back before the result is tested, so a failed save returns to the same screen
  // too.
  engine::GameMode = kSaveMode;
  box.kind = shown;
  if (!saved) {
    platform::QueueMessageBox(kSaveFailedText, kSaveCaption);
    return false;
  }
  savedata::ReadSlotDate(slot.value);
  slot.type = SaveSlotUsed;
  char title[kSaveTitleTextBytes] = {};
  std::memcpy(title, story::SaveTitle, story::kSaveTitleBytes - 1);
  // Strips and item lines count from 0 and slot records from 1, so record 1 uses strip 0.
  RenderSlotTitle(title, k - 1);
  render::PrepareItemText(title, k - 1);
  // An overwrite changes neither the record nor the save number, so ShowLabel would otherwise keep
  // the old label.
  ForgetLabel();
  return true;
}

// Prepares the load without reading the save here: it clears the movie state, stops the sound
// channels, leaves the save number in PendingTarget and starts a fade over the current screen. It
// checks that k is a slot but not that it is used; SaveScreenClick tests that before opening the
// prompt.
bool LoadFromSlot(int k) {
  engine::EngineLockGuard guard(engine::EngineLock);
  if (!IsSaveSlotRecord(k)) return false;
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  if (FrameBuffers.BackgroundBuffer) std::memset(FrameBuffers.BackgroundBuffer, 0, 4);
  for (int r : {render::MessageWindowRecord, render::MessageTextRecord, render::NamePlateRecord})
    EffectRecords[r].kind = 0;
  EffectRecords[render::BackgroundRecord].kind = 1;
  std::memset(movie::BackgroundMovieRecord, 0, sizeof movie::BackgroundMovieRecord);
  movie::MovieScriptState = {};
  movie::FakeResumePoint = {};
  render::ReleaseJpegMovie();
  for (int c = 0; c < sound::SoundChannelCount; ++c) sound::StopSoundChannel(c);
  engine::GameMode = kLoadingMode;
  render::AwaitedEffect = render::ScreenTransitionRecord;
  engine::RunFlags.ScriptGoFlag = 0;
  engine::PendingTarget = SaveScreenButtonTable[k].value;
  engine::RunFlags.ClickWaitCount = 0;
  EffectRecords[render::TransitionRecord].kind = 0;
  engine::MenuBarPosition = 0;
  // The screen as it was left is what the cover fades in over.
  DrawSaveScreen();
  // The copy must follow DrawSaveScreen, or it would keep an older frame. HideHighlight comes
  // later, so a box still shown is part of this picture.
  if (FrameBuffers.FrameBuffer && FrameBuffers.BackgroundBuffer)
    std::memcpy(FrameBuffers.BackgroundBuffer, FrameBuffers.FrameBuffer, render::ScreenBufferBytes(w, h));
  EffectRecords[render::SlotARecord].kind = 0;
  EffectRecords[render::SlotBRecord].kind = 0;
  ClearScreenPicture(FrameBuffers.PreviousPicture, render::ScreenBufferBytes(w, h));
  ClearScreenPicture(FrameBuffers.WorkBuffer, render::WorkBufferBytes(w, h));
  EffectRecord& cover = EffectRecords[render::ScreenTransitionRecord];
  cover.kind = kFadeThenLoad;
  cover.alpha = 0;
  cover.subKind = 0;
  cover.speed = kLoadFadeSpeed;
  // Taken after the drawing and copying above, so the time they need is not counted in the fade.
  render::EffectStartTime = platform::NowMs();
  sound::SoundSettings.fadeFlags = kMusicStopAtNextTick;
  HideHighlight();
  sound::RandomSeState.mode = 0;
  // The main window is the program's only window and keeps the keyboard focus.
  ForgetLabel();
  return true;
}

}  // namespace screens
