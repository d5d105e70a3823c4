/*
 * Keeps the save and load screens' shared state, and sets up and releases the pictures they draw
 * from. InitSaveScreen allocates the buffers, which are empty before it and again after
 * FreeSaveScreen; the composer tests for that. The fill colour is read when InitSaveScreen fills
 * the colour buffers, so a colour set earlier is in them from the start. Changes made here to
 * colour, sections and buffers happen under the engine lock.
 */
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "render/FrameBuffers.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"

namespace screens {

SaveScreenButton SaveScreenButtonTable[SaveScreenButtonCount];
bool SaveScreenButtonDefined[SaveScreenButtonCount];
SaveScreenSectionsRecord SaveScreenSections;
SaveScreenBuffersRecord SaveScreenBuffers;
SaveScreenHoverRecord SaveScreenHoverState;

namespace {

uint8_t SlotFillColor[3] = {};

// The colour is kept red first but written blue first: red 10, green 20, blue 30 become the bytes
// 30, 20, 10. One or two bytes left over at the end stay untouched.
void FillWithSlotColour(std::vector<uint8_t>& buffer) {
  for (size_t i = 0; i + 3 <= buffer.size(); i += 3) {
    buffer[i] = SlotFillColor[2];
    buffer[i + 1] = SlotFillColor[1];
    buffer[i + 2] = SlotFillColor[0];
  }
}

}  // namespace

void SetSlotFillColor(int r, int g, int b) {
  engine::EngineLockGuard guard(engine::EngineLock);
  SlotFillColor[0] = static_cast<uint8_t>(r);
  SlotFillColor[1] = static_cast<uint8_t>(g);
  SlotFillColor[2] = static_cast<uint8_t>(b);
  // The label is laid on the colour again at the next hover.
  SaveScreenHoverState.labelRecord = 0;
}

uint8_t GetSlotFillColor0() { return SlotFillColor[0]; }
uint8_t GetSlotFillColor1() { return SlotFillColor[1]; }
uint8_t GetSlotFillColor2() { return SlotFillColor[2]; }

// The range test must come before the table is read, or a record number such as -1 would index
// outside it.
bool IsSaveSlotRecord(int r) {
  if (r < 1 || r > SaveScreenSlots || !SaveScreenButtonDefined[r]) return false;
  const int32_t type = SaveScreenButtonTable[r].type;
  return type == SaveSlotEmpty || type == SaveSlotUsed;
}

int SaveSlotStripRows() { return engine::IsNarrowScreen() ? 24 : 32; }

bool InitSaveScreen(int saveSection, int loadSection) {
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  engine::EngineLockGuard guard(engine::EngineLock);
  SaveScreenSections.saveSection = saveSection;
  SaveScreenSections.loadSection = loadSection;
  // The sections are already stored here, so they can be read back even when the screen size is
  // not usable.
  if (w <= 0 || h <= 0) return false;
  SaveScreenSections.setUp = 1;
  const size_t screen = render::ScreenBufferBytes(w, h);
  SaveScreenBuffersRecord& b = SaveScreenBuffers;
  b.colourTile.assign(SaveColourTileBytes, 0);
  b.colourBlock.assign(SaveColourBlockBytes, 0);
  // One strip row per screen row: 600 rows hold 18 whole strips of 32.
  b.slotStrips.assign(static_cast<size_t>(h) * SaveStripRowBytes + 8, 0);
  b.labelStrip.assign(SaveLabelStripBytes, 0);
  for (std::vector<uint8_t>* picture : {&b.parts, &b.partsMask, &b.background, &b.backgroundMask})
    picture->assign(screen, 0);
  FillWithSlotColour(b.colourTile);
  FillWithSlotColour(b.colourBlock);
  SaveScreenHoverState.labelRecord = 0;
  return true;
}

void FreeSaveScreen() {
  engine::EngineLockGuard guard(engine::EngineLock);
  SaveScreenBuffers = {};
  SaveScreenSections.setUp = 0;
  SaveScreenHoverState.labelRecord = 0;
}

int GetSaveScreenSection() { return SaveScreenSections.saveSection; }
int GetLoadScreenSection() { return SaveScreenSections.loadSection; }

}  // namespace screens
