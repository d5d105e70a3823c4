#pragma once
// The free-parts layer: a sprite of "data08.qvx" in FreePartsPicture, shown through the fade record
// (ExtraEffectRecords[FadeRecord]) whose rectangle keeps to the picture.

namespace render {

// Two blocks of width x height x 3 bytes for the free-parts picture and its mask, the previous ones
// freed; the size is held to the screen, and a size below 1 allocates nothing. The fade record
// takes the size allocated (0 x 0 for none). Holds EngineLock.
bool AllocFreePartsPicture(int width, int height);

// Sprite s of "data08.qvx" into the free-parts picture at the fade record's width and height, held
// to the picture's own size.
void LoadFreePartsSprite(int s);

// The fade record takes the rectangle, clipped to the free-parts picture: the source corner lies
// within it and the size reaches no further than its edges.
void PlaceFreeParts(int x, int y, int width, int height, int sourceX, int sourceY);

}  // namespace render
