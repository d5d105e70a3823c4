/*
 * Joins the names into one buffer, a line feed after each; no names give an empty buffer.
 */
#include "lib/NameList.h"

namespace tools {

std::vector<uint8_t> BuildNameList(const std::vector<std::string>& names) {
  std::vector<uint8_t> out;
  for (const std::string& name : names) {
    out.insert(out.end(), name.begin(), name.end());
    out.push_back('\n');
  }
  return out;
}

}  // namespace tools
