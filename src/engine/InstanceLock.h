#pragma once
// The single-instance lock: a file lock named after the window class, held for the whole run.
#include <string>
#include <string_view>

namespace engine {

// The lock file of a class name (CP932 bytes), in the user's runtime folder, else the temp folder.
std::string InstanceLockPath(std::string_view className);
// False when another process holds the lock of this class.
bool AcquireInstanceLock(std::string_view className);
void ReleaseInstanceLock();

}  // namespace engine
