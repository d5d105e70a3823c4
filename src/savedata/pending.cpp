// Stand-ins for what the save files have not built yet.
#include "savedata/QuickSave.h"

namespace savedata {

bool SaveQuick(std::string_view) { return true; }

}  // namespace savedata
