#include <chrono>
#include <thread>

#include "engine/EngineLock.h"
#include "movie/FileMovie.h"
#include "movie/MemoryMovie.h"
#include "movie/MovieControl.h"
#include "movie/MoviePack.h"
#include "render/Scene.h"

namespace movie {
namespace {

// One look of the watch: at the end of a movie without loop the overlay goes and the watch stops.
void WatchStep() {
  if (PollMemoryMovieEnd(MovieControlState.loop != 0) == 1) {
    render::ClearOverlayFlags();
    MovieControlState.watchRunning = 0;
  }
}

bool WatchHasThread() { return platform::DefaultMoviePacing() == platform::MoviePacing::Threads; }

}  // namespace

int MovieWatchThread(void*) {
  while (MovieControlState.watchRunning) {
    WatchStep();
    // Real time even on the virtual clock, which only the main thread moves.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 1;
}

bool StartMovieWatch() {
  MovieControlStateRecord& s = MovieControlState;
  s.watchRunning = 0;
  if (s.watchThread.joinable()) s.watchThread.join();
  s.watchRunning = 1;
  if (WatchHasThread()) s.watchThread = std::thread(MovieWatchThread, nullptr);
  return true;
}

void StopMemoryMovie() {
  MovieControlStateRecord& s = MovieControlState;
  s.watchRunning = 0;
  // The watch and the decode thread are waited for outside EngineLock, so that the render thread
  // can finish its frame meanwhile.
  engine::EngineLockRelease unlocked;
  if (s.watchThread.joinable()) s.watchThread.join();
  TearDownMemoryMovie();
}

bool IsMovieWatchRunning() { return MovieControlState.watchRunning != 0; }

void StepMovieClock() {
  StepFileMovie();
  platform::StepMovieDecoders();
  if (MovieControlState.watchRunning && !MovieControlState.watchThread.joinable()) WatchStep();
}

bool StartMpgPackMovie(const char* pack, int entry, bool loop) {
  LoadMpgPackMovie(pack, entry);
  MovieControlState.loop = loop;
  return StartMovieWatch();
}

bool StartWmvFileMovie(const char* path, int, int, bool loop) {
  LoadWmvFileMovie(path);
  MovieControlState.loop = loop;
  return StartMovieWatch();
}

}  // namespace movie
