#pragma once
// The control cells of the story loop. ScriptGoFlag, QuitFlag and RenderEnable are also written
// or read by the render thread and worker threads outside the engine lock, so they are atomic.
#include <atomic>
#include <cstdint>

namespace engine {

struct RunFlagsRecord {
  // 1 = the next script command may run; whatever starts a lasting change clears it and
  // whatever ends the wait sets it again.
  std::atomic<uint8_t> ScriptGoFlag{0};
  int ClickWaitCount = 0;  // clicks still needed on a complete page
  uint8_t AutoModeFlag = 0;
  uint8_t AutoSkipFlag = 0;
  uint8_t SystemLock = 0;     // menu buttons, voice replay and clicks refused while set
  uint8_t SkipForbidden = 0;  // effects keep their waits even while skipping
  std::atomic<uint8_t> QuitFlag{0};  // the message loop ends at its next turn
  // 1 = the loop ticks when idle, 0 = it sleeps 1 ms; any other value spins.
  int TickEnable = 1;
  std::atomic<uint8_t> RenderEnable{0};  // the render thread composes only while set
};

extern RunFlagsRecord RunFlags;

// A one-byte switch of RunFlags or the settings: 0 becomes 1, anything else 0.
inline void Toggle(uint8_t& flag) { flag = flag ? 0 : 1; }

}  // namespace engine
