// The memory-movie commands: LoadMovieEx, LoadMovieMPG, LoadMovieWMV, StartMovieEx, StopMovieEx
// and their fast-forward forms.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "movie/Commands.h"
#include "movie/MemoryMovie.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"
#include "screens/OptionSettings.h"

namespace movie {
namespace {

using story::Arg;

constexpr int kRecordNameBytes = 48;
constexpr int32_t kSlowFadeSpeed = 2800;
constexpr int32_t kFastFadeSpeed = 4500;

// CurrentMovieName and the background-movie record's name.
void NameMovie(const std::string& name) {
  SetCurrentMovieName(name);
  char* recordName = reinterpret_cast<char*>(BackgroundMovieRecord + BackgroundMovieNameAt);
  std::memset(recordName, 0, kRecordNameBytes);
  std::memcpy(recordName, name.data(), std::min<size_t>(name.size(), kRecordNameBytes - 1));
}

// The old background, which the movie's cross-fade starts from.
void KeepBackground() {
  uint8_t* from = render::FrameBuffers.BackgroundBuffer;
  uint8_t* to = render::FrameBuffers.PreviousPicture;
  if (!from || !to) return;
  std::lock_guard frame(MovieFrameLock);
  std::memcpy(to, from, static_cast<size_t>(engine::GetScreenWidth()) * engine::GetScreenHeight() * 3);
}

void LoadWholeFileMovie(const story::ScriptArgs& a) {
  engine::EngineLockGuard guard(engine::EngineLock);
  const std::string path = ScriptMoviePath(a.strings[0]);
  SetMovieFrameBufferMode(true);
  StartWmvFileMovie(path.c_str(), 800, 600, Arg(a, 0) != 0);
  NameMovie(path);
}

void LoadPackMovie(const story::ScriptArgs& a, bool windowsMedia, bool keepBackground) {
  engine::EngineLockGuard guard(engine::EngineLock);
  const int entry = Arg(a, 0);
  const int loop = Arg(a, 1);
  const char* pack = a.strings[0];
  SetMovieFrameBufferMode(true);
  if (windowsMedia) {
    LoadWmvPackMovie(pack, entry);
    SetMovieLoop(loop);
    StartMovieWatch();
  } else {
    StartMpgPackMovie(pack, entry, loop != 0);
  }
  if (keepBackground) KeepBackground();
  MovieScriptState.active = windowsMedia ? 1 : 0;
  MovieScriptState.playCount = entry;
  MovieScriptState.loopLimit = loop;
  NameMovie(pack);
}

// Returns whether the script now waits for the movie's end.
bool StartMemoryMovie(const story::ScriptArgs& a, bool crossFade) {
  engine::EngineLockGuard guard(engine::EngineLock);
  render::EffectRecord& overlay = render::EffectRecords[render::MovieOverlay];
  overlay.x = Arg(a, 0);
  overlay.y = Arg(a, 1);
  overlay.width = Arg(a, 2);
  overlay.height = Arg(a, 3);
  // The overlay goes up and the script stops before the movie runs, so that an end found at
  // once is not lost.
  render::OverlayFlags = render::MemoryMovieOverlay;
  const bool waits = !GetMovieLoop();
  if (waits) engine::RunFlags.ScriptGoFlag = 0;
  const uint32_t now = platform::NowMs();
  render::OverlayEndTime = now + static_cast<uint32_t>(Arg(a, 5));
  overlay.alpha = Arg(a, 5);
  MovieScriptStateRecord& state = MovieScriptState;
  const int fade = Arg(a, 0);
  if (crossFade && (fade == 1 || fade == 2)) {
    state.startCounterOrFadeSpeed = fade == 1 ? kSlowFadeSpeed : kFastFadeSpeed;
    state.alpha = screens::OptionSettings.EffectFlag ? 255 : 0;
    state.fadeStart = static_cast<int32_t>(now);
  } else {
    state.alpha = 255;
  }
  SetCurrentMovieNumber(MemoryMovieNumber);
  RunMemoryMovie();
  return waits;
}

// The memory-movie stop; false when no memory movie was up.
bool StopMemoryMovieOverlay() {
  engine::EngineLockGuard guard(engine::EngineLock);
  if (render::OverlayFlags != render::MemoryMovieOverlay) return false;
  SetCurrentMovieNumber(0);
  MovieScriptState.active = 0;
  MovieScriptState.playCount = 0;
  MovieScriptState.loopLimit = 0;
  StopMemoryMovie();
  SetMovieFrameBufferMode(false);
  render::OverlayFlags = 0;
  return true;
}

}  // namespace

int LoadMovieEx(const story::ScriptArgs& a) {
  LoadWholeFileMovie(a);
  return 1;
}

// The fast-forward form builds the same memory movie as the normal one, so that the StartMovieEx
// that follows runs it.
int LoadMovieExInstant(const story::ScriptArgs& a) {
  LoadWholeFileMovie(a);
  return engine::kInstantStop;
}

int LoadMovieMPG(const story::ScriptArgs& a) {
  LoadPackMovie(a, false, true);
  return 1;
}

int LoadMovieMPGInstant(const story::ScriptArgs& a) {
  LoadPackMovie(a, false, false);
  return engine::kInstantStop;
}

int LoadMovieWMV(const story::ScriptArgs& a) {
  LoadPackMovie(a, true, true);
  return 1;
}

int StartMovieEx(const story::ScriptArgs& a) {
  StartMemoryMovie(a, true);
  return 1;
}

// No cross-fade; a movie the script waits for ends the fast-forward run.
int StartMovieExInstant(const story::ScriptArgs& a) {
  const bool waits = StartMemoryMovie(a, false);
  RunWindowMovie();
  return waits ? engine::kInstantStop : 1;
}

int StopMovieEx(const story::ScriptArgs&) {
  StopMemoryMovieOverlay();
  return 1;
}

int StopMovieExInstant(const story::ScriptArgs&) { return StopMemoryMovieOverlay() ? engine::kInstantStop : 1; }

}  // namespace movie
