#pragma once
// 24-bit BMP files of frames: 54-byte header, rows bottom first, each padded to 4 bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// bgrBottomUp: width * height pixels, stride width * 3.
std::vector<uint8_t> EncodeBmp24(const uint8_t* bgrBottomUp, int width, int height);
bool WriteBmp24(const std::string& path, const uint8_t* bgrBottomUp, int width, int height);

}  // namespace platform
