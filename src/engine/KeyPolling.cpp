/*
 * Polls the keyboard once a call and turns what is held into clicks, commands and pointer moves.
 * PollKeys counts the Enter repeat down, then gives the poll to the first pressed key in a fixed
 * order. Enter is paced by KeyRepeatCount, Esc has a latch of its own, and the one-press keys
 * share KeyLatch. The handlers go by GameMode, and the arrows move the real pointer along with
 * PointerState, so that a following Enter clicks the chosen row.
 */
#include "engine/KeyPolling.h"

#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "render/EffectRecords.h"
#include "screens/ConfirmPrompt.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "story/CallScript.h"
#include "story/GameVariables.h"
#include "story/Interpreter.h"
#include "story/ScenarioStore.h"

namespace engine {

// An Enter held from the start first acts on the fourth poll, as each poll counts down before the
// test.
int KeyRepeatCount = 4;
uint8_t KeyLatch = 1;
int KeyCursorIndex = -1;

namespace {

using platform::Key;

// A held Enter acts again on the eighth poll after the last one.
constexpr int kEnterRepeatTicks = 8;
constexpr uint8_t kStoryArchive = 1;

// Esc acts once per press: held, it would open the quit prompt again right after No.
uint8_t EscKeyLatch = 1;

bool Down(Key key) { return platform::IsKeyDown(key); }


// Rows of the choice modes that the arrow keys walk: 2, 3 or 4; 0 elsewhere.
int ChoiceRows(int mode) {
  // Mode 10 gives 10 - 7 = 3 rows, and mode 34 gives 34 - 31 = 3.
  if (mode >= 9 && mode <= 11) return mode - 7;
  if (mode >= 33 && mode <= 35) return mode - 31;
  return 0;
}

// Claims the shared latch: true once, then false until a poll finds the keys up. Going straight
// from Up to Down without such a poll between them does nothing the second time.
bool TakeKeyLatch() {
  if (KeyLatch != 1) return false;
  KeyLatch = 0;
  return true;
}

void OnEnter() {
  if (KeyRepeatCount > 0) return;
  KeyRepeatCount = kEnterRepeatTicks;
  const int mode = GameMode;
  if (mode == 0 || mode == 1 || mode == 22) {
    if (RunFlags.AutoSkipFlag) {
      RunFlags.AutoSkipFlag = 0;
      return;
    }
    OnLeftClick(PointerState.x, PointerState.y);
    return;
  }
  // In the other modes a held Enter clicks once. The exchange takes the latch, and the KeyUp
  // message gives it back.
  if (EnterKeyLatch.exchange(0) != 0) OnLeftClick(PointerState.x, PointerState.y);
}

// Skipping stops at an unread story message when the option says so, unless a called scene plays.
bool CtrlStopsOnUnread() {
  return screens::OptionSettings.SkipFlag == 1 && story::GetScenarioArchive() == kStoryArchive &&
         !story::IsMessageRead(story::CurrentScriptNumber, story::MessageNumber) &&
         story::CallScriptRecord.active == 0;
}

// Ctrl uses no latch, so it clicks on every poll while held. Only mode 0 asks about unread
// messages.
void OnCtrl() {
  const int mode = GameMode;
  switch (mode) {
    case 0:
      if (!CtrlStopsOnUnread()) AutoClick();
      return;
    case 1:
    case 12:
    case 13:
    case 22:
    case 24:
    case 27:
      AutoClick();
      return;
    case 21:
      if (render::EffectRecords[render::CaptionRecord].sourceX == 0) AutoClick();
      return;
    default:
      return;
  }
}

// Ends auto-skip in whatever mode, then toggles mode 5. On the way out only 0, 1 or a choice mode
// is accepted from ReturnMode; another value leaves mode 5 standing.
void OnSpace() {
  RunFlags.AutoSkipFlag = 0;
  const int mode = GameMode;
  if (mode == 5) {
    const int back = ReturnMode;
    if (back == 0 || back == 1 || IsChoiceMode(back)) GameMode = back;
    return;
  }
  const bool windowShown = render::EffectRecords[render::MessageWindowRecord].kind != 0;
  if (((mode == 0 || mode == 1) && RunFlags.ClickWaitCount != 0 && windowShown) || IsChoiceMode(mode)) {
    ReturnMode = mode;
    GameMode = 5;
  }
}

void OnBackspace() {
  const int mode = GameMode;
  if ((mode == 0 || mode == 1 || mode == 6 || IsChoiceMode(mode)) && !RunFlags.AutoSkipFlag)
    story::ReplayBacklogVoice();
}

// The system pointer goes to a game point; the stored pointer takes the game point.
void MovePointerTo(ChoiceRowPoint p) {
  // GameToWindowPoint changes its arguments in place, so p keeps the game coordinates for
  // PointerState.
  int x = p.x;
  int y = p.y;
  GameToWindowPoint(x, y);
  platform::WarpCursor({x, y});
  PointerState.x = p.x;
  PointerState.y = p.y;
}

// With no row chosen yet, Up takes row 0 and Down row 1. After that the row is clamped: in mode 9,
// with 2 rows, Down from row 1 stays there.
void OnArrow(int step) {
  const int mode = GameMode;
  if (mode == 28) {
    // The one row: on the choice window's row when it is shown, else on the message's first row.
    KeyCursorIndex = 0;
    MovePointerTo(KeyChoiceRowPoint(0));
    return;
  }
  const int rows = ChoiceRows(mode);
  if (rows == 0) return;
  int row = KeyCursorIndex;
  if (row < 0) {
    row = step < 0 ? 0 : 1;
  } else {
    row += step;
  }
  if (row < 0) row = 0;
  if (row > rows - 1) row = rows - 1;
  KeyCursorIndex = row;
  MovePointerTo(KeyChoiceRowPoint(row));
}

}  // namespace

// Rows count from 0. One without an entry in ObjectTable falls back to the message rows: row 2 is
// at y 502 + 64 = 566 when 800 wide.
ChoiceRowPoint KeyChoiceRowPoint(int row) {
  if (render::EffectRecords[render::ChoiceWindowRecord].kind != 0 && row >= 0 && row < screens::ObjectCount)
    return {400, screens::ObjectTable[row].y + 10};
  // At 800 wide the rows are 32 pixels apart from 488; at 640, 24 apart from 392.
  if (GetScreenWidth() == 800) return {264, 502 + 32 * row};
  return {264, 400 + 24 * row};
}

bool PollKeys() {
  --KeyRepeatCount;
  const int mode = GameMode;
  // Tested ahead of the chain, so releasing Esc counts even while another key is down.
  if (!Down(Key::Esc)) EscKeyLatch = 1;
  if (Down(Key::Enter)) {
    OnEnter();
  } else if (Down(Key::Ctrl)) {
    OnCtrl();
  } else if (Down(Key::Esc)) {
    if (EscKeyLatch == 1) {
      // Spent even when the prompt is refused, so an Esc held through mode 70 does not open it
      // afterwards.
      EscKeyLatch = 0;
      if (mode != 70 && !platform::IsMainWindowMinimised()) {
        KeyCursorIndex = -1;
        screens::OpenConfirmPrompt(screens::kQuitPrompt, 0);
      }
    }
  } else if (Down(Key::F1)) {
  } else if (Down(Key::Space)) {
    if (TakeKeyLatch()) OnSpace();
  } else if (Down(Key::PageUp)) {
    if (TakeKeyLatch()) OnCommand(GetMainWindow(), kCommandBacklogOlder);
  } else if (Down(Key::PageDown)) {
    if (TakeKeyLatch()) OnCommand(GetMainWindow(), kCommandBacklogNewer);
  } else if (Down(Key::Backspace)) {
    if (TakeKeyLatch()) OnBackspace();
  } else if (Down(Key::Up)) {
    if (mode != 70 && TakeKeyLatch()) OnArrow(-1);
  } else if (Down(Key::Down)) {
    if (mode != 70 && TakeKeyLatch()) OnArrow(1);
  } else if (Down(Key::Left) || Down(Key::Right)) {
    if (mode == 70) screens::MoveCursorToConfirmButton(Down(Key::Left) ? 0 : 1);
    KeyRepeatCount = 0;
  } else if (!Down(Key::W) && !Down(Key::E)) {
    // W and E held alone leave the latch and the count as they are. A zero count lets the next
    // Enter act at once.
    KeyLatch = 1;
    KeyRepeatCount = 0;
  }
  return true;
}

}  // namespace engine
