#include "story/Commands.h"
#include "story/Interpreter.h"
#include "story/MessageRecords.h"
#include "story/MessageWindow.h"

namespace story {

int ExecuteScriptCommandInstant() { return 16; }
bool ViewModeBack() { return true; }
void DrawBacklog() {}
void FreeBacklog() {}
void SetBacklogView(int) {}
bool BacklogClick(int, int) { return true; }
bool BacklogHover(int, int) { return true; }
void ReplayBacklogVoice() {}
bool ViewModeNext() { return true; }
uint8_t BacklogAvailable() { return 0; }
bool OpenBacklog() { return true; }
bool CloseBacklog() { return true; }
bool StartViewMode(int) { return true; }
bool ClearViewMode() { return true; }
bool SetViewIndex(int) { return true; }

int SetBackGround(const ScriptArgs&) { return 1; }
int EraseBackGround(const ScriptArgs&) { return 1; }
int ChangeBackGround(const ScriptArgs&) { return 1; }
int EffectBackGround(const ScriptArgs&) { return 1; }
int SetBGRandam(const ScriptArgs&) { return 1; }
int EffectBGRandam(const ScriptArgs&) { return 0; }
int ScreenBackGround(const ScriptArgs&) { return 0; }
int ScreenMaskBackGround(const ScriptArgs&) { return 0; }
int ScreenMaskBackGroundEx(const ScriptArgs&) { return 1; }
int ScreenBackGroundRnd(const ScriptArgs&) { return 0; }
int ScreenMaskBackGroundRnd(const ScriptArgs&) { return 1; }
int StopScreen(const ScriptArgs&) { return 0; }
int EraseScreen(const ScriptArgs&) { return 0; }
int WaitScreen(const ScriptArgs&) { return 0; }
int RenderScreen(const ScriptArgs&) { return 0; }
int ScrollBackGround(const ScriptArgs&) { return 1; }
int FadeOUT(const ScriptArgs&) { return 1; }
int FadeIN(const ScriptArgs&) { return 1; }
int EffectFadeOut(const ScriptArgs&) { return 1; }
int EffectFadeIn(const ScriptArgs&) { return 1; }
int SetEffect(const ScriptArgs&) { return 1; }
int SetEffectSync(const ScriptArgs&) { return 1; }
int SetWait(const ScriptArgs&) { return 1; }
int WaitEndFrame(const ScriptArgs&) { return 0; }
int SetCnBackGround(const ScriptArgs&) { return 1; }
int ChangeCnBackGround(const ScriptArgs&) { return 1; }
int EffectCnBackGround(const ScriptArgs&) { return 1; }
int EraseCnBackGround(const ScriptArgs&) { return 1; }
int SetNameWindow(const ScriptArgs&) { return 1; }
int EraseNameWindow(const ScriptArgs&) { return 1; }
int LoadNameTemplate(const ScriptArgs&) { return 0; }
int SetWindow(const ScriptArgs&) { return 1; }
int HideMessageWindow(const ScriptArgs&) { return 1; }
int ShowMessageWindow(const ScriptArgs&) { return 1; }
int SetWindowParts(const ScriptArgs&) { return 0; }
int SetWindowColor(const ScriptArgs&) { return 1; }
int SetWindowOption(const ScriptArgs&) { return 1; }
int SetWindowEx(const ScriptArgs&) { return 1; }
int ChangeWindow(const ScriptArgs&) { return 1; }
int EraseWindowOption(const ScriptArgs&) { return 1; }
int EraseWindow(const ScriptArgs&) { return 1; }
int EraseMessageWindow(const ScriptArgs&) { return 1; }
int SetMessage(const ScriptArgs&) { return 1; }
int AddMessage(const ScriptArgs&) { return 1; }
int SetFontPosition(const ScriptArgs&) { return 0; }
int SetNamePosition(const ScriptArgs&) { return 0; }
int EraseMessage(const ScriptArgs&) { return 1; }
int LogReset(const ScriptArgs&) { return 0; }
int MoveAllEx(const ScriptArgs&) { return 0; }
int MoveAllB(const ScriptArgs&) { return 1; }
int MoveAll(const ScriptArgs&) { return 0; }
int SetNameSystem(const ScriptArgs&) { return 1; }
int SetPicFont(const ScriptArgs&) { return 0; }
int SetFullLogMode(const ScriptArgs&) { return 0; }
int SetSysFontColor(const ScriptArgs&) { return 1; }
int SetTelopMode(const ScriptArgs&) { return 1; }
int EndTelopMode(const ScriptArgs&) { return 1; }
int SetTelopMessage(const ScriptArgs&) { return 1; }
int EraseTelopMessage(const ScriptArgs&) { return 1; }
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

}  // namespace story
