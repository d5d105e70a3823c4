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

int SetFreeParts(const ScriptArgs&) { return 1; }
int EraseFreeParts(const ScriptArgs&) { return 1; }
int SetObjParts(const ScriptArgs&) { return 0; }
int SetObjPartsLst(const ScriptArgs&) { return 0; }
int EraseObjParts(const ScriptArgs&) { return 0; }
int MoveObjParts(const ScriptArgs&) { return 0; }
int LoadAnimeFile(const ScriptArgs&) { return 0; }
int LoadAnimeBuffer(const ScriptArgs&) { return 0; }
int StartAnime(const ScriptArgs&) { return 0; }
int StopAnime(const ScriptArgs&) { return 0; }
int Anime_Setup(const ScriptArgs&) { return 0; }
int Anime_Srart(const ScriptArgs&) { return 0; }
int Anime_Wait(const ScriptArgs&) { return 1; }
int StartPatrsEffect(const ScriptArgs&) { return 0; }
int StartObjectAnime(const ScriptArgs&) { return 0; }
int EraseRoll(const ScriptArgs&) { return 1; }
int SetSpriteEx(const ScriptArgs&) { return 0; }
int CreateFreeSpace(const ScriptArgs&) { return 0; }
int SetFreePartsInstant(const ScriptArgs&) { return 1; }
int EraseFreePartsInstant(const ScriptArgs&) { return 1; }

}  // namespace story
