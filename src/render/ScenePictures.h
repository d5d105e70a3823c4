#pragma once
// Pictures of the story screen that the window, font and parts commands load and the compositor
// draws. Each keeps the size it was allocated with; drawing never leaves it.
#include <cstdint>

namespace render {

// A picture with a per-byte mask, both width x height x 3 bytes, rows bottom first.
struct SizedPicture {
  uint8_t* pixels = nullptr;
  uint8_t* mask = nullptr;
  int width = 0;
  int height = 0;
};

extern SizedPicture WindowPicture;       // the custom message window (screen-sized)
extern SizedPicture FreePartsPicture;    // the free-parts layer, of its record's size
extern SizedPicture ObjectPartsPicture;  // the object-parts layer, of its record's size
extern SizedPicture IconSheet;           // inline icons: 24 x 24 cells, 400 x 200

// The icon offsets of the inline-icon sheet.
extern int IconOffsetX;
extern int IconOffsetY;

// Set while the name plate comes from the loaded template picture.
extern uint8_t NameTemplateFlag;

// (Re)allocates both buffers at width x height, zero-filled; false (picture emptied) when the size is
// not positive or memory runs out.
bool AllocateSizedPicture(SizedPicture& picture, int width, int height);
// Allocated anew (cleared) unless it already has the screen's size; false when it can't be.
bool EnsureScreenSizedPicture(SizedPicture& picture);
void FreeSizedPicture(SizedPicture& picture);

}  // namespace render
