/*
 * Formats numbers as fixed-width hexadecimal text and appends text to byte buffers, which the
 * index writers build on.
 */
#include "lib/Hex.h"

#include <cstdio>

namespace tools {

std::string Hex8(uint32_t value) {
  // Eight digits and the closing zero: 255 becomes "000000ff".
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

void AppendText(std::vector<uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

void AppendIndexEntry(std::vector<uint8_t>& out, uint32_t value) {
  AppendText(out, Hex8(value));
  AppendText(out, "00000000");
}

}  // namespace tools
