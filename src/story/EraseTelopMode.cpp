// The caption command only the fast-forward reader knows: scripts put it where a fast-forwarded
// caption should end, so it drops the caption picture and its text and stops the run.
#include "engine/LogicTick.h"
#include "render/EffectRecords.h"
#include "story/Commands.h"

namespace story {

int EraseTelopModeInstant(const ScriptArgs&) {
  render::EffectRecords[render::CaptionRecord].kind = 0;
  render::EffectRecords[render::MessageTextRecord].kind = 0;
  return engine::kInstantStop;
}

}  // namespace story
