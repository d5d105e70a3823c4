#pragma once
// The run budget's clock of the test binary (see run_budget_clock.cpp), and a clock for the tests of
// the budget that moves a millisecond at every reading.
#include <cstdint>

namespace engine_test {

uint32_t FrozenBudgetClock();

inline uint32_t steppingMs = 0;
inline uint32_t SteppingBudgetClock() { return steppingMs++; }

}  // namespace engine_test
