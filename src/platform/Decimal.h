#pragma once
// Strict decimal numbers of command lines and scripted input: optional '-', digits only, whole text.
#include <charconv>
#include <cstdint>
#include <string_view>

namespace platform {

inline bool ParseDecimal(std::string_view text, int64_t min, int64_t max, int64_t& out) {
  const size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() == digits || text[digits] < '0' || text[digits] > '9') return false;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace platform
