#pragma once
// Bounded reads and writes of the story's tables for the variable commands. Scripts keep their
// numbers within the tables; a number outside them reads as 0 (a clear flag, an empty counter)
// and a write to it is dropped.
#include <cstdint>

#include "story/GameVariables.h"

namespace story {

inline bool InTable(int32_t index, int size) { return index >= 0 && index < size; }

inline uint8_t FlagAt(int32_t n) { return InTable(n, GameFlagCount) ? GameVariables.GameFlags[n] : 0; }
inline void SetFlagAt(int32_t n, uint8_t value) {
  if (InTable(n, GameFlagCount)) GameVariables.GameFlags[n] = value;
}

inline uint8_t CountAt(int32_t n) { return InTable(n, GameCountCount) ? GameVariables.GameCounts[n] : 0; }
// Keeps the low eight bits.
inline void SetCountAt(int32_t n, int64_t value) {
  if (InTable(n, GameCountCount)) GameVariables.GameCounts[n] = static_cast<uint8_t>(value & 0xFF);
}

inline int32_t LCountAt(int32_t n) { return InTable(n, GameLCountCount) ? GameVariables.GameLCounts[n] : 0; }
inline void SetLCountAt(int32_t n, int32_t value) {
  if (InTable(n, GameLCountCount)) GameVariables.GameLCounts[n] = value;
}

inline uint8_t OmakeAt(int32_t page, int32_t i) {
  return InTable(page, OmakePages) && InTable(i, OmakeFlagsPerPage) ? OmakeFlags[page][i] : 0;
}
inline void SetOmakeAt(int32_t page, int32_t i, uint8_t value) {
  if (InTable(page, OmakePages) && InTable(i, OmakeFlagsPerPage)) OmakeFlags[page][i] = value;
}

// base + the runtime's random number scaled to range, in floating point and truncated toward 0:
// from base to base + range, the top only for the largest random number. A value outside 32 bits
// gives INT32_MIN, as the processor's conversion does.
int32_t RandomValue(int32_t base, int32_t range);

}  // namespace story
