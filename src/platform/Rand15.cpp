/*
 * Steps one atomic state shared by all threads, so concurrent callers each take a step of their
 * own.
 */
#include "platform/Rand15.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<uint32_t> state{1};
}

void SeedRand15(uint32_t seed) { state = seed; }

int Rand15() {
  uint32_t x = state.load();
  uint32_t next;
  do {
    next = x * 214013u + 2531011u;
  } while (!state.compare_exchange_weak(x, next));
  // Seed 1 steps to 2745024, whose bits 16 to 30 give 41.
  return static_cast<int>((next >> 16) & 0x7FFF);
}

}  // namespace platform
