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
constexpr int32_t kStopped = 0x60000;

PartsAnimationRecord* Animation(int n) {
  return n >= 0 && n < PartsAnimationCount ? &PartsAnimationRecords[n] : nullptr;
}

// Counts come from layouts and saves: never more frames than the record holds.
int32_t HeldFrameCount(int32_t count) { return std::clamp(count, 0, AnimationFrameCount); }

// The counter only rises, so a frame of 0 ticks or fewer would never end: it lasts one.
int32_t TicksPerFrame(const PartsAnimationRecord& a) { return std::max(a.ticksPerFrame, 1); }

int32_t GetInt32(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

void PutInt32(std::vector<uint8_t>& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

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
  a->tickCounter = 0;
  a->ticksPerFrame = ticksPerFrame;
  a->frames[frame] = {static_cast<int16_t>(sprite), x, y, srcX, srcY, width, height};
  return true;
}

bool SetAnimationFrameCount(int count, int n) {
  if (PartsAnimationRecord* a = Animation(n)) a->frameCount = HeldFrameCount(count);
  return true;
}

void AdvanceAnimation(EffectRecord& slot, int n, uint8_t* picture, uint8_t* mask) {
  if (n < 0 || n >= PlayedAnimationCount) return;
  PartsAnimationRecord& a = PartsAnimationRecords[n];
  const int32_t count = HeldFrameCount(a.frameCount);
  // A frame index outside the frames (a save can hold one) starts the list again.
  int32_t k = slot.speed;
  if (k < 0 || k >= std::max(count, 1)) k = 0;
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
  a.tickCounter = std::max(a.tickCounter, 0) + 1;
  if (a.tickCounter >= TicksPerFrame(a)) {
    ++k;
    a.tickCounter = 0;
  }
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

bool SaveAnimationState(std::vector<uint8_t>& file) {
  for (const PartsAnimationRecord& a : PartsAnimationRecords) {
    PutInt32(file, a.tickCounter);
    PutInt32(file, a.frameCount);
    PutInt32(file, a.ticksPerFrame);
    PutInt32(file, a.reserved);
  }
  return true;
}

bool LoadAnimationState(platform::InputFile& file) {
  uint8_t bytes[SavedAnimationStateBytes];
  if (file.Read(bytes, sizeof bytes) != sizeof bytes) return false;
  const uint8_t* p = bytes;
  for (PartsAnimationRecord& a : PartsAnimationRecords) {
    a.tickCounter = std::max(GetInt32(p), 0);
    a.frameCount = HeldFrameCount(GetInt32(p + 4));
    a.ticksPerFrame = GetInt32(p + 8);
    a.reserved = GetInt32(p + 12);
    p += 16;
  }
  return true;
}

}  // namespace render
