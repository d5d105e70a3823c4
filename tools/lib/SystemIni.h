#pragma once
// "System.ini": first string and title (4 digits of length, then the bytes XOR the key), the screen
// size byte, one digit, and three 48-byte captions interleaved byte by byte.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// All strings are CP932 bytes. The engine takes strings below 48 bytes; longer ones are written as
// given (up to 9,999 bytes) so that fixtures can hold damaged files. Captions are cut at 48 bytes.
struct SystemIniContents {
  std::string first;
  std::string title;
  uint8_t screenSize = 1;  // 0 = 640 x 480, 1 = 800 x 600
  uint8_t digit = '0';
  std::array<std::string, 3> captions;
};

std::vector<uint8_t> BuildSystemIni(const SystemIniContents& contents, uint8_t key);

}  // namespace tools
