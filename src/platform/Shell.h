#pragma once
// The desktop shell: handing documents, web addresses and folders to the desktop, and the volume
// look-ups of the disc checks (volume labels, optical drives).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens target (CP932: a game path, an absolute folder or a web address) the way the desktop does.
// SDL: "xdg-open TARGET" started with an argument vector and reaped in the background, a path
// resolved like any game path; headless: the request is only recorded. Both log "shell VERB TARGET".
// False when the opener can't be started.
bool ShellOpen(std::string_view verb, std::string_view target);

struct ShellRequest {
  std::string verb;    // CP932, as given
  std::string target;  // CP932, as given
};

// Every request the headless backend recorded since the last call, for tests.
std::vector<ShellRequest> TakeShellRequests();

// One line of the mount table, escapes decoded.
struct MountEntry {
  std::string device;
  std::string mountPoint;
  std::string fileSystem;
};

// Lines of /proc/self/mounts ("DEVICE MOUNTPOINT TYPE ..."; '\ooo' octal escapes); malformed lines are skipped.
std::vector<MountEntry> ParseMounts(std::string_view text);
std::vector<MountEntry> ReadMounts();

// A name of /dev/disk/by-label with its '\xNN' escapes decoded.
std::string DecodeLabelName(std::string_view name);

// The mount point, ending in '/' like a drive root, of the first mounted volume whose label is
// exactly label (CP932). byLabelFolder holds one link per label, to the volume's device.
std::optional<std::string> FindVolumeMountByLabel(std::string_view label, const std::string& byLabelFolder,
                                                  const std::vector<MountEntry>& mounts);
std::optional<std::string> FindVolumeMountByLabel(std::string_view label);

// True when folder (a native path) is the mount point of an optical drive: a /dev/sr* device or an
// iso9660 or udf file system.
bool IsCdromRoot(std::string_view folder, const std::vector<MountEntry>& mounts);
bool IsCdromRoot(std::string_view folder);

// The working folder as a native absolute path; empty when it can't be had.
std::string CurrentFolder();

}  // namespace platform
