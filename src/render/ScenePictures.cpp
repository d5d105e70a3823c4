/*
 * Holds the scene's shared pictures, each a pixel and a mask buffer of equal size owned by its
 * SizedPicture. Allocation frees the old buffers first and leaves the record empty on failure.
 */
#include "render/ScenePictures.h"

#include <cstddef>
#include <new>

#include "engine/Config.h"

namespace render {

SizedPicture WindowPicture;
SizedPicture FreePartsPicture;
SizedPicture ObjectPartsPicture;
SizedPicture IconSheet;
int IconOffsetX = 0;
int IconOffsetY = 0;
uint8_t NameTemplateFlag = 0;

void FreeSizedPicture(SizedPicture& picture) {
  delete[] picture.pixels;
  delete[] picture.mask;
  // Without this reset a second free would delete the same buffers again.
  picture = {};
}

bool AllocateSizedPicture(SizedPicture& picture, int width, int height) {
  FreeSizedPicture(picture);
  // At the limit of 8192 x 8192 each buffer takes 201,326,592 bytes.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
  picture.pixels = new (std::nothrow) uint8_t[bytes]();
  picture.mask = new (std::nothrow) uint8_t[bytes]();
  if (!picture.pixels || !picture.mask) {
    FreeSizedPicture(picture);
    return false;
  }
  picture.width = width;
  picture.height = height;
  return true;
}

bool EnsureScreenSizedPicture(SizedPicture& picture) {
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  // A picture that already fits keeps its contents; any other size gives a new one filled with
  // zeros.
  if (picture.pixels && picture.width == w && picture.height == h) return true;
  return AllocateSizedPicture(picture, w, h);
}

}  // namespace render
