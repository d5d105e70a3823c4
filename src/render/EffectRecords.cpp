/*
 * Holds the scene's shared state, zeroed so that every record starts switched off, and copies an
 * element's rectangle without its alpha, kind or speed.
 */
#include "render/EffectRecords.h"

namespace render {

EffectRecord EffectRecords[EffectRecordCount]{};
EffectRecord ExtraEffectRecords[ExtraEffectRecordCount]{};
EffectRecord WindowToggleMark{};
int32_t WipeDirection = 0;
int32_t AwaitedEffect = 0;
uint64_t EffectStartTime = 0;

void CopyRectangle(EffectRecord& to, const EffectRecord& from) {
  to.x = from.x;
  to.y = from.y;
  to.width = from.width;
  to.height = from.height;
  to.sourceX = from.sourceX;
  to.sourceY = from.sourceY;
}

}  // namespace render
