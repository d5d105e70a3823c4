#pragma once
// Name-plate archives: the plate picture as entry 0, then the speakers' name pictures (entry n is
// name cell n), all of the plate's size, each as sprite runs with alpha. The index is a sprite
// archive's: n + 1 entries of absolute offsets, no terminator. A further entry may hold an
// inline-icon sheet of its own size, which the engine decodes as far as the plate's size reaches.
#include <cstdint>
#include <optional>
#include <vector>

#include "lib/Picture.h"

namespace tools {

// Empty when a picture is invalid or a name's size differs from the plate's.
std::optional<std::vector<uint8_t>> BuildNamePlateArchive(const Picture& plate, const std::vector<Picture>& names);

}  // namespace tools
