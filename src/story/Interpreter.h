#pragma once
// The story interpreter and its fast-forward twin, the backlog and the replay view.
namespace story {

// One command; 0 a command that stops the skip run, 1 go on, 2 end auto-skip, 3 click.
int ExecuteScriptCommand();
// One command of the fast-forward reader; 16 when it stops.
int ExecuteScriptCommandInstant();
bool ViewModeBack();
void DrawBacklog();
void DrawSelectScreen();
void FreeBacklog();

}  // namespace story
