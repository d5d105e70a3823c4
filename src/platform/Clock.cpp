/*
 * Answers time queries from the steady clock or, once UseVirtualClock has run, from counters that
 * move only through Advance. SleepMs and AdvanceVirtualClock both end there, so a virtual sleep
 * doesn't wait: it adds its time, tells the listener and returns.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

std::atomic<bool> virtualMode{false};
std::atomic<uint32_t> virtualNow{0};
std::atomic<uint64_t> virtualElapsed{0};  // ms since UseVirtualClock, never wrapping
std::atomic<void (*)(uint32_t)> listener{nullptr};

void Advance(uint32_t ms) {
  virtualElapsed += ms;
  // The value comes from the atomic addition itself, so the listener gets the reading of this very
  // step even if another thread advances too. It wraps: 0xFFFFFFF0 plus 33 ms reads 17.
  const uint32_t now = virtualNow += ms;
  if (auto* call = listener.load()) call(now);
}

uint32_t SteadyMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

LocalTime FromTm(const std::tm& t, int64_t ms) {
  return {static_cast<uint16_t>(t.tm_year + 1900), static_cast<uint16_t>(t.tm_mon + 1),
          static_cast<uint16_t>(t.tm_wday), static_cast<uint16_t>(t.tm_mday),
          static_cast<uint16_t>(t.tm_hour), static_cast<uint16_t>(t.tm_min),
          static_cast<uint16_t>(t.tm_sec), static_cast<uint16_t>(ms)};
}

}  // namespace

LocalTime LocalTimeNow() {
  std::tm t{};
  if (virtualMode) {
    // The fixed start date, counted in UTC so that no time zone moves it.
    std::tm start{};
    start.tm_year = 2001 - 1900;
    start.tm_mon = 1;
    start.tm_mday = 3;
    start.tm_hour = 4;
    start.tm_min = 5;
    start.tm_sec = 6;
    const uint64_t elapsed = virtualElapsed.load();
    // Whole seconds move the date and the rest becomes milliseconds: 61,500 ms elapsed gives
    // 04:06:07.500.
    const std::time_t when = timegm(&start) + static_cast<std::time_t>(elapsed / 1000);
    gmtime_r(&when, &t);
    return FromTm(t, static_cast<int64_t>(elapsed % 1000));
  }
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t when = system_clock::to_time_t(now);
  localtime_r(&when, &t);
  return FromTm(t, duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
}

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
  virtualElapsed = 0;
  // Set last, so a thread that sees the virtual mode on finds both counters already started.
  virtualMode = true;
}

bool IsVirtualClock() { return virtualMode; }

void AdvanceVirtualClock(uint32_t ms) { Advance(ms); }

void SetVirtualClockListener(void (*call)(uint32_t)) { listener = call; }

}  // namespace platform
