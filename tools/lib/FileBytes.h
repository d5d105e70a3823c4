#pragma once
// Whole files as bytes, at native paths (the fixtures' own folders, not game paths).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tools {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);

// False when the file can't be created or written completely.
bool WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace tools
