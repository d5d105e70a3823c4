#pragma once
// Picture archives and their run-length code.
//   Screen archives ("Data00.qvx", "Data07.qvx"): entries 0..N of offsets from the data origin (entry N
//   the data length), an 8-byte "ffffffff" terminator, the origin right behind it.
//   Sprite archives ("data01.qvx", "data08.qvx", "data05.qvx" as sprites): entries 0..N of absolute
//   file offsets, no terminator.
//   Raw frames ("data05.qvx" as frames): frame pictures back to back, no index.
// Packed pictures: groups of a control byte and eight runs (bits 1, 2, 4 .. 128); a run is B G R
// (screen) or B G R A (sprite), followed by a big-endian count N when its bit is set, and stands for
// N + 1 pixels in buffer order. Nothing marks the end: the reader stops at its last pixel.
#include <cstdint>
#include <optional>
#include <vector>

#include "lib/Picture.h"
#include "lib/Png.h"

namespace tools {

struct PackedRun {
  uint8_t b = 0;
  uint8_t g = 0;
  uint8_t r = 0;
  uint8_t a = 255;                // written only with alpha
  std::optional<uint16_t> count;  // set: the run's bit is set and the pixel stands N + 1 times
};

// The runs as given, eight to a group; a last, short group has the bits of its missing runs clear.
std::vector<uint8_t> PackRuns(const std::vector<PackedRun>& runs, bool withAlpha);

// The picture's pixels in buffer order, equal neighbours joined into counted runs of up to 65,536.
// withAlpha writes sprite runs (alpha 255 where the picture has none). Empty when the picture is invalid.
std::optional<std::vector<uint8_t>> PackPicture(const Picture& picture, bool withAlpha);

// Index over items already packed (or any bytes, for damaged fixtures).
std::vector<uint8_t> IndexScreenItems(const std::vector<std::vector<uint8_t>>& items);
std::vector<uint8_t> IndexSpriteItems(const std::vector<std::vector<uint8_t>>& items);

// Empty when a picture is invalid.
std::optional<std::vector<uint8_t>> BuildScreenArchive(const std::vector<Picture>& pictures);
std::optional<std::vector<uint8_t>> BuildSpriteArchive(const std::vector<Picture>& pictures);

// Each frame's pixels, width * height * 3 bytes; empty when a frame is invalid or the sizes differ.
std::optional<std::vector<uint8_t>> BuildRawFrames(const std::vector<Picture>& frames);

}  // namespace tools
