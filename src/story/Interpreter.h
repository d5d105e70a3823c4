#pragma once
// The story interpreter and its fast-forward twin, the backlog and the replay view.
#include <cstdint>

#include "story/FastForwardReader.h"
#include "story/ScriptReader.h"

namespace story {

void DrawSelectScreen();

// The backlog screen (GameMode 60). InitBacklog turns it on with a sprite picture and its mask
// (again: the same buffers, the new picture); on a 640 x 480 screen it stays off. FreeBacklog
// frees it at shut-down, off again.
void InitBacklog(int picture);
void FreeBacklog();
uint8_t BacklogAvailable();
// Opens over the story screen in the reading modes on a complete page and in modes 6, 9, 10, 28
// and 63; false elsewhere or while off.
bool OpenBacklog();
void DrawBacklog();
// The scroll arrows and the voice icons; the hover box over them.
bool BacklogClick(int x, int y);
bool BacklogHover(int x, int y);
bool CloseBacklog();
// Replays the voice of the message the window shows, when it has one; nothing while SystemLock
// is set. PlayVoiceSample plays voice number of a character the same way. Both start music
// track 0 when no track plays.
void ReplayBacklogVoice();
void PlayVoiceSample(int character, int number);
// The replay view (GameMode 23): started over the script that follows (its View marks, GetOmake
// hits and ViewDec marks up to the next ViewMode), ended, and told that the script reached mark n.
bool StartViewMode(int argument);
bool ClearViewMode();
bool SetViewIndex(int n);
// A forward step: true while the unlocked extras allow one more.
bool ViewModeNext();
// Back to the nearest mark before the current one, on a complete page after a forward step;
// false, nothing changed, otherwise.
bool ViewModeBack();

}  // namespace story
