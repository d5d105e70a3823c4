#pragma once
// The picture of a random background: one of n pictures from first on, by mode. Mode 0 takes any
// but the background shown (record 1's number); mode 1 those whose GameFlags[flag base + i] is set,
// modes 2-4 those unlocked on OmakeFlags page mode - 2.
#include <cstdint>

namespace story {

// False when no picture can be chosen (no candidate, n below 1, another mode); the random number is
// drawn whenever n is at least 1.
bool ChooseRandomBackground(int32_t mode, int32_t first, int32_t flagBase, int32_t n, int32_t& p);

}  // namespace story
