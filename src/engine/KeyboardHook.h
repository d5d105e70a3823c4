#pragma once
// The system-key filter: in full screen it keeps the player from leaving the game by system keys
// and drops the game to a window for the Windows-key combinations that must reach the system.
// The decision is a pure function; the platform's event pump feeds it every key press.
#include <cstdint>

#include "platform/Input.h"

namespace engine {

struct KeyboardHookRecord {
  uint8_t installed = 0;
  uint8_t HookMovieFlag = 0;  // a movie plays
};
extern KeyboardHookRecord KeyboardHook;

// Everything the decision looks at.
struct SystemKeyInput {
  bool fullScreen = false;
  bool movie = false;
  int platformVersion = 6;  // below 6 the lock key never reaches the system
  platform::Key key = platform::Key::Other;
  bool alt = false;
  bool ctrl = false;
  bool windowsKey = false;  // the left or right Windows key is down
};

// What the filter does with a press, in this order: ticks and drawing off, the movie stopped (and
// the overlay cleared), the movie texture re-created, full screen left, the window minimised.
struct SystemKeyDecision {
  bool swallow = false;
  bool ticksOff = false;
  bool stopMovie = false;
  bool recreateMovieTexture = false;
  bool dropToWindow = false;
  bool minimise = false;
  bool markInstalled = false;
};

SystemKeyDecision DecideSystemKey(const SystemKeyInput& in);

// code 0: a key press to decide on. 1 swallows the key, 0 passes it on.
int KeyboardHookProc(int code, platform::Key key, bool alt);

}  // namespace engine
