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

// Called on the advancing thread after every step of the virtual clock (the headless mixer follows
// it); null removes it.
void SetVirtualClockListener(void (*listener)(uint32_t nowMs));

}  // namespace platform
