/*
 * Answers each movie command with a fixed number, leaving its arguments unread and the shared
 * movie records, the script position and the effect records untouched. The answer is 0 except from
 * CheckRandMovie and MovieScript_EndLoop, which give 1.
 */
#include "movie/Commands.h"
#include "movie/MovieControl.h"

namespace movie {

int LoadJpegMovie(const story::ScriptArgs&) { return 0; }
int CreateJpegData(const story::ScriptArgs&) { return 0; }
int LoadJpegMovieEx(const story::ScriptArgs&) { return 0; }
int EndTempMovie(const story::ScriptArgs&) { return 0; }
int ReleaseJpegData(const story::ScriptArgs&) { return 0; }
int SetBackGroundFromTempMovie(const story::ScriptArgs&) { return 0; }
int SetBackGroundFromTempMovieEx(const story::ScriptArgs&) { return 0; }
int SetBackGroundRandMovie(const story::ScriptArgs&) { return 0; }
// The 1 depends on neither the arguments nor RandomPlayState.
int CheckRandMovie(const story::ScriptArgs&) { return 1; }
int StopTempMovie(const story::ScriptArgs&) { return 0; }
int ResumeTempMovie(const story::ScriptArgs&) { return 0; }
int ReleaseTempMovie(const story::ScriptArgs&) { return 0; }
int SetScriptState(const story::ScriptArgs&) { return 0; }
int RandScriptState(const story::ScriptArgs&) { return 0; }
int MovieScript_SetWait(const story::ScriptArgs&) { return 0; }
int MovieScript_Wait(const story::ScriptArgs&) { return 0; }
int MovieScript_SelectPlay(const story::ScriptArgs&) { return 0; }
// Gives 1 on the first call and moves no script pointer, so no section is repeated through it.
int MovieScript_EndLoop(const story::ScriptArgs&) { return 1; }
int MovieScript_SetReturnFrame(const story::ScriptArgs&) { return 0; }
int StartTempMovie(const story::ScriptArgs&) { return 0; }
int SaveFakePoint(const story::ScriptArgs&) { return 0; }
int ReleaseFakePoint(const story::ScriptArgs&) { return 0; }

}  // namespace movie
