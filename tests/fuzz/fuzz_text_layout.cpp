// Message texts come from the scripts: any bytes must lay out inside the mask, the line buffers
// and the wait-mark list, in both layouts; the line buffer holds nothing past the cells used.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../render/StubGlyphSource.h"
#include "render/FrameBuffers.h"
#include "render/GlyphRasterizer.h"
#include "render/LineBuffers.h"
#include "render/MessageText.h"
#include "render/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = render::InitMessageFontFrom(stubglyphs::kSource, true);
  if (!ready || size == 0) return 0;
  // The first byte picks the glyph box, so boxes wider and taller than a cell get walked too.
  stubglyphs::standard = {static_cast<uint32_t>(data[0] & 0x3F), static_cast<uint32_t>(data[0] >> 2),
                          static_cast<int32_t>(data[0] & 0x1F) - 4, 16};
  std::vector<char> text(data + 1, data + size);
  text.push_back('\0');
  std::vector<uint8_t> mask(static_cast<size_t>(render::TextStripWidth) * render::TextStripHeight * 3);
  std::vector<char> again = text;
  const int cells = render::RenderMessageText(text.data(), mask.data(), true, 0);
  if (cells < 0) std::abort();
  // Over the rewritten text, whose full-width spaces are "/s" now.
  if (render::RenderMessageText(text.data(), mask.data(), false, 1) < 0) std::abort();
  for (int c = cells; c < static_cast<int>(render::kLineBufferBytes / 2); ++c) {
    if (render::MessageLineBuffer[2 * c] != 0) std::abort();
  }
  render::PrepareItemText(again.data(), 0);
  if (render::RenderTextLeftAligned(again.data(), mask.data(), false) < 0) std::abort();
  return 0;
}
