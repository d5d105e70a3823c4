#pragma once
// The numbered save slots ("data\save%.2d.qvx") and the loads of the slots and the quick save.
// A load is read whole and checked when it is asked for, before anything of the game changes;
// the fade that performs it later restores from those checked bytes.
#include <string>
#include <string_view>

namespace savedata {

// Slot numbers "data\save%.2d.qvx" is written for; 99 is the quick save's file.
constexpr int LastSaveSlot = 98;
constexpr char QuickSavePath[] = "data\\save99.qvx";

// "data\save%.2d.qvx" of slot.
std::string SlotSavePath(int slot);

// Writes the game into slot; false, the old file kept, when the file can't be written.
bool SaveSlot(int slot);

// Reads and checks the slot's file / the quick save and holds it for the load; false when it is
// missing or refused, with the "can't be read" box queued and nothing else changed.
bool PrepareSlotLoad(int slot);
bool PrepareQuickLoad();
// True while a checked save of path is held for the load.
bool HoldsCheckedLoad(std::string_view path);
// Drops a held save (the game's resets: a load asked for before them is not for the game after).
void ForgetCheckedLoad();

// The load steps from the held checked save when it is the one asked for, else from the file read
// and checked now; false, nothing changed, when it can't be read.
bool LoadSlot(int slot);
bool LoadQuick(std::string_view path);

// After a save: the slot's time stamp back into SlotTimeTable.
bool ReadSlotDate(int slot);

}  // namespace savedata
