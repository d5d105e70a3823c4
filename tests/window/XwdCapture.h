/*
 * Loads a whole xwd file into memory and turns single pixels into 8-bit red, green and blue by the
 * masks in its header. Load must return true before At is called, and it appends to bytes, so use
 * a new object for each file.
 */
#pragma once
// An xwd capture (ZPixmap, 32 bits a pixel), read just enough to look up pixels.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace window_test {

struct Rgb {
  uint8_t r, g, b;
};

struct XwdCapture {
  std::vector<uint8_t> bytes;
  uint32_t width = 0, height = 0, bytesPerLine = 0, bitsPerPixel = 0, lsbFirst = 0, dataOffset = 0;
  uint32_t masks[3] = {};

  // Header fields are big-endian on any host. Nothing is checked here: Load first makes sure of
  // 100 bytes, enough for fields 0 to 24.
  uint32_t Field(size_t i) const {
    const uint8_t* p = &bytes[i * 4];
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
  }

  bool Load(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    // Field 1 is the xwd file version, 7, and field 2 the pixmap format, where 2 is ZPixmap.
    if (bytes.size() < 100 || Field(1) != 7 || Field(2) != 2) return false;
    width = Field(4);
    height = Field(5);
    lsbFirst = Field(7) == 0;
    bitsPerPixel = Field(11);
    bytesPerLine = Field(12);
    masks[0] = Field(14);
    masks[1] = Field(15);
    masks[2] = Field(16);
    // Pixels follow the header, whose size in field 0 includes the window name, and a colour table
    // of 12 bytes an entry.
    dataOffset = Field(0) + Field(19) * 12;
    // The product is taken in 64 bits so that a huge size cannot wrap and pass.
    return bitsPerPixel == 32 && dataOffset + static_cast<uint64_t>(bytesPerLine) * height <= bytes.size();
  }

  static uint8_t Channel(uint32_t pixel, uint32_t mask) {
    // With a zero mask the loop below would never end.
    if (mask == 0) return 0;
    while ((mask & 1) == 0) {
      mask >>= 1;
      pixel >>= 1;
    }
    // Scales to the full range: 16 under a 5-bit mask gives 16 * 255 / 31 = 131.
    return static_cast<uint8_t>((pixel & mask) * 255 / mask);
  }

  Rgb At(uint32_t x, uint32_t y) const {
    // x and y must lie inside the picture. Rows are bytesPerLine apart, which may be more than
    // width * 4.
    const uint8_t* p = &bytes[dataOffset + y * bytesPerLine + x * 4];
    uint32_t v = lsbFirst ? (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0])
                          : (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
    return {Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2])};
  }
};

}  // namespace window_test
