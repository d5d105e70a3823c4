#pragma once
// The story variables as the menu scripts read them. OmakeFlags is read as one run of pages, so an
// index past 1023 reaches into the next page; anything outside the tables reads as 0.
#include <cstdint>

namespace screens {

int32_t GameFlagAt(int32_t index);
int32_t GameCountAt(int32_t index);
int32_t GameLCountAt(int32_t index);
int32_t OmakeFlagAt(int32_t page, int32_t index);

// source 1 GameFlags, 2 GameCounts, 3 GameLCounts, 4-6 OmakeFlags pages 0-2; any other 0.
int32_t MenuVariable(int32_t source, int32_t index);

// The non-zero OmakeFlags of page from first on, total of them.
int32_t CountOmakeFlags(int32_t page, int32_t first, int32_t total);

}  // namespace screens
