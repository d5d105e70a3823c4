#pragma once
// The scramble constants of the data files. Defaults are ours; a "yomite-keys.ini" in the game folder
// (lines "name = value", hexadecimal) overrides any of them so that data made with other values plays.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct ScrambleKeys {
  uint8_t SystemIniKey = 0x5A;
  uint8_t ScenarioKey = 0xA7;
  uint8_t LayoutKey = 0x3C;
  uint32_t JpegOffsetKey = 0x1B2D3F41;
  uint32_t JpegCountKey = 0x5C6E;
  uint32_t JpegSizeKey = 0x7A8B9C;
  uint32_t PackConstant = 0x2F4E6D1C;
  uint8_t PackSeed = 0x35;
  uint8_t SaveKeyA = 0x53;
  uint8_t SaveKeyB = 0x9D;
  uint8_t SaveKeyC = 0xE1;

  bool operator==(const ScrambleKeys&) const = default;
};

// The keys in force (the defaults until LoadKeyOverrides changes them).
const ScrambleKeys& Keys();

// Reads "yomite-keys.ini" from the working folder when it exists. A file with an unknown name or a
// malformed line is refused whole, with a message on standard error, and every key stays as it was;
// a missing file is no error.
void LoadKeyOverrides();

// Parses override text into keys; returns false, names the first bad line in error and leaves keys
// untouched. Blank lines and lines starting with '#' or ';' are skipped.
bool ParseKeyOverrides(std::string_view text, ScrambleKeys& keys, std::string& error);

// The position scramble of the scenario and layout archives: byte i is XORed with (key - i) mod 256.
// Applying it twice gives the bytes back.
void ScramblePositions(std::span<uint8_t> bytes, uint8_t key);

// The head scramble of movie-pack entries: byte i of the first 100 XOR key i, where key 0 is the
// seed and each next key the previous doubled mod 256 (so only the first 8 bytes change).
// Applying it twice gives the bytes back.
constexpr size_t kScrambledMovieHeadBytes = 100;
void ScrambleMovieEntryHead(std::span<uint8_t> entry, uint8_t seed);

}  // namespace platform
