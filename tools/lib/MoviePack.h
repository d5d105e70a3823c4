#pragma once
// Movie packs: the entry count and sizes as 8 lowercase hexadecimal digits XOR the pack constant,
// then the entries back to back, the head of each scrambled from the pack seed.
#include <cstdint>
#include <vector>

namespace tools {

std::vector<uint8_t> BuildMoviePack(const std::vector<std::vector<uint8_t>>& entries, uint32_t packConstant,
                                    uint8_t packSeed);

}  // namespace tools
