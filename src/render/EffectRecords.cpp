#include "render/EffectRecords.h"

namespace render {

EffectRecord EffectRecords[EffectRecordCount]{};
EffectRecord ExtraEffectRecords[ExtraEffectRecordCount]{};
EffectRecord WindowToggleMark{};
int32_t WipeDirection = 0;
int32_t AwaitedEffect = 0;
uint64_t EffectStartTime = 0;

}  // namespace render
