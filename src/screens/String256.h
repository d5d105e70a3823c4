#pragma once
// The interpreter's two bounded string routines: at most 255 bytes and the terminator, never a
// double-byte character cut in half.
#include <string_view>

namespace screens {

constexpr int kString256Bytes = 256;

void CopyString256(char (&destination)[kString256Bytes], std::string_view source);
// printf formatting; returns the bytes written (without the terminator).
int FormatString256(char (&destination)[kString256Bytes], const char* format, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace screens
