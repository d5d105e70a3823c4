#include "movie/FileMovie.h"

#include "engine/EngineLock.h"
#include "movie/MovieControl.h"
#include "platform/Files.h"

namespace movie {
namespace {

constexpr int kVolumeStep = 150;
constexpr int kFullLevel = 20;

// Plays the held graph; in frame-buffer mode from its start.
void StartFileGraph() {
  FileMovieGraphRecord& g = FileMovieGraph;
  g.runDeferred = false;
  g.decoder->Run();
  if (MovieControlState.frameBufferMode) g.decoder->Rewind();
}

}  // namespace

FileMovieGraphRecord FileMovieGraph;

bool LoadFileMovie(const char* path, int width, int height, bool loop) {
  // An old graph would go on playing and writing the texture.
  ReleaseFileMovie();
  MovieControlState.fileMovieWidth = width;
  MovieControlState.fileMovieHeight = height;
  const std::optional<std::string> native = platform::ResolveExisting(path ? path : "");
  if (!native) return false;
  auto renderer = std::make_unique<CTextureRenderer>();
  auto decoder = std::make_unique<platform::MovieDecoder>();
  if (!decoder->OpenPath(*native, renderer.get())) {
    engine::EngineLockRelease unlocked;
    decoder.reset();
    return false;
  }
  decoder->SetSoundLabel(path, 0);
  FileMovieGraph.renderer = std::move(renderer);
  FileMovieGraph.decoder = std::move(decoder);
  MovieControlState.loop = loop;
  return true;
}

// The memory-movie watch is never waited for here: the tick starts the run once it has ended.
bool RunFileMovie() {
  FileMovieGraphRecord& g = FileMovieGraph;
  if (!g.decoder) return true;
  if (MovieControlState.frameBufferMode && IsMovieWatchRunning()) {
    g.runDeferred = true;
    return true;
  }
  StartFileGraph();
  return true;
}

void StepFileMovie() {
  if (FileMovieGraph.runDeferred && FileMovieGraph.decoder && !IsMovieWatchRunning()) StartFileGraph();
}

bool SetFileMovieVolume(int level) {
  if (FileMovieGraph.decoder) FileMovieGraph.decoder->SetVolume((level - kFullLevel) * kVolumeStep);
  return true;
}

void ReleaseFileMovie() {
  FileMovieGraphRecord gone;
  gone.decoder = std::move(FileMovieGraph.decoder);
  gone.renderer = std::move(FileMovieGraph.renderer);
  FileMovieGraph.runDeferred = false;
  if (!gone.decoder) return;
  // The decoder goes before the renderer it draws into; its thread is waited for outside EngineLock.
  engine::EngineLockRelease unlocked;
  gone.decoder.reset();
}

bool StopFileMovie() {
  ReleaseFileMovie();
  if (MovieControlState.frameBufferMode) return true;
  // The kept size may be a frame-buffer movie's 800 x 600: only the texture is cleared.
  ClearMovieTexture(MovieControlState.fileMovieWidth, MovieControlState.fileMovieHeight);
  return true;
}

}  // namespace movie
