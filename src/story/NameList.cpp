/*
 * Finds a name in a list file, read whole on each call, and returns its line number counted from
 * base.
 */
#include "story/NameList.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Files.h"

namespace story {

namespace {
constexpr int kSearchedLines = 101;
}

int FindInList(std::string_view name, std::string_view listFile, int base) {
  const std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(listFile, platform::kWholeFileCap);
  if (!bytes) return -1;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  size_t start = 0;
  for (int line = 0; line < kSearchedLines && start < text.size(); ++line) {
    // Without another LF, find gives npos; the minimum turns that into the text's end, so an
    // unended last line is still compared.
    const size_t end = std::min(text.find('\n', start), text.size());
    if (text.substr(start, end - start) == name) return static_cast<int>(int64_t{base} + line);
    start = end + 1;
  }
  return -1;
}

}  // namespace story
