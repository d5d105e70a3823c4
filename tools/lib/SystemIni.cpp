/*
 * Lays the fields out in a fixed order with no separators, so a reader finds each one by its
 * digits or fixed size.
 */
#include "lib/SystemIni.h"

#include <algorithm>
#include <cstdio>

namespace tools {
namespace {

constexpr size_t kCaptionBytes = 48;
constexpr size_t kMaxLength = 9999;  // what 4 decimal digits hold

// The digits stay in clear and only the text is XORed: "abc" gives "0003" and three scrambled
// bytes.
void AppendScrambled(std::vector<uint8_t>& out, const std::string& text, uint8_t key) {
  size_t length = std::min(text.size(), kMaxLength);
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04zu", length);
  out.insert(out.end(), digits, digits + 4);
  for (size_t i = 0; i < length; ++i) out.push_back(static_cast<uint8_t>(text[i]) ^ key);
}

}  // namespace

std::vector<uint8_t> BuildSystemIni(const SystemIniContents& contents, uint8_t key) {
  std::vector<uint8_t> out;
  AppendScrambled(out, contents.first, key);
  AppendScrambled(out, contents.title, key);
  out.push_back(contents.screenSize);
  out.push_back(contents.digit);
  // Short captions are padded with zeros, so this block is 3 x 48 = 144 bytes whatever their
  // lengths.
  for (size_t k = 0; k < kCaptionBytes; ++k) {
    for (const std::string& caption : contents.captions) {
      out.push_back(k < caption.size() ? static_cast<uint8_t>(caption[k]) : 0);
    }
  }
  return out;
}

}  // namespace tools
