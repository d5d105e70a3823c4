#pragma once
// The sound commands' handlers; they return the story reader's result (0 yield, 1 go on).
#include <cstdint>

#include "story/ScriptArgs.h"

namespace sound {

int SetBGM(const story::ScriptArgs& args);
int StopBGM(const story::ScriptArgs& args);
int SetSE(const story::ScriptArgs& args);
int StopSE(const story::ScriptArgs& args);
int SetRandSE(const story::ScriptArgs& args);
int SetBGSE(const story::ScriptArgs& args);
int StopBGSE(const story::ScriptArgs& args);
int StopBGSEAll(const story::ScriptArgs& args);
int SetBGCV(const story::ScriptArgs& args);
int StopBGCV(const story::ScriptArgs& args);
int StopBGCVAll(const story::ScriptArgs& args);
int SetCV(const story::ScriptArgs& args);
int SetCVEx(const story::ScriptArgs& args);
int SetCVRandam(const story::ScriptArgs& args);
int StopCV(const story::ScriptArgs& args);
int InitializeLine(const story::ScriptArgs& args);
int InitializeLineEnd(const story::ScriptArgs& args);
int MovieScript_SetSound(const story::ScriptArgs& args);
int LineStart(const story::ScriptArgs& args);
int MovieScript_StopLine(const story::ScriptArgs& args);
int MovieScript_StopALL(const story::ScriptArgs& args);
int MovieScript_Randmize(const story::ScriptArgs& args);
int SetSystemSE(const story::ScriptArgs& args);

// The fast-forward reader's forms where they differ from the normal ones (SetBGM and the
// background commands are the same there); each lets the reader go on.
int StopBGMInstant(const story::ScriptArgs& args);
int StopSEInstant(const story::ScriptArgs& args);
int SetSEInstant(const story::ScriptArgs& args);
// Only record 0 is filled: nothing plays.
int SetCVInstant(const story::ScriptArgs& args);

// The group MovieScript_Randmize chose last, by its slot.
constexpr int RandomizeSlots = 10;
extern int32_t RandomizeLastPick[RandomizeSlots];

}  // namespace sound
