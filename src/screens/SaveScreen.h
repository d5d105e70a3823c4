#pragma once
// The save and load screens (GameMode 51 and 52).
#include <cstdint>

namespace screens {

// The screen's buttons by record number: 0 the background, 1-14 the slots (type 0 empty, 1 used;
// value the save number), further records the screen's other buttons.
struct SaveScreenButton {
  int32_t x, y, width, height, sourceX, sourceY, seventh, eighth, type, value;
};
constexpr int SaveScreenButtonCount = 128;
extern SaveScreenButton SaveScreenButtonTable[SaveScreenButtonCount];

// The layout sections of the two screens, kept for every opening.
bool InitSaveScreen(int saveSection, int loadSection);
int GetSaveScreenSection();
int GetLoadScreenSection();
// Builds the screen from section; mode becomes the mode to return to when it is 55, 63, 64, 67 or
// below 50. The caller sets GameMode 51 or 52.
bool OpenSaveSystem(int section, int mode);
// The right click: as a click on the close button.
bool SaveScreenClose();

}  // namespace screens
