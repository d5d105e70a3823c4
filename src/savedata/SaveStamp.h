#pragma once
// The time stamp of a save slot.
#include <cstdint>

#include "platform/Files.h"

namespace savedata {

// Reads 16 bytes from the file's current position (callers put it at 10,958) into
// SlotTimeTable[slot].
bool ReadSaveSlotTime(platform::InputFile& file, int slot);
// The slot's date label: the colour strip filled, the label laid into the glyph strip.
bool BuildSaveSlotLabel(int slot, uint8_t* colourStrip, uint8_t* glyphStrip);

}  // namespace savedata
