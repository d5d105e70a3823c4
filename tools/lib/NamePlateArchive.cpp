/*
 * Puts the plate before the names and packs them together as a sprite archive.
 */
#include "lib/NamePlateArchive.h"

#include "lib/PictureArchive.h"

namespace tools {

std::optional<std::vector<uint8_t>> BuildNamePlateArchive(const Picture& plate, const std::vector<Picture>& names) {
  std::vector<Picture> entries{plate};
  for (const Picture& name : names) {
    // Only sizes are compared here; BuildSpriteArchive refuses invalid pictures.
    if (name.width != plate.width || name.height != plate.height) return std::nullopt;
    entries.push_back(name);
  }
  return BuildSpriteArchive(entries);
}

}  // namespace tools
