/*
 * Replays older messages in the message window by laying their text out again into the glyph mask
 * and pointing the name plate and text records at it. BacklogViewIndex is the cursor: 0 is the
 * current message and higher numbers are older. The step that opens the view saves the parts
 * picture and the mode, and closing puts both back. A choice raises the floor from record 0 to
 * record 1, because its own text is kept in ChoiceCopyRecord. The index, mode and records change
 * under EngineLock.
 */
#include "engine/HistoryView.h"

#include <algorithm>
#include <cstring>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/MessageText.h"
#include "render/NamePlate.h"
#include "story/MessageRecords.h"

namespace engine {

namespace {

using render::EffectRecords;
using story::MessageRecord;
using story::MessageRecords;

constexpr int kMaxShownCells = 78;
// The deepest record a step can show: index 62 may still move to 63, and 63 stays put.
constexpr int kDeepestIndex = 63;
// The history text's colour, blue, green, red.
constexpr uint8_t kHistoryColour[3] = {115, 232, 253};

bool IsOneOf(int mode, std::initializer_list<int> modes) {
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// The modes whose name cell is the first one while the choice shows.
bool IsPlainChoiceMode(int mode) { return (mode >= 9 && mode <= 11) || (mode >= 33 && mode <= 35); }

int FloorOf(int returnMode) { return IsChoiceReadingMode(returnMode) ? 1 : 0; }

bool HasText(int index) { return index >= 0 && index < story::MessageRecordCount && MessageRecords[index].text[0] != '\0'; }

// A stored colour is blue, green, red.
void FillStoredColour(const uint8_t colour[3]) { render::FillTextColour(colour[2], colour[1], colour[0]); }

void CopyScreen(uint8_t* to, const uint8_t* from) {
  if (to == nullptr || from == nullptr) return;
  std::memcpy(to, from, render::ScreenBufferBytes(GetScreenWidth(), GetScreenHeight()));
}

// The record's text into the glyph mask; the glyph count, at most what the window shows.
int LayOut(const MessageRecord& record) {
  uint8_t* mask = render::FrameBuffers.TextStripMask;
  if (mask == nullptr) return 0;
  // The renderers get a local copy with a forced final NUL, so a record that fills its whole array
  // still ends.
  char text[story::MessageTextBytes];
  std::memcpy(text, record.text, sizeof text);
  text[sizeof text - 1] = '\0';
  const int cells = record.layoutFlag ? render::RenderTextLeftAligned(text, mask, true)
                                      : render::RenderMessageText(text, mask, true, 0);
  return std::min(cells, kMaxShownCells);
}

void ShowNamePlate(int32_t plate, bool firstCell) {
  render::EffectRecord& plateRecord = EffectRecords[render::NamePlateRecord];
  if (render::NamePlate.On) {
    render::LoadNamePicture(plate, 0);
    return;
  }
  // The plates lie five to a row: plate 7 is column 2 of row 1, so its source is (2 * width,
  // height). A negative plate number falls back to cell 0.
  const int32_t cell = firstCell ? 0 : std::max(plate, 0);
  plateRecord.sourceX = (cell % 5) * plateRecord.width;
  plateRecord.sourceY = (cell / 5) * plateRecord.height;
}

void ShowCells(int cells) {
  render::EffectRecord& text = EffectRecords[render::MessageTextRecord];
  text.subKind = 0;
  // Height and speed below both carry the glyph count.
  text.alpha = 255;
  text.height = cells;
  text.speed = cells;
}

void ShowRecord(int index) {
  const MessageRecord& record = MessageRecords[index];
  const int cells = LayOut(record);
  ShowNamePlate(record.namePlateIndex, false);
  ShowCells(cells);
}

void OpenView(int mode, bool noteStart) {
  if (noteStart) EffectRecords[render::HighlightBox].subKind = static_cast<int32_t>(platform::NowMs());
  FillStoredColour(kHistoryColour);
  CopyScreen(render::FrameBuffers.PreviousPicture, render::FrameBuffers.SystemPartsPicture);
  // ReturnMode goes first, so a thread that sees mode 6 without the lock already finds the mode to
  // return to.
  ReturnMode = mode;
  GameMode = 6;
  RunFlags.AutoSkipFlag = 0;
}

}  // namespace

bool IsChoiceReadingMode(int mode) {
  return (mode >= 9 && mode <= 11) || mode == 28 || mode == 29 || (mode >= 33 && mode <= 35);
}

bool StepHistoryOlder(int mode) {
  const int index = story::BacklogViewIndex;
  if (index < 0 || index >= kDeepestIndex || !HasText(index + 1)) return true;
  // The number of the record whose showing opens the view. A choice rests on record 1, so its
  // first step shows 2; a page waiting for a click rests on 0 and opens at 1.
  int opensAt = 2;
  if (RunFlags.ClickWaitCount != 0) {
    if (!IsOneOf(mode, {0, 1, 6, 9, 10, 28, 63})) return false;
    opensAt = 1;
  } else if (mode != 6 && mode != 63 && !IsChoiceReadingMode(mode)) {
    return true;
  }
  EngineLockGuard guard(EngineLock);
  const int shown = index + 1;
  story::BacklogViewIndex = shown;
  if (shown == opensAt) OpenView(mode, opensAt == 1);
  ShowRecord(shown);
  RunFlags.AutoModeFlag = 0;
  RunFlags.AutoSkipFlag = 0;
  return true;
}

bool StepHistoryNewer() {
  if (GameMode != 6) return true;
  const int back = ReturnMode;
  const int floor = FloorOf(back);
  const int index = story::BacklogViewIndex;
  if (index <= floor || index >= story::MessageRecordCount) return true;
  EngineLockGuard guard(EngineLock);
  const int shown = index - 1;
  story::BacklogViewIndex = shown;
  ShowRecord(shown);
  if (shown != floor) return true;
  if (IsChoiceReadingMode(back) && back != 29) {
    // ShowRecord has just laid out record 1, the message before the choice. The choice's own text
    // must replace it in the mask, while the plate stays that of record 1.
    ShowNamePlate(MessageRecords[1].namePlateIndex, false);
    ShowCells(LayOut(MessageRecords[story::ChoiceCopyRecord]));
  }
  FillStoredColour(MessageRecords[floor].textColor);
  CopyScreen(render::FrameBuffers.SystemPartsPicture, render::FrameBuffers.PreviousPicture);
  GameMode = back;
  // After a choice the index stays at 1, where the next older step expects it.
  if (floor == 0) story::BacklogViewIndex = 0;
  return true;
}

bool LeaveHistoryView(bool restoreParts) {
  const int back = ReturnMode;
  const bool choice = IsChoiceReadingMode(back);
  EngineLockGuard guard(EngineLock);
  FillStoredColour(MessageRecords[choice ? 1 : 0].textColor);
  if (restoreParts) CopyScreen(render::FrameBuffers.SystemPartsPicture, render::FrameBuffers.PreviousPicture);
  const int cells = LayOut(MessageRecords[choice ? story::ChoiceCopyRecord : 0]);
  // Modes 9 to 11 and 33 to 35 use plate cell 0 whatever record 0 holds, unless NamePlate.On
  // selects a picture by number.
  ShowNamePlate(MessageRecords[0].namePlateIndex, IsPlainChoiceMode(back));
  ShowCells(cells);
  GameMode = back;
  story::BacklogViewIndex = choice ? 1 : 0;
  return true;
}

}  // namespace engine
