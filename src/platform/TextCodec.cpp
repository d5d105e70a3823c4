#include "platform/TextCodec.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// One conversion; stops at the first byte iconv refuses and reports its offset.
struct Converted {
  std::string text;
  size_t consumed = 0;
  bool complete = false;
};

Converted Convert(const char* to, const char* from, std::string_view in) {
  Converted out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  std::string buffer(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = buffer.data();
  size_t dstLeft = buffer.size();
  size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  out.complete = r != static_cast<size_t>(-1) && srcLeft == 0;
  out.consumed = in.size() - srcLeft;
  buffer.resize(buffer.size() - dstLeft);
  out.text = std::move(buffer);
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string result;
  while (!cp932.empty()) {
    Converted part = Convert("UTF-8", "CP932", cp932);
    result += part.text;
    if (part.complete) break;
    // One U+FFFD for the refused byte, or for the whole pair when a lead and a trail byte form a
    // character the code page leaves unassigned (its trail byte is no character of its own).
    result += "\xEF\xBF\xBD";
    std::string_view rest = cp932.substr(part.consumed);
    if (rest.empty()) break;
    bool pair = rest.size() >= 2 && IsCp932LeadByte(static_cast<unsigned char>(rest[0])) &&
                IsCp932TrailByte(static_cast<unsigned char>(rest[1]));
    cp932.remove_prefix(part.consumed + (pair ? 2 : 1));
  }
  return result;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  Converted part = Convert("CP932", "UTF-8", utf8);
  if (!part.complete) return std::nullopt;
  return part.text;
}

}  // namespace platform
