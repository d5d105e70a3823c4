#pragma once
// Bounded copies into fixed text fields. The result holds at most capacity - 1 bytes and is always
// terminated; a longer source is cut before the first character that doesn't fit whole, so a
// double-byte character is never split.
#include <span>
#include <string_view>

namespace story {

void CopyStringBounded(std::span<char> dest, std::string_view src);
// Appends behind dest's current text (a field without a terminator counts as full).
void AppendStringBounded(std::span<char> dest, std::string_view src);

inline void CopyString512(char (&dest)[512], std::string_view src) { CopyStringBounded(dest, src); }
inline void CopyString200(char (&dest)[200], std::string_view src) { CopyStringBounded(dest, src); }
inline void AppendString200(char (&dest)[200], std::string_view src) { AppendStringBounded(dest, src); }
inline void AppendString256(char (&dest)[256], std::string_view src) { AppendStringBounded(dest, src); }
inline void CopyString48(char (&dest)[48], std::string_view src) { CopyStringBounded(dest, src); }
inline void CopyString100(char (&dest)[100], std::string_view src) { CopyStringBounded(dest, src); }

}  // namespace story
