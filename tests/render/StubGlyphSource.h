#pragma once
// A glyph source of fixed boxes: every character is a filled box of one grey level, 20 x 20 with
// its top 20 rows above the baseline, unless a test gives its code another box. The font's cell is
// 24 pixels with the baseline 21 down. Codes whose first byte opens no CP932 character are refused.
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/GlyphSource.h"
#include "platform/TextCodec.h"

namespace stubglyphs {

struct Box {
  uint32_t width = 20;
  uint32_t height = 20;
  int32_t originY = 20;
  uint8_t level = 16;
};

inline Box standard;
inline std::map<uint32_t, Box> boxes;
inline bool refuseFonts = false;
inline int fontsAlive = 0;

constexpr int32_t kAscent = 21;

inline void Reset() {
  standard = {};
  boxes.clear();
  refuseFonts = false;
}

inline platform::FontHandle CreateFont(const platform::LogFont&) {
  if (refuseFonts) return 0;
  ++fontsAlive;
  return 7;
}

inline void DeleteFont(platform::FontHandle) { --fontsAlive; }

inline bool GetTextMetrics(platform::FontHandle font, platform::TextMetrics& metrics) {
  if (font != 7) return false;
  metrics = {24, kAscent, 24 - kAscent};
  return true;
}

inline uint32_t GetGlyphOutline(platform::FontHandle font, uint32_t code, platform::GlyphMetrics& metrics,
                                uint8_t* buffer, uint32_t size) {
  if (font != 7 || !platform::IsCp932LeadByte(static_cast<unsigned char>(code >> 8))) return platform::kGlyphError;
  auto it = boxes.find(code);
  const Box box = it == boxes.end() ? standard : it->second;
  const bool blank = box.width == 0 || box.height == 0;
  metrics = {blank ? 1 : box.width, blank ? 1 : box.height, 0, box.originY, 24, 0};
  if (blank) return 0;
  const uint32_t stride = platform::GlyphRowStride(box.width);
  const uint32_t needed = stride * box.height;
  if (!buffer) return needed;
  if (size < needed) return platform::kGlyphError;
  for (uint32_t y = 0; y < box.height; ++y) std::memset(buffer + y * stride, box.level, box.width);
  return needed;
}

inline const platform::GlyphSource kSource = {CreateFont, DeleteFont, GetTextMetrics, GetGlyphOutline};

}  // namespace stubglyphs
