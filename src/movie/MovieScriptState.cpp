#include "movie/MovieControl.h"

namespace movie {

MovieScriptStateRecord MovieScriptState;

}  // namespace movie
