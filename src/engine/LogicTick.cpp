/*
 * Runs one logic step and sleeps out the rest of its 33 ms. The movie clock and the frame update
 * come first, then the script, which goes one of three ways: a paused ReadScript resumes, Ctrl in
 * modes 0 and 1 fast-forwards or clicks, and otherwise StepScript runs. EngineLock is let go
 * before the sleep, so other threads can take it meanwhile.
 */
#include "engine/LogicTick.h"

#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "movie/MovieControl.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "render/Scene.h"
#include "screens/OptionSettings.h"
#include "story/GameVariables.h"
#include "story/Interpreter.h"
#include "story/ScenarioStore.h"
#include "story/ScriptControl.h"

namespace engine {

int (*ScriptCommandReader)() = story::ExecuteScriptCommand;
int (*InstantCommandReader)() = story::ExecuteScriptCommandInstant;
uint32_t (*RunBudgetClock)() = platform::RealMs;
void (*LogicTickObserver)(uint32_t nowMs) = nullptr;

uint32_t RunBudgetMs() { return platform::IsHeadless() ? kHeadlessRunBudgetMs : kRunBudgetMs; }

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
  // A ReadScript cut short by its budget goes on before anything else reads the script.
  if (story::ReadScriptPaused()) {
    StepScript();
  } else if ((mode == 0 || mode == 1) && CtrlHeld()) {
    // In mode 1 Ctrl runs on over unread messages too.
    const bool unreadStops = mode == 0 && screens::OptionSettings.SkipFlag == 1 && CurrentMessageUnread();
    if (RunFlags.ScriptGoFlag) {
      if (unreadStops) {
        StepScript();
      } else {
        EngineLockGuard guard(EngineLock);
        RunFlags.AutoSkipFlag = 0;
        const RunBudget budget;
        // The first command runs whatever the budget says, so each fast-forward tick gets
        // somewhere.
        for (int n = 0; n < kMaxCommandsPerTick && !(n > 0 && budget.Spent()); ++n) {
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
  // Read as signed: a tick from 1000 to 1012 has 1033 - 1012 = 21 ms left, while one ending at
  // 1040 gives -7 and sleeps 0. The difference also holds when the clock wraps.
  const int32_t left = static_cast<int32_t>(t0 + kTickPeriodMs - platform::NowMs());
  platform::SleepMs(left > 0 ? static_cast<uint32_t>(left) : 0);
  return true;
}

}  // namespace engine
