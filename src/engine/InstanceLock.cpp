#include "engine/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {
int lockFd = -1;
}

std::string InstanceLockPath(std::string_view className) {
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  if (!folder || !*folder) folder = std::getenv("TMPDIR");
  if (!folder || !*folder) folder = "/tmp";
  // Hex keeps any byte of the class name out of the file name's syntax.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string path = std::string(folder) + "/yomite-";
  for (unsigned char c : className) {
    path += kHex[c >> 4];
    path += kHex[c & 15];
  }
  return path + ".lock";
}

bool AcquireInstanceLock(std::string_view className) {
  ReleaseInstanceLock();
  const std::string path = InstanceLockPath(className);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // no lock possible: never refuse a start for it
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  lockFd = fd;
  return true;
}

void ReleaseInstanceLock() {
  if (lockFd < 0) return;
  close(lockFd);
  lockFd = -1;
}

}  // namespace engine
