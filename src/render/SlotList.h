#pragma once
// What the story screen's list of save slots and the save and load screens draw alike: item-text
// cells and icons, a slot's number, its title and the date label beside the thumbnail. Every draw
// is clipped to the frame and to the pictures it reads.
#include <cstdint>

#include "render/CompositorDraw.h"

namespace render {

// rows rows of a top-down glyph mask from (maskX, row0), in colour, at screen (x, top).
void DrawMaskCell(const Plane& mask, int64_t maskX, int64_t row0, const RowWalk& colour, int64_t x, int64_t top,
                  int64_t w, int64_t rows);
// An inline icon of an item or choice text: 24 rows of the icon sheet from the screen row top, one
// sheet row lower than in the message text.
void DrawItemIcon(char mark, uint8_t c, int64_t x, int64_t top);

// number (1-99) in the 16 x 16 digit cells of a screen-sized parts picture, left of the slot whose
// top row is y: the tens beside the units when there are two digits, the units alone further right.
void DrawSlotNumber(const uint8_t* parts, const uint8_t* mask, int64_t y, int number);

// A slot title at (x, y): the icons its item line names, its other cells from strip (slot rows
// from stripRow on), rows rows of each cell from the row above y, in colour.
void DrawSlotTitle(const char* line, const Plane& strip, int64_t stripRow, const RowWalk& colour, int64_t x,
                   int64_t y, int64_t rows);

// The first cells cells of a date label laid out in mask (26 to a line), in colour, under the
// thumbnail.
void DrawSlotLabel(const Plane& mask, const RowWalk& colour, int cells);

// Where the slot lists show the hovered slot's thumbnail.
int64_t SlotThumbnailX();
int64_t SlotThumbnailY();

}  // namespace render
