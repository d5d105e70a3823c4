#include "story/GameVariables.h"

namespace story {

GameVariablesRecord GameVariables{};
uint8_t ReadFlags[ReadFlagScripts][ReadFlagMessages]{};
uint8_t OmakeFlags[OmakePages][OmakeFlagsPerPage]{};

void MarkMessageRead(int32_t script, int32_t message) {
  if (script >= 0 && script < ReadFlagScripts && message >= 0 && message < ReadFlagMessages)
    ReadFlags[script][message] = 1;
}

}  // namespace story
