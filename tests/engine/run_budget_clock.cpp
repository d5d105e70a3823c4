// In this test binary the run budget's clock stands still, so that a run's length never depends on
// how fast the machine is; the tests of the budget put a clock of their own in and restore this one.
#include "engine/LogicTick.h"
#include "engine/RunBudgetClock.h"

namespace engine_test {

uint32_t FrozenBudgetClock() { return 0; }

namespace {
const bool frozen = (engine::RunBudgetClock = FrozenBudgetClock, true);
}

}  // namespace engine_test
