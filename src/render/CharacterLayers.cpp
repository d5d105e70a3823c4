#include "render/CharacterLayers.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "engine/Config.h"
#include "platform/Rand15.h"
#include "render/Blend.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"

namespace render {

CharacterLayerSetRecord CharacterLayerSet;

namespace {

constexpr int kBuffersPerSlot = 4;
constexpr int kSlotCount = CharacterLayerSlots + 1;

std::unique_ptr<uint8_t[]> owned[kSlotCount][kBuffersPerSlot];

uint8_t* CharacterLayerBuffers::*const kBufferFields[kBuffersPerSlot] = {
    &CharacterLayerBuffers::picture, &CharacterLayerBuffers::mask, &CharacterLayerBuffers::partsPicture,
    &CharacterLayerBuffers::partsMask};

int RandomPhase() { return platform::Rand15() * LayerWaitTableEntries / 32768; }

// Slot 0, 1, or 2 for any other value.
int LayerSlotOf(int slot) { return slot == 0 || slot == 1 ? slot : 2; }

using RowBlend = int (*)(uint8_t*, const uint8_t*, const uint8_t*, int, int);

// Screen rows y .. y + h - 1 from source rows sy .. sy + h - 1 of a screen-sized picture, through
// its mask. Only what leaves the frame or the picture is cut, so rectangles inside both draw exactly.
void DrawLayerRect(const uint8_t* picture, const uint8_t* mask, int64_t x, int64_t y, int64_t w, int64_t h,
                   int64_t sx, int64_t sy, int alpha, RowBlend blend) {
  uint8_t* frame = FrameBuffers.FrameBuffer;
  const int64_t W = engine::GetScreenWidth(), H = engine::GetScreenHeight();
  if (!frame || !picture || !mask || alpha <= 0 || W <= 0 || H <= 0) return;
  const int64_t left = std::max<int64_t>({0, -x, -sx});
  const int64_t right = std::min<int64_t>({w, W - x, W - sx});
  const int64_t top = std::max<int64_t>({0, -y, -sy});
  const int64_t bottom = std::min<int64_t>({h, H - y, H - sy});
  if (right <= left || bottom <= top) return;
  const int bytes = static_cast<int>((right - left) * 3);
  for (int64_t k = top; k < bottom; ++k) {
    const size_t to = static_cast<size_t>(((H - 1 - (y + k)) * W + x + left) * 3);
    const size_t from = static_cast<size_t>(((H - 1 - (sy + k)) * W + sx + left) * 3);
    blend(frame + to, picture + from, mask + from, bytes, alpha);
  }
}

// Record 47's parts rectangle over layer slot s: one row more than its height, starting a row
// above, placed relative to the slot.
// Parts are placed relative to slot s: h + 1 rows of the parts record's width from its source one
// row up, at its position one row up.
void DrawPartsRect(const uint8_t* picture, const uint8_t* mask, int s, const EffectRecord& parts, int alpha) {
  const EffectRecord& slot = EffectRecords[LayerPictureRecord + s];
  DrawLayerRect(picture, mask, int64_t{slot.x} + parts.x, int64_t{slot.y} + parts.y - 1, parts.width,
                int64_t{parts.height} + 1, parts.sourceX, int64_t{parts.sourceY} - 1, alpha, BlendRowsMasked);
}

// Record alphas 1-255 draw at a + 1 (255 through the mask alone), 0 and below draw nothing; a value
// past 255 (from a damaged save) draws as 255 does.
int LayerAlpha(int32_t a) { return a <= 0 ? 0 : std::min(a, 255) + 1; }

int FadeAlpha(int32_t a) { return std::clamp(a, 0, 255); }

}  // namespace

bool AllocCharacterLayers() {
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  if (w <= 0 || h <= 0) return false;
  const size_t bytes = ScreenBufferBytes(w, h);
  std::unique_ptr<uint8_t[]> fresh[kSlotCount][kBuffersPerSlot];
  for (int s = 0; s < kSlotCount; ++s) {
    for (int b = 0; b < kBuffersPerSlot; ++b) {
      if (owned[s][b]) continue;
      fresh[s][b].reset(new (std::nothrow) uint8_t[bytes]());
      if (!fresh[s][b]) return false;
    }
  }
  for (int s = 0; s < kSlotCount; ++s) {
    for (int b = 0; b < kBuffersPerSlot; ++b) {
      if (fresh[s][b]) owned[s][b] = std::move(fresh[s][b]);
      CharacterLayerSet.slots[s].*kBufferFields[b] = owned[s][b].get();
    }
  }
  CharacterLayerSet.active = 1;
  return true;
}

bool FreeCharacterLayers() {
  const bool wasActive = CharacterLayerSet.active != 0;
  for (int s = 0; s < kSlotCount; ++s) {
    for (int b = 0; b < kBuffersPerSlot; ++b) owned[s][b].reset();
    CharacterLayerSet.slots[s] = {};
  }
  CharacterLayerSet.active = 0;
  return wasActive;
}

bool LoadCharacterLayer(int picture, int parts, int slot) {
  if (!CharacterLayerSet.active) return false;
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  const int phase = RandomPhase();
  const bool layer = slot >= 0 && slot < CharacterLayerSlots;
  const CharacterLayerBuffers& buffers = CharacterLayerSet.slots[layer ? slot : StagingLayerSlot];
  LoadSprite(picture, buffers.picture, buffers.mask, w, h);
  if (parts != 0) LoadSprite(parts, buffers.partsPicture, buffers.partsMask, w, h);
  if (layer) {
    EffectRecords[LayerPartsRecord + slot].subKind = parts;
    EffectRecords[LayerPictureRecord + slot].subKind = picture;
    CharacterLayerSet.animation[slot].phase = phase;
    CharacterLayerSet.animation[slot].state = 0;
  } else {
    EffectRecords[LayerMoveRecord].subKind = picture;
    EffectRecords[LayerPartsMoveRecord].subKind = parts;
  }
  return true;
}

void CopyCharacterLayer(int slot) {
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  if (w <= 0 || h <= 0) return;
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 3;
  const CharacterLayerBuffers& from = CharacterLayerSet.slots[StagingLayerSlot];
  const CharacterLayerBuffers& to = CharacterLayerSet.slots[LayerSlotOf(slot)];
  for (auto field : kBufferFields) {
    if (to.*field && from.*field) std::memcpy(to.*field, from.*field, bytes);
  }
}

void RandomizeLayerPhase(int slot) {
  if (slot < 0 || slot >= CharacterLayerSlots) return;
  LayerAnimationState& a = CharacterLayerSet.animation[slot];
  a.phase = RandomPhase();
  a.tick = 0;
  a.frame = 0;
  a.wait = 0;
  a.state = 0;
}

bool DrawCharacterLayers() {
  if (!CharacterLayerSet.active) return false;
  const EffectRecord& change = EffectRecords[LayerMoveRecord];
  const EffectRecord& parts = EffectRecords[LayerPartsMoveRecord];
  const CharacterLayerBuffers& staging = CharacterLayerSet.slots[StagingLayerSlot];
  for (int s = 0; s < CharacterLayerSlots; ++s) {
    const EffectRecord& layer = EffectRecords[LayerPictureRecord + s];
    const CharacterLayerBuffers& buffers = CharacterLayerSet.slots[s];
    if (layer.kind != 0) {
      DrawLayerRect(buffers.picture, buffers.mask, layer.x, layer.y, layer.width, layer.height, layer.sourceX,
                    layer.sourceY, LayerAlpha(layer.alpha), BlendRowsMaskedRounded);
    }
    // The slot's parts stand while their record is on, drawn as a parts fade draws them.
    const EffectRecord& own = EffectRecords[LayerPartsRecord + s];
    if (own.kind != 0) DrawPartsRect(buffers.partsPicture, buffers.partsMask, s, own, FadeAlpha(own.alpha));
    // A change of this slot draws right behind it, so the slots above stay in front.
    if (change.kind != 0 && parts.subKind == s) {
      const int alpha = FadeAlpha(change.alpha);
      DrawLayerRect(staging.picture, staging.mask, change.x, change.y, change.width, change.height,
                    change.sourceX, change.sourceY, alpha, BlendRowsMasked);
      DrawPartsRect(staging.partsPicture, staging.partsMask, s, parts, alpha);
    }
  }
  if (change.kind == 0 && parts.kind != 0) {
    const int s = parts.subKind == LayerPartsRecord ? 0 : parts.subKind == LayerPartsRecord + 1 ? 1 : 2;
    const CharacterLayerBuffers& buffers = CharacterLayerSet.slots[s];
    DrawPartsRect(buffers.partsPicture, buffers.partsMask, s, parts, FadeAlpha(parts.alpha));
  }
  return true;
}

bool RandomizeBlink() {
  if (!CharacterLayerSet.active) return false;
  EffectRecord& slot0 = EffectRecords[LayerPictureRecord];
  if (slot0.kind & 0x10) {
    EffectRecords[LayerPartsRecord].kind = platform::Rand15() * 60 / 32768;
    slot0.kind = 1;
  }
  return true;
}

}  // namespace render
