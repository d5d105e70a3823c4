#pragma once
// The story's variables of one play-through (GameFlags and GameCounts are stored in every save
// file) and the player's global progress, read marks and unlock flags (stored in "data\Flag.qvx").
#include <cstdint>

namespace story {

constexpr int GameFlagCount = 100;
constexpr int GameCountCount = 100;
constexpr int GameLCountCount = 10;

struct GameVariablesRecord {
  uint8_t GameFlags[GameFlagCount];     // 1 = set, 0 = clear
  uint8_t GameCounts[GameCountCount];   // saturating 0-255
  int32_t GameLCounts[GameLCountCount]; // survive the resets; only a load replaces them
};

extern GameVariablesRecord GameVariables;

// ReadFlags[script][message] is 1 once that message of that script has been read.
constexpr int ReadFlagScripts = 512;
constexpr int ReadFlagMessages = 1024;
extern uint8_t ReadFlags[ReadFlagScripts][ReadFlagMessages];

// Marks message of script read. Numbers come from saves too, so those outside the table mark
// nothing.
void MarkMessageRead(int32_t script, int32_t message);
// True when message of script is marked read; numbers outside the table read as unread.
bool IsMessageRead(int32_t script, int32_t message);

// OmakeFlags[page][index], non-zero = an unlocked extra. Scripts and screens name the pages 1-3.
constexpr int OmakePages = 3;
constexpr int OmakeFlagsPerPage = 1024;
extern uint8_t OmakeFlags[OmakePages][OmakeFlagsPerPage];

}  // namespace story
