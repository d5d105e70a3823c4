// Game paths come from archives and scripts. Splitting must keep every byte that is no separator,
// give no empty component, and be stable: a component splits into itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view path(reinterpret_cast<const char*>(data), size);
  auto components = platform::SplitGamePath(path);
  size_t kept = 0;
  for (const std::string& c : components) {
    if (c.empty()) std::abort();
    auto again = platform::SplitGamePath(c);
    if (again.size() != 1 || again[0] != c) std::abort();
    kept += c.size();
  }
  size_t separators = 0;
  for (char c : path) separators += c == '/' || c == '\\';
  // Only a 0x5C inside a double-byte character is kept, so at most that many more bytes survive.
  if (kept > size || size - kept > separators) std::abort();
  return 0;
}
