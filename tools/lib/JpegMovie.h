#pragma once
// Frame-movie files: an index of 8-digit movie offsets from byte 0; at each movie's offset 192 unread
// bytes, the frame count c (4 digits, frames 0 ... c), c + 1 frame sizes (6 digits each), then the
// frames, complete JPEG files back to back. Every number is lowercase hexadecimal text XORed with
// its field's key.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/Picture.h"
#include "platform/Keys.h"

namespace tools {

// A picture as a baseline JPEG file, 4:2:0 unless full colour resolution (4:4:4) is asked for.
// Empty when the picture is invalid or empty.
std::optional<std::vector<uint8_t>> EncodeJpeg(const Picture& picture, int quality, bool fullChroma = false);

// One field of the file: value XOR key as lowercase hexadecimal, digits long (the low digits kept).
std::string JpegMovieNumber(uint32_t value, uint32_t key, int digits);

// Movies of encoded frames (any bytes, so fixtures can damage them). Empty when a movie has no frame
// or more than 1,024, or a frame is larger than the 6 size digits hold.
std::optional<std::vector<uint8_t>> BuildJpegMovieFile(const std::vector<std::vector<std::vector<uint8_t>>>& movies,
                                                       const platform::ScrambleKeys& keys = {});

// Where movie m's frame k starts in a file BuildJpegMovieFile wrote from these movies.
uint64_t JpegMovieFrameOffset(const std::vector<std::vector<std::vector<uint8_t>>>& movies, size_t m, size_t k);

}  // namespace tools
