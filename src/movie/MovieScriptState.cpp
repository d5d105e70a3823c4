#include "movie/MovieControl.h"

namespace movie {

MovieScriptStateRecord MovieScriptState;
uint8_t BackgroundMovieRecord[BackgroundMovieRecordBytes]{};
RandomPlayStateRecord RandomPlayState;

}  // namespace movie
