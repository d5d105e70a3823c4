/*
 * Holds the story variables and global progress flags, all zero at start, and bounds-checks access
 * to the read marks.
 */
#include "story/GameVariables.h"

namespace story {

GameVariablesRecord GameVariables{};
uint8_t ReadFlags[ReadFlagScripts][ReadFlagMessages]{};
uint8_t OmakeFlags[OmakePages][OmakeFlagsPerPage]{};

namespace {
// Both indices must fit: script 511 with message 1023 is the last valid pair.
bool InReadFlags(int32_t script, int32_t message) {
  return script >= 0 && script < ReadFlagScripts && message >= 0 && message < ReadFlagMessages;
}
}  // namespace

void MarkMessageRead(int32_t script, int32_t message) {
  if (InReadFlags(script, message)) ReadFlags[script][message] = 1;
}

bool IsMessageRead(int32_t script, int32_t message) {
  return InReadFlags(script, message) && ReadFlags[script][message] != 0;
}

}  // namespace story
