#pragma once
// The story interpreter and its fast-forward twin, the backlog and the replay view.
#include "story/ScriptReader.h"

namespace story {

// One command of the fast-forward reader; 16 when it stops.
int ExecuteScriptCommandInstant();
bool ViewModeBack();
void DrawBacklog();
void DrawSelectScreen();
void FreeBacklog();
bool BacklogClick(int x, int y);
bool BacklogHover(int x, int y);
// Replays the voice of the message the window shows, when it has one.
void ReplayBacklogVoice();
// A forward step of the replay view.
bool ViewModeNext();

}  // namespace story
