#pragma once
// The script-configured name plate of the message window.
#include <cstdint>

namespace render {

struct NamePlateSettings {
  uint8_t On = 0;  // the compositor draws this plate instead of the built-in or template one
};

extern NamePlateSettings NamePlate;

// Draws plate and name into the frame at alpha.
void DrawNamePlate(uint8_t* frame, int alpha);
// Unless keep is set, loads entry into the name picture and its mask.
bool LoadNamePicture(int entry, int keep);

}  // namespace render
