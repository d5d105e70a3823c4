#include "engine/RunFlags.h"

namespace engine {

RunFlagsRecord RunFlags;

}  // namespace engine
