#pragma once
// Where the inline icons of the last rendered texts stand: two bytes a cell, 26 cells (52 bytes)
// a line. An icon cell holds its mark and letter, the further cells of a wide icon "/s", the rest
// of a line ended early ASCII spaces, the bytes after the text 0.
#include <cstddef>
#include <cstdint>

namespace render {

constexpr size_t kLineBufferBytes = 512;
constexpr int kItemLineBufferCount = 20;

struct ItemLineRecord {
  char Lines[kLineBufferBytes] = {};
  uint8_t ScreenData[12] = {};  // the owning screen's
};
static_assert(sizeof(ItemLineRecord) == 524);

extern char MessageLineBuffer[kLineBufferBytes];
extern char MenuLineBuffer[kLineBufferBytes];
extern ItemLineRecord ItemLineBuffers[kItemLineBufferCount];

}  // namespace render
