#pragma once
// The story interpreter and its fast-forward twin, the backlog and the replay view.
#include "story/FastForwardReader.h"
#include "story/ScriptReader.h"

namespace story {

bool ViewModeBack();
void DrawBacklog();
void DrawSelectScreen();
void FreeBacklog();
// Turns the backlog screen on with its picture.
void InitBacklog(int picture);

}  // namespace story
