#pragma once
// Movie control as the shell and the tick call it.
#include <cstdint>

namespace movie {

void StopFileMovie();
int32_t PollWindowMovieEnd(int32_t overlayFlags);
bool IsMovieWatchRunning();
void ReleaseChildWindowMovie();

struct MovieScriptStateRecord {
  uint8_t active = 0;
};
extern MovieScriptStateRecord MovieScriptState;

}  // namespace movie
