#pragma once
// The quick-save layout, written by the quick-save button, the side menu and the automatic save.
#include <string_view>

namespace savedata {

// Writes the quick layout to path; false, the old file kept, when the file can't be written.
bool SaveQuick(std::string_view path);

}  // namespace savedata
