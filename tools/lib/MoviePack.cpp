/*
 * Writes the entry count, the size of each entry and then the entries, with the same constant
 * XORed into every number.
 */
#include "lib/MoviePack.h"

#include "lib/Hex.h"
#include "platform/Keys.h"

namespace tools {

std::vector<uint8_t> BuildMoviePack(const std::vector<std::vector<uint8_t>>& entries, uint32_t packConstant,
                                    uint8_t packSeed) {
  std::vector<uint8_t> out;
  AppendText(out, Hex8(static_cast<uint32_t>(entries.size()) ^ packConstant));
  for (const auto& e : entries) AppendText(out, Hex8(static_cast<uint32_t>(e.size()) ^ packConstant));
  for (const auto& e : entries) {
    // The head is scrambled in place, so this works on a copy and leaves the caller's entries as
    // they were.
    std::vector<uint8_t> scrambled = e;
    platform::ScrambleMovieEntryHead(scrambled, packSeed);
    out.insert(out.end(), scrambled.begin(), scrambled.end());
  }
  return out;
}

}  // namespace tools
