/*
 * Hands documents and addresses to the desktop's opener, and answers questions about mounted
 * volumes from the kernel's mount table. ShellOpen either records the request (headless) or turns
 * the target into one argument and spawns xdg-open with it. The volume look-ups read and parse the
 * mount table afresh on each call, then compare device paths or mount points with their links
 * resolved. The overloads that take a mount list hold the logic; the short ones feed them the live
 * system. Only the recorded requests are shared state, guarded by a mutex.
 */
#include "platform/Shell.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/Backend.h"
#include "platform/EventLog.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"

// POSIX leaves this declaration to the program. It is passed to the opener so that the child
// inherits the session's variables, such as the display.
extern char** environ;

namespace platform {
namespace {

std::mutex requestsMutex;
std::vector<ShellRequest> requests;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// "scheme:..." with a scheme of two characters or more, so that a drive letter is no address.
bool IsWebAddress(std::string_view s) {
  size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon < 2 || !IsAsciiLetter(s[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    char c = s[i];
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// The opener's one argument: addresses in UTF-8, paths resolved like game paths. A path that looks
// like an option is made explicit so the opener can't take it for one.
std::string OpenerArgument(std::string_view target) {
  if (IsWebAddress(target)) return Cp932ToUtf8(target);
  std::string path = ToNativePath(target);
  if (!path.empty() && path.front() == '-') path = "./" + path;
  return path;
}

// The argument is taken by value because argv needs writable characters. No command shell is
// involved, so spaces and quotes in it arrive unchanged. True means the opener started, not that
// it managed to open the target.
bool SpawnOpener(std::string argument) {
  char program[] = "xdg-open";
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns its error number directly, so any nonzero result is a failure.
  if (::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  // The opener may linger (some hand the document on and wait); reap it without holding up the game.
  std::thread([pid] {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

int HexValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// The mount table writes space, tab, line break and backslash as '\ooo'.
std::string DecodeMountField(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2]) &&
        IsOctal(field[i + 3])) {
      // Three bits per digit: "\040" becomes 0 + 4 * 8 + 0 = 32, a space. The index then skips the
      // three digits, and the loop's own step passes the backslash.
      out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// A path with its links resolved, or as given when it can't be resolved.
std::string Canonical(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string out = resolved;
  std::free(resolved);
  return out;
}

// A lone "/" is kept, so the root folder still compares equal to its mount point.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// At least one digit must follow the prefix, and nothing else: "/dev/sr0" passes, "/dev/sr" and
// "/dev/sr0a" don't.
bool IsOpticalDevice(std::string_view device) {
  constexpr std::string_view kPrefix = "/dev/sr";
  if (device.size() <= kPrefix.size() || device.substr(0, kPrefix.size()) != kPrefix) return false;
  for (char c : device.substr(kPrefix.size()))
    if (!IsAsciiDigit(c)) return false;
  return true;
}

}  // namespace

bool ShellOpen(std::string_view verb, std::string_view target) {
  // Logged before the branch, so headless and real runs leave the same trace. The verb goes only
  // into the log and the record; the opener is not given it.
  LogEvent("shell", {Cp932ToUtf8(verb), Cp932ToUtf8(target)});
  if (IsHeadless()) {
    std::lock_guard guard(requestsMutex);
    requests.push_back({std::string(verb), std::string(target)});
    return true;
  }
  return SpawnOpener(OpenerArgument(target));
}

std::vector<ShellRequest> TakeShellRequests() {
  std::lock_guard guard(requestsMutex);
  std::vector<ShellRequest> out;
  // Swapping under the lock hands over the list and empties it in one step, so no request is lost
  // or returned twice.
  out.swap(requests);
  return out;
}

std::vector<MountEntry> ParseMounts(std::string_view text) {
  std::vector<MountEntry> mounts;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a line break; then everything left is consumed, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    std::string_view fields[3];
    size_t count = 0;
    while (count < 3) {
      size_t start = line.find_first_not_of(" \t");
      if (start == std::string_view::npos) break;
      line.remove_prefix(start);
      size_t stop = line.find_first_of(" \t");
      fields[count++] = line.substr(0, stop);
      line.remove_prefix(stop == std::string_view::npos ? line.size() : stop);
    }
    if (count < 3) continue;
    // Decoded only after the split: a mount point with a space is still written "\040" while the
    // fields are cut, so it stays in one piece.
    mounts.push_back({DecodeMountField(fields[0]), DecodeMountField(fields[1]), DecodeMountField(fields[2])});
  }
  return mounts;
}

std::vector<MountEntry> ReadMounts() {
  // The kernel reports no size for this file: read until its end.
  std::FILE* file = std::fopen("/proc/self/mounts", "r");
  // No table reads as no mounts, so the look-ups report nothing found rather than an error.
  if (!file) return {};
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);
  return ParseMounts(text);
}

std::string DecodeLabelName(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && HexValue(name[i + 2]) >= 0 &&
        HexValue(name[i + 3]) >= 0) {
      // Two hex digits make one byte: "\x20" gives 2 * 16 + 0 = 32, a space. A character of
      // several UTF-8 bytes is rebuilt from one escape per byte.
      out += static_cast<char>(HexValue(name[i + 2]) * 16 + HexValue(name[i + 3]));
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

std::optional<std::string> FindVolumeMountByLabel(std::string_view label, const std::string& byLabelFolder,
                                                  const std::vector<MountEntry>& mounts) {
  // Link names are UTF-8 once decoded, so the label is converted once and compared byte for byte,
  // case included.
  const std::string wanted = Cp932ToUtf8(label);
  std::vector<std::string> devices;
  DIR* dir = ::opendir(byLabelFolder.c_str());
  if (!dir) return std::nullopt;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // The link is opened by its raw, still escaped name; the decoded one serves only for the
    // comparison.
    if (DecodeLabelName(name) == wanted) devices.push_back(Canonical(byLabelFolder + "/" + std::string(name)));
  }
  ::closedir(dir);
  if (devices.empty()) return std::nullopt;

  for (const MountEntry& mount : mounts) {
    // Entries such as "proc" or "tmpfs" name no device file. Resolving them would look for a file
    // of that name in the working folder.
    if (mount.device.empty() || mount.device.front() != '/') continue;
    // The table may name a device through a link of its own, so both sides are resolved before
    // they are compared.
    std::string device = Canonical(mount.device);
    for (const std::string& wantedDevice : devices) {
      if (device != wantedDevice) continue;
      std::string root = mount.mountPoint;
      if (root.empty() || root.back() != '/') root += '/';
      return root;
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindVolumeMountByLabel(std::string_view label) {
  return FindVolumeMountByLabel(label, "/dev/disk/by-label", ReadMounts());
}

bool IsCdromRoot(std::string_view folder, const std::vector<MountEntry>& mounts) {
  if (folder.empty()) return false;
  // Links and relative parts are resolved first, because the mount table lists absolute mount
  // points.
  const std::string wanted = WithoutTrailingSlashes(Canonical(std::string(folder)));
  // Mounts stacked on one point: the last one is the one seen there.
  const MountEntry* seen = nullptr;
  for (const MountEntry& mount : mounts)
    if (WithoutTrailingSlashes(mount.mountPoint) == wanted) seen = &mount;
  if (!seen) return false;
  // The file system alone is enough, so a mounted disc image counts as well. The device test
  // covers discs with other file systems, also through a link to the drive.
  if (seen->fileSystem == "iso9660" || seen->fileSystem == "udf") return true;
  return !seen->device.empty() && seen->device.front() == '/' && IsOpticalDevice(Canonical(seen->device));
}

bool IsCdromRoot(std::string_view folder) { return IsCdromRoot(folder, ReadMounts()); }

std::string CurrentFolder() {
  // With a null buffer the C library allocates one of the right size, which has to be freed here.
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) return {};
  std::string out = cwd;
  std::free(cwd);
  return out;
}

}  // namespace platform
