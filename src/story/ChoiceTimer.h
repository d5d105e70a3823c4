#pragma once
// The timer of a timed choice (set by SetSelect++).
#include <cstdint>

namespace story {

struct ChoiceTimerRecord {
  int32_t flag = 0;       // bit 1 running, bit 2 counting down to resume
  uint32_t start = 0;     // clock ms
  int32_t duration = 0;   // ms
  int32_t elapsed = 0;    // while running: ms per marker pixel (duration / 488); then the resume count
  int32_t rows = 0;       // answers of the choice; its time-out branch is the one after them
};
extern ChoiceTimerRecord ChoiceTimer;

// A choice was answered: the time-out no longer runs.
inline void StopChoiceTimer() { ChoiceTimer.flag &= ~1; }

}  // namespace story
