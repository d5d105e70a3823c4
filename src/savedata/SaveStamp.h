#pragma once
// The time stamp of a save slot.
#include "platform/Files.h"

namespace savedata {

// Reads 16 bytes from the file's current position (callers put it at 10,958) into
// SlotTimeTable[slot].
bool ReadSaveSlotTime(platform::InputFile& file, int slot);

}  // namespace savedata
