#include "movie/Commands.h"
#include "movie/MovieControl.h"

namespace movie {

void StopFileMovie() {}
int32_t PollWindowMovieEnd(int32_t overlayFlags) { return overlayFlags; }
void ReleaseChildWindowMovie() {}
void ReleaseFileMovie() {}
bool RunWindowMovie() { return false; }
bool RunFileMovie() { return true; }

int LoadMovie(const story::ScriptArgs&) { return 1; }
int StartMovie(const story::ScriptArgs&) { return 1; }
int StopMovie(const story::ScriptArgs&) { return 1; }
int StopMovieInstant(const story::ScriptArgs&) { return 1; }
int AltRock(const story::ScriptArgs&) { return 1; }
int EndMovie(const story::ScriptArgs&) { return 0; }
void RestartWindowMovie() {}

}  // namespace movie
