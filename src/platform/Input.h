#pragma once
// Keyboard and pointer state. IsKeyDown is the state as of the last event the pump returned (what
// the engine has processed); IsKeyDownAsync is the device's state now. Main thread only.
#include <cstdint>

namespace platform {

enum class Key : uint8_t {
  Other,  // a key the engine does not name; its key-up still counts as "a key was released"
  Enter, Ctrl, Esc, F1, Space, PageUp, PageDown, Backspace, Up, Down, Left, Right,
  Alt, Tab, LeftWin, RightWin, Pause,
  // letters the key polling and the system-key filter look at
  D, E, F, L, M, R, W,
  LeftButton, RightButton,
  Count
};

bool IsKeyDown(Key key);
bool IsKeyDownAsync(Key key);

struct Point {
  int x = 0;
  int y = 0;
};

// The pointer in client coordinates of the main window (may lie outside it).
Point CursorPos();
// Moves the pointer to a client position.
void WarpCursor(Point client);

// The system-key filter: the event pump asks it about every key press before the press is
// processed; true swallows the press (the engine never sees it). Null: every press passes.
using KeyPressFilter = bool (*)(Key key);
void SetKeyPressFilter(KeyPressFilter filter);
KeyPressFilter CurrentKeyPressFilter();

// The key's name in scripted input ("enter", "pageup", ...); Key::Other when unknown.
Key KeyFromName(const char* name);

// Called by the event pump for each event it processes; sets the tracked state.
void NoteKeyState(Key key, bool down);
// Headless: the device state (async state and pointer) as scripted input moves it.
void SetHeadlessDeviceKey(Key key, bool down);
void SetHeadlessCursor(Point client);
// Forgets every key and the pointer (tests start from a clean state).
void ResetInputState();

}  // namespace platform
