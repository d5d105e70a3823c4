#pragma once
// The program's start-up, message loop and shut-down.
#include "platform/RunOptions.h"

namespace engine {

// Exit code: 0 normal end or failed InitEngine, 1 unreadable archives or "System.ini", -1 when
// another copy runs.
int WinMain(const platform::RunOptions& options);

}  // namespace engine
