#pragma once
// Moving between scripts, the title the saves show, and the fast-forward forms of the script
// control and system commands that differ from their normal forms. Those forms return
// engine::kInstantStop when fast-forwarding stops there, 1 when it goes on. Every other flag,
// counter, test, script control and system command the fast-forward reader knows applies its
// normal form there (the result aside).
#include "story/ScriptArgs.h"

namespace story {

constexpr int kSaveTitleBytes = 48;  // 47 and a terminator
extern char SaveTitle[kSaveTitleBytes];

// LoadAdvScript that keeps the message records; it always stops.
int LoadAdvScriptInstant(const ScriptArgs& args);
// Game_END: stops when it ends the game or opens the quit prompt.
int Game_ENDInstant(const ScriptArgs& args);

}  // namespace story
