#pragma once
// The program's start-up, message loop and shut-down.
#include "platform/RunOptions.h"

namespace engine {

// Returns the exit code.
int WinMain(const platform::RunOptions& options);

}  // namespace engine
