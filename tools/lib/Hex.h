#pragma once
// The archive index numbers: 8 lowercase hexadecimal digits, most significant first.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

std::string Hex8(uint32_t value);

void AppendText(std::vector<uint8_t>& out, std::string_view text);

// One 16-byte index entry: the number's 8 digits, then 8 filler digits "00000000".
void AppendIndexEntry(std::vector<uint8_t>& out, uint32_t value);

// The 8 digits that end an index walk.
inline constexpr std::string_view kIndexTerminator = "ffffffff";

}  // namespace tools
