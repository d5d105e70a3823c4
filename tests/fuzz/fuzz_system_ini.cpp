// System.ini, the settings file and the flag file from arbitrary bytes: the first byte picks the
// reader, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      engine::SystemIniStrings ini;
      if (engine::ParseSystemIni(bytes, ini)) engine::SystemIni = ini;
      break;
    }
    case 1:
      if (engine::ParseSettingsFile(bytes)) engine::BuildSettingsFile();
      break;
    default:
      // Only the reader: writing the whole table back costs a pass over half a million flags that
      // no outside byte reaches.
      engine::ParseFlagFile(bytes);
      break;
  }
  return 0;
}
