#include <cstdint>

#include "engine/LogicTick.h"
#include "engine/RenderThread.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/HeadlessRun.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"

namespace engine {

namespace {

constexpr uint32_t kTickPeriodMs = 33;

// Every waiting event, as the loop dispatches them before it ticks.
void PumpEvents() {
  platform::WindowEvent event;
  while (!RunFlags.QuitFlag && platform::PollWindowEvent(event)) DispatchWindowEvent(event);
  platform::FlushMessageBoxes();
}

// Headless: each numbered tick delivers its events, then runs one LogicTick and one frame of the
// render thread's body on this thread. While inactive the numbers go on and the clock moves a
// tick's length, but nothing runs.
// A modal dialog opened by an event runs ticks of its own, so the number comes from the run.
void RunHeadless() {
  for (; !RunFlags.QuitFlag && !platform::HeadlessTicksRunOut(platform::HeadlessTick()); platform::NextHeadlessTick()) {
    platform::BeginHeadlessTick(platform::HeadlessTick());
    PumpEvents();
    if (RunFlags.QuitFlag) break;
    if (RunFlags.TickEnable == 1) {
      LogicTick();
      if (RunFlags.RenderEnable) RenderFrame();
    } else {
      platform::SleepMs(kTickPeriodMs);
    }
    platform::EndHeadlessTick(platform::HeadlessTick());
  }
}

// One message a turn; a tick only when none waits.
void RunWindowed(const platform::RunOptions& options) {
  int64_t ticks = 0;
  while (!RunFlags.QuitFlag) {
    platform::WindowEvent event;
    if (platform::PollWindowEvent(event)) {
      DispatchWindowEvent(event);
      platform::FlushMessageBoxes();
      continue;
    }
    if (RunFlags.TickEnable == 1) {
      if (options.ticks && ticks >= *options.ticks) break;
      LogicTick();
      ++ticks;
    } else if (RunFlags.TickEnable == 0) {
      platform::SleepMs(1);
    }
  }
}

}  // namespace

void RunMessageLoop(const platform::RunOptions& options) {
  if (platform::IsHeadless()) RunHeadless();
  else RunWindowed(options);
  platform::FlushMessageBoxes();
}

}  // namespace engine
