#pragma once
// The logic tick of the main thread: input, effects and timers, then the script.
#include <cstdint>

namespace engine {

bool LogicTick();
bool StepScript();
bool UpdateFrame();

// Ctrl as the last processed event left it.
bool CtrlHeld();
// The current message counts as unread while its ReadFlags entry is 0, and so does a script or
// message number outside the table (a damaged save).
bool CurrentMessageUnread();

// A skip run or fast-forward that has not stopped after this many commands ends for the tick, so
// a script that never yields cannot hold the engine lock forever.
constexpr int kMaxCommandsPerTick = 100'000;

// The script readers the tick calls; tests put their own in.
extern int (*ScriptCommandReader)();
extern int (*InstantCommandReader)();
// Returned by the fast-forward reader when it stops.
constexpr int kInstantStop = 16;

// Called with the tick number and the clock at the start of every LogicTick (tests).
extern void (*LogicTickObserver)(uint32_t nowMs);

}  // namespace engine
