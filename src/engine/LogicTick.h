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

// A run of commands in one tick (the skip run, Ctrl's fast-forward, ReadScript and the other
// commands that run commands) also ends once it has taken this long, after at least one command.
// Its place is kept and it goes on at the next tick, so the window keeps presenting and Esc still
// reaches the quit prompt however long a script runs; a run that fits changes nothing.
constexpr uint32_t kRunBudgetMs = 20;
// Headless runs have no window to keep presenting: their budget is longer, so that a slow build (a
// sanitizer's) ends its runs at the same ticks as a fast one wherever a run fits in a frame.
constexpr uint32_t kHeadlessRunBudgetMs = 250;
// The budget of the backend in use.
uint32_t RunBudgetMs();

// The real-time clock the budget is measured on (headless runs too: their clock only moves when a
// tick sleeps). Tests put their own in.
extern uint32_t (*RunBudgetClock)();

// Started with a run; spent once RunBudgetMs has passed.
class RunBudget {
 public:
  RunBudget() : start_(RunBudgetClock()), limit_(RunBudgetMs()) {}
  bool Spent() const { return RunBudgetClock() - start_ >= limit_; }

 private:
  uint32_t start_;
  uint32_t limit_;
};

// The script readers the tick calls; tests put their own in.
extern int (*ScriptCommandReader)();
extern int (*InstantCommandReader)();
// Returned by the fast-forward reader when it stops.
constexpr int kInstantStop = 16;

// Called with the tick number and the clock at the start of every LogicTick (tests).
extern void (*LogicTickObserver)(uint32_t nowMs);

}  // namespace engine
