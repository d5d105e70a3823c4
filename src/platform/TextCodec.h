#pragma once
// The CP932 (Shift-JIS) code page: every text of the game is CP932; the desktop speaks UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Bytes that are not valid CP932 come out as U+FFFD; never fails.
std::string Cp932ToUtf8(std::string_view cp932);

// Empty when the text holds a character CP932 cannot represent.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// True when byte b opens a double-byte CP932 character (its next byte is a trail byte).
constexpr bool IsCp932LeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// True when byte b may follow a lead byte as the second byte of a double-byte character.
constexpr bool IsCp932TrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

}  // namespace platform
