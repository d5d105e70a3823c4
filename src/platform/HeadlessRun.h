#pragma once
// The headless tick driver. The engine's loop calls BeginHeadlessTick before tick n's events are
// pumped and EndHeadlessTick after the tick's frame was presented.
#include <cstdint>
#include <string>

#include "platform/RunOptions.h"

namespace platform {

// Reads the scripted input and remembers the frame dumps. False with a reason when the input file
// can't be read or holds a malformed line.
bool StartHeadlessRun(const RunOptions& options, std::string& error);

// Sets the event log's tick and queues every scripted event due at or before tick n.
void BeginHeadlessTick(int64_t n);

// Writes the frame dumps due after tick n (black before any frame was presented). False when one
// can't be written (reported on standard error).
bool EndHeadlessTick(int64_t n);

// The number of the tick being run, counted from 0 for the run; the loop and a modal dialog's own
// turns move it on.
int64_t HeadlessTick();
void NextHeadlessTick();
// True once tick n is past the run's last tick (--ticks).
bool HeadlessTicksRunOut(int64_t n);

}  // namespace platform
