#include "movie/MovieControl.h"

namespace movie {

MovieScriptStateRecord MovieScriptState;
uint8_t BackgroundMovieRecord[BackgroundMovieRecordBytes]{};
RandomPlayStateRecord RandomPlayState;
FakeResumePointRecord FakeResumePoint;

int32_t CurrentMovieNumber() {
  uint32_t number = 0;
  for (int i = 3; i >= 0; --i) number = number << 8 | BackgroundMovieRecord[BackgroundMovieNumberAt + i];
  return static_cast<int32_t>(number);
}

void SetCurrentMovieNumber(int32_t number) {
  for (int i = 0; i < 4; ++i)
    BackgroundMovieRecord[BackgroundMovieNumberAt + i] = static_cast<uint8_t>(static_cast<uint32_t>(number) >> (8 * i));
}

}  // namespace movie
