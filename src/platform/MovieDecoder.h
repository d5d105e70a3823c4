#pragma once
// Movie playback over FFmpeg: a movie file, or bytes served by a MovieByteSource, demuxed and
// decoded; video scaled to the frame a MovieSink hands out, sound decoded whole into a mixer
// buffer when the movie opens. Time zero is the first video frame's time; the clock is the
// sound's play position while it plays, else the engine clock since Run (stepped: always the
// engine clock).
//
// Pacing: with threads (the SDL backend) a decode thread shows each frame when its time comes;
// stepped (headless runs) nothing happens until Step(), so a run on the virtual clock shows
// the same frames every time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The bytes of a movie. Called by one decoder thread at a time.
class MovieByteSource {
 public:
  virtual ~MovieByteSource() = default;
  // Copies up to count bytes from the position and advances it; the number copied (0 at the end).
  virtual size_t ReadBytes(uint8_t* out, size_t count) = 0;
  // Moves to an absolute position; false (nothing moved) outside 0..size.
  virtual bool SeekTo(int64_t position) = 0;
  virtual int64_t TotalSize() = 0;
  // A second source over the same bytes with its own position (the sound is read through one);
  // null when none can be made.
  virtual std::unique_ptr<MovieByteSource> Clone() = 0;
};

// A source over a block of memory it shares with its clones.
std::unique_ptr<MovieByteSource> MakeMemoryByteSource(std::shared_ptr<const std::vector<uint8_t>> bytes);

enum class MoviePixels {
  Bgr24BottomUp,  // the engine's frame pictures
  Bgra32TopDown,  // the movie texture: alpha 255
};

// Where one frame goes: width x height pixels, rows `stride` bytes apart in memory order. The
// frame is scaled to that size, or with `clip` copied at its own size, its top-left corner alone
// where it is larger.
struct MovieFrameTarget {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  ptrdiff_t stride = 0;
  MoviePixels format = MoviePixels::Bgr24BottomUp;
  bool clip = false;
};

// The end of the video path. BeginFrame answers false to drop the frame; when it answers true
// the frame is written into the target and EndFrame follows. Called on the decoding thread.
class MovieSink {
 public:
  virtual ~MovieSink() = default;
  // The video's size, once the stream is open (on the opening thread).
  virtual void SetMediaType(int /*videoWidth*/, int /*videoHeight*/) {}
  virtual bool BeginFrame(int videoWidth, int videoHeight, MovieFrameTarget& target) = 0;
  virtual void EndFrame() = 0;
};

enum class MoviePacing { Threads, Stepped };
// Threads with the SDL backend, stepped headless; tests may choose.
MoviePacing DefaultMoviePacing();
void SetDefaultMoviePacing(MoviePacing pacing);
void ResetDefaultMoviePacing();

// Video larger than this either way is refused.
constexpr int kMaxMovieSide = 4096;

class MovieDecoder {
 public:
  explicit MovieDecoder(MoviePacing pacing = DefaultMoviePacing());
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  // demuxer: an FFmpeg format name ("mpeg", "asf"), or null to probe. False when the bytes hold
  // no playable video (the decoder stays closed: Run then completes at once). The sink must
  // outlive the decoder.
  bool OpenSource(std::unique_ptr<MovieByteSource> source, const char* demuxer, MovieSink* sink);
  bool OpenPath(const std::string& nativePath, MovieSink* sink);
  bool IsOpen() const;

  // Names the sound for the event log; before Run.
  void SetSoundLabel(const std::string& name, int entry);
  // Hundredths of a decibel (0 full, -10000 silent).
  void SetVolume(int32_t hundredthsDb);

  // Plays from where it stands; Stop keeps the position and the stream, so Run resumes.
  void Run();
  void Stop();
  // Back to the first frame (playing on when it was running).
  void Rewind();
  // True once for each end reached while running: every frame shown and its time over, the
  // sound out. A decoder that failed to open ends as soon as it runs.
  bool PollComplete();

  // Stepped pacing: decodes the frames due by the clock and shows the last of them.
  void Step();

  // Frames handed to the sink so far (for tests and benchmarks).
  uint64_t FramesShown() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Steps every decoder with stepped pacing (the headless tick calls it).
void StepMovieDecoders();

}  // namespace platform
