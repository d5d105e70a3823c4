#pragma once
// The child-window movie: a movie file shown in a 320 x 240 window of its own over the game
// frame, drawn after the movie texture; it ends by itself and is then released.
#include <cstdint>
#include <memory>

#include "platform/MovieDecoder.h"

namespace movie {

constexpr int WindowMovieWidth = 320;
constexpr int WindowMovieHeight = 240;

// What the window shows, under MovieFrameLock: 32-bit pixels (blue, green, red, alpha 255), top row
// first, at (x, y) of the frame while `shown` (from its placing to its release).
struct WindowMoviePictureRecord {
  uint8_t pixels[WindowMovieWidth * WindowMovieHeight * 4];
  int32_t x;
  int32_t y;
  bool shown;
};
extern WindowMoviePictureRecord WindowMoviePicture;

// Each frame scaled to the window.
class WindowMovieSink : public platform::MovieSink {
 public:
  bool BeginFrame(int videoWidth, int videoHeight, platform::MovieFrameTarget& target) override;
  void EndFrame() override;
};

// The one player, main thread only: created, then its file opened in the window.
struct WindowMoviePlayerRecord {
  std::unique_ptr<WindowMovieSink> sink;
  std::unique_ptr<platform::MovieDecoder> decoder;
};
extern WindowMoviePlayerRecord WindowMoviePlayer;

// A player still held is released first. True.
bool CreateWindowMoviePlayer();
// Opens game path `path` in the window and places it at (27, 48), at (5, 5) on a 640-wide screen.
// False without a player, with one that holds a movie already, or when the file won't play.
bool OpenMovieInWindow(const char* path);
// level x 150 - 3000 hundredths of a decibel (-1: music off). True.
bool SetWindowMovieVolume(int level);
// Stops and releases the player; harmless without one. True.
bool ReleaseWindowMoviePlayer();

}  // namespace movie
