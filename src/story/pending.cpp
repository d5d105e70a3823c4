/*
 * View-mode commands that change no state: each ignores its argument, if it has one, and returns
 * true.
 */
#include "story/Commands.h"
#include "story/Interpreter.h"
#include "story/MessageRecords.h"
#include "story/MessageWindow.h"

namespace story {

bool ViewModeBack() { return true; }
bool ViewModeNext() { return true; }
bool StartViewMode(int) { return true; }
bool ClearViewMode() { return true; }
bool SetViewIndex(int) { return true; }

}  // namespace story
