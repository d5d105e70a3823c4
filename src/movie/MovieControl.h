#pragma once
// Movie control as the commands, the shell and the tick call it.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "savedata/SaveLayout.h"

namespace movie {

// Cells the movie threads read or write beside the main thread.
struct MovieControlStateRecord {
  std::atomic<uint8_t> watchRunning{0};  // the memory-movie watch polls while set
  int32_t fileMovieHeight = 0;
  int32_t fileMovieWidth = 0;
  std::thread watchThread;               // the watch's handle (threaded runs)
  int32_t textureFormat = 0;
  std::atomic<uint8_t> frameBufferMode{0};  // movie frames go to BackgroundBuffer, not the texture
  std::atomic<uint8_t> loop{0};             // the memory movie rewinds at its end
};
extern MovieControlStateRecord MovieControlState;

// The last movie path ("snd\" and the script's name) or pack name a movie command loaded.
constexpr int CurrentMovieNameBytes = 256;
extern char CurrentMovieName[CurrentMovieNameBytes];

// "snd\" and the script's name, at most 199 bytes: the path the file-movie commands play.
std::string ScriptMoviePath(const char* file);
// CurrentMovieName := name, cut to fit.
void SetCurrentMovieName(const std::string& name);
// The sound level a movie plays at: the music level, -1 with music off.
int MovieSoundLevel();

bool SetMovieFrameBufferMode(bool on);
bool GetMovieLoop();
bool SetMovieLoop(int loop);

// The memory movie: a pack entry or a whole Windows Media file played into BackgroundBuffer,
// watched for its end. A loader stops a memory movie still held.
bool StartMpgPackMovie(const char* pack, int entry, bool loop);
bool StartWmvFileMovie(const char* path, int width, int height, bool loop);
bool StartMovieWatch();
// Clears the watch flag, waits for the watch thread, tears the movie down.
void StopMemoryMovie();
bool IsMovieWatchRunning();
// Once a tick: a deferred file-movie run starts when it may; headless, the stepped decoders show
// their due frames and the watch polls once (with threads only decoders made stepped are stepped).
void StepMovieClock();

// Stops and releases the file movie, then clears the texture area it may have drawn (not in
// frame-buffer mode). True.
bool StopFileMovie();
// The same without touching the texture.
void ReleaseFileMovie();
// Once a tick while a movie overlay other than the memory movie's is up: 0 once the child-window
// movie has ended (it is then released), else the flags as given.
int32_t PollWindowMovieEnd(int32_t overlayFlags);
bool ReleaseWindowMoviePlayer();
bool ReleaseMemoryGraphBuilder();
// Runs the child-window movie when there is one, then brings the main window forward and gives it
// the focus. False.
bool RunWindowMovie();
// The child-window movie made, opened from CurrentMovieName, run from its start and set to the
// music level (the option screen's return to the mode that shows it).
void RestartWindowMovie();
// A Windows Media pack entry held as the memory movie (not run); false when the pack has no such
// entry or it would not open.
bool LoadWmvPackMovie(const char* pack, int entry);
bool RunMemoryMovie();
// Plays the file movie when one is held; in frame-buffer mode from its start, and while the
// memory-movie watch runs only once it has ended. True.
bool RunFileMovie();

// The movie script's state; stored in saves field by field in this order.
struct MovieScriptStateRecord {
  uint8_t active = 0;              // the kind byte: 0 inactive
  int32_t startScript = 0;
  int32_t startCounterOrFadeSpeed = 0;  // memory movies: cross-fade alpha per 10 s
  int32_t playCount = 0;
  int32_t playLimit = 0;
  int32_t loopLimit = 0;
  int32_t loopCount = 0;
  int32_t alpha = 0;               // memory-movie fade alpha, 255 = no fade running
  int32_t delay = 0;
  int32_t resumePosition = 0;
  int32_t fadeStart = 0;           // clock ms of the memory-movie cross-fade's start
};
extern MovieScriptStateRecord MovieScriptState;

// The background movie in use (100 bytes, stored raw in saves): byte 0 kind, 1-2 pick count and
// 3-4 plays per pick as base-255 pairs, 10-29 the pick list, 48-95 the file name, 96-99 the movie.
constexpr int BackgroundMovieRecordBytes = 100;
extern uint8_t BackgroundMovieRecord[BackgroundMovieRecordBytes];
constexpr int BackgroundMoviePicksAt = 1;
constexpr int BackgroundMoviePlaysAt = 3;
constexpr int BackgroundMoviePickListAt = 10;
constexpr int BackgroundMoviePickListEntries = 10;
constexpr int BackgroundMovieNameAt = 48;    // the JPEG movie file's name, NUL-terminated
constexpr int BackgroundMovieNameBytes = 48;
constexpr int BackgroundMovieNumberAt = 96;
// Record kinds (byte 0).
constexpr uint8_t BackgroundMovieOne = 1;
constexpr uint8_t BackgroundMovieRandomSet = 2;
// The current movie number (bytes 96-99, little-endian); MemoryMovieNumber while a memory movie plays.
constexpr int32_t MemoryMovieNumber = 0x10000000;
int32_t CurrentMovieNumber();
void SetCurrentMovieNumber(int32_t number);

// The position SaveFakePoint marked: saves store it in place of the live one while set.
struct FakeResumePointRecord {
  int32_t counter = 0;      // CommandCounter + 1
  uint8_t set = 0;
  int32_t movieNumber = 0;  // the background movie's number then
};
extern FakeResumePointRecord FakeResumePoint;

// Their save layouts: MovieScriptState 44 bytes (the kind byte, three zero bytes, then the ten
// numbers in field order); BackgroundMovieRecord its 100 bytes as they stand, except that a set
// FakeResumePoint puts its movie number at 96 in the file.
constexpr size_t MovieScriptStateSaveBytes = 44;
void WriteMovieScriptState(savedata::SaveLayoutWriter& out, const MovieScriptStateRecord& state);
MovieScriptStateRecord ReadMovieScriptState(savedata::SaveLayoutReader& in);
void WriteBackgroundMovieRecord(savedata::SaveLayoutWriter& out,
                                const uint8_t (&record)[BackgroundMovieRecordBytes],
                                const FakeResumePointRecord& fake);
void ReadBackgroundMovieRecord(savedata::SaveLayoutReader& in,
                               uint8_t (&record)[BackgroundMovieRecordBytes]);

// Shared by the random JPEG movies and the movie-script sections; not saved.
struct RandomPlayStateRecord {
  int64_t loopStart = 0;  // script read position
  int32_t limit = 0;      // plays per pick
  int32_t counter = 0;
  int32_t count = 0;      // picks
  uint8_t active = 0;
};
extern RandomPlayStateRecord RandomPlayState;

// a + rand() x b / 32767, in single precision, truncated.
int RandomInSpan(int32_t a, int32_t b);
// The next movie of a random set: a pick drawn from the record's list (never the last pick again
// while there are others), made the current movie and opened.
void OpenRandomPick();

}  // namespace movie
