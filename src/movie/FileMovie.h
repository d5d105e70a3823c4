#pragma once
// The file movie: a movie file under "snd\" decoded into the movie texture (or, in frame-buffer
// mode, into BackgroundBuffer), its sound in the mixer. It has no end: the last frame stays and
// the graph is held until a stop or release.
#include <memory>

#include "movie/TextureRenderer.h"
#include "platform/MovieDecoder.h"

namespace movie {

// The one file graph, main thread only. Held only when the file opened.
struct FileMovieGraphRecord {
  std::unique_ptr<CTextureRenderer> renderer;
  std::unique_ptr<platform::MovieDecoder> decoder;
  // A frame-buffer run asked for while the memory-movie watch ran: it starts once the watch ends.
  bool runDeferred = false;
};
extern FileMovieGraphRecord FileMovieGraph;

// Releases a graph still held, keeps width and height, then builds the graph for game path `path`
// (not run). False when the file can't be opened or holds no playable video: nothing is held.
bool LoadFileMovie(const char* path, int width, int height, bool loop);
// Sound level (0-20; -1 with music off) as (level - 20) x 150 hundredths of a decibel.
bool SetFileMovieVolume(int level);
// Once a tick: a deferred frame-buffer run starts when no memory-movie watch runs any more.
void StepFileMovie();

}  // namespace movie
