#include "movie/MovieControl.h"

namespace movie {

void StopFileMovie() {}
int32_t PollWindowMovieEnd(int32_t overlayFlags) { return overlayFlags; }
bool IsMovieWatchRunning() { return false; }
void ReleaseChildWindowMovie() {}

}  // namespace movie
