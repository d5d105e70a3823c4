#pragma once
// Clocks for the run budget in tests: one that stands still (every test starts with it, see
// FullReset.cpp), and one that moves a millisecond at every reading.
#include <cstdint>

namespace engine_test {

inline uint32_t FrozenBudgetClock() { return 0; }

inline uint32_t steppingMs = 0;
inline uint32_t SteppingBudgetClock() { return steppingMs++; }

}  // namespace engine_test
