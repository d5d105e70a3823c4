#include "engine/LogicTick.h"

#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "render/Scene.h"
#include "screens/OptionSettings.h"
#include "story/GameVariables.h"
#include "story/Interpreter.h"
#include "story/ScenarioStore.h"

namespace engine {

int (*ScriptCommandReader)() = story::ExecuteScriptCommand;
int (*InstantCommandReader)() = story::ExecuteScriptCommandInstant;
void (*LogicTickObserver)(uint32_t nowMs) = nullptr;

namespace {
constexpr uint32_t kTickPeriodMs = 33;
}

bool CtrlHeld() { return platform::IsKeyDown(platform::Key::Ctrl); }

bool CurrentMessageUnread() { return !story::IsMessageRead(story::CurrentScriptNumber, story::MessageNumber); }

bool LogicTick() {
  const uint32_t t0 = platform::NowMs();
  if (LogicTickObserver) LogicTickObserver(t0);
  // The whole tick but its sleep is one step under the lock (see EngineLock.h).
  std::unique_lock tickLock(EngineLock);
  movie::StepMovieClock();
  UpdateFrame();
  if (screens::OptionSettings.EffectFlag == 1) render::SkipEffectRecordAlt();

  const int mode = GameMode;
  if ((mode == 0 || mode == 1) && CtrlHeld()) {
    const bool unreadStops = mode == 0 && screens::OptionSettings.SkipFlag == 1 && CurrentMessageUnread();
    if (RunFlags.ScriptGoFlag) {
      if (unreadStops) {
        StepScript();
      } else {
        EngineLockGuard guard(EngineLock);
        RunFlags.AutoSkipFlag = 0;
        for (int n = 0; n < kMaxCommandsPerTick; ++n) {
          if (InstantCommandReader() == kInstantStop) break;
        }
      }
    } else if (!unreadStops) {
      AutoClick();
    }
  } else {
    StepScript();
  }

  tickLock.unlock();
  const int32_t left = static_cast<int32_t>(t0 + kTickPeriodMs - platform::NowMs());
  platform::SleepMs(left > 0 ? static_cast<uint32_t>(left) : 0);
  return true;
}

}  // namespace engine
