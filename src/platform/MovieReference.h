#pragma once
// A plain FFmpeg loop over movie bytes: demux, decode (one thread, as the decoder does), scale
// each frame to 24-bit BGR, bottom row first. The reference MovieDecoder's frames and speed are
// checked against.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Every frame into `frame` (width x height x 3 bytes), then `each`(n) when given. The number of
// frames, or -1 when the bytes would not open.
int DecodeMovieFramesPlain(const std::vector<uint8_t>& bytes, const char* demuxer, uint8_t* frame, int width,
                           int height, const std::function<void(int n)>& each = {});

}  // namespace platform
