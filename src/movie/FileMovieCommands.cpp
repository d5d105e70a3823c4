// The file-movie commands: LoadMovie, StartMovie, StopMovie (and its fast-forward form), AltRock
// and EndMovie.
#include <cstring>
#include <string>

#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "movie/Commands.h"
#include "movie/FileMovie.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "render/Scene.h"
#include "screens/ScreenTables.h"

namespace movie {
namespace {

using story::Arg;

constexpr int32_t kTextureOverlay = 1;
constexpr int32_t kUnseenOverlay = 2;
constexpr int32_t kTimedOverlay = 4;
constexpr int32_t kAwaitedOverlay = 8;
constexpr int kAwaitedKind = 3;
constexpr int kStoryMode = 7;

// Kind 3 is the one that also halts the script in StartMovie. Kinds outside 1 to 3, such as 0 or
// 9, fall back to the texture overlay.
int32_t OverlayForKind(int kind) {
  switch (kind) {
    case 1: return kUnseenOverlay;
    case 2: return kTimedOverlay;
    case kAwaitedKind: return kAwaitedOverlay;
    default: return kTextureOverlay;
  }
}

// The file movie's stop; false when no movie overlay was up.
bool StopMovieOverlay() {
  engine::EngineLockGuard guard(engine::EngineLock);
  platform::FocusMainWindow();
  // Mode goes off before the stop, since StopFileMovie clears the texture area only outside
  // frame-buffer mode. It goes off even when no overlay is up.
  SetMovieFrameBufferMode(false);
  const int32_t flags = render::OverlayFlags;
  if (flags == 0) return false;
  if (flags == render::MemoryMovieOverlay) {
    // The file graph only: a memory movie plays on unseen.
    ReleaseFileMovie();
    // StartMovieEx set this to MemoryMovieNumber, so it goes back to 0 when that overlay comes
    // down.
    SetCurrentMovieNumber(0);
  } else {
    StopFileMovie();
  }
  render::OverlayFlags = 0;
  return true;
}

}  // namespace

// A file that can't be opened leaves no graph held, yet the name is still set and the script goes
// on.
int LoadMovie(const story::ScriptArgs& a) {
  const std::string path = ScriptMoviePath(a.strings[0]);
  SetMovieFrameBufferMode(false);
  LoadFileMovie(path.c_str(), MovieTextureWidth, MovieTextureHeight, false);
  SetCurrentMovieName(path);
  return 1;
}

int StartMovie(const story::ScriptArgs& a) {
  render::OverlayFlags = kTextureOverlay;
  {
    engine::EngineLockGuard guard(engine::EngineLock);
    render::EffectRecord& overlay = render::EffectRecords[render::MovieOverlay];
    overlay.x = Arg(a, 0);
    overlay.y = Arg(a, 1);
    overlay.width = Arg(a, 2);
    overlay.height = Arg(a, 3);
    RunFileMovie();
    const int kind = Arg(a, 4);
    render::OverlayFlags = OverlayForKind(kind);
    if (kind == kAwaitedKind) engine::RunFlags.ScriptGoFlag = 0;
    // Argument 5 serves twice: as milliseconds until the overlay's end time and, below, as the
    // record's alpha. With 3000 at clock 10000 the end time is 13000.
    render::OverlayEndTime = platform::NowMs() + static_cast<uint32_t>(Arg(a, 5));
    overlay.alpha = Arg(a, 5);
  }
  RunWindowMovie();
  // Music off gives level -1, which the volume formula turns into (-1 - 20) x 150 = -3150, below
  // level 0 at -3000.
  SetFileMovieVolume(MovieSoundLevel());
  return 1;
}

int StopMovie(const story::ScriptArgs&) {
  StopMovieOverlay();
  return 1;
}

// With no overlay up the fast-forward run goes on.
int StopMovieInstant(const story::ScriptArgs&) { return StopMovieOverlay() ? engine::kInstantStop : 1; }

int AltRock(const story::ScriptArgs& a) {
  engine::SetHookMovieFlag(Arg(a, 0) != 0);
  return 1;
}

// Zeroes the whole object table before the mode changes and leaves any movie graph alone.
int EndMovie(const story::ScriptArgs&) {
  std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
  engine::GameMode = kStoryMode;
  return 0;
}

}  // namespace movie
