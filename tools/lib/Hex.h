#pragma once
// The archive index numbers: 8 lowercase hexadecimal digits, most significant first.
#include <cstdint>
#include <string>

namespace tools {

std::string Hex8(uint32_t value);

}  // namespace tools
