// Stand-ins for what the save data has not built yet.
#include "savedata/QuickSave.h"
#include "savedata/SaveSlot.h"
#include "savedata/SaveStamp.h"

namespace savedata {

bool SaveQuick(std::string_view) { return false; }
bool ReadSaveSlotTime(platform::InputFile&, int) { return false; }
bool SaveSlot(int) { return false; }
bool BuildSaveSlotLabel(int, uint8_t*, uint8_t*) { return true; }

}  // namespace savedata
