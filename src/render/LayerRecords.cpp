// The object-parts layer and the blends that bake objects into the background and into slideshow
// pictures, and the slideshow layer baked into the background.
#include <cstring>
#include <mutex>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"
#include "render/ScreenEffects.h"

namespace render {

// A snapshot of screens::ObjectTable; KeepBakedObjects fills it and DrawLayerRecords draws from
// it, so later changes to the live table don't show until the next copy.
screens::ObjectRecord BakedObjectTable[screens::ObjectCount]{};

namespace {

// The slideshow loaders read BakedObjectTable outside EngineLock; they take a copy under this.
std::mutex bakedObjectsLock;

// Later entries cover earlier ones. A negative n draws nothing and one above ObjectCount stops at
// the table's end. With shownOnly false, objects of kind 0 are drawn as well.
void DrawObjects(const Target& target, const screens::ObjectRecord* objects, int n, bool shownOnly) {
  for (int i = 0; i < n && i < screens::ObjectCount; ++i) {
    const screens::ObjectRecord& o = objects[i];
    if (shownOnly && o.kind == 0) continue;
    DrawRect(target, FrameBuffers.SystemPartsPicture, FrameBuffers.SystemPartsMask, o.x, o.y, o.w, o.h, o.srcX,
             o.srcY, 255);
  }
}

}  // namespace

// The mutex covers the copy, not ObjectTable itself, which must hold still during the call.
void KeepBakedObjects() {
  std::lock_guard guard(bakedObjectsLock);
  std::memcpy(BakedObjectTable, screens::ObjectTable, sizeof BakedObjectTable);
}

bool DrawOverlayLayer() {
  if (engine::GameMode == 6) return true;
  const EffectRecord& parts = EffectRecords[OverlayPictureRecord];
  const SizedPicture& picture = ObjectPartsPicture;
  // The top screen row takes the last stored picture row.
  const int64_t lastRow = int64_t{parts.height} - 1;
  const RowWalk src{PicturePlane(picture, false), parts.sourceX, lastRow, -1};
  const RowWalk mask{PicturePlane(picture, true), parts.sourceX, lastRow, -1};
  const Target frame = FrameTarget();
  // Screen row y is stored row height - 1 - y, so with 600 rows y = 0 starts at row 599 and the
  // step of -1 moves down the screen.
  DrawRows(frame, parts.x, frame.height - 1 - int64_t{parts.y}, -1, src, &mask, parts.width, parts.height,
           parts.alpha);
  return true;
}

// Copies the background to PreviousPicture, draws the first n objects there and copies the result
// back, so the old content of PreviousPicture is lost. With either buffer missing nothing changes.
bool BakeObjectsIntoBackground(int n) {
  if (!FrameBuffers.PreviousPicture || !FrameBuffers.BackgroundBuffer) return true;
  const Target previous{FrameBuffers.PreviousPicture, engine::GetScreenWidth(), engine::GetScreenHeight()};
  const Target background{FrameBuffers.BackgroundBuffer, previous.width, previous.height};
  BlendWhole(previous, FrameBuffers.BackgroundBuffer, nullptr, 255);
  DrawObjects(previous, screens::ObjectTable, n, false);
  BlendWhole(background, FrameBuffers.PreviousPicture, nullptr, 255);
  return true;
}

bool DrawLayerRecords(uint8_t* buffer, int n) {
  screens::ObjectRecord objects[screens::ObjectCount];
  {
    // The lock is held for the copy alone, so the slower drawing doesn't hold up KeepBakedObjects.
    std::lock_guard guard(bakedObjectsLock);
    std::memcpy(objects, BakedObjectTable, sizeof objects);
  }
  DrawObjects({buffer, engine::GetScreenWidth(), engine::GetScreenHeight()}, objects, n, true);
  return true;
}

bool ApplyTransitionLayer() {
  const EffectRecord& slideshow = EffectRecords[SlideshowRecord];
  const Target background{FrameBuffers.BackgroundBuffer, engine::GetScreenWidth(), engine::GetScreenHeight()};
  // 0x2 and 0x20 win over 0x10: they blend the whole picture at the record's alpha, while 0x10
  // goes by the mask at 255. Other kinds leave the background as it is.
  if (slideshow.kind & (0x2 | 0x20)) {
    BlendWhole(background, FrameBuffers.SlideshowPicture, nullptr, slideshow.alpha);
  } else if (slideshow.kind & 0x10) {
    BlendWhole(background, FrameBuffers.SlideshowPicture, FrameBuffers.SlideshowPictureMask, 255);
  }
  return true;
}

}  // namespace render
