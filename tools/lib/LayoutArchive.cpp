/*
 * Builds the layout archive by passing sections and key unchanged to the scenario builder.
 */
#include "lib/LayoutArchive.h"

#include "lib/ScenarioArchive.h"

namespace tools {

std::vector<uint8_t> BuildLayoutArchive(const std::vector<std::string>& sections, uint8_t key) {
  return BuildScenarioArchive(sections, key);
}

}  // namespace tools
