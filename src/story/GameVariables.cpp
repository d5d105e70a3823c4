#include "story/GameVariables.h"

namespace story {

GameVariablesRecord GameVariables{};
uint8_t ReadFlags[ReadFlagScripts][ReadFlagMessages]{};
uint8_t OmakeFlags[OmakePages][OmakeFlagsPerPage]{};

}  // namespace story
