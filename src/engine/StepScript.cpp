#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "movie/MovieControl.h"
#include "render/EffectRecords.h"
#include "render/Scene.h"
#include "screens/OptionSettings.h"
#include "story/ScriptControl.h"

namespace engine {

namespace {
constexpr int32_t kCountedJpegBackground = 0x800 | 0x1000;

}  // namespace

bool StepScript() {
  const int mode = GameMode;
  if (mode == 50 || mode == 70) return true;
  // The rest of a ReadScript cut short by its budget: it ignores ScriptGoFlag, as it did at its start.
  if (story::ReadScriptPaused()) {
    story::ResumeReadScript();
    return true;
  }
  if (!RunFlags.ScriptGoFlag) return true;
  if (movie::MovieScriptState.active &&
      (render::EffectRecords[render::BackgroundRecord].kind & kCountedJpegBackground))
    render::AdvanceJpegMovieTick();

  const bool ctrl = CtrlHeld();
  if ((!RunFlags.AutoSkipFlag && !ctrl) || !InStoryMode()) {
    ScriptCommandReader();
    return true;
  }

  if (CurrentMessageUnread() && screens::OptionSettings.SkipFlag == 1 && ctrl && RunFlags.ClickWaitCount != 0)
    return true;
  // The run also ends when a command leaves the story modes (a screen opened from the script
  // answers "go on" without reading) and after a tick's worth of commands or time.
  const RunBudget budget;
  for (int n = 0; n < kMaxCommandsPerTick && !(n > 0 && budget.Spent()); ++n) {
    switch (ScriptCommandReader()) {
      case 0:
        if (!RunFlags.ScriptGoFlag) render::SkipEffectRecordAlt();
        return true;
      case 1:
        if (!RunFlags.ScriptGoFlag) render::SkipEffectRecordAlt();
        break;
      case 2:
        RunFlags.AutoSkipFlag = 0;
        return true;
      case 3:
        AutoClick();
        return true;
      default:
        break;
    }
    if (!InStoryMode()) return true;
  }
  return true;
}

}  // namespace engine
