/*
 * Gives the engine's entry points and the sound script commands fixed answers. No sound, setting
 * or argument is read or changed, so calls may come in any order and any number of times, and
 * InitSound is not a precondition for the others. The two that can report failure return true, and
 * the position query returns 0.
 */
#include "sound/Commands.h"
#include "sound/SoundChannels.h"
#include "sound/SoundEngine.h"

namespace sound {

bool InitSound() { return true; }
void ShutdownSound() {}
void MuteBgmOnDeactivate(int) {}
void UpdateBgmFade() {}
void PollSoundChannels() {}
void StopSoundChannel(int) {}
int GetSoundChannelPosition(int) { return 0; }
void ClearSoundChannelState(int) {}
bool PlaySoundKind(int, int) { return true; }
void PlayCountdownTick() {}

// The caller receives the 1 or 0, and the split doesn't follow set and stop: StopBGM returns 1,
// StopCV 0.
int SetBGM(const story::ScriptArgs&) { return 1; }
int StopBGM(const story::ScriptArgs&) { return 1; }
int SetSE(const story::ScriptArgs&) { return 1; }
int StopSE(const story::ScriptArgs&) { return 1; }
int SetRandSE(const story::ScriptArgs&) { return 0; }
int SetBGSE(const story::ScriptArgs&) { return 0; }
int StopBGSE(const story::ScriptArgs&) { return 0; }
int StopBGSEAll(const story::ScriptArgs&) { return 0; }
int SetBGCV(const story::ScriptArgs&) { return 0; }
int StopBGCV(const story::ScriptArgs&) { return 0; }
int StopBGCVAll(const story::ScriptArgs&) { return 0; }
int SetCV(const story::ScriptArgs&) { return 1; }
int SetCVEx(const story::ScriptArgs&) { return 1; }
int SetCVRandam(const story::ScriptArgs&) { return 0; }
int StopCV(const story::ScriptArgs&) { return 0; }
int InitializeLine(const story::ScriptArgs&) { return 0; }
int InitializeLineEnd(const story::ScriptArgs&) { return 0; }
int MovieScript_SetSound(const story::ScriptArgs&) { return 1; }
int LineStart(const story::ScriptArgs&) { return 1; }
int MovieScript_StopLine(const story::ScriptArgs&) { return 0; }
int MovieScript_StopALL(const story::ScriptArgs&) { return 0; }
int MovieScript_Randmize(const story::ScriptArgs&) { return 0; }
int SetSystemSE(const story::ScriptArgs&) { return 0; }

}  // namespace sound
