// The backlog screen's state, its opening and closing, the arrows and voice icons, and the voice
// replay it shares with the message window.
#include "story/BacklogScreen.h"

#include <algorithm>
#include <cstring>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "render/FrameBuffers.h"
#include "render/MessageText.h"
#include "render/PictureLoaders.h"
#include "render/Scene.h"
#include "sound/SoundEngine.h"
#include "sound/SoundSettings.h"
#include "story/Interpreter.h"
#include "story/MessageRecords.h"

namespace story {

BacklogScreenStateRecord BacklogScreenState;

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;

constexpr int kBacklogMode = 60;
constexpr size_t kPictureBytes = size_t{BacklogScreenWidth} * BacklogScreenHeight * 3 + 9;
// Voice characters name a switch and level of SoundSettings.
constexpr int kVoiceCharacters = sound::SoundSettingCount - sound::FirstVoiceSetting;

// The arrows' column and rows, the voice icons' column; both edges included.
bool InArrowColumn(int x) { return x >= 736 && x <= 798; }
bool OnUpArrow(int x, int y) { return InArrowColumn(x) && y >= 21 && y <= 63; }
bool OnDownArrow(int x, int y) { return InArrowColumn(x) && y >= 516 && y <= 578; }
// Entry k's voice icon: its rows lie strictly inside.
bool OnVoiceIcon(int x, int y, int k) {
  // For k = 0 the icon's rows are 452 to 472, for k = 3 they are 14 to 34: each older entry sits
  // 146 rows higher.
  return x >= 711 && x <= 733 && y > 451 - 146 * k && y < 473 - 146 * k;
}

// k counts the entries upward from the lowest one on the screen, not the slots in the array: with
// ringPosition 3, k = 2 is slots[1].
BacklogSlot& SlotAt(int k) {
  BacklogScreenStateRecord& s = BacklogScreenState;
  return s.slots[(s.ringPosition + k) % BacklogSlotCount];
}

// The range is tested first, so that no number outside the history is used as an index.
bool HasText(int record) { return record >= 1 && record <= BacklogDepth && MessageRecords[record].text[0] != '\0'; }

// Name plate and voice are taken over even when the strips have no memory; glyphCount is then 0,
// which leaves the text undrawn.
void LoadSlot(BacklogSlot& slot, int record) {
  const MessageRecord& m = MessageRecords[record];
  slot.namePlateIndex = m.namePlateIndex;
  slot.voiceNumber = m.voiceNumber;
  slot.voiceCharacter = m.voiceCharacter;
  slot.glyphCount = 0;
  if (slot.colour.size() < render::TextStripBytes || slot.mask.size() < render::TextStripBytes) return;
  // The colour's bytes are handed over in reverse order, element 2 first.
  render::FillTextStrip(slot.colour.data(), m.textColor[2], m.textColor[1], m.textColor[0]);
  // The renderer rewrites its text; the record, which saves keep, stays as it is.
  char text[MessageTextBytes];
  std::memcpy(text, m.text, sizeof text);
  // A text that fills its array without a zero byte loses its last character here, so that the
  // renderer always meets an end.
  text[sizeof text - 1] = '\0';
  // A negative result counts as no glyphs, and a long text stops at the strip's 130 cells, 5 lines
  // of 26.
  slot.glyphCount = std::clamp(render::RenderMessageText(text, slot.mask.data(), true, 3), 0, BacklogStripCells);
}

// Mode 60 is not in the list, so a second opening is refused and cannot replace the kept mode with
// the backlog's own.
bool OpensIn(int mode) {
  switch (mode) {
    case 0: case 1: return engine::RunFlags.ClickWaitCount != 0;
    case 6: case 9: case 10: case 28: case 63: return true;
    default: return false;
  }
}

bool VoiceCharacterKnown(int32_t character) { return character >= 0 && character < kVoiceCharacters; }

// A replayed voice brings the first track in when no music plays.
void StopVoiceAndStartMusic() {
  sound::StopSounds(1);
  if (sound::SoundSettings.currentMusicNumber == 0) sound::PlaySoundKind(sound::KindMusic, 0);
}

}  // namespace

void InitBacklog(int picture) {
  // The screen's layout exists for the 800 x 600 frame alone; elsewhere the wheel keeps stepping
  // the message window's own history.
  if (engine::GetScreenWidth() != BacklogScreenWidth || engine::GetScreenHeight() != BacklogScreenHeight) return;
  EngineLockGuard guard(EngineLock);
  BacklogScreenStateRecord& s = BacklogScreenState;
  // The buffers are allocated once; a later call keeps them, loads its picture and resets the
  // ring.
  if (s.keptFrame.empty()) {
    for (auto* p : {&s.keptFrame, &s.picture, &s.pictureMask}) p->assign(kPictureBytes, 0);
    for (BacklogSlot& slot : s.slots) {
      slot.colour.assign(render::TextStripBytes, 0);
      slot.mask.assign(render::TextStripBytes, 0);
    }
  }
  s.enabled = 1;
  s.ringPosition = 0;
  render::LoadSprite(picture, s.picture.data(), s.pictureMask.data(), BacklogScreenWidth, BacklogScreenHeight);
}

void FreeBacklog() {
  if (!BacklogScreenState.enabled) return;
  // The fresh record also releases the vectors, so the next InitBacklog finds keptFrame empty and
  // allocates again.
  BacklogScreenState = {};
}

