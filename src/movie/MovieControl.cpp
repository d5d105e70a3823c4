#include "movie/MovieControl.h"

namespace movie {

MovieControlStateRecord MovieControlState;
char CurrentMovieName[CurrentMovieNameBytes]{};

bool SetMovieFrameBufferMode(bool on) {
  MovieControlState.frameBufferMode = on;
  return true;
}

bool GetMovieLoop() { return MovieControlState.loop != 0; }

bool SetMovieLoop(int loop) {
  MovieControlState.loop = loop != 0;
  return true;
}

}  // namespace movie
