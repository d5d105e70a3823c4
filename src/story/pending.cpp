#include "story/Interpreter.h"

namespace story {

int ExecuteScriptCommand() { return 0; }
int ExecuteScriptCommandInstant() { return 16; }
bool ViewModeBack() { return true; }
void DrawBacklog() {}
void DrawSelectScreen() {}
void FreeBacklog() {}

}  // namespace story
