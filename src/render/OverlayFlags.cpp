#include "render/Scene.h"

namespace render {

int32_t OverlayFlags = 0;
uint32_t OverlayEndTime = 0;

}  // namespace render
