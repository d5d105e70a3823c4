#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

std::atomic<bool> virtualMode{false};
std::atomic<uint32_t> virtualNow{0};
std::atomic<void (*)(uint32_t)> listener{nullptr};

void Advance(uint32_t ms) {
  const uint32_t now = virtualNow += ms;
  if (auto* call = listener.load()) call(now);
}

uint32_t SteadyMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

uint32_t NowMs() { return virtualMode ? virtualNow.load() : SteadyMs(); }

uint32_t RealMs() { return SteadyMs(); }

void SleepMs(uint32_t ms) {
  if (virtualMode) {
    Advance(ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void UseVirtualClock(uint32_t startMs) {
  virtualNow = startMs;
  virtualMode = true;
}

bool IsVirtualClock() { return virtualMode; }

void AdvanceVirtualClock(uint32_t ms) { Advance(ms); }

void SetVirtualClockListener(void (*call)(uint32_t)) { listener = call; }

}  // namespace platform
