#pragma once
// The story interpreter and its fast-forward twin, the backlog and the replay view.
#include "story/FastForwardReader.h"
#include "story/ScriptReader.h"

namespace story {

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
// Turns the backlog screen on with its picture.
void InitBacklog(int picture);

}  // namespace story
