#pragma once
// Game paths as the data names them: relative to the working folder, '\' as separator, any letter
// case. Each component is matched against the folder without regard to case, and '\' is a separator
// only where it is not the trail byte of a double-byte Shift-JIS character.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits a game path into its components (Shift-JIS aware; '/' also separates).
std::vector<std::string> SplitGamePath(std::string_view gamePath);

// The native path of an existing file or folder, or empty when none matches.
std::optional<std::string> ResolveExisting(std::string_view gamePath);

// A native path for creating gamePath: existing components matched case-insensitively, the rest as given.
std::string ToNativePath(std::string_view gamePath);

std::optional<uint64_t> FileSize(std::string_view gamePath);

// The most a name list, layout or scenario archive, or key file may hold: far above any real
// game's, far below what would strain memory. A larger file is refused, not read.
constexpr uint64_t kWholeFileCap = uint64_t{64} << 20;

// Reads of outside files never throw: a file that is missing, can't be read, is larger than the
// reader allows or whose buffer can't be had gives nothing; error (when given) then holds the
// reason as an errno value (ENOENT when no such file, EFBIG when it is too large).
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view gamePath, uint64_t maxBytes, int* error = nullptr);
// The first maxBytes bytes (all of a shorter file): what a format of a fixed size reads.
std::optional<std::vector<uint8_t>> ReadFileStart(std::string_view gamePath, size_t maxBytes, int* error = nullptr);

// A buffer of n bytes, or false when none can be had; for sizes that come from outside data.
bool TryResize(std::vector<uint8_t>& buffer, size_t n, uint8_t fill = 0);

// Writes to a temporary name beside the target and renames it over the target, so a crash never
// leaves a short file. Temporaries that a killed run left beside it are removed first. Logs
// "write FILE BYTES". False when the file can't be written; error (when given) then holds why.
bool WriteFileReplacing(std::string_view gamePath, std::span<const uint8_t> bytes, int* error = nullptr);

bool IsDirectory(std::string_view gamePath);
// True when the folder exists afterwards: made now, or already there under any letter case.
bool MakeDirectory(std::string_view gamePath);

// A read-only file with 64-bit positioned reads; closes itself.
class InputFile {
 public:
  InputFile() = default;
  explicit InputFile(std::string_view gamePath);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  ~InputFile();

  bool IsOpen() const { return file_ != nullptr; }
  // Why the file is not open (an errno value; ENOENT when no such file), 0 when it is.
  int OpenError() const { return error_; }
  uint64_t Size() const { return size_; }
  bool Seek(uint64_t offset);
  // Reads up to n bytes; returns how many were read (fewer at the end of the file).
  size_t Read(void* dest, size_t n);

 private:
  std::FILE* file_ = nullptr;
  uint64_t size_ = 0;
  int error_ = ENOENT;
};

}  // namespace platform
