#pragma once
// The video end of every movie: frames go to BackgroundBuffer in frame-buffer mode (scaled to the
// screen), else to the movie texture the presenter draws; nothing while no movie overlay is up.
#include <cstdint>
#include <mutex>

#include "platform/MovieDecoder.h"

namespace movie {

// Held while a movie frame is written into BackgroundBuffer or the movie texture, and by whoever
// reads them while a movie may write (the compositor under a memory movie). Taken after EngineLock.
extern std::mutex MovieFrameLock;

constexpr int MovieTextureWidth = 512;
constexpr int MovieTextureHeight = 256;
// Blue, green, red, alpha 255; the picture's top row first. A larger movie is scaled to fit.
extern uint8_t MovieTexture[MovieTextureWidth * MovieTextureHeight * 4];

class CTextureRenderer : public platform::MovieSink {
 public:
  bool BeginFrame(int videoWidth, int videoHeight, platform::MovieFrameTarget& target) override;
  void EndFrame() override;
};

}  // namespace movie
