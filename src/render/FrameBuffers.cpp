#include "render/FrameBuffers.h"

namespace render {

FrameBuffersRecord FrameBuffers{};

}  // namespace render
