/*
 * Plays frame lists on slot records and decodes the matching sprite at each step.
 * DefineAnimationFrame and SetAnimationFrameCount fill PartsAnimationRecords; AdvanceAnimation
 * then walks them, with the position in slot.speed and the ticks in the record, and passes the
 * sprite to LoadSprite through FrameLoadRequests. Animation numbers out of range are ignored.
 */
#include "render/PartsAnimation.h"

#include <algorithm>

#include "engine/Config.h"
#include "engine/RunFlags.h"
#include "render/EffectRecords.h"
#include "render/PictureLoaders.h"
#include "render/Scene.h"
#include "screens/MenuScript.h"

namespace render {

PartsAnimationRecord PartsAnimationRecords[PartsAnimationCount]{};
FrameLoadRequest FrameLoadRequests[PlayedAnimationCount]{};

namespace {

constexpr int32_t kPlayOnce = 0x2000;
constexpr int32_t kLoop = 0x4000;
// Shares no bit with kPlayOnce or kLoop, so a stopped slot can't raise the script flag a second
// time.
constexpr int32_t kStopped = 0x60000;

PartsAnimationRecord* Animation(int n) {
  return n >= 0 && n < PartsAnimationCount ? &PartsAnimationRecords[n] : nullptr;
}

// Counts come from layouts and saves: never more frames than the record holds.
int32_t HeldFrameCount(int32_t count) { return std::clamp(count, 0, AnimationFrameCount); }

// The counter only rises, so a frame of 0 ticks or fewer would never end: it lasts one.
int32_t TicksPerFrame(const PartsAnimationRecord& a) { return std::max(a.ticksPerFrame, 1); }

}  // namespace

bool LoadPartsAnimation(int n, int section) {
  screens::RunMenuScript(section, n);
  if (n >= 0 && n < PlayedAnimationCount) FrameLoadRequests[n].list = section;
  return true;
}

bool DefineAnimationFrame(int n, int sprite, int frame, int ticksPerFrame, int x, int y, int srcX, int srcY,
                          int width, int height) {
  PartsAnimationRecord* a = Animation(n);
  if (!a || frame < 0 || frame >= AnimationFrameCount) return true;
  // Defining a frame restarts the ticks and sets them for the whole animation, so the last
  // definition decides the speed. The frame count is set separately, by SetAnimationFrameCount.
  a->tickCounter = 0;
  a->ticksPerFrame = ticksPerFrame;
  a->frames[frame] = {static_cast<int16_t>(sprite), x, y, srcX, srcY, width, height};
  return true;
}

bool SetAnimationFrameCount(int count, int n) {
  if (PartsAnimationRecord* a = Animation(n)) a->frameCount = HeldFrameCount(count);
  return true;
}

// Shows frame k, then works out the one for the next call. From a fresh start with 3 frames of 2
// ticks, calls 1 and 2 show frame 0, and the sixth call moves k to 3, where the kind decides what
// follows. An empty list reaches that end on its first call.
void AdvanceAnimation(EffectRecord& slot, int n, uint8_t* picture, uint8_t* mask) {
  if (n < 0 || n >= PlayedAnimationCount) return;
  PartsAnimationRecord& a = PartsAnimationRecords[n];
  const int32_t count = HeldFrameCount(a.frameCount);
  // A frame index outside the frames (a save can hold one) starts the list again.
  int32_t k = slot.speed;
  if (k < 0 || k >= std::max(count, 1)) k = 0;
  // The rectangle and the sprite are both taken from this frame before k moves, so picture and
  // position stay matched.
  const AnimationFrame& frame = a.frames[k];
  slot.x = frame.x;
  slot.y = frame.y;
  slot.sourceX = frame.sourceX;
  slot.sourceY = frame.sourceY;
  slot.width = frame.width;
  slot.height = frame.height;
  FrameLoadRequest& request = FrameLoadRequests[n];
  request.picture = picture;
  request.mask = mask;
  request.sprite = frame.sprite;
  // A saved counter may hold any value: at or past the frame's ticks it ends the frame now.
  a.tickCounter = std::clamp(a.tickCounter, 0, TicksPerFrame(a) - 1) + 1;
  if (a.tickCounter >= TicksPerFrame(a)) {
    ++k;
    a.tickCounter = 0;
  }
  // With neither bit set k stays at count, and the next call's range check takes it back to 0.
  if (k >= count) {
    if (slot.kind & kPlayOnce) {
      slot.kind = kStopped;
      engine::RunFlags.ScriptGoFlag = 1;
    } else if (slot.kind & kLoop) {
      k = 0;
    }
  }
  slot.speed = k;
  LoadAnimationFrameImage(request);
}

void LoadAnimationFrameImage(const FrameLoadRequest& request) {
  LoadSprite(request.sprite, request.picture, request.mask, engine::GetScreenWidth(), engine::GetScreenHeight());
}

bool GetAnimationLastFrame(int n, EffectRecord& record) {
  if (const PartsAnimationRecord* a = Animation(n)) record.speed = std::max(HeldFrameCount(a->frameCount) - 1, 0);
  return true;
}

bool SaveAnimationState(savedata::SaveLayoutWriter& file) {
  const std::span<uint8_t> block = file.Take(SavedAnimationStateBytes);
  size_t at = 0;
  // Three records of four 32-bit values fill the 48 bytes. The frames are left out, so loading
  // keeps those in memory.
  for (const PartsAnimationRecord& a : PartsAnimationRecords) {
    for (int32_t v : {a.tickCounter, a.frameCount, a.ticksPerFrame, a.reserved}) {
      savedata::PutLe32(block, at, v);
      at += 4;
    }
  }
  return true;
}

bool LoadAnimationState(savedata::SaveLayoutReader& file) {
  const std::span<const uint8_t> block = file.Take(SavedAnimationStateBytes);
  if (file.Failed()) return false;
  size_t at = 0;
  for (PartsAnimationRecord& a : PartsAnimationRecords) {
    a.tickCounter = std::max(savedata::GetLe32(block, at), 0);
    a.frameCount = HeldFrameCount(savedata::GetLe32(block, at + 4));
    // Kept as read: TicksPerFrame raises values below 1 at each use.
    a.ticksPerFrame = savedata::GetLe32(block, at + 8);
    a.reserved = savedata::GetLe32(block, at + 12);
    at += 16;
  }
  return true;
}

}  // namespace render
