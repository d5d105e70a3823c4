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

}  // namespace movie
