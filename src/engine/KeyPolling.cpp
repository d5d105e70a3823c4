#include "engine/KeyPolling.h"

namespace engine {

int KeyCursorIndex = -1;

}  // namespace engine
