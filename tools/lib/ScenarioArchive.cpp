#include "lib/ScenarioArchive.h"

#include "platform/Keys.h"

#include "lib/Hex.h"

namespace tools {

std::vector<uint8_t> BuildScenarioArchive(const std::vector<std::string>& scripts, uint8_t key, bool endEntry) {
  // Bytes 0-7 stay zero: a reader that starts at byte 0 must meet no '%' before the first script.
  std::vector<uint8_t> out(8, 0);
  uint32_t offset = 0;
  for (const std::string& script : scripts) {
    AppendIndexEntry(out, offset);
    offset += static_cast<uint32_t>(script.size());
  }
  if (endEntry) AppendIndexEntry(out, offset);
  AppendText(out, kIndexTerminator);
  for (const std::string& script : scripts) AppendText(out, script);
  platform::ScramblePositions(out, key);
  return out;
}

}  // namespace tools
