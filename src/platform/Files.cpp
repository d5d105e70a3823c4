/*
 * Maps game paths, CP932 text with either slash as separator, onto the file system by matching
 * each component without regard to case. WalkGamePath does the matching: ResolveExisting needs
 * every component found, while ToNativePath keeps the unmatched rest so that new files can be
 * named. Reads go through InputFile, which accepts regular files only. WriteFileReplacing fills
 * and syncs a temporary beside the target and then renames it over the target, so a reader finds
 * the old content or the new, not a part.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <new>

#include "platform/EventLog.h"
#include "platform/TextCodec.h"

namespace platform {
namespace {

static_assert(sizeof(off_t) == 8, "positioned reads need a 64-bit off_t");

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Both names read as CP932: single-byte letters fold, the bytes of a double-byte character must be
// equal (its trail byte may look like an ASCII letter).
bool SameCp932IgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    // The bytes 83 41 and 83 61 are different characters, though folding the second byte would
    // make them equal. A lead byte without a valid trail byte is compared as a single byte.
    if (IsCp932LeadByte(ca) && i + 1 < a.size() && IsCp932TrailByte(static_cast<unsigned char>(a[i + 1]))) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
      return false;
    }
  }
  return true;
}

// UTF-8 multi-byte sequences hold no ASCII bytes, so folding byte by byte is safe.
bool SameUtf8IgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldAscii(x) == FoldAscii(y);
         });
}

bool HasNonAscii(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string Join(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out = folder;
  // The root "/" already ends in a slash and gets no second one.
  if (out.back() != '/') out += '/';
  out += name;
  return out;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of folder that matches component: the exact name first, else the smallest name that
// matches without regard to case (as CP932, or as its UTF-8 form for folders written on Linux).
std::optional<std::string> MatchComponent(const std::string& folder, std::string_view component) {
  if (component == "." || component == "..") return std::string(component);
  if (Exists(Join(folder, component))) return std::string(component);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  // Converted once, ahead of the scan. A pure ASCII name has the same bytes in both encodings, so
  // it stays empty and the second comparison is skipped.
  std::string utf8 = HasNonAscii(component) ? Cp932ToUtf8(component) : std::string();
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    bool match = SameCp932IgnoringCase(name, component) || (!utf8.empty() && SameUtf8IgnoringCase(name, utf8));
    // readdir promises no order, so taking the smallest name keeps the choice repeatable: for
    // "data", DATA wins over Data.
    if (match && (!best || name < *best)) best = std::string(name);
  }
  ::closedir(dir);
  return best;
}

struct Walk {
  std::string native;  // the matched prefix, or the whole path when matched is the component count
  // Number of leading components found on disk; fewer than components.size() means the rest has no
  // match.
  size_t matched = 0;
  std::vector<std::string> components;
};

Walk WalkGamePath(std::string_view gamePath) {
  Walk walk;
  walk.components = SplitGamePath(gamePath);
  // SplitGamePath drops the leading separator, so an absolute path has to be marked here.
  if (!gamePath.empty() && IsSeparator(gamePath.front())) walk.native = "/";
  for (const std::string& component : walk.components) {
    std::optional<std::string> found = MatchComponent(walk.native, component);
    // Nothing below a missing folder can match. For "Save/New/a.dat" with only "save" on disk,
    // native is "save" and matched is 1; ToNativePath then makes it "save/New/a.dat".
    if (!found) break;
    walk.native = Join(walk.native, *found);
    ++walk.matched;
  }
  return walk;
}

bool Usable(std::string_view gamePath) {
  // c_str() would end at an embedded NUL, and the system call would reach another path than the
  // one given.
  return !gamePath.empty() && gamePath.find('\0') == std::string_view::npos;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes, so each turn resumes at done. A signal only repeats
    // the call; a return of 0 counts as failure, which keeps the loop from spinning.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

constexpr std::string_view kTempPrefix = ".yomite-";
constexpr std::string_view kTempSuffix = ".tmp";

// The process id keeps running programs apart, the counter the writes within one. TempOwner parses
// this form, so the two must change together.
std::string TempName(unsigned counter) {
  return std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter) + std::string(kTempSuffix);
}

// The writer's process of a temporary name ".yomite-PID-N.tmp", or 0 when the name is not one.
pid_t TempOwner(std::string_view name) {
  if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return 0;
  // Turns ".yomite-123-4.tmp" into "123-4": the dash is at 3, the owner is 123 and the counter is
  // 4.
  name = name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash + 1 == name.size()) return 0;
  const std::string_view counter = name.substr(dash + 1);
  if (!std::all_of(counter.begin(), counter.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + dash, pid);
  // from_chars stops at the first character that isn't a digit and reports overflow, so the number
  // must reach right up to the dash: "12x-4" gives 0.
  return ec == std::errc() && end == name.data() + dash && pid > 0 ? pid : 0;
}

// A write that a kill cut short leaves its temporary behind; one whose process is gone is removed.
// Our own and those of running processes may be writes in progress.
void RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t pid = TempOwner(entry->d_name);
    // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH proves it gone;
    // a process of another user gives EPERM, and its file stays.
    if (pid != 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) stale.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  // Deleted only after the scan, so that the folder doesn't change under readdir.
  for (const std::string& name : stale) ::unlink(Join(folder, name).c_str());
}

// Makes the rename itself durable; a folder that can't be opened or synced changes nothing.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// whole decides what a file above maxBytes means: with a limit of 100 and a file of 250 bytes,
// ReadWholeFile fails with EFBIG and ReadFileStart returns the first 100.
std::optional<std::vector<uint8_t>> ReadStart(std::string_view gamePath, uint64_t maxBytes, bool whole, int* error) {
  int ignored = 0;
  int& why = error ? *error : ignored;
  why = 0;
  InputFile file(gamePath);
  if (!file.IsOpen()) {
    why = file.OpenError();
    return std::nullopt;
  }
  if (whole && file.Size() > maxBytes) {
    why = EFBIG;
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  if (!TryResize(bytes, static_cast<size_t>(std::min(file.Size(), maxBytes)))) {
    why = ENOMEM;
    return std::nullopt;
  }
  // Cleared so that a short read without a system error, as when the file shrank after opening, is
  // reported as EIO and not as a leftover errno. An empty file passes, with 0 of 0 bytes read.
  errno = 0;
  if (file.Read(bytes.data(), bytes.size()) != bytes.size()) {
    why = errno != 0 ? errno : EIO;
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::vector<std::string> SplitGamePath(std::string_view gamePath) {
  std::vector<std::string> components;
  std::string current;
  for (size_t i = 0; i < gamePath.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(gamePath[i]);
    // A trail byte can be 5C, the code of the backslash, so a pair is copied whole before the
    // separator test sees it.
    if (IsCp932LeadByte(b) && i + 1 < gamePath.size() && IsCp932TrailByte(static_cast<unsigned char>(gamePath[i + 1]))) {
      current += gamePath[i];
      current += gamePath[++i];
    } else if (IsSeparator(gamePath[i])) {
      // Empty components are dropped, so "a//b/" gives just a and b.
      if (!current.empty()) components.push_back(std::move(current));
      // A moved-from string has an unspecified value; clear makes it empty for the next component.
      current.clear();
    } else {
      current += gamePath[i];
    }
  }
  if (!current.empty()) components.push_back(std::move(current));
  return components;
}

std::optional<std::string> ResolveExisting(std::string_view gamePath) {
  if (!Usable(gamePath)) return std::nullopt;
  Walk walk = WalkGamePath(gamePath);
  if (walk.matched != walk.components.size()) return std::nullopt;
  if (walk.native.empty()) walk.native = ".";
  return walk.native;
}

std::string ToNativePath(std::string_view gamePath) {
  Walk walk = WalkGamePath(gamePath);
  for (size_t i = walk.matched; i < walk.components.size(); ++i) walk.native = Join(walk.native, walk.components[i]);
  return walk.native;
}

std::optional<uint64_t> FileSize(std::string_view gamePath) {
  std::optional<std::string> native = ResolveExisting(gamePath);
  struct stat st;
  if (!native || ::stat(native->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

// Reports a size that can't be allocated as false, with the buffer emptied. Old contents don't
// survive success either: assign sets all n bytes to fill.
bool TryResize(std::vector<uint8_t>& buffer, size_t n, uint8_t fill) {
  try {
    buffer.assign(n, fill);
    return true;
  } catch (const std::bad_alloc&) {
    buffer = {};
    return false;
  } catch (const std::length_error&) {
    buffer = {};
    return false;
  }
}

std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view gamePath, uint64_t maxBytes, int* error) {
  return ReadStart(gamePath, maxBytes, true, error);
}

std::optional<std::vector<uint8_t>> ReadFileStart(std::string_view gamePath, size_t maxBytes, int* error) {
  return ReadStart(gamePath, maxBytes, false, error);
}

bool WriteFileReplacing(std::string_view gamePath, std::span<const uint8_t> bytes, int* error) {
  int ignored = 0;
  int& why = error ? *error : ignored;
  // Covers the two path checks below, which return without setting an error of their own.
  why = EINVAL;
  if (!Usable(gamePath)) return false;
  std::string target = ToNativePath(gamePath);
  if (target.empty() || target == "/") return false;
  size_t slash = target.rfind('/');
  // "save/a.dat" gives "save" and "/a.dat" gives "/". A bare name gives the empty string, which
  // Join and the folder helpers take as the current folder.
  std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash == 0 ? 1 : slash);
  RemoveStaleTemporaries(folder);

  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    // The temporary must be in the target's folder, because rename can't cross file systems.
    // O_EXCL refuses a name that exists, so no file is overwritten; the next counter value is
    // tried instead, up to 16 times.
    temp = Join(folder, TempName(counter++));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    why = errno;
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  errno = 0;
  // The data must be on disk before the rename, or a power cut could leave the target's name on
  // incomplete content.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Saved before close can change errno. A failing close is reported only when the steps before it
  // went well, so the first error is the one kept.
  why = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    why = errno;
  }
  if (!ok) {
    // A write that returned 0 sets no errno; EIO keeps the reported error non-zero.
    if (why == 0) why = EIO;
    ::unlink(temp.c_str());
    return false;
  }
  why = 0;
  SyncFolder(folder);
  LogEvent("write", {Cp932ToUtf8(gamePath), std::to_string(bytes.size())});
  return true;
}

bool IsDirectory(std::string_view gamePath) {
  std::optional<std::string> native = ResolveExisting(gamePath);
  struct stat st;
  return native && ::stat(native->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(std::string_view gamePath) {
  if (!Usable(gamePath)) return false;
  std::string native = ToNativePath(gamePath);
  if (::mkdir(native.c_str(), 0777) == 0) return true;
  struct stat st;
  // A folder already there counts as success, a file of that name doesn't. errno is tested before
  // stat can change it. Only the last level is created, so a missing parent makes the call fail.
  return errno == EEXIST && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

InputFile::InputFile(std::string_view gamePath) {
  std::optional<std::string> native = ResolveExisting(gamePath);
  if (!native) return;
  struct stat st;
  if (::stat(native->c_str(), &st) != 0) {
    error_ = errno;
    return;
  }
  // Only regular files: opening a pipe or device by a data name could block or never end.
  if (!S_ISREG(st.st_mode)) {
    error_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return;
  }
  file_ = std::fopen(native->c_str(), "rb");
  if (!file_) {
    error_ = errno;
    return;
  }
  // The path may name something else since the first stat, so the open file is checked again, and
  // the size is taken from this result.
  if (::fstat(::fileno(file_), &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = EINVAL;
    std::fclose(file_);
    file_ = nullptr;
    return;
  }
  error_ = 0;
  size_ = static_cast<uint64_t>(st.st_size);
}

InputFile::InputFile(InputFile&& other) noexcept : file_(other.file_), size_(other.size_), error_(other.error_) {
  // other ends up closed, so its destructor can't close the handle now owned here.
  other.file_ = nullptr;
  other.size_ = 0;
  other.error_ = ENOENT;
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  // A self-move would otherwise close the file and lose it.
  if (this != &other) {
    if (file_) std::fclose(file_);
    file_ = other.file_;
    size_ = other.size_;
    error_ = other.error_;
    other.file_ = nullptr;
    other.size_ = 0;
    other.error_ = ENOENT;
  }
  return *this;
}

InputFile::~InputFile() {
  if (file_) std::fclose(file_);
}

bool InputFile::Seek(uint64_t offset) {
  // off_t is signed, so a larger offset would turn negative in the cast. An offset past the end is
  // accepted, and Read then returns 0.
  if (!file_ || offset > static_cast<uint64_t>(INT64_MAX)) return false;
  return ::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0 && ::ftello(file_) == static_cast<off_t>(offset);
}

size_t InputFile::Read(void* dest, size_t n) {
  // An empty vector's data() may be null, as when ReadStart reads an empty file; this return keeps
  // it from fread.
  if (!file_ || n == 0) return 0;
  return std::fread(dest, 1, n, file_);
}

}  // namespace platform
