#pragma once
// A plain FFmpeg loop over movie bytes: demux, decode (one thread, as the decoder does), scale
// each frame to 24-bit BGR, bottom row first, or to 32-bit BGRA, top row first. The reference
// MovieDecoder's frames and speed are checked against.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/MovieDecoder.h"

namespace platform {

// Every frame into `frame` (width x height pixels of 3 or 4 bytes), then `each`(n) when given. The
// number of frames, or -1 when the bytes would not open.
int DecodeMovieFramesPlain(const std::vector<uint8_t>& bytes, const char* demuxer, uint8_t* frame, int width,
                           int height, const std::function<void(int n)>& each = {},
                           MoviePixels pixels = MoviePixels::Bgr24BottomUp);

}  // namespace platform
