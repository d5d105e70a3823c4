#pragma once
// Name lists ("data01.lst", "data05.lst"): line i, ended by one LF, names picture i.
#include <string_view>

namespace story {

// base + the line number of name among lines 0 to 100 of listFile, or -1 (also when the file can't
// be read). Lines are compared whole, byte for byte; a CR before the LF stays part of the line.
int FindInList(std::string_view name, std::string_view listFile, int base);

}  // namespace story
