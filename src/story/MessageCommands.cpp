// The message commands: a page's text, its reveal, the text and name-plate origins, the end of
// the page and the auto-mode delay.
#include <algorithm>
#include <cstring>
#include <span>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/MessageText.h"
#include "render/WaitMarkList.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "sound/SoundSettings.h"
#include "story/CallScript.h"
#include "story/Commands.h"
#include "story/FadeSpeed.h"
#include "story/MessageRecords.h"
#include "story/MessageState.h"
#include "story/Navigation.h"
#include "story/RevealCopy.h"
#include "story/ScenarioStore.h"
#include "story/StringCopy.h"

namespace story {

namespace {

using render::EffectRecords;
using render::ExtraEffectRecords;

constexpr int kTextPositionLayout = 15;
constexpr int kNamePositionLayout = 16;
constexpr int kTypewriterKind = 0x40;
constexpr int kTextFadeOutKind = 0x20000000;
constexpr int kStoryArchive = 1;
// Commands read their text from a 199-byte argument; joined texts are kept to that too.
constexpr size_t kJoinedTextBytes = 199;

// "SetMessage命令の文字列がありません。" and "文字数エラー".
const char kEmptyMessageText[] =
    "SetMessage\x96\xbd\x97\xdf\x82\xcc\x95\xb6\x8e\x9a\x97\xf1\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42";
const char kEmptyMessageCaption[] = "\x95\xb6\x8e\x9a\x90\x94\x83\x47\x83\x89\x81\x5b";

render::EffectRecord& Text() { return EffectRecords[render::MessageTextRecord]; }

// The read state is that of the current message as the engine tracks it, not of a message passed
// in.
bool MessageMarkedRead() { return !engine::CurrentMessageUnread(); }

void StoreText(char (&field)[MessageTextBytes], const char* text) { CopyString512(field, text); }

// The typewriter's unit per cell for the player's text speed: 0 shows at once.
int32_t SpeedOfFontRank() {
  // The unit counts 10 ms steps, as the backdating in SetMessage shows: rank 1 takes 30 ms per
  // cell, rank 2 60 ms, and any rank above that 120 ms.
  switch (screens::OptionSettings.FontRank) {
    case 0: return 0;
    case 1: return 3;
    case 2: return 6;
    default: return 12;
  }
}

int RenderCells(char* text) {
  // The cap also bounds the record's height and speed, which callers fill from this count.
  return std::min(render::RenderMessageText(text, render::FrameBuffers.TextStripMask, true, 0), kMessageCellLimit);
}

// The new page's colour, record 0's reset and the text origin (the first steps of SetMessage).
void StartPage(const ScriptArgs& a) {
  // The colour has to be set before the caller renders the text, so this runs first.
  render::FillTextColour(static_cast<uint8_t>(Arg(a, 0)), static_cast<uint8_t>(Arg(a, 1)), static_cast<uint8_t>(Arg(a, 2)));
  MessageRecord& m = MessageRecords[0];
  std::memset(m.textColor, 0, sizeof m.textColor);
  std::memset(m.text, 0, sizeof m.text);
  m.layoutFlag = 0;
  render::EffectRecord& t = Text();
  const screens::LayoutRecord& origin = screens::WindowLayout[kTextPositionLayout];
  // An enabled layout entry wins over the override, and the default comes last. That default sets
  // x only; y keeps whatever the record last held.
  if (origin.enabled) {
    t.x = origin.x;
    t.y = origin.y;
  } else if (FontPositionOverride.on) {
    t.x = FontPositionOverride.x;
    t.y = FontPositionOverride.y;
  } else {
    t.x = engine::IsNarrowScreen() ? 60 : 55;
  }
  // SetMessageInstant reads this flag right after StartPage to pick its renderer, so it has to be
  // set here and not with the text.
  m.layoutFlag = Arg(a, 3) != 0 ? 1 : 0;
  std::memset(render::WaitMarkList, 0, sizeof render::WaitMarkList);
}

// Called after rendering, so record 0 gets the buffer as the renderer left it. A page that renders
// no cells never gets here and leaves the text empty.
void KeepPageText(const char* text, const ScriptArgs& a) {
  MessageRecord& m = MessageRecords[0];
  StoreText(m.text, text);
  // The bytes are stored in the reverse of the argument order: arguments 10, 20, 30 become 30, 20,
  // 10.
  m.textColor[0] = static_cast<uint8_t>(Arg(a, 2));
  m.textColor[1] = static_cast<uint8_t>(Arg(a, 1));
  m.textColor[2] = static_cast<uint8_t>(Arg(a, 0));
}

void RaiseEmptyMessage() { platform::QueueMessageBox(kEmptyMessageText, kEmptyMessageCaption); }

// The current text followed by more, kept to 199 bytes; an empty current text takes the newest
// backlog message back out of the backlog.
void JoinText(const char* more, char (&joined)[MessageTextBytes]) {
  if (MessageRecords[0].text[0] == 0) {
    // Each record moves down one place, so the newest backlog message becomes record 0 again. The
    // ranges overlap, which is why this is memmove, and MessageNumber drops by one to match.
    --MessageNumber;
    std::memmove(&MessageRecords[0], &MessageRecords[1], sizeof(MessageRecord) * BacklogDepth);
  }
  std::memset(joined, 0, MessageTextBytes);
  // The extra byte is for the terminator. With 150 bytes already kept, at most 49 bytes of the
  // added text fit.
  const std::span<char> kept(joined, kJoinedTextBytes + 1);
  CopyStringBounded(kept, MessageRecords[0].text);
  AppendStringBounded(kept, more);
}

void ShowClickWaitMarker(int height) {
  render::EffectRecord& marker = EffectRecords[render::HighlightBox];
  marker.height = height;
  marker.kind = 1;
  // The marker's sub-kind holds the time it came up, in milliseconds.
  marker.subKind = static_cast<int32_t>(platform::NowMs());
}

// The delay comes from the cell count in the text record's height, so the page's text must be set
// first. A start time of 0 means none is running; one already running is kept.
void StartAutoDelay() {
  sound::SoundSettings.autoDelay = AutoModeDelay(Text().height);
  if (sound::SoundSettings.autoStartTime == 0) sound::SoundSettings.autoStartTime = platform::NowMs();
}

// Clearing ScriptGoFlag makes the script wait. A count of 0 sets it again at once, since there is
// no click to wait for.
void WaitForClicks(int count) {
  engine::RunFlags.ClickWaitCount = count;
  engine::RunFlags.ScriptGoFlag = 0;
  if (count == 0) {
    engine::RunFlags.ScriptGoFlag = 1;
    engine::RunFlags.ClickWaitCount = 0;
  }
}

// The modes whose page end shows the click-wait marker: the story screen and its two menu modes.
bool InMarkerMode() {
  const int mode = engine::GameMode;
  return mode == 0 || mode == 1 || mode == 12 || mode == 13;
}

}  // namespace

// Gives 0 for a voiced page when AutoWait is on and that character's voice is switched on;
// otherwise the delay follows the number of cells and AutoRank.
int32_t AutoModeDelay(int cells) {
  const MessageRecord& m = MessageRecords[0];
  if (m.voiceNumber != 0 && screens::OptionSettings.AutoWait) {
    // The sum is taken in 64 bits and range-checked before it indexes the settings; a character
    // outside the table counts as switched off.
    const int64_t setting = int64_t{sound::FirstVoiceSetting} + m.voiceCharacter;
    const bool switchedOn = setting >= 0 && setting < sound::SoundSettingCount && sound::SoundSettings.on[setting];
    if (switchedOn) return 0;
  }
  // Each formula meets its flat value at 22 cells, so the delay doesn't jump there: rank 1 gives
  // 22 * 75 - 50 = 1600, and 23 cells give 1675. Rank 2 goes from 2400 to 2525, the default from
  // 800 to 825.
  const bool long_ = cells > 22;
  switch (screens::OptionSettings.AutoRank) {
    case 1: return long_ ? cells * 75 - 50 : 1600;
    case 2: return long_ ? cells * 125 - 350 : 2400;
    default: return long_ ? (cells + 10) * 25 : 800;
  }
}

// Renders the whole page at once, then sets up the text record as a reveal over it: height is the
// cell count, speed the cells shown so far, sourceX the unit per cell and width the start time.
// The script waits on the reveal unless skipping is on.
int SetMessage(const ScriptArgs& a) {
  engine::EngineLockGuard guard(engine::EngineLock);
  char text[MessageTextBytes] = {};
  CopyString512(text, a.strings[0]);
  StartPage(a);
  render::EffectRecord& t = Text();
  const int cells = RenderCells(text);
  if (cells == 0) {
    // A height of 0 marks the page as having no text; AddMessage tests for it.
    t.height = 0;
    RaiseEmptyMessage();
    return 1;
  }
  t.height = cells;
  t.alpha = 255;
  t.speed = 0;
  t.kind = kTypewriterKind;
  t.subKind = 0;
  render::AwaitedEffect = render::MessageTextRecord;
  engine::RunFlags.ScriptGoFlag = 0;

  const screens::OptionSettingsRecord& o = screens::OptionSettings;
  if (engine::RunFlags.AutoSkipFlag || engine::CtrlHeld()) {
    // Nothing is left to reveal, so nothing would set ScriptGoFlag again: the script goes on.
    t.kind = 1;
    t.speed = cells;
    t.sourceX = 1;
    render::AwaitedEffect = 0;
    engine::RunFlags.ScriptGoFlag = 1;
  } else {
    // Mode 1 counts every message as read. Elsewhere a read mark counts only while the story
    // archive is the one in use.
    const bool read = engine::GameMode == 1 || (MessageMarkedRead() && GetScenarioArchive() == kStoryArchive);
    const int32_t unit = SpeedOfFontRank();
    // All cells show at once here, but unlike the skip branch the kind stays a typewriter and the
    // script still waits on the effect.
    if ((o.FontFlag == 0 && read) || unit == 0 || (CallScriptRecord.active && o.FontFlag == 0)) {
      t.speed = cells;
      t.sourceX = 1;
    } else {
      t.sourceX = unit;
    }
  }
  KeepPageText(text, a);
  BuildRevealCopy(text);

  const uint32_t now = platform::NowMs();
  // With every cell already shown there is no reveal to time, so the start time is 0.
  if (t.speed == cells) {
    t.width = 0;
  } else {
    t.width = static_cast<int32_t>(now);
    const int32_t start = Arg(a, 4);
    if (start != 0) {
      t.speed = start;
      // The start time is moved back by the time the first cells would have taken: starting at
      // cell 10 with unit 6 gives 600 ms before now. Unsigned arithmetic keeps a wrapping clock
      // defined.
      t.width = static_cast<int32_t>(now - static_cast<uint32_t>(start) * static_cast<uint32_t>(t.sourceX) * 10u);
    }
  }
  return 1;
}

// Shows the full page with no reveal: it neither sets an awaited effect nor touches ScriptGoFlag,
// so the script isn't held up.
int SetMessageInstant(const ScriptArgs& a) {
  engine::EngineLockGuard guard(engine::EngineLock);
  char text[MessageTextBytes] = {};
  CopyString512(text, a.strings[0]);
  StartPage(a);
  render::EffectRecord& t = Text();
  int cells = MessageRecords[0].layoutFlag
                  ? render::RenderTextLeftAligned(text, render::FrameBuffers.TextStripMask, true)
                  : render::RenderMessageText(text, render::FrameBuffers.TextStripMask, true, 0);
  cells = std::min(cells, kMessageCellLimit);
  if (cells == 0) {
    t.height = 0;
    RaiseEmptyMessage();
    return 1;
  }
  t.height = cells;
  t.speed = cells;
  t.alpha = 255;
  t.subKind = 0;
  t.kind = 1;
  KeepPageText(text, a);
  return 1;
}

// Joins more text to the current page and renders the result anew. The text record's speed isn't
// reset, so when the reveal runs it goes on from the cells already shown.
int AddMessage(const ScriptArgs& a) {
  engine::EngineLockGuard guard(engine::EngineLock);
  std::memset(render::WaitMarkList, 0, sizeof render::WaitMarkList);
  render::EffectRecord& t = Text();
  if (t.height == 0) {
    // With no page text to add to, the script position goes back and the script runs on from
    // there.
    BackToAddLoadPos();
    engine::RunFlags.ScriptGoFlag = 1;
    return 1;
  }
  const uint32_t now = platform::NowMs();
  render::EffectRecord& added = ExtraEffectRecords[render::AddedTextRecord];
  added.kind = 1;
  // Takes the cell count from before the join, so it has to be read before height is overwritten
  // below.
  added.height = t.height;
  added.width = static_cast<int32_t>(now);
  char text[MessageTextBytes];
  JoinText(a.strings[0], text);
  const int cells = RenderCells(text);
  t.height = cells;
  t.kind = kTypewriterKind;
  t.alpha = 255;
  t.subKind = 0;
  render::AwaitedEffect = render::MessageTextRecord;
  engine::RunFlags.ScriptGoFlag = 0;
  const screens::OptionSettingsRecord& o = screens::OptionSettings;
  const int32_t unit = SpeedOfFontRank();
  if (engine::RunFlags.AutoSkipFlag || (o.FontFlag == 0 && MessageMarkedRead()) || unit == 0 ||
      (o.FontFlag == 0 && CallScriptRecord.active)) {
    t.sourceX = 1;
    t.speed = cells;
    // Nothing is left to reveal, so the added text has no start time.
    added.width = 0;
  } else {
    t.sourceX = unit;
  }
  StoreText(MessageRecords[0].text, text);
  BuildRevealCopy(text);
  return 0;
}

// Has no test for an empty page as AddMessage does; JoinText brings back the newest backlog
// message when the current text is empty.
int AddMessageInstant(const ScriptArgs& a) {
  engine::EngineLockGuard guard(engine::EngineLock);
  std::memset(render::WaitMarkList, 0, sizeof render::WaitMarkList);
  char text[MessageTextBytes];
  JoinText(a.strings[0], text);
  render::EffectRecord& t = Text();
  const int cells = RenderCells(text);
  t.height = cells;
  t.speed = cells;
  t.sourceX = 1;
  t.alpha = 255;
  t.subKind = 0;
  t.kind = 1;
  StoreText(MessageRecords[0].text, text);
  return 1;
}

// Only the picture of the text goes away. The height and record 0 stay, so a later AddMessage can
// still join to this page.
int EraseMessage(const ScriptArgs& a) {
  render::EffectRecord& t = Text();
  const int fade = Arg(a, 0);
  if (fade == 0) {
    t.kind = 0;
    return 1;
  }
  t.kind = kTextFadeOutKind;
  // While fading, the sub-kind holds the speed in alpha units per 10 seconds. Index 3 gives 4500,
  // which takes 255 down to 0 in about 0.57 seconds; indexes above 3 give 6200.
  t.subKind = FadeSpeed(fade, 3);
  render::EffectStartTime = platform::NowMs();
  render::AwaitedEffect = render::MessageTextRecord;
  engine::RunFlags.ScriptGoFlag = 0;
  return 0;
}

int EraseMessageInstant(const ScriptArgs&) {
  Text().kind = 0;
  return 1;
}

int SetFontPosition(const ScriptArgs& a) {
  const int fontHeight = engine::IsNarrowScreen() ? 20 : 24;
  const int32_t x = Arg(a, 0);
  // The second argument counts up from the bottom edge to the bottom of a text line. On a screen
  // 600 high that isn't narrow, 100 gives 600 - 24 - 100 = 476.
  const int32_t y = Wrap32(int64_t{engine::GetScreenHeight()} - fontHeight - Arg(a, 1));
  Text().x = x;
  Text().y = y;
  // The origin is kept twice: StartPage reads the layout entry first and falls back to this
  // override when that entry is no longer enabled.
  FontPositionOverride = {1, x, y};
  screens::LayoutRecord& r = screens::WindowLayout[kTextPositionLayout];
  r.x = x;
  r.y = y;
  r.enabled = 1;
  return 0;
}

int SetFontPositionInstant(const ScriptArgs& a) {
  SetFontPosition(a);
  return 1;
}

int SetNamePosition(const ScriptArgs& a) {
  render::EffectRecord& plate = EffectRecords[render::NamePlateRecord];
  plate.x = Arg(a, 0);
  // Unlike the text origin, y is taken as given, from the top.
  plate.y = Arg(a, 1);
  screens::LayoutRecord& r = screens::WindowLayout[kNamePositionLayout];
  r.x = Arg(a, 0);
  r.y = Arg(a, 1);
  return 0;
}

int SetNamePositionInstant(const ScriptArgs& a) {
  SetNamePosition(a);
  return 1;
}

int LogReset(const ScriptArgs&) {
  // This clears record 0, the current page, along with the backlog.
  std::memset(MessageRecords, 0, sizeof MessageRecords);
  return 0;
}

// Ends a page: sets the number of clicks to wait for, shows the marker in the story and menu modes
// and starts the auto delay. The result depends on whether a skip is running.
int MoveAll(const ScriptArgs& a) {
  const int count = Arg(a, 0);
  engine::RunFlags.ClickWaitCount = count;
  if (InMarkerMode()) ShowClickWaitMarker(engine::IsNarrowScreen() ? 24 : 32);
  StartAutoDelay();
  WaitForClicks(count);
  if (!engine::RunFlags.AutoSkipFlag && !engine::CtrlHeld()) {
    if (Arg(a, 1) != 0) KeepVoiceMark = 1;
    return 3;
  }
  const int mode = engine::GameMode;
  // While skipping, modes above 1 return 0 and mode 1 returns 3. In mode 0, an unread message with
  // SkipFlag at 1 returns 2, and anything else 3.
  if (mode > 1) return 0;
  if (mode == 1) return 3;
  return engine::CurrentMessageUnread() && screens::OptionSettings.SkipFlag == 1 ? 2 : 3;
}

int MoveAllInstant(const ScriptArgs& a) {
  const int count = Arg(a, 0);
  engine::RunFlags.ClickWaitCount = count;
  // A page of no clicks waits for nothing, as in the normal form: no click could end such a wait.
  // The run still stops here, so the page is seen for one tick.
  if (count == 0) return engine::kInstantStop;
  engine::RunFlags.ScriptGoFlag = 0;
  // The marker stays away when SkipFlag is on and the message has been read.
  if (!(screens::OptionSettings.SkipFlag && MessageMarkedRead())) ShowClickWaitMarker(engine::IsNarrowScreen() ? 24 : 32);
  return engine::kInstantStop;
}

int MoveAllB(const ScriptArgs& a) {
  // The counter is saved before the next line moves it, so the old position isn't lost.
  SavedCommandCount = {1, CommandCounter};
  // Moves by 1 minus the argument: 5 goes back 4 commands, 1 stays put. The difference is taken in
  // 64 bits so that INT32_MIN can't overflow.
  AddToCommandCounter(Wrap32(1 - int64_t{Arg(a, 1)}));
  const int count = Arg(a, 0);
  engine::RunFlags.ClickWaitCount = count;
  EffectRecords[render::BackgroundRecord].subKind = 8;
  movie::MovieScriptState.active = 1;
  if (InMarkerMode()) ShowClickWaitMarker(24);
  StartAutoDelay();
  WaitForClicks(count);
  return 1;
}

// The count serves as both the movie's play limit and the click count. ScriptGoFlag is cleared
// directly, not through WaitForClicks, so the script waits even when the count is 0.
int MoveAllEx(const ScriptArgs& a) {
  const int count = Arg(a, 0);
  render::EffectRecord& background = EffectRecords[render::BackgroundRecord];
  background.kind = 0x1000;
  background.speed = 0;
  EffectRecords[render::MenuAnimationRecord].kind = 1;
  movie::MovieScriptState.active = 1;
  movie::MovieScriptState.playLimit = count;
  movie::MovieScriptState.playCount = 0;
  engine::RunFlags.ClickWaitCount = count;
  ShowClickWaitMarker(24);
  EffectRecords[render::HighlightBox].alpha = 255;
  engine::RunFlags.ScriptGoFlag = 0;
  return 0;
}

}  // namespace story
