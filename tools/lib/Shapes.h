#pragma once
// Drawing on generated pictures: filled shapes and gradients blended over what is there, and text
// through the engine's own glyph source. On a picture with an alpha plane a shape also adds its
// coverage there (source over), so a sprite is built from transparent up.
#include <cstdint>
#include <string_view>

#include "lib/Picture.h"

namespace tools {

// Every shape is clipped to the picture; alpha 255 paints over, 0 leaves the picture as it was.
void FillRect(Picture& picture, int x, int y, int w, int h, Rgb colour, int alpha = 255);
// The ellipse inscribed in the rectangle.
void FillEllipse(Picture& picture, int x, int y, int w, int h, Rgb colour, int alpha = 255);
// from at the top (vertical) or left edge of the rectangle, to at the far edge.
void FillGradient(Picture& picture, int x, int y, int w, int h, Rgb from, Rgb to, bool vertical, int alpha = 255);
// from at (cx, cy), to at radius r and beyond, over the whole picture.
void FillRadial(Picture& picture, int cx, int cy, int r, Rgb from, Rgb to, int alpha = 255);
// An outline of thickness t inside the rectangle.
void FrameRect(Picture& picture, int x, int y, int w, int h, int t, Rgb colour, int alpha = 255);
// count small squares of size s at places drawn from seed, inside the rectangle.
void Scatter(Picture& picture, int x, int y, int w, int h, int count, int s, uint32_t seed, Rgb colour, int alpha = 255);

// CP932 text with its top-left corner at (x, y), glyphs of cell height px, grey levels as coverage.
// False when no font can be made or a character has no glyph.
bool DrawText(Picture& picture, int x, int y, int px, std::string_view cp932, Rgb colour);

}  // namespace tools
