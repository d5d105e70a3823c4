#pragma once
// The movie commands' handlers; they return the story reader's result (0 yield, 1 go on).
#include "story/ScriptArgs.h"

namespace movie {

int LoadJpegMovie(const story::ScriptArgs& args);
int CreateJpegData(const story::ScriptArgs& args);
int LoadJpegMovieEx(const story::ScriptArgs& args);
int EndTempMovie(const story::ScriptArgs& args);
int ReleaseJpegData(const story::ScriptArgs& args);
int LoadMovie(const story::ScriptArgs& args);
int StartMovie(const story::ScriptArgs& args);
int LoadMovieEx(const story::ScriptArgs& args);
int LoadMovieMPG(const story::ScriptArgs& args);
int LoadMovieWMV(const story::ScriptArgs& args);
int StartMovieEx(const story::ScriptArgs& args);
int StopMovie(const story::ScriptArgs& args);
int StopMovieEx(const story::ScriptArgs& args);
int AltRock(const story::ScriptArgs& args);
int EndMovie(const story::ScriptArgs& args);
int SetBackGroundFromTempMovie(const story::ScriptArgs& args);
int SetBackGroundFromTempMovieEx(const story::ScriptArgs& args);
int SetBackGroundRandMovie(const story::ScriptArgs& args);
int CheckRandMovie(const story::ScriptArgs& args);
int StopTempMovie(const story::ScriptArgs& args);
int ResumeTempMovie(const story::ScriptArgs& args);
int ReleaseTempMovie(const story::ScriptArgs& args);
int SetScriptState(const story::ScriptArgs& args);
int RandScriptState(const story::ScriptArgs& args);
int MovieScript_SetWait(const story::ScriptArgs& args);
int MovieScript_Wait(const story::ScriptArgs& args);
int MovieScript_SelectPlay(const story::ScriptArgs& args);
int MovieScript_EndLoop(const story::ScriptArgs& args);
int MovieScript_SetReturnFrame(const story::ScriptArgs& args);
int StartTempMovie(const story::ScriptArgs& args);
int SaveFakePoint(const story::ScriptArgs& args);
int ReleaseFakePoint(const story::ScriptArgs& args);

// The fast-forward forms that differ from the normal ones; 16 stops the fast-forward run. The
// loads always stop it; StopMovie goes on while no overlay waits, StopMovieEx without a memory
// movie.
int LoadMovieExInstant(const story::ScriptArgs& args);
int LoadMovieMPGInstant(const story::ScriptArgs& args);
int StartMovieExInstant(const story::ScriptArgs& args);
int StopMovieInstant(const story::ScriptArgs& args);
int StopMovieExInstant(const story::ScriptArgs& args);

}  // namespace movie
