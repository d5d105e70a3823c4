#pragma once
// The layout archive ("data06.qvx"): numbered sections of layout commands behind the same index as
// the scenario archives (entries of 8 lowercase hexadecimal digits, "ffffffff" last), the whole
// file position-scrambled with the key.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// sections are CP932 text, section k the k-th, each as given: a section meant to end ends with '$'.
std::vector<uint8_t> BuildLayoutArchive(const std::vector<std::string>& sections, uint8_t key);

}  // namespace tools
