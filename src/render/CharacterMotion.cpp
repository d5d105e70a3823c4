// The entry and exit motions of standing slots A and B (and record 5): one step a tick, driven by
// the motion records' states, until the slot reaches its target or has left the screen.
#include "engine/RunFlags.h"
#include "render/CharacterLayers.h"
#include "render/EffectRecords.h"

namespace render {

namespace {

constexpr int kMovedRecords = 3;
constexpr int32_t kRightEdge = 800;

void Finish(EffectRecord& motion) {
  engine::RunFlags.ScriptGoFlag = 1;
  AwaitedEffect = 0;
  motion.kind = 0;
}

void Snap(EffectRecord& slot, EffectRecord& motion) {
  slot.x = motion.x;
  slot.y = motion.y;
  slot.width = motion.width;
  slot.height = motion.height;
  slot.sourceX = motion.sourceX;
  slot.sourceY = motion.sourceY;
  Finish(motion);
}

void Leave(EffectRecord& slot, EffectRecord& motion) {
  slot.kind = 0;
  Finish(motion);
}

// Wrapping sums: a damaged save may hold any step.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

void Step(EffectRecord& r, EffectRecord& m) {
  const int32_t s = m.speed;
  switch (m.kind) {
    case 1:  // widening out of the left edge
      r.width = Add(r.width, s);
      r.sourceX = Sub(r.sourceX, s);
      if (r.width >= m.width) {
        r.width = m.width;
        m.kind = 2;
      }
      break;
    case 2:
      r.x = Add(r.x, s);
      if (r.x > m.x) Snap(r, m);
      break;
    case 4:
      r.x = Sub(r.x, s);
      if (r.x < 0) {
        r.x = 0;
        m.kind = 8;
      }
      break;
    case 8:  // narrowing into the left edge
      r.sourceX = Add(r.sourceX, s);
      r.width = Sub(r.width, s);
      if (r.width < 0) Leave(r, m);
      break;
    case 16:  // widening out of the right edge
      r.width = Add(r.width, s);
      r.x = Sub(r.x, s);
      if (r.width >= m.width) {
        r.width = m.width;
        m.kind = 32;
      }
      break;
    case 32:
      r.x = Sub(r.x, s);
      if (r.x < m.x) Snap(r, m);
      break;
    case 64:
      r.x = Add(r.x, s);
      if (int64_t{r.x} + r.width >= kRightEdge) {
        r.x = Sub(kRightEdge, r.width);
        m.kind = 128;
      }
      break;
    case 128:  // narrowing into the right edge
      r.x = Add(r.x, s);
      r.width = Sub(r.width, s);
      if (r.width <= 0) Leave(r, m);
      break;
    case 256:  // rising from the bottom
      r.height = Add(r.height, s);
      r.y = Sub(r.y, s);
      if (r.height > m.height) Snap(r, m);
      break;
    case 4096:  // dropping from the top
      r.height = Add(r.height, s);
      r.sourceY = Sub(r.sourceY, s);
      if (r.height > m.height) {
        Snap(r, m);
        r.kind = 1;
      }
      break;
    case 1024:  // sinking out downward
      r.y = Add(r.y, s);
      r.height = Sub(r.height, s);
      if (r.height < 0) Leave(r, m);
      break;
    case 0x4000:  // scrolling out upward
      r.sourceY = Add(r.sourceY, s);
      r.height = Sub(r.height, s);
      if (r.height < 0) Leave(r, m);
      break;
    default:
      break;
  }
}

}  // namespace

void UpdateCharacterMotion() {
  for (int i = 0; i < kMovedRecords; ++i) Step(EffectRecords[SlotARecord + i], ExtraEffectRecords[CharacterMotionRecord + i]);
}

}  // namespace render