uint8_t BacklogAvailable() { return BacklogScreenState.enabled; }

bool OpenBacklog() {
  BacklogScreenStateRecord& s = BacklogScreenState;
  const int mode = engine::GameMode;
  if (!s.enabled || !OpensIn(mode)) return false;
  EngineLockGuard guard(EngineLock);
  // The frame is composed and copied while GameMode still has its old value; after the change it
  // would no longer be the story's frame that is kept.
  render::ComposeAdvScreen();
  if (render::FrameBuffers.FrameBuffer != nullptr)
    std::memcpy(s.keptFrame.data(), render::FrameBuffers.FrameBuffer, render::ScreenBufferBytes(BacklogScreenWidth, BacklogScreenHeight));
  // The next loop passes over empty records, so without this a slot would still show the text and
  // voice of an earlier opening.
  for (BacklogSlot& slot : s.slots) {
    slot.glyphCount = 0;
    slot.namePlateIndex = slot.voiceNumber = slot.voiceCharacter = 0;
  }
  for (int k = 0; k < BacklogSlotCount; ++k) {
    if (HasText(k + 1)) LoadSlot(s.slots[k], k + 1);
  }
  s.ringPosition = 0;
  s.hover.visible = 0;
  s.keptMode = mode;
  engine::GameMode = kBacklogMode;
  s.viewDepth = 1;
  return true;
}

bool BacklogClick(int x, int y) {
  BacklogScreenStateRecord& s = BacklogScreenState;
  if (OnUpArrow(x, y)) {
    const int older = s.viewDepth + BacklogSlotCount;
    // The last step up is from view 58, which loads record 62 as the top entry.
    if (s.viewDepth < BacklogDeepestView && HasText(older)) {
      // The lowest slot scrolls off, so it takes the older record and becomes the top one when the
      // ring advances. From view 1 and ring 0, slot 0 takes record 5; then the view is 2 and slots
      // 1, 2, 3, 0 hold records 2 to 5.
      LoadSlot(s.slots[s.ringPosition], older);
      ++s.viewDepth;
      s.ringPosition = (s.ringPosition + 1) % BacklogSlotCount;
    }
  } else if (OnDownArrow(x, y)) {
    if (s.viewDepth >= 2) {
      // The reverse step moves the ring first, so that the former top slot is the one refilled.
      // Adding 3 instead of subtracting 1 keeps the index from going negative: 0 becomes 3.
      s.ringPosition = (s.ringPosition + BacklogSlotCount - 1) % BacklogSlotCount;
      --s.viewDepth;
      LoadSlot(s.slots[s.ringPosition], s.viewDepth);
    }
  }
  // The icons' column ends at 733 and the arrows' begins at 736, so a click that scrolls cannot
  // also play a voice.
  for (int k = 0; k < BacklogSlotCount; ++k) {
    const BacklogSlot& slot = SlotAt(k);
    if (OnVoiceIcon(x, y, k) && slot.voiceNumber != 0) {
      PlayVoiceSample(slot.voiceCharacter, slot.voiceNumber);
      break;
    }
  }
  return true;
}

bool BacklogHover(int x, int y) {
  BacklogHoverBox& box = BacklogScreenState.hover;
  box.visible = 0;
  if (OnUpArrow(x, y)) {
    box = {1, 735, 20, 64, 64, 428, 220};
  } else if (OnDownArrow(x, y)) {
    box = {1, 735, 515, 64, 64, 492, 220};
  } else {
    for (int k = 0; k < BacklogSlotCount; ++k) {
      // The test matches the one in BacklogClick: an entry without a voice neither lights up nor
      // plays.
      if (OnVoiceIcon(x, y, k) && SlotAt(k).voiceNumber != 0) box = {1, 710, 451 - 146 * k, 24, 22, 206, 272};
    }
  }
  return true;
}

bool CloseBacklog() {
  // Needs an OpenBacklog before it, which fills keptMode. The slots and the kept frame stay
  // allocated for the next opening.
  engine::GameMode = BacklogScreenState.keptMode;
  return true;
}

void ReplayBacklogVoice() {
  if (engine::RunFlags.SystemLock) return;
  const int view = BacklogViewIndex;
  // SetBacklogView stores any number it is given, so the range is checked here before the array is
  // read.
  if (view < 0 || view >= MessageRecordCount) return;
  const MessageRecord& m = MessageRecords[view];
  if (m.voiceNumber == 0 || !VoiceCharacterKnown(m.voiceCharacter)) return;
  const int character = m.voiceCharacter, number = m.voiceNumber;
  StopVoiceAndStartMusic();
  // The character is counted from another base than in PlayVoiceSample, so the two functions do
  // not stand in for each other.
  sound::PlaySoundKind(sound::KindVoiceExBit + character, number);
}

void PlayVoiceSample(int character, int number) {
  if (engine::RunFlags.SystemLock || !VoiceCharacterKnown(character)) return;
  StopVoiceAndStartMusic();
  sound::PlaySoundKind(sound::KindFirstNumberedVoice + character, number);
}

void ResetBacklogView() { SetBacklogView(0); }

int GetBacklogView() { return BacklogViewIndex; }

int SetBacklogView(int n) {
  EngineLockGuard guard(EngineLock);
  BacklogViewIndex = n;
  return n;
}

}  // namespace story
