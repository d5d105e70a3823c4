// Shakes, quake and negative applied to the finished frame.
#include <algorithm>
#include <cstring>
#include <vector>

#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/ScreenEffects.h"

namespace render {

int LastQuakeDirection = 0;

namespace {

// The effects' own copy of the frame: WorkBuffer holds masks that later frames still draw through.
std::vector<uint8_t> effectCopy;

int Phase(uint32_t counter, int amplitude) { return static_cast<int>(counter % (amplitude > 8 ? 3u : 4u)); }

// Moves the picture by (right, up) pixels; the uncovered margins stay black.
void Shift(const Target& frame, const uint8_t* work, int right, int up) {
  const size_t stride = static_cast<size_t>(frame.width) * 3;
  const int rows = frame.height - std::abs(up);
  const int columns = frame.width - std::abs(right);
  if (rows <= 0 || columns <= 0) return;
  for (int i = 0; i < rows; ++i) {
    const int from = up >= 0 ? i : i - up;
    const int to = up >= 0 ? i + up : i;
    const int fromX = right >= 0 ? 0 : -right;
    const int toX = right >= 0 ? right : 0;
    std::memcpy(frame.pixels + static_cast<size_t>(to) * stride + static_cast<size_t>(toX) * 3,
                work + static_cast<size_t>(from) * stride + static_cast<size_t>(fromX) * 3,
                static_cast<size_t>(columns) * 3);
  }
}

}  // namespace

bool ApplyScreenEffects() {
  EffectRecord& effect = EffectRecords[ScreenEffectRecord];
  const int32_t bits = effect.kind & (VerticalShakeBit | HorizontalShakeBit | QuakeBit | NegativeBit);
  const Target frame = FrameTarget();
  if (bits == 0 || !frame.pixels) return true;
  const size_t bytes = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 3;
  effectCopy.resize(bytes);
  std::memcpy(effectCopy.data(), frame.pixels, bytes);
  std::memset(frame.pixels, 0, bytes);
  const uint8_t* work = effectCopy.data();

  // An amplitude beyond the screen would give negative copy counts: it is kept inside the screen.
  const int a = std::clamp(effect.x, 0, std::min(frame.width, frame.height));
  const uint32_t counter = static_cast<uint32_t>(effect.speed);
  const int32_t next = static_cast<int32_t>(counter + 1);
  if (bits & VerticalShakeBit) {
    const int phase = Phase(counter, a);
    Shift(frame, work, 0, phase == 0 ? -a : phase == 2 ? a : 0);
    effect.speed = next;
  } else if (bits & HorizontalShakeBit) {
    const int phase = Phase(counter, a);
    Shift(frame, work, phase == 0 ? a : phase == 2 ? -a : 0, 0);
    effect.speed = next;
  } else if (bits & QuakeBit) {
    int d = static_cast<int>(counter % 4);
    if (d == LastQuakeDirection) d = (d + 2) % 4;
    // d 0: up and right; 1: down and right; 2: up and left; 3: down and left.
    Shift(frame, work, d < 2 ? a : -a, d % 2 == 0 ? a : -a);
    effect.speed = next;
    LastQuakeDirection = d;
  } else {
    for (size_t i = 0; i < bytes; ++i) frame.pixels[i] = static_cast<uint8_t>(255 - work[i]);
  }
  return true;
}

}  // namespace render
