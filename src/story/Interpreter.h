#pragma once
// The story interpreter and its fast-forward twin, the backlog and the replay view.
#include "story/FastForwardReader.h"
#include "story/ScriptReader.h"

namespace story {

bool ViewModeBack();
void DrawBacklog();
void DrawSelectScreen();
void FreeBacklog();

}  // namespace story
