#pragma once
// The save and load screens (GameMode 51 and 52): up to 14 slots a page, each with its number and
// the title saved in it; the slot under the pointer shows its date label and thumbnail. Each page
// is a section of "data06.qvx".
#include <cstddef>
#include <cstdint>
#include <vector>

namespace screens {

// The screen's buttons by record number: 0 the background, 1-14 the slots (type 0 empty, 1 used;
// value the save number), 20 the value display, 21 the mode button, 40 + n the objects, 127 the
// close button, page buttons at the record their command names.
struct SaveScreenButton {
  int32_t x, y, width, height, sourceX, sourceY, seventh, eighth, type, value;
};
constexpr int SaveScreenButtonCount = 128;
extern SaveScreenButton SaveScreenButtonTable[SaveScreenButtonCount];
// Which records the page being shown defined; only those are drawn and hit.
extern bool SaveScreenButtonDefined[SaveScreenButtonCount];

constexpr int SaveScreenSlots = 14;
constexpr int SaveScreenCloseRecord = 127;
// Record types.
constexpr int32_t SaveSlotEmpty = 0, SaveSlotUsed = 1, SaveValueDisplay = 2, SaveModeToSave = 4,
                  SaveModeToLoad = 8, SaveBackgroundPlain = 16, SaveBackgroundMasked = 32, SavePageButton = 256,
                  SaveCloseButton = 4096, SaveObject = 0x10000;
// Record r is one of the page's slots, empty or used.
bool IsSaveSlotRecord(int r);

struct SaveScreenSectionsRecord {
  int32_t saveSection = 0;
  int32_t loadSection = 0;
  int32_t setUp = 0;       // SetSaveSysSetup ran
  int32_t returnMode = 0;  // the mode the close button goes back to
};
extern SaveScreenSectionsRecord SaveScreenSections;

// Allocated by InitSaveScreen, freed by FreeSaveScreen. The background and its mask are the
// screen's own, so that what the story keeps in the shared pictures (a caption band, a cover) is
// still there when it comes back.
struct SaveScreenBuffersRecord {
  std::vector<uint8_t> colourTile;    // 1,728 bytes of the slot fill colour
  std::vector<uint8_t> colourBlock;   // 880 x 128 pixels of it: the colour of titles and labels
  std::vector<uint8_t> slotStrips;    // glyph rows of 880 pixels, screen height of them; a slot's rows
  std::vector<uint8_t> labelStrip;    // 880 x 256 pixels: the date label's glyphs
  std::vector<uint8_t> parts, partsMask;
  std::vector<uint8_t> background, backgroundMask;
};
extern SaveScreenBuffersRecord SaveScreenBuffers;

constexpr size_t SaveColourTileBytes = 1'728;
constexpr size_t SaveColourBlockBytes = 337'928;
constexpr size_t SaveLabelStripBytes = 675'848;
constexpr size_t SaveStripRowBytes = 2'640;
// Rows of a slot's title strip: 32, or 24 on a 640 x 480 screen.
int SaveSlotStripRows();

// The hover's cells: the last hovered record (-1 none) for the hover sound, and the label the
// hover built, kept while the pointer rests on that used slot and the slot is not saved again.
struct SaveScreenHoverRecord {
  int32_t lastHovered = -1;
  int32_t labelRecord = 0;   // 0: no label built
  int32_t labelSave = -1;
  int32_t labelCells = 0;
};
extern SaveScreenHoverRecord SaveScreenHoverState;

// SetSaveSysSetup: keeps the sections and allocates the buffers, the colour ones filled with the
// slot fill colour. False, nothing allocated, when the screen size is not set.
bool InitSaveScreen(int saveSection, int loadSection);
void FreeSaveScreen();
int GetSaveScreenSection();
int GetLoadScreenSection();
// Builds the page from section; mode becomes the mode to return to when it is 55, 63, 64, 67 or
// below 50. The caller sets GameMode 51 or 52.
bool OpenSaveSystem(int section, int mode);
// The right click: as a click one pixel inside the close button's corner.
bool SaveScreenClose();

}  // namespace screens
