/*
 * Gives the menu scripts range-checked reads of the story flags, counts and omake flags, so a bad
 * index in a script yields 0 and not a read outside the tables. The omake readers turn page and
 * index into one 64-bit offset first and test only that offset.
 */
#include "screens/MenuVariables.h"

#include <algorithm>

#include "story/GameVariables.h"

namespace screens {

namespace {

constexpr int64_t kOmakeFlagsTotal = int64_t{story::OmakePages} * story::OmakeFlagsPerPage;

uint8_t OmakeFlagRun(int64_t at) { return story::OmakeFlags[at / story::OmakeFlagsPerPage][at % story::OmakeFlagsPerPage]; }

int64_t OmakeOffset(int32_t page, int32_t index) { return int64_t{page} * story::OmakeFlagsPerPage + index; }

}  // namespace

int32_t GameFlagAt(int32_t index) {
  return index >= 0 && index < story::GameFlagCount ? story::GameVariables.GameFlags[index] : 0;
}

int32_t GameCountAt(int32_t index) {
  return index >= 0 && index < story::GameCountCount ? story::GameVariables.GameCounts[index] : 0;
}

int32_t GameLCountAt(int32_t index) {
  return index >= 0 && index < story::GameLCountCount ? story::GameVariables.GameLCounts[index] : 0;
}

int32_t OmakeFlagAt(int32_t page, int32_t index) {
  const int64_t at = OmakeOffset(page, index);
  return at >= 0 && at < kOmakeFlagsTotal ? OmakeFlagRun(at) : 0;
}

int32_t MenuVariable(int32_t source, int32_t index) {
  switch (source) {
    case 1: return GameFlagAt(index);
    case 2: return GameCountAt(index);
    case 3: return GameLCountAt(index);
    case 4:
    case 5:
    case 6: return OmakeFlagAt(source - 4, index);
    default: return 0;
  }
}

int32_t CountOmakeFlags(int32_t page, int32_t first, int32_t total) {
  // Both ends are clamped to the run, and to can't fall below from, so a negative total counts
  // nothing. Page 1, first 1000, total 100 covers offsets 2024 to 2123, of which the last 76 lie
  // in page 2.
  const int64_t from = std::clamp<int64_t>(OmakeOffset(page, first), 0, kOmakeFlagsTotal);
  const int64_t to = std::clamp<int64_t>(OmakeOffset(page, first) + total, from, kOmakeFlagsTotal);
  int32_t count = 0;
  for (int64_t at = from; at < to; ++at) count += OmakeFlagRun(at) != 0;
  return count;
}

}  // namespace screens
