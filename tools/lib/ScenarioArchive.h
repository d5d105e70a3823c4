#pragma once
// Scenario archives ("data02.qvx", "data03.qvx"): index of script starts, "ffffffff" terminator,
// scripts, then the whole file position-scrambled with the key.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tools {

// scripts are CP932 bytes. With endEntry an entry holding the data length precedes the terminator.
std::vector<uint8_t> BuildScenarioArchive(const std::vector<std::string>& scripts, uint8_t key, bool endEntry = false);

}  // namespace tools
