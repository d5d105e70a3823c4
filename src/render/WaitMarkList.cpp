/*
 * Gives the wait-mark list its storage, with every entry starting at 0.
 */
#include "render/WaitMarkList.h"

namespace render {

int32_t WaitMarkList[WaitMarkCount]{};

}  // namespace render
