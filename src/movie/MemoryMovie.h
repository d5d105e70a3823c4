#pragma once
// The memory movie: bytes held in memory (a pack entry, or a whole Windows Media file) decoded into
// BackgroundBuffer, and the watch that ends or rewinds it.
#include <memory>
#include <mutex>

#include "movie/MovieControl.h"
#include "movie/TextureRenderer.h"
#include "platform/MovieDecoder.h"

namespace movie {

// The one memory movie. Held from its load to its teardown, even when its bytes would not open (it
// then ends as soon as it runs). The movie's bytes belong to the decoder's source.
struct MemoryMovieGraphRecord {
  std::unique_ptr<CTextureRenderer> renderer;
  std::unique_ptr<platform::MovieDecoder> decoder;
};
extern MemoryMovieGraphRecord MemoryMovieGraph;
// Guards MemoryMovieGraph: the watch thread polls and tears it down while the main thread runs it.
extern std::mutex MemoryMovieLock;

// Stops a memory movie still held, then holds a new one over `source` (not run). The sound is
// labelled (name, entry) in the event log. False when the bytes would not open.
bool OpenMemoryGraph(std::unique_ptr<platform::MovieByteSource> source, const char* demuxer, const char* name,
                     int entry);

// Reads the whole file at game path `path`. Always true; a file that can't be read holds nothing.
bool LoadWmvFileMovie(const char* path);
// 1 at the end of a movie without loop (it is torn down), 0 when it rewound or none is held, -1
// when nothing happened.
int PollMemoryMovieEnd(bool loop);
// The watch: polls every millisecond while the watch flag is set; at the end clears the overlay.
int MovieWatchThread(void*);
bool TearDownMemoryMovie();

}  // namespace movie
