// The lock rule: the tick and the input handlers hold EngineLock, and let go of every level only to
// wait on another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "screens/OptionSettings.h"

namespace {

using engine::EngineLock;

// Checks who holds EngineLock by trying it from a second thread. One test nests guards and a
// release by hand; the other runs a real tick with a probe in place of the script step.
bool TakenByAnotherThread() {
  bool taken = false;
  std::thread other([&] {
    // The lock can be taken again by its holder, so a try on the calling thread would prove
    // nothing.
    taken = EngineLock.try_lock();
    if (taken) EngineLock.unlock();
  });
  // The thread writes taken by reference, so it must have ended before the value is read.
  other.join();
  return taken;
}

TEST(EngineLock, AReleaseLetsGoOfEveryLevelAndTakesThemBack) {
  EXPECT_FALSE(EngineLock.HeldByThisThread());
  {
    engine::EngineLockGuard outer(EngineLock);
    engine::EngineLockGuard inner(EngineLock);
    EXPECT_TRUE(EngineLock.HeldByThisThread());
    EXPECT_FALSE(TakenByAnotherThread());
    {
      // One release undoes both guards; letting go of a single level would still keep other
      // threads out.
      engine::EngineLockRelease unlocked;
      EXPECT_FALSE(EngineLock.HeldByThisThread());
      EXPECT_TRUE(TakenByAnotherThread());
    }
    EXPECT_TRUE(EngineLock.HeldByThisThread());
    EXPECT_FALSE(TakenByAnotherThread());
  }
  EXPECT_FALSE(EngineLock.HeldByThisThread());
  EXPECT_TRUE(TakenByAnotherThread());
  // Without the lock a release does nothing.
  { engine::EngineLockRelease unlocked; }
  EXPECT_FALSE(EngineLock.HeldByThisThread());
}

// Starts false and is set only by the probe, so a tick that skips its script step fails the test.
bool heldInScriptStep = false;
int NoteHeld() {
  heldInScriptStep = EngineLock.HeldByThisThread() && !TakenByAnotherThread();
  return 0;
}

TEST(EngineLock, TheTickRunsItsScriptStepUnderTheLockAndSleepsWithout) {
  platform::SetBackend(platform::Backend::Headless);
  platform::UseVirtualClock(1'000'000);
  platform::ResetInputState();
  engine::ResetGameState();
  screens::OptionSettings = {};
  engine::GameMode = 1;
  engine::RunFlags.ScriptGoFlag = 1;
  // ScriptCommandReader is a global function pointer, so the real one is put back straight after
  // the tick.
  int (*const real)() = engine::ScriptCommandReader;
  engine::ScriptCommandReader = NoteHeld;
  heldInScriptStep = false;
  engine::LogicTick();
  engine::ScriptCommandReader = real;
  EXPECT_TRUE(heldInScriptStep);
  EXPECT_FALSE(EngineLock.HeldByThisThread());
  engine::GameMode = 0;
}

}  // namespace
