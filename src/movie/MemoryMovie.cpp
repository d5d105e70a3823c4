/*
 * Holds the one memory movie as a renderer and decoder pair, from load to teardown. Both loaders
 * here wrap their bytes in a source and hand it to OpenMemoryGraph, which replaces whatever was
 * held. The movie then has to be run, and polled for its end. MemoryMovieLock covers every access
 * to the pair here, but the decoder is opened and stopped outside it.
 */
#include "movie/MemoryMovie.h"

#include <cstdio>
#include <new>
#include <vector>

#include "engine/EngineLock.h"
#include "movie/MovieControl.h"
#include "movie/MoviePack.h"
#include "platform/Files.h"

namespace movie {
namespace {

// A whole movie file is held in memory while it plays; larger ones count as too large to hold.
constexpr uint64_t kMaxWholeFileBytes = uint64_t{1} << 30;

}  // namespace

MemoryMovieGraphRecord MemoryMovieGraph;
std::mutex MemoryMovieLock;

bool OpenMemoryGraph(std::unique_ptr<platform::MovieByteSource> source, const char* demuxer, const char* name,
                     int entry) {
  // Clears the watch flag and joins the watch thread first, so no old watch can poll the new pair
  // and tear it down.
  StopMemoryMovie();
  auto renderer = std::make_unique<CTextureRenderer>();
  auto decoder = std::make_unique<platform::MovieDecoder>();
  const bool opened = decoder->OpenSource(std::move(source), demuxer, renderer.get());
  decoder->SetSoundLabel(name ? name : "", entry);
  // The pair is built and opened in locals, so the lock is needed just for the two moves and a
  // poll never waits on the opening.
  std::lock_guard lock(MemoryMovieLock);
  MemoryMovieGraph.renderer = std::move(renderer);
  MemoryMovieGraph.decoder = std::move(decoder);
  return opened;
}

bool LoadWmvFileMovie(const char* path) {
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  platform::InputFile file(path ? path : "");
  if (file.IsOpen()) {
    const uint64_t size = file.Size();
    bool held = size <= kMaxWholeFileBytes;
    if (held) {
      try {
        bytes->resize(static_cast<size_t>(size));
      } catch (const std::bad_alloc&) {
        // A failed resize leaves the vector empty, so the movie is still built, over no bytes.
        held = false;
      }
    }
    if (!held) {
      std::printf("Could not allocate %llu bytes\n", static_cast<unsigned long long>(size));
    } else if (file.Read(bytes->data(), bytes->size()) != bytes->size()) {
      std::printf("Could not read file\n");
      // After a short read the part that did arrive is dropped, so half a file is never played.
      bytes->clear();
    }
  }
  OpenMemoryGraph(platform::MakeMemoryByteSource(std::move(bytes)), "asf", path, 0);
  return true;
}

// CStreamInput reads the entry while it is constructed; a refused entry reaches the decoder as an
// empty source.
bool LoadWmvPackMovie(const char* pack, int entry) {
  return OpenMemoryGraph(std::make_unique<CStreamInput>(pack, 0, entry), "asf", pack, entry);
}

bool RunMemoryMovie() {
  std::lock_guard lock(MemoryMovieLock);
  if (MemoryMovieGraph.decoder) MemoryMovieGraph.decoder->Run();
  return true;
}

int PollMemoryMovieEnd(bool loop) {
  {
    std::lock_guard lock(MemoryMovieLock);
    platform::MovieDecoder* decoder = MemoryMovieGraph.decoder.get();
    if (!decoder) return 0;
    if (!decoder->PollComplete()) return -1;
    if (loop) {
      decoder->Rewind();
      return 0;
    }
  }
  // Called after the block above has let go of MemoryMovieLock: teardown locks the same mutex,
  // which can't be taken twice by one thread.
  TearDownMemoryMovie();
  return 1;
}

// Moving the pair out under the lock leaves the record empty, so a second teardown, such as
// StopMemoryMovie's after the watch's own, finds no decoder and just returns true.
bool TearDownMemoryMovie() {
  MemoryMovieGraphRecord gone;
  {
    std::lock_guard lock(MemoryMovieLock);
    gone.decoder = std::move(MemoryMovieGraph.decoder);
    gone.renderer = std::move(MemoryMovieGraph.renderer);
  }
  if (!gone.decoder) return true;
  // The decoder goes before the renderer it draws into; its thread is waited for outside EngineLock.
  engine::EngineLockRelease unlocked;
  gone.decoder->Stop();
  gone.decoder.reset();
  return true;
}

bool ReleaseMemoryGraphBuilder() { return TearDownMemoryMovie(); }

}  // namespace movie
