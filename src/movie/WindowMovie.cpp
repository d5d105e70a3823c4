/*
 * Plays one movie into a small picture laid over the game frame. The order is create, open, run,
 * then poll until the end, which releases the player; RestartWindowMovie goes through the first
 * three again and sets the volume. The decoder writes frames through the sink into
 * WindowMoviePicture under MovieFrameLock, while EngineLock is given up whenever a decoder is
 * destroyed.
 */
#include "movie/WindowMovie.h"

#include <optional>
#include <string>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "movie/MovieControl.h"
#include "movie/TextureRenderer.h"
#include "platform/Dialog.h"
#include "platform/Files.h"

namespace movie {
namespace {

constexpr int kVolumeStep = 150;
constexpr int kVolumeFloor = 3000;
constexpr int kWindowX = 27;
constexpr int kWindowY = 48;
constexpr int kNarrowWindowXY = 5;

void HidePicture() {
  std::lock_guard frame(MovieFrameLock);
  WindowMoviePicture.shown = false;
}

}  // namespace

WindowMoviePictureRecord WindowMoviePicture{};
WindowMoviePlayerRecord WindowMoviePlayer;

bool WindowMovieSink::BeginFrame(int, int, platform::MovieFrameTarget& target) {
  // Held until EndFrame, which must run on the same thread; since this never refuses, each call
  // needs its EndFrame.
  MovieFrameLock.lock();
  target.pixels = WindowMoviePicture.pixels;
  target.width = WindowMovieWidth;
  target.height = WindowMovieHeight;
  target.stride = WindowMovieWidth * 4;
  target.format = platform::MoviePixels::Bgra32TopDown;
  return true;
}

void WindowMovieSink::EndFrame() { MovieFrameLock.unlock(); }

bool CreateWindowMoviePlayer() {
  ReleaseWindowMoviePlayer();
  WindowMoviePlayer.sink = std::make_unique<WindowMovieSink>();
  WindowMoviePlayer.decoder = std::make_unique<platform::MovieDecoder>();
  return true;
}

bool OpenMovieInWindow(const char* path) {
  WindowMoviePlayerRecord& p = WindowMoviePlayer;
  if (!p.decoder || p.decoder->IsOpen()) return false;
  const std::optional<std::string> native = platform::ResolveExisting(path ? path : "");
  if (!native || !p.decoder->OpenPath(*native, p.sink.get())) return false;
  p.decoder->SetSoundLabel(path, 0);
  const bool narrow = engine::IsNarrowScreen();
  std::lock_guard frame(MovieFrameLock);
  WindowMoviePictureRecord& w = WindowMoviePicture;
  // The window is black until its first frame.
  for (size_t i = 0; i < sizeof w.pixels; i += 4) {
    w.pixels[i] = w.pixels[i + 1] = w.pixels[i + 2] = 0;
    w.pixels[i + 3] = 255;
  }
  w.x = narrow ? kNarrowWindowXY : kWindowX;
  w.y = narrow ? kNarrowWindowXY : kWindowY;
  // Set in the same locked stretch as the pixels and the position, so a reader holding the lock
  // can't see the window with an old picture or place.
  w.shown = true;
  return true;
}

bool RunWindowMovie() {
  if (WindowMoviePlayer.decoder) WindowMoviePlayer.decoder->Run();
  platform::FocusMainWindow();
  return false;
}

bool SetWindowMovieVolume(int level) {
  // Level 20 gives 20 * 150 - 3000 = 0, full volume; level 0 gives -3000.
  if (WindowMoviePlayer.decoder) WindowMoviePlayer.decoder->SetVolume(level * kVolumeStep - kVolumeFloor);
  return true;
}

// A player whose file would not open never ends: nothing changes for it.
int32_t PollWindowMovieEnd(int32_t overlayFlags) {
  platform::MovieDecoder* decoder = WindowMoviePlayer.decoder.get();
  // The flags come back unchanged while the movie plays; once it has ended, 0 drops them all.
  if (!decoder || !decoder->IsOpen() || !decoder->PollComplete()) return overlayFlags;
  engine::EngineLockGuard guard(engine::EngineLock);
  ReleaseWindowMoviePlayer();
  return 0;
}

bool ReleaseWindowMoviePlayer() {
  WindowMoviePlayerRecord gone;
  // The shared record is emptied before the wait below, so a call made meanwhile finds no player
  // to release twice.
  gone.decoder = std::move(WindowMoviePlayer.decoder);
  gone.sink = std::move(WindowMoviePlayer.sink);
  HidePicture();
  if (!gone.decoder) return true;
  // The decoder goes before its sink; its thread is waited for outside EngineLock.
  engine::EngineLockRelease unlocked;
  // Reset by hand because `unlocked` is destroyed before `gone`: left to the destructor, the
  // decoder would go only after EngineLock was taken back.
  gone.decoder.reset();
  return true;
}

void RestartWindowMovie() {
  CreateWindowMoviePlayer();
  OpenMovieInWindow(CurrentMovieName);
  RunWindowMovie();
  // The decoder is new and knows nothing of the earlier volume, so it is set again.
  SetWindowMovieVolume(MovieSoundLevel());
}

}  // namespace movie
