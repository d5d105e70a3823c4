#include "engine/Config.h"
#include "platform/Presenter.h"
#include "render/Scene.h"

namespace render {

bool PresentFrame(const uint8_t* frame) {
  return frame && platform::Present(frame, engine::GetScreenWidth(), engine::GetScreenHeight());
}

}  // namespace render
