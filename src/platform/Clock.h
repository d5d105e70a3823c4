#pragma once
// The millisecond clock every duration of the engine is measured with. It wraps like a 32-bit
// counter; callers compare with unsigned differences. Headless runs use a virtual clock that only
// moves when someone sleeps or a test advances it.
#include <cstdint>

namespace platform {

uint32_t NowMs();
void SleepMs(uint32_t ms);

// Real time in milliseconds, whichever clock NowMs reads: what work really takes.
uint32_t RealMs();

// Switches to the virtual clock, reading startMs now.
void UseVirtualClock(uint32_t startMs);
bool IsVirtualClock();
void AdvanceVirtualClock(uint32_t ms);

// The local date and time in the 16-byte record the save files store: year, month (1-12), day of
// the week (0 Sunday), day, hour, minute, second, milliseconds. On the virtual clock the date is
// 2001-02-03 04:05:06.000 when UseVirtualClock was called and advances with the clock.
struct LocalTime {
  uint16_t year, month, dayOfWeek, day, hour, minute, second, milliseconds;
};
LocalTime LocalTimeNow();

// Called on the advancing thread after every step of the virtual clock (the headless mixer follows
// it); null removes it.
void SetVirtualClockListener(void (*listener)(uint32_t nowMs));

}  // namespace platform
