#pragma once
// The story interpreter and its fast-forward twin, the backlog and the replay view.
#include <cstdint>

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

// The backlog screen (GameMode 60): whether a script enabled it, its opening and its close.
uint8_t BacklogAvailable();
bool OpenBacklog();
bool CloseBacklog();
// The replay view: started over the script that follows, ended, and moved to mark n.
bool StartViewMode(int start);
bool ClearViewMode();
bool SetViewIndex(int n);

}  // namespace story
