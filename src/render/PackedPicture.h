#pragma once
// The run-length code of picture archive items: groups of a control byte and eight runs (bits 1, 2,
// 4 .. 128 in that order). A run is blue, green, red (screen pictures) or blue, green, red, alpha
// (sprites); when its bit is set a big-endian count N follows and the pixel stands N + 1 times.
// Pixels go in buffer order; decoding stops at the last pixel, there is no end marker.
#include <cstddef>
#include <cstdint>
#include <span>

namespace render {

// Decodes until pixels pixels are written or the data runs out (a run cut short is dropped).
// destination holds at least pixels x 3 bytes. Returns the pixels written.
size_t DecodeScreenPicture(std::span<const uint8_t> data, uint8_t* destination, size_t pixels);
// As above with 4-byte runs; the alpha byte goes into all three bytes of the mask pixel.
size_t DecodeSprite(std::span<const uint8_t> data, uint8_t* colour, uint8_t* mask, size_t pixels);

// The most bytes a screen picture of pixels pixels can take: every run counted, each standing once.
constexpr size_t MaxPackedScreenBytes(size_t pixels) { return (pixels + 7) / 8 * (1 + 8 * 5); }
// The same for a sprite, whose runs are a byte longer.
constexpr size_t MaxPackedSpriteBytes(size_t pixels) { return (pixels + 7) / 8 * (1 + 8 * 6); }

}  // namespace render
