#pragma once
// The numbered save slots ("data\save%.2d.qvx").

namespace savedata {

// Writes the game into slot; false when the file can't be written.
bool SaveSlot(int slot);

}  // namespace savedata
