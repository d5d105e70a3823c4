#pragma once
// Name lists ("data01.lst", "data05.lst"): line i names picture i; every line ends with one LF.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// names are CP932 bytes, written as given (a name holding CR or LF makes the list say so).
std::vector<uint8_t> BuildNameList(const std::vector<std::string>& names);

}  // namespace tools
