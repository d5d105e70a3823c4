#pragma once
// The video end of every movie: frames go to BackgroundBuffer in frame-buffer mode (scaled to the
// screen), else to the movie texture the presenter draws; nothing while no movie overlay is up.
#include <cstdint>
#include <mutex>

#include "platform/MovieDecoder.h"

namespace movie {

// Held while a movie frame is written into BackgroundBuffer, the movie texture or the window
// movie's picture, and by whoever reads them while a movie may write (the compositor under a
// memory movie, the presenter). Taken after EngineLock.
extern std::mutex MovieFrameLock;

constexpr int MovieTextureWidth = 512;
constexpr int MovieTextureHeight = 256;
// Blue, green, red, alpha; the picture's top row in row 0, at the movie's own size (a larger one
// clipped to the texture); alpha 255 where a frame was written, 0 where the texture is clear.
extern uint8_t MovieTexture[MovieTextureWidth * MovieTextureHeight * 4];
// The value MovieControlState.textureFormat takes: 32-bit texels, alpha first from the top bit.
constexpr int32_t MovieTextureFormat = 21;

class CTextureRenderer : public platform::MovieSink {
 public:
  void SetMediaType(int videoWidth, int videoHeight) override;
  bool BeginFrame(int videoWidth, int videoHeight, platform::MovieFrameTarget& target) override;
  void EndFrame() override;

  int32_t videoWidth = 0;
  int32_t videoHeight = 0;
  int32_t pitch = 0;  // a row of the stream's 24-bit picture, rounded up to 4 bytes
};

// Zeroes width x height texels from the top-left, within the texture; under MovieFrameLock.
void ClearMovieTexture(int width, int height);

}  // namespace movie
