/*
 * Configures, loads, draws and frees a two-layer plate whose state lives in the global NamePlate.
 * SetupNamePlate has to run first: it fixes the size, allocates the four buffers and loads entry 0
 * as the background, after which LoadNamePicture can fill the name layer. Both go through
 * LoadPackedPicture, which finds the archive item and decodes it. DrawNamePlate then blends the
 * two layers row by row into a bottom-first frame, clipped to the screen.
 */
#include "render/NamePlate.h"

#include <algorithm>
#include <span>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/MissingFile.h"
#include "platform/Files.h"
#include "render/Blend.h"
#include "render/EffectRecords.h"
#include "render/PackedPicture.h"
#include "render/PictureArchive.h"
#include "render/PictureLoaders.h"
#include "story/MessageRecords.h"

namespace render {

NamePlateSettings NamePlate;
const char kNamePlateArchiveError[] = "lhkvno[0x66051457]";

namespace {

constexpr int kDefaultWidth = 256;
constexpr int kDefaultHeight = 32;
constexpr int kDefaultY = 435;
constexpr int kBacklogMode = 6;

// Returns 0 for a width or height of 0 or below, so a negative size never turns into a huge
// size_t.
size_t PlatePixels() {
  if (NamePlate.width <= 0 || NamePlate.height <= 0) return 0;
  return static_cast<size_t>(NamePlate.width) * static_cast<size_t>(NamePlate.height);
}

}  // namespace

void LoadPackedPicture(int entry, uint8_t* picture, uint8_t* mask, size_t capacityPixels) {
  engine::EngineLockGuard guard(engine::EngineLock);
  platform::InputFile file(NamePlate.archive);
  if (!file.IsOpen()) return engine::ReportMissingFile(kNamePlateArchiveError);
  ArchiveItem item;
  if (!picture || !mask || entry < 0 || !FindSpriteItem(file, entry, item) || !file.Seek(item.offset)) return;
  // The item's size comes from the archive: no more is read than the plate's pixels can use.
  const size_t pixels = std::min(PlatePixels(), capacityPixels);
  std::vector<uint8_t> data;
  if (!platform::TryResize(data, static_cast<size_t>(std::min<uint64_t>(item.size, MaxPackedSpriteBytes(pixels))))) return;
  // Shrinks the data to the bytes really read, so that a short file does not feed zero bytes to
  // DecodeSprite as runs.
  data.resize(file.Read(data.data(), data.size()));
  DecodeSprite(data, picture, mask, pixels);
}

void SetupNamePlate(int on, int width, int height, int x, int y) {
  if (on == 0) {
    NamePlate.On = 0;
    return;
  }
  NamePlate.width = width != 0 ? width : kDefaultWidth;
  NamePlate.height = height != 0 ? height : kDefaultHeight;
  NamePlate.y = y != 0 ? y : kDefaultY;
  NamePlate.x = x;
  NamePlate.On = 1;
  // Sizes come from the script: a plate wider or taller than the screen is given no pixels.
  const bool fits = NamePlate.width > 0 && NamePlate.height > 0 && NamePlate.width <= engine::GetScreenWidth() &&
                    NamePlate.height <= engine::GetScreenHeight();
  const size_t bytes = fits ? PlatePixels() * 3 : 0;
  // With the size at 0, PlatePixels gives 0 and DrawNamePlate returns early, although On stays 1.
  if (!fits) NamePlate.width = NamePlate.height = 0;
  for (auto* b : {&NamePlate.plate, &NamePlate.plateMask, &NamePlate.name, &NamePlate.nameMask}) b->assign(bytes, 0);
  LoadPackedPicture(0, NamePlate.plate.data(), NamePlate.plateMask.data(), PlatePixels());
}

void LoadNamePicture(int entry, int keep) {
  if (keep) return;
  LoadPackedPicture(entry, NamePlate.name.data(), NamePlate.nameMask.data(), PlatePixels());
}

void DrawNamePlate(uint8_t* frame, int alpha) {
  const EffectRecord& plate = EffectRecords[NamePlateRecord];
  // In the backlog the viewed message decides whether a plate is shown: an index outside the
  // records, or a namePlateIndex of 0, draws nothing. Elsewhere the plate record's subKind
  // decides.
  if (engine::GameMode == kBacklogMode) {
    const int v = story::BacklogViewIndex;
    if (v < 0 || v >= story::MessageRecordCount || story::MessageRecords[v].namePlateIndex == 0) return;
  } else if (plate.subKind == 0) {
    return;
  }
  const int sw = engine::GetScreenWidth(), sh = engine::GetScreenHeight();
  const int w = NamePlate.width, h = NamePlate.height;
  if (!frame || w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || NamePlate.plate.size() < PlatePixels() * 3) return;
  const int64_t y = NamePlate.y != 0 ? NamePlate.y : plate.y;
  // Clipped to the frame: the position comes from the script.
  const int64_t x0 = std::max<int64_t>(NamePlate.x, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{NamePlate.x} + w, sw);
  if (x1 <= x0) return;
  // Skips the pixels cut off at the left. With x = -10 and width 256, x0 is 0, from is 30 and
  // bytes is 246 * 3 = 738.
  const size_t from = static_cast<size_t>(x0 - NamePlate.x) * 3;
  const int bytes = static_cast<int>((x1 - x0) * 3);
  // Both pictures and frame are stored bottom row first, hence the two flips. With y 435 and
  // height 32, stored row 0 goes to screen row 465 and row 30 to 435.
  for (int r = 0; r <= h - 2; ++r) {
    const int64_t screenRow = y + h - 2 - r;
    if (screenRow < 0 || screenRow >= sh) continue;
    uint8_t* dst = frame + (static_cast<size_t>(sh - 1 - screenRow) * sw + static_cast<size_t>(x0)) * 3;
    const size_t at = static_cast<size_t>(r) * static_cast<size_t>(w) * 3 + from;
    // The name is blended second so that it lies over the plate; it fades by the record's alpha,
    // independently of the argument.
    BlendRowsMasked(dst, NamePlate.plate.data() + at, NamePlate.plateMask.data() + at, bytes, alpha);
    BlendRowsMasked(dst, NamePlate.name.data() + at, NamePlate.nameMask.data() + at, bytes, plate.alpha);
  }
}

void FillNamePlate(uint8_t c0, uint8_t c1, uint8_t c2) {
  engine::EngineLockGuard guard(engine::EngineLock);
  for (size_t i = 0; i + 2 < NamePlate.plate.size(); i += 3) {
    NamePlate.plate[i] = c0;
    NamePlate.plate[i + 1] = c1;
    NamePlate.plate[i + 2] = c2;
  }
}

void FreeNamePlate() {
  if (!NamePlate.On) return;
  for (auto* b : {&NamePlate.plate, &NamePlate.plateMask, &NamePlate.name, &NamePlate.nameMask}) {
    // clear alone keeps the capacity, so shrink_to_fit asks for its release. Width and height stay
    // set; the buffer size test in DrawNamePlate then stops drawing.
    b->clear();
    b->shrink_to_fit();
  }
}

}  // namespace render
