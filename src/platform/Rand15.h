#pragma once
// The 15-bit linear congruential generator every random formula of the engine assumes (RAND_MAX 32767).
#include <cstdint>

namespace platform {

void SeedRand15(uint32_t seed);
int Rand15();

}  // namespace platform
