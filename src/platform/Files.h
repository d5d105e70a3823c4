#pragma once
// Game paths as the data names them: relative to the working folder, '\' as separator, any letter
// case. Each component is matched against the folder without regard to case, and '\' is a separator
// only where it is not the trail byte of a double-byte Shift-JIS character.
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
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view gamePath);

// Writes to a temporary name beside the target and renames it over the target, so a crash never
// leaves a short file. Logs "write FILE BYTES". False when the file can't be created.
bool WriteFileReplacing(std::string_view gamePath, std::span<const uint8_t> bytes);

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
  uint64_t Size() const { return size_; }
  bool Seek(uint64_t offset);
  // Reads up to n bytes; returns how many were read (fewer at the end of the file).
  size_t Read(void* dest, size_t n);

 private:
  std::FILE* file_ = nullptr;
  uint64_t size_ = 0;
};

}  // namespace platform
