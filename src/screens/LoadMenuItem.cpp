// SetLoadMenu: a menu item that loads a save, labelled with the save's title.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Config.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "render/FrameBuffers.h"
#include "render/MessageText.h"
#include "savedata/SaveStamp.h"
#include "screens/MenuCommands.h"
#include "screens/ScreenTables.h"

namespace screens {

namespace {

constexpr uint64_t kSlotTimeAt = 10'958;
constexpr uint64_t kSlotTitleAt = 158'430;
constexpr size_t kSlotTitleBytes = 50;
constexpr size_t kItemTextBytes = 512;
constexpr size_t kStripRowBytes = static_cast<size_t>(render::TextStripWidth) * 3;
constexpr size_t kStripMaskBytes = kStripRowBytes * render::TextStripHeight;

// "－－－－－－－－－－－－－－－－－－": no save under this number.
constexpr char kNoSaveTitle[] =
    "\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c"
    "\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c";

// The save's title, unscrambled; false when the save can't be opened.
bool ReadSaveTitle(int32_t save, char (&text)[kItemTextBytes]) {
  char name[32];
  std::snprintf(name, sizeof name, "data\\save%.2d.qvx", save);
  platform::InputFile file(name);
  if (!file.IsOpen()) return false;
  if (file.Seek(kSlotTimeAt)) savedata::ReadSaveSlotTime(file, save);
  if (file.Seek(kSlotTitleAt)) {
    const size_t got = file.Read(text, kSlotTitleBytes);
    for (size_t i = 0; i < got; ++i) text[i] = static_cast<char>(text[i] ^ platform::Keys().SaveKeyA);
  }
  return true;
}

// Renders the title into item n's strip of WorkBuffer. A strip that does not fit in WorkBuffer is
// not drawn; a title whose second line runs on into the next strips is kept to WorkBuffer, so the
// text is laid into a whole-size mask holding what those strips held.
void RenderItemStrip(char (&text)[kItemTextBytes], int32_t n, bool small) {
  uint8_t* work = render::FrameBuffers.WorkBuffer;
  if (work == nullptr) return;
  const size_t workBytes = render::WorkBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight());
  const size_t stripBytes = kStripRowBytes * (small ? 24 : 32);
  const uint64_t at = uint64_t{static_cast<uint32_t>(n)} * stripBytes;
  if (at + stripBytes > workBytes) return;
  std::memset(work + at, 0, stripBytes);
  if (!small) render::PrepareItemText(text, n);
  const size_t reach = std::min<uint64_t>(kStripMaskBytes, workBytes - at);
  std::vector<uint8_t> mask(render::TextStripBytes, 0);
  std::copy_n(work + at, reach, mask.begin());
  render::RenderMessageText(text, mask.data(), false, 3);
  std::copy_n(mask.begin(), reach, work + at);
}

}  // namespace

void SetLoadMenu(int32_t x, int32_t y, int32_t save, int32_t n) {
  if (n < 0 || n >= MenuItemCount) return;
  if (render::FrameBuffers.TextStripColor != nullptr) std::memset(render::FrameBuffers.TextStripColor, 255, 384);
  char text[kItemTextBytes] = {};
  const bool saved = ReadSaveTitle(save, text);
  if (!saved) std::memcpy(text, kNoSaveTitle, sizeof kNoSaveTitle);
  const bool small = engine::IsNarrowScreen();
  RenderItemStrip(text, n, small);
  MenuItemRecord& item = MenuItemTable[n];
  item.x = x;
  item.y = y;
  item.w = small ? 288 : 435;
  item.h = 20;
  item.hoverX = 400;
  item.hoverY = 0;
  item.label = save;
  item.kind = 1;
  item.condB = saved ? 1 : 0;
}

}  // namespace screens
