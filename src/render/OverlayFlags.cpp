/*
 * Lets the script go on only if the flags equal exactly MemoryMovieOverlay; the atomic swap lets
 * just one caller succeed.
 */
#include "engine/RunFlags.h"
#include "render/Scene.h"

namespace render {

std::atomic<int32_t> OverlayFlags{0};
uint32_t OverlayEndTime = 0;

int32_t GetOverlayFlags() { return OverlayFlags.load(); }

bool ClearOverlayFlags() {
  int32_t up = MemoryMovieOverlay;
  if (!OverlayFlags.compare_exchange_strong(up, 0)) return false;
  engine::RunFlags.ScriptGoFlag = 1;
  return true;
}

}  // namespace render
