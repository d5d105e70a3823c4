/*
 * Allocates, fills and places the free-parts picture, with the shared fade record carrying its
 * rectangle. Allocation writes the size into that record and loading reads it back, so a load
 * after PlaceFreeParts decodes at the placed size, which may be smaller than the picture.
 */
#include "render/FreeParts.h"

#include <algorithm>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "render/EffectRecords.h"
#include "render/PictureLoaders.h"
#include "render/ScenePictures.h"

namespace render {

namespace {

EffectRecord& Fade() { return ExtraEffectRecords[FadeRecord]; }

}  // namespace

bool AllocFreePartsPicture(int width, int height) {
  engine::EngineLockGuard guard(engine::EngineLock);
  const bool allocated = AllocateSizedPicture(FreePartsPicture, std::min(width, engine::GetScreenWidth()),
                                              std::min(height, engine::GetScreenHeight()));
  Fade().width = FreePartsPicture.width;
  Fade().height = FreePartsPicture.height;
  return allocated;
}

void LoadFreePartsSprite(int s) {
  engine::EngineLockGuard guard(engine::EngineLock);
  const SizedPicture& p = FreePartsPicture;
  // The record's size may come from a save: the decode never runs past the picture.
  const int w = std::clamp(Fade().width, 0, p.width);
  const int h = std::clamp(Fade().height, 0, p.height);
  LoadSprite08(s, p.pixels, p.mask, w, h);
}

void PlaceFreeParts(int x, int y, int width, int height, int sourceX, int sourceY) {
  const SizedPicture& p = FreePartsPicture;
  EffectRecord& r = Fade();
  r.x = x;
  r.y = y;
  // The source corner must be clipped first, because the size limits below are measured from it.
  // In a picture 200 wide, a sourceX of 150 cuts a width of 100 to 50.
  r.sourceX = std::clamp(sourceX, 0, p.width);
  r.sourceY = std::clamp(sourceY, 0, p.height);
  r.width = std::clamp(width, 0, p.width - r.sourceX);
  r.height = std::clamp(height, 0, p.height - r.sourceY);
}

}  // namespace render
