/*
 * Both writers pick a start offset in the field and share one helper, which measures how many
 * whole CP932 characters of the source fit, copies them and terminates the text.
 */
#include "story/StringCopy.h"

#include <algorithm>
#include <cstring>

#include "platform/TextCodec.h"

namespace story {

namespace {

// The longest prefix of src of at most room bytes that ends on a character boundary.
size_t FittingLength(std::string_view src, size_t room) {
  size_t length = 0;
  while (length < src.size()) {
    const size_t width = platform::IsCp932LeadByte(static_cast<unsigned char>(src[length])) ? 2 : 1;
    if (length + width > room) break;
    length += width;
  }
  // A source that ends in a lone lead byte is counted one byte too long, so the length is held to
  // its size.
  return std::min(length, src.size());
}

void WriteAt(std::span<char> dest, size_t at, std::string_view src) {
  const size_t length = FittingLength(src, dest.size() - 1 - at);
  std::memcpy(dest.data() + at, src.data(), length);
  dest[at + length] = '\0';
}

}  // namespace

void CopyStringBounded(std::span<char> dest, std::string_view src) {
  if (dest.empty()) return;
  WriteAt(dest, 0, src);
}

void AppendStringBounded(std::span<char> dest, std::string_view src) {
  if (dest.empty()) return;
  // Capping the scan at size - 1 keeps WriteAt's room from wrapping below 0.
  const size_t used = strnlen(dest.data(), dest.size() - 1);
  WriteAt(dest, used, src);
}

}  // namespace story
