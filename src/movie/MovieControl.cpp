/*
 * Keeps the movie switches and the current name that commands and movie threads share, and builds
 * the script's movie paths.
 */
#include "movie/MovieControl.h"

#include <algorithm>
#include <cstring>

#include "sound/SoundSettings.h"

namespace movie {
namespace {

constexpr size_t kMoviePathBytes = 199;

}  // namespace

MovieControlStateRecord MovieControlState;
char CurrentMovieName[CurrentMovieNameBytes]{};

std::string ScriptMoviePath(const char* file) {
  std::string path = "snd\\";
  path += file ? file : "";
  // The prefix takes 4 bytes, so at most 195 bytes of the script's name survive.
  if (path.size() > kMoviePathBytes) path.resize(kMoviePathBytes);
  return path;
}

void SetCurrentMovieName(const std::string& name) {
  std::memset(CurrentMovieName, 0, sizeof CurrentMovieName);
  // At most 255 bytes are copied, so the last byte stays zero and ends the string.
  std::memcpy(CurrentMovieName, name.data(), std::min(name.size(), sizeof CurrentMovieName - 1));
}

int MovieSoundLevel() {
  const sound::SoundSettingsRecord& s = sound::SoundSettings;
  return s.on[sound::MusicSetting] ? s.level[sound::MusicSetting] : -1;
}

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
