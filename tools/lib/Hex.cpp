#include "lib/Hex.h"

#include <cstdio>

namespace tools {

std::string Hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

}  // namespace tools
