#include "movie/Commands.h"
#include "movie/MovieControl.h"

namespace movie {

void StopFileMovie() {}
int32_t PollWindowMovieEnd(int32_t overlayFlags) { return overlayFlags; }
bool IsMovieWatchRunning() { return false; }
void ReleaseChildWindowMovie() {}
void StopMemoryMovie() {}
void SetMovieFrameBufferMode(int) {}
void ReleaseFileMovie() {}
void ReleaseMemoryGraphBuilder() {}
bool StartMpgPackMovie(const char*, int, bool) { return true; }
bool LoadWmvPackMovie(const char*, int) { return false; }
bool SetMovieLoop(int) { return true; }
bool StartMovieWatch() { return true; }
bool RunMemoryMovie() { return true; }
bool RunFileMovie() { return true; }

int LoadJpegMovie(const story::ScriptArgs&) { return 0; }
int CreateJpegData(const story::ScriptArgs&) { return 0; }
int LoadJpegMovieEx(const story::ScriptArgs&) { return 0; }
int EndTempMovie(const story::ScriptArgs&) { return 0; }
int ReleaseJpegData(const story::ScriptArgs&) { return 0; }
int LoadMovie(const story::ScriptArgs&) { return 1; }
int StartMovie(const story::ScriptArgs&) { return 1; }
int LoadMovieEx(const story::ScriptArgs&) { return 1; }
int LoadMovieMPG(const story::ScriptArgs&) { return 1; }
int LoadMovieWMV(const story::ScriptArgs&) { return 1; }
int StartMovieEx(const story::ScriptArgs&) { return 1; }
int StopMovie(const story::ScriptArgs&) { return 1; }
int StopMovieEx(const story::ScriptArgs&) { return 1; }
int LoadMovieExInstant(const story::ScriptArgs&) { return 16; }
int LoadMovieMPGInstant(const story::ScriptArgs&) { return 16; }
int StartMovieExInstant(const story::ScriptArgs&) { return 1; }
int StopMovieInstant(const story::ScriptArgs&) { return 1; }
int StopMovieExInstant(const story::ScriptArgs&) { return 1; }
int AltRock(const story::ScriptArgs&) { return 1; }
int EndMovie(const story::ScriptArgs&) { return 0; }
int SetBackGroundFromTempMovie(const story::ScriptArgs&) { return 0; }
int SetBackGroundFromTempMovieEx(const story::ScriptArgs&) { return 0; }
int SetBackGroundRandMovie(const story::ScriptArgs&) { return 0; }
int CheckRandMovie(const story::ScriptArgs&) { return 1; }
int StopTempMovie(const story::ScriptArgs&) { return 0; }
int ResumeTempMovie(const story::ScriptArgs&) { return 0; }
int ReleaseTempMovie(const story::ScriptArgs&) { return 0; }
int SetScriptState(const story::ScriptArgs&) { return 0; }
int RandScriptState(const story::ScriptArgs&) { return 0; }
int MovieScript_SetWait(const story::ScriptArgs&) { return 0; }
int MovieScript_Wait(const story::ScriptArgs&) { return 0; }
int MovieScript_SelectPlay(const story::ScriptArgs&) { return 0; }
int MovieScript_EndLoop(const story::ScriptArgs&) { return 1; }
int MovieScript_SetReturnFrame(const story::ScriptArgs&) { return 0; }
int StartTempMovie(const story::ScriptArgs&) { return 0; }
int SaveFakePoint(const story::ScriptArgs&) { return 0; }
int ReleaseFakePoint(const story::ScriptArgs&) { return 0; }

}  // namespace movie
