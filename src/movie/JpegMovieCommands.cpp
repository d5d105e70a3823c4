// The JPEG frame-movie commands: the movie opened as the background, how it plays (BackgroundFlags),
// random sets of movies, and the record that saves keep of it.
#include <cstring>

#include "engine/EngineLock.h"
#include "engine/RunFlags.h"
#include "movie/Commands.h"
#include "movie/MovieControl.h"
#include "platform/Rand15.h"
#include "render/EffectRecords.h"
#include "render/JpegMovie.h"

namespace movie {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;

constexpr int32_t kSteady = 1;
constexpr int32_t kLoopsCounted = 0x800;
constexpr int32_t kPlaysCounted = 0x1000;
constexpr int32_t kRandomSet = 0x2000;
constexpr int kSetPicks = 8;
constexpr int kCheckPicks = 6;

render::EffectRecord& Background() { return render::EffectRecords[render::BackgroundRecord]; }

void ShowMenuLayer() { render::EffectRecords[render::MenuAnimationRecord].kind = 1; }

char* RecordFile() { return reinterpret_cast<char*>(BackgroundMovieRecord + BackgroundMovieNameAt); }

bool IsRecordFile(const char* file) {
  return strnlen(file, BackgroundMovieNameBytes) < BackgroundMovieNameBytes && std::strcmp(RecordFile(), file) == 0;
}

// A new file releases the movie and forgets the record; the name is kept bounded, bytes 0-47 cleared.
void UseRecordFile(const char* file) {
  if (!IsRecordFile(file)) {
    render::ReleaseJpegMovie();
    std::memset(BackgroundMovieRecord, 0, BackgroundMovieRecordBytes);
  }
  std::memset(RecordFile(), 0, BackgroundMovieNameBytes);
  std::memcpy(RecordFile(), file, strnlen(file, BackgroundMovieNameBytes - 1));
  std::memset(BackgroundMovieRecord, 0, BackgroundMovieNameAt);
}

void PutBase255(int at, int32_t value) {
  BackgroundMovieRecord[at] = static_cast<uint8_t>(value / 255);
  BackgroundMovieRecord[at + 1] = static_cast<uint8_t>(value % 255);
}

// A random set: n picks from the arguments after n and m, m plays each. Pick counts outside 1 to
// maxPicks do nothing: the pick list holds no more, and a draw mod 0 has no result.
void StartRandomSet(const story::ScriptArgs& args, int maxPicks) {
  const int32_t n = story::Arg(args, 0);
  const int32_t m = story::Arg(args, 1);
  if (n < 1 || n > maxPicks) return;
  EngineLockGuard guard(EngineLock);
  UseRecordFile(args.strings[0]);
  Background().subKind = CurrentMovieNumber();
  PutBase255(BackgroundMoviePicksAt, n);
  PutBase255(BackgroundMoviePlaysAt, m);
  RandomPlayState.count = n;
  RandomPlayState.limit = m;
  RandomPlayState.counter = 0;
  Background().kind = kRandomSet;
  ShowMenuLayer();
  BackgroundMovieRecord[0] = BackgroundMovieRandomSet;
  for (int i = 0; i < maxPicks; ++i) PutBase255(BackgroundMoviePickListAt + 2 * i, story::Arg(args, 2 + i));
  OpenRandomPick();
}

}  // namespace

int RandomInSpan(int32_t a, int32_t b) {
  return static_cast<int>(static_cast<float>(a) +
                          static_cast<float>(platform::Rand15()) * static_cast<float>(b) / 32767.0f);
}

void OpenRandomPick() {
  // The pick list holds ten entries; a count from a damaged save is cut to it.
  const int n = RandomPlayState.count < BackgroundMoviePickListEntries ? RandomPlayState.count
                                                                      : BackgroundMoviePickListEntries;
  if (n <= 0) return;
  render::EffectRecord& background = Background();
  int p = platform::Rand15() % n;
  if (p == background.subKind) p = (p + 1) % n;
  background.subKind = p;
  const uint8_t* entry = BackgroundMovieRecord + BackgroundMoviePickListAt + 2 * p;
  const int32_t number = entry[0] * 255 + entry[1];
  SetCurrentMovieNumber(number);
  char file[BackgroundMovieNameBytes + 1] = {};
  std::memcpy(file, RecordFile(), BackgroundMovieNameBytes);
  render::LoadJpegMovie(number, file);
}

int LoadJpegMovie(const story::ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  const int32_t n = story::Arg(args, 0);
  UseRecordFile(args.strings[0]);
  render::LoadJpegMovie(n, args.strings[0]);
  SetCurrentMovieNumber(n);
  Background().speed = 0;
  return 0;
}

// As written the load ran without the lock while the render thread decodes from the same file.
int LoadJpegMovieEx(const story::ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  render::LoadJpegMovie(RandomInSpan(story::Arg(args, 0), story::Arg(args, 1)), args.strings[0]);
  return 0;
}

int CreateJpegData(const story::ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  BackgroundMovieRecord[0] = BackgroundMovieOne;
  if (Background().kind == kRandomSet) {
    Background().kind = kLoopsCounted;
    ShowMenuLayer();
  }
  return 0;
}

int ReleaseJpegData(const story::ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  Background().kind = kSteady;
  Background().speed = 0;
  render::ReleaseJpegMovie();
  std::memset(BackgroundMovieRecord, 0, BackgroundMovieRecordBytes);
  return 0;
}

int SetBackGroundFromTempMovie(const story::ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  Background().kind = kLoopsCounted;
  ShowMenuLayer();
  return 0;
}

int SetBackGroundFromTempMovieEx(const story::ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  Background().kind = kPlaysCounted;
  Background().speed = 0;
  ShowMenuLayer();
  engine::RunFlags.ScriptGoFlag = 0;
  MovieScriptState.playLimit = story::Arg(args, 0);
  MovieScriptState.playCount = 0;
  MovieScriptState.active = 1;
  return 0;
}

int SetBackGroundRandMovie(const story::ScriptArgs& args) {
  StartRandomSet(args, kSetPicks);
  return 0;
}

int CheckRandMovie(const story::ScriptArgs& args) {
  if (Background().kind & kRandomSet) return 1;
  StartRandomSet(args, kCheckPicks);
  return 0;
}

int StopTempMovie(const story::ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  Background().kind = kSteady;
  return 0;
}

int ResumeTempMovie(const story::ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  Background().kind = kLoopsCounted;
  return 0;
}

int ReleaseTempMovie(const story::ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  Background().kind = kSteady;
  Background().speed = 0;
  return 0;
}

}  // namespace movie
