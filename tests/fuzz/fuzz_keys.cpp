// The key overrides come from a file in the game folder: any text must be parsed or refused cleanly,
// and a refused text must leave the keys alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::ScrambleKeys keys;
  platform::ScrambleKeys before = keys;
  std::string error;
  if (!platform::ParseKeyOverrides(text, keys, error)) {
    if (error.empty() || !(keys == before)) std::abort();
  }
  return 0;
}
