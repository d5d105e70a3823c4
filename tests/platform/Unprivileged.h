#pragma once
// File permissions bind root only inside a user namespace of its own: there its override of the
// permission bits is gone. Tests of unreadable and unwritable files use these, so that they mean the
// same when the suite runs as root (as CI does).
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace test_support {

// Runs body in a child process bound by the permission bits; its answer, or nothing when no such
// process can be had.
inline std::optional<bool> RunBoundByPermissions(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (::geteuid() == 0 && ::unshare(CLONE_NEWUSER) != 0) ::_exit(2);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2) return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

// The prefix of a shell command line that binds the command by the permission bits: `unshare -U`
// for root, nothing for anyone else. Empty optional when root has no way to it.
inline std::optional<std::string> BoundByPermissionsPrefix() {
  if (::geteuid() != 0) return std::string();
  if (std::system("unshare -U true 2>/dev/null") != 0) return std::nullopt;
  return std::string("unshare -U ");
}

}  // namespace test_support
