#pragma once
// The story commands' handlers, by theme. Each reads its own argument record and returns the
// reader's result (0 yield, 1 go on; MoveAll also 2 and 3, SetupRChart 3).
#include "story/ScriptArgs.h"

namespace story {

// Background, screen and fade commands; the ...Instant forms write only the end state, for the
// fast-forward reader.
int SetBackGround(const ScriptArgs& args);
int SetBackGroundInstant(const ScriptArgs& args);
int EraseBackGround(const ScriptArgs& args);
int EraseBackGroundInstant(const ScriptArgs& args);
int ChangeBackGround(const ScriptArgs& args);
int ChangeBackGroundInstant(const ScriptArgs& args);
int EffectBackGround(const ScriptArgs& args);
int EffectBackGroundInstant(const ScriptArgs& args);
int SetBGRandam(const ScriptArgs& args);
int SetBGRandamInstant(const ScriptArgs& args);
int EffectBGRandam(const ScriptArgs& args);
int ScreenBackGround(const ScriptArgs& args);
int ScreenMaskBackGround(const ScriptArgs& args);
int ScreenMaskBackGroundEx(const ScriptArgs& args);
int ScreenBackGroundRnd(const ScriptArgs& args);
int ScreenMaskBackGroundRnd(const ScriptArgs& args);
int StopScreen(const ScriptArgs& args);
int StopScreenInstant(const ScriptArgs& args);
int EraseScreen(const ScriptArgs& args);
int WaitScreen(const ScriptArgs& args);
int RenderScreen(const ScriptArgs& args);
int ScrollBackGround(const ScriptArgs& args);
int ScrollBackGroundInstant(const ScriptArgs& args);
int FadeOUT(const ScriptArgs& args);
int FadeOUTInstant(const ScriptArgs& args);
int FadeIN(const ScriptArgs& args);
int FadeINInstant(const ScriptArgs& args);
int EffectFadeOut(const ScriptArgs& args);
int EffectFadeOutInstant(const ScriptArgs& args);
int EffectFadeIn(const ScriptArgs& args);
int EffectFadeInInstant(const ScriptArgs& args);
int SetEffect(const ScriptArgs& args);
int SetEffectSync(const ScriptArgs& args);
int SetWait(const ScriptArgs& args);
int WaitEndFrame(const ScriptArgs& args);
int SetCnBackGround(const ScriptArgs& args);
int SetCnBackGroundInstant(const ScriptArgs& args);
int ChangeCnBackGround(const ScriptArgs& args);
int ChangeCnBackGroundInstant(const ScriptArgs& args);
int EffectCnBackGround(const ScriptArgs& args);
int EffectCnBackGroundInstant(const ScriptArgs& args);
int EraseCnBackGround(const ScriptArgs& args);
int EraseCnBackGroundInstant(const ScriptArgs& args);

// Message, caption and window commands.
int SetNameWindow(const ScriptArgs& args);
int EraseNameWindow(const ScriptArgs& args);
int LoadNameTemplate(const ScriptArgs& args);
int SetWindow(const ScriptArgs& args);
int HideMessageWindow(const ScriptArgs& args);
int ShowMessageWindow(const ScriptArgs& args);
int SetWindowParts(const ScriptArgs& args);
int SetWindowColor(const ScriptArgs& args);
int SetWindowOption(const ScriptArgs& args);
int SetWindowEx(const ScriptArgs& args);
int ChangeWindow(const ScriptArgs& args);
int EraseWindowOption(const ScriptArgs& args);
int EraseWindow(const ScriptArgs& args);
int EraseMessageWindow(const ScriptArgs& args);
int SetMessage(const ScriptArgs& args);
int AddMessage(const ScriptArgs& args);
int SetFontPosition(const ScriptArgs& args);
int SetNamePosition(const ScriptArgs& args);
int EraseMessage(const ScriptArgs& args);
int LogReset(const ScriptArgs& args);
int MoveAllEx(const ScriptArgs& args);
int MoveAllB(const ScriptArgs& args);
int MoveAll(const ScriptArgs& args);
int SetNameSystem(const ScriptArgs& args);
int SetPicFont(const ScriptArgs& args);
int SetFullLogMode(const ScriptArgs& args);
int SetSysFontColor(const ScriptArgs& args);

// Caption commands.
int SetTelopMode(const ScriptArgs& args);
int EndTelopMode(const ScriptArgs& args);
int SetTelopMessage(const ScriptArgs& args);
int EraseTelopMessage(const ScriptArgs& args);

// Fast-forward forms of the message, window and caption commands: the end state of the normal
// form with no fade, no wait and no typewriter. They return 1, except MoveAllInstant, which
// returns 16 and stops the run.
int SetNameWindowInstant(const ScriptArgs& args);
int EraseNameWindowInstant(const ScriptArgs& args);
int SetWindowInstant(const ScriptArgs& args);
int HideMessageWindowInstant(const ScriptArgs& args);
int ShowMessageWindowInstant(const ScriptArgs& args);
int SetWindowExInstant(const ScriptArgs& args);
int ChangeWindowInstant(const ScriptArgs& args);
int EraseWindowInstant(const ScriptArgs& args);
int EraseMessageWindowInstant(const ScriptArgs& args);
int SetMessageInstant(const ScriptArgs& args);
int AddMessageInstant(const ScriptArgs& args);
int SetFontPositionInstant(const ScriptArgs& args);
int SetNamePositionInstant(const ScriptArgs& args);
int EraseMessageInstant(const ScriptArgs& args);
int MoveAllInstant(const ScriptArgs& args);
int SetTelopModeInstant(const ScriptArgs& args);
int SetTelopMessageInstant(const ScriptArgs& args);

// Character commands, with the fast-forward forms (Instant) of those the fast-forward reader
// knows: each sets the end state at once and returns 1.
int SetCharactor(const ScriptArgs& args);
int SetCharactorInstant(const ScriptArgs& args);
int EraseCharactor(const ScriptArgs& args);
int EraseCharactorInstant(const ScriptArgs& args);
int EraseCharaAll(const ScriptArgs& args);
int EraseCharaAllInstant(const ScriptArgs& args);
int ChangeCharactor(const ScriptArgs& args);
int ChangeCharactorInstant(const ScriptArgs& args);
int SetCharactorLst(const ScriptArgs& args);
int ChangeCharactorLst(const ScriptArgs& args);
int SetCharEffect(const ScriptArgs& args);
int SetCharEffectInstant(const ScriptArgs& args);
int EraseCharEffect(const ScriptArgs& args);
int EraseCharEffectInstant(const ScriptArgs& args);
int SetCharactorEx(const ScriptArgs& args);
int SetCharactorExInstant(const ScriptArgs& args);
int SetCharaPartsEx(const ScriptArgs& args);
int SetCharaPartsExInstant(const ScriptArgs& args);
int ChangeCharactorEx(const ScriptArgs& args);
int ChangeCharactorExInstant(const ScriptArgs& args);
int ChangeCharaPartsEx(const ScriptArgs& args);
int ChangeCharaPartsExInstant(const ScriptArgs& args);
int ShowCharactor(const ScriptArgs& args);
int ShowCharactorInstant(const ScriptArgs& args);
int ShowCharactorALL(const ScriptArgs& args);
int ShowCharactorALLInstant(const ScriptArgs& args);
int ShowCharactorChange(const ScriptArgs& args);
int ShowCharactorChangeInstant(const ScriptArgs& args);
int ShowCharactorParts(const ScriptArgs& args);
int ShowCharactorPartsInstant(const ScriptArgs& args);
int EraseCharactorEx(const ScriptArgs& args);
int EraseCharactorExInstant(const ScriptArgs& args);
int EraseCharaAllEx(const ScriptArgs& args);
int EraseCharaAllExInstant(const ScriptArgs& args);
int SetBuffer(const ScriptArgs& args);
int SetBufferInstant(const ScriptArgs& args);
int SetCharaMode(const ScriptArgs& args);
int SetCnCharctor(const ScriptArgs& args);
int SetCnCharctorInstant(const ScriptArgs& args);
int ChangeCnCharactor(const ScriptArgs& args);
int ChangeCnCharactorInstant(const ScriptArgs& args);

// Choices. A choice of two to four answers (one for SetSelectSingle) stops the script until it is
// answered; any other count is refused and the script goes on. The fast-forward forms (Instant) do
// the same set-up and return 16, which stops the fast-forward run.
int SetSelect(const ScriptArgs& args);
int SetSelectPlusPlus(const ScriptArgs& args);  // "SetSelect++"
int SetSelectEx(const ScriptArgs& args);
int SetSelectExM(const ScriptArgs& args);
int SetSelectCst(const ScriptArgs& args);
int SetSelectSingle(const ScriptArgs& args);
int SetSelectTM(const ScriptArgs& args);
int SetSelectExPlus(const ScriptArgs& args);  // "SetSelectEx+"
int SelectExcMode(const ScriptArgs& args);
int SetChMenu(const ScriptArgs& args);
int SetChMenuInstant(const ScriptArgs& args);
int EraseChMenu(const ScriptArgs& args);
int EraseChMenuInstant(const ScriptArgs& args);

// Flags, counters and tests.
int GetModeFlag(const ScriptArgs& args);
int SetFlag(const ScriptArgs& args);
int EraseFlag(const ScriptArgs& args);
int SetOmake(const ScriptArgs& args);
int EraseOmake(const ScriptArgs& args);
int SetCount(const ScriptArgs& args);
int AddCount(const ScriptArgs& args);
int SumCount(const ScriptArgs& args);
int RandCount(const ScriptArgs& args);
int SubCount(const ScriptArgs& args);
int SetLCount(const ScriptArgs& args);
int AddLCount(const ScriptArgs& args);
int SumLCount(const ScriptArgs& args);
int RandLCount(const ScriptArgs& args);
int CheckLCount(const ScriptArgs& args);
int SubLCount(const ScriptArgs& args);
int GetLAverage(const ScriptArgs& args);
int GetLOmakePlus(const ScriptArgs& args);  // "GetLOmake+"
int SubCountPlus(const ScriptArgs& args);  // "SubCount+"
int GetAverage(const ScriptArgs& args);
int GetOmakePlus(const ScriptArgs& args);  // "GetOmake+"
int GetFlag(const ScriptArgs& args);
int CheckFlag(const ScriptArgs& args);
int GetOmake(const ScriptArgs& args);
// GetOmake's test: the unlock flags it lists on its page all set.
bool OmakeTestHolds(const ScriptArgs& args);
int GetCount(const ScriptArgs& args);
int CheckCount(const ScriptArgs& args);
int ComCount(const ScriptArgs& args);
int GetMultiFlag(const ScriptArgs& args);

// Script control and system commands.
int SetQldDialog(const ScriptArgs& args);
int Reset(const ScriptArgs& args);
int Release(const ScriptArgs& args);
int LoadScript(const ScriptArgs& args);
int SkipScript(const ScriptArgs& args);
int SetScriptPos(const ScriptArgs& args);
int CallScript(const ScriptArgs& args);
int ReleaseScript(const ScriptArgs& args);
int LoadAdvScript(const ScriptArgs& args);
int LoadSysScript(const ScriptArgs& args);
int ReadScript(const ScriptArgs& args);
int SetTitle(const ScriptArgs& args);
int CP_End(const ScriptArgs& args);
int AutoSave(const ScriptArgs& args);
int System_Skip(const ScriptArgs& args);
int System_Lock(const ScriptArgs& args);
int System_UnLock(const ScriptArgs& args);
int WriteLogFile(const ScriptArgs& args);
int Game_END(const ScriptArgs& args);

// Mode, menu and screen commands. In the fast-forward reader SetMode has its own steps and stops
// the run; SetCstMenuMode, SetChartMode and SetupRChart run their normal forms there and stop it,
// EraseMenubar and SetFileState run theirs and go on.
int SetButton(const ScriptArgs& args);
int EraseButton(const ScriptArgs& args);
int SetMode(const ScriptArgs& args);
int SetModeInstant(const ScriptArgs& args);
int SetModeEx(const ScriptArgs& args);
int SetCstMenuMode(const ScriptArgs& args);
int ViewMode(const ScriptArgs& args);
int View(const ScriptArgs& args);
int SetMenu(const ScriptArgs& args);
int ResetMenu(const ScriptArgs& args);
int SetRandMenu(const ScriptArgs& args);
int SetOptionSetup(const ScriptArgs& args);
int SetSaveSysSetup(const ScriptArgs& args);
int CloseSaveMenu(const ScriptArgs& args);
int OpenSaveMenu(const ScriptArgs& args);
int SetInitialize(const ScriptArgs& args);
int OpenFile(const ScriptArgs& args);
int SetURL(const ScriptArgs& args);
int OpenExplore(const ScriptArgs& args);
int SetMenubar(const ScriptArgs& args);
int EraseMenubar(const ScriptArgs& args);
int SetChartMode(const ScriptArgs& args);
int SetOptionSetting(const ScriptArgs& args);
int SetupRChart(const ScriptArgs& args);
int SetFileState(const ScriptArgs& args);

// Parts and animation commands.
int SetFreeParts(const ScriptArgs& args);
int EraseFreeParts(const ScriptArgs& args);
int SetObjParts(const ScriptArgs& args);
int SetObjPartsLst(const ScriptArgs& args);
int EraseObjParts(const ScriptArgs& args);
int MoveObjParts(const ScriptArgs& args);
int LoadAnimeFile(const ScriptArgs& args);
int LoadAnimeBuffer(const ScriptArgs& args);
int StartAnime(const ScriptArgs& args);
int StopAnime(const ScriptArgs& args);
int Anime_Setup(const ScriptArgs& args);
int Anime_Srart(const ScriptArgs& args);
int Anime_Wait(const ScriptArgs& args);
int StartPatrsEffect(const ScriptArgs& args);
int StartObjectAnime(const ScriptArgs& args);
int EraseRoll(const ScriptArgs& args);
int SetSpriteEx(const ScriptArgs& args);
int CreateFreeSpace(const ScriptArgs& args);

// The fast-forward forms that differ from the normal ones: each sets the end state its normal form
// reaches, without waiting, and returns the fast-forward reader's result (16 stops the run). The
// other commands that reader knows run their normal form there.

// Caption commands; EraseTelopModeInstant stops the run.
int EraseTelopModeInstant(const ScriptArgs& args);

// Parts commands.
int SetFreePartsInstant(const ScriptArgs& args);
int EraseFreePartsInstant(const ScriptArgs& args);

}  // namespace story
