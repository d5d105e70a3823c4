// Stand-ins for what the save data has not built yet.
#include "savedata/SaveStamp.h"

namespace savedata {

bool ReadSaveSlotTime(platform::InputFile&, int) { return false; }

}  // namespace savedata
