/*
 * Reads a whole file into memory or writes a whole buffer to one, and reports failure through the
 * return value alone.
 */
#include "lib/FileBytes.h"

#include <cstdio>

namespace tools {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  // fread returns 0 both at the end and on an error; ferror tells them apart and needs the file
  // still open.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

bool WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose writes out what is still buffered, so it can fail after a full fwrite. It stands first
  // so that the file is closed even when the write failed.
  return std::fclose(f) == 0 && written;
}

}  // namespace tools
