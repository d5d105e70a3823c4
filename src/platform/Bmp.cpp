/*
 * Builds the whole BMP in memory and, for files, writes that buffer in a single call. Header
 * numbers are stored low byte first by shifting, so the result doesn't depend on the host's byte
 * order.
 */
#include "platform/Bmp.h"

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  Put16(out, at, v & 0xFFFF);
  Put16(out, at + 2, v >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(const uint8_t* bgrBottomUp, int width, int height) {
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  // Rounds up to a multiple of 4: width 3 gives rows of 9 bytes and a stride of 12. The 3 bytes
  // between keep the zero fill of out.
  const size_t stride = (rowBytes + 3) & ~size_t{3};
  const size_t imageBytes = stride * height;
  std::vector<uint8_t> out(54 + imageBytes, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<uint32_t>(out.size()));
  Put32(out, 10, 54);  // pixel data offset
  Put32(out, 14, 40);  // info header size
  Put32(out, 18, static_cast<uint32_t>(width));
  Put32(out, 22, static_cast<uint32_t>(height));  // positive: bottom row first
  Put16(out, 26, 1);   // planes
  Put16(out, 28, 24);  // bits per pixel
  Put32(out, 34, static_cast<uint32_t>(imageBytes));
  Put32(out, 38, 2835);  // 72 dpi
  Put32(out, 42, 2835);
  for (int r = 0; r < height; ++r) {
    std::memcpy(out.data() + 54 + stride * r, bgrBottomUp + rowBytes * r, rowBytes);
  }
  return out;
}

bool WriteBmp24(const std::string& path, const uint8_t* bgrBottomUp, int width, int height) {
  std::vector<uint8_t> bytes = EncodeBmp24(bgrBottomUp, width, height);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs even after a short write, and its own failure counts, since buffered bytes may
  // only be written out here.
  return std::fclose(f) == 0 && ok;
}

}  // namespace platform
