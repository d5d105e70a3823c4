#pragma once
// Scripted input of headless runs (--input): one event a line, "TICK kind args", delivered before
// tick TICK runs. Kinds: move X Y, click X Y, rclick X Y, wheel +1|-1, keydown KEY, keyup KEY,
// close, activate 0|1, command N (a numbered command reaching the window from outside, as another
// program could send it), control ID and control ID N (a modal dialog's control clicked, or its
// slider moved to N). Blank lines and lines starting with '#' are ignored.
// A click is a pointer move and a button press at TICK and the release before TICK + 1, so the
// button reads as held during tick TICK. Buttons act where the engine last polled the pointer, so a
// click lands at X Y only when the pointer was already there at the previous tick.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Window.h"

namespace platform {

struct ScriptedEvent {
  int64_t tick = 0;
  WindowEvent event;
};

// Events in delivery order (by tick, then as written, a tick's releases first). False on the first
// malformed line, with error naming its number and text.
bool ParseInputScript(std::string_view text, std::vector<ScriptedEvent>& events, std::string& error);

}  // namespace platform
