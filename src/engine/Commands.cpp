/*
 * Gives the shared command cells their storage, starting at zero.
 */
#include "engine/Commands.h"

namespace engine {

int PendingTarget = 0;
int MenuBarPosition = 0;
uint8_t SaveMenuClosed = 0;
OptionReturnStateRecord OptionReturnState;

}  // namespace engine
