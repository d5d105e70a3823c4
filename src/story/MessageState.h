#pragma once
// Cells the message commands leave for the click that ends the page.
#include <cstdint>

namespace story {

// Set by MoveAll when the voice may play on across the click; the click reads and clears it.
extern uint8_t KeepVoiceMark;

// CommandCounter as MoveAllB saved it; the click that ends the page puts it back.
struct SavedCommandCountRecord {
  uint8_t saved = 0;
  int32_t count = 0;
};
extern SavedCommandCountRecord SavedCommandCount;

// The text origin SetFontPosition set, until the window is erased.
struct FontPositionOverrideRecord {
  uint8_t on = 0;
  int32_t x = 0;
  int32_t y = 0;
};
extern FontPositionOverrideRecord FontPositionOverride;

// Most cells a message shows.
constexpr int kMessageCellLimit = 78;
// The auto-mode delay (ms) of a page of cells cells, by the player's auto speed and the voice.
int32_t AutoModeDelay(int cells);

}  // namespace story
