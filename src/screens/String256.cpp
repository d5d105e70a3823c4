/*
 * Fills 256-byte text buffers without overrunning them; formatted text is first printed into a
 * buffer twice that size, so the cut to 255 bytes can fall between whole characters.
 */
#include "screens/String256.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "story/StringCopy.h"

namespace screens {

namespace {

// Shift-JIS lead bytes; the byte after one belongs to the same character.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

void CopyString256(char (&destination)[kString256Bytes], std::string_view source) {
  story::CopyStringBounded(destination, source);
}

int FormatString256(char (&destination)[kString256Bytes], const char* format, ...) {
  char whole[kString256Bytes * 2];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(whole, sizeof whole, format, args);
  va_end(args);
  if (n < 0) {
    destination[0] = '\0';
    return 0;
  }
  // vsnprintf reports the length it wanted, so 600 becomes the 511 bytes really held.
  const size_t length = static_cast<size_t>(n) < sizeof whole ? static_cast<size_t>(n) : sizeof whole - 1;
  // A text cut by the bound ends before the character that doesn't fit whole.
  size_t keep = 0;
  while (keep < length) {
    const size_t step = IsLeadByte(static_cast<unsigned char>(whole[keep])) ? 2 : 1;
    if (keep + step > length || keep + step > kString256Bytes - 1) break;
    keep += step;
  }
  std::memcpy(destination, whole, keep);
  destination[keep] = '\0';
  return static_cast<int>(keep);
}

}  // namespace screens
