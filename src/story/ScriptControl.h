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

// A ReadScript whose commands took longer than a tick's budget stops with the rest still to run;
// the tick resumes it (under the engine lock, until its next budget) before anything else reads the
// script, and the resets forget it.
bool ReadScriptPaused();
void ResumeReadScript();
void CancelReadScript();

}  // namespace story
