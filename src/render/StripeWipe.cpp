/*
 * Advances a stripe or band wipe by one step per call, painting white lines into the mask in
 * WorkBuffer. StepWipe holds EngineLock, moves a position by two and shifts it down to a line
 * number; when that number changes, one more line is whitened in the 32-pixel stripes or bands. At
 * the limit kept in the record, the matching end routine runs, then FinishEffect.
 */
#include <cstring>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "render/EffectEnds.h"
#include "render/EffectKinds.h"
#include "render/EffectStepper.h"
#include "render/FrameBuffers.h"

namespace render {

namespace {

constexpr int kStripePitch = 32;

// The step shift comes from the script's speed index; one outside 0-31 takes the fastest wipe.
int WipeShift() {
  // Larger shifts are slower: from position 0, a shift of 3 needs four calls to reach 8 and move
  // on by one line.
  const int shift = EffectRecords[TransitionRecord].speed;
  return shift < 0 || shift > 31 ? 0 : shift;
}

// Adding as unsigned makes an overflow wrap, where a signed one would be undefined.
int32_t AddTwo(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) + 2u); }

void PaintStripeColumns(int column, int w, int h) {
  uint8_t* mask = FrameBuffers.WorkBuffer;
  if (!mask) return;
  // 20 stripes of 32 cover 640 columns and 25 cover 800. Column 5 whitens columns 5, 37, 69 and so
  // on.
  const int stripes = w == 640 ? 20 : 25;
  for (int i = 0; i < stripes; ++i) {
    const int64_t c = static_cast<int64_t>(i) * kStripePitch + column;
    if (c < 0 || c >= w) continue;
    for (int row = 0; row < h; ++row) std::memset(mask + (static_cast<size_t>(row) * w + c) * 3, 255, 3);
  }
}

void PaintBandRows(int oldHeight, int w, int h) {
  uint8_t* mask = FrameBuffers.WorkBuffer;
  if (!mask) return;
  const int bands = w == 640 ? 15 : 24;
  for (int b = 1; b <= bands; ++b) {
    // Bands fill towards lower rows: oldHeight 5 gives rows 27, 59 and so on, and row 0 needs
    // oldHeight 32. Rows past the screen are skipped, as 24 bands span 768.
    const int64_t row = static_cast<int64_t>(b) * kStripePitch - oldHeight;
    if (row < 0 || row >= h) continue;
    std::memset(mask + static_cast<size_t>(row) * w * 3, 255, static_cast<size_t>(w) * 3);
  }
}

}  // namespace

int StepWipe(EffectRecord& r) {
  engine::EngineLockGuard guard(engine::EngineLock);
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  const int shift = WipeShift();
  if (WipeDirection == 1) {
    r.x = AddTwo(r.x);
    const int32_t v = r.x >> shift;
    if (v != r.width) {
      // Paints the old line number before storing the new one, so the first change whitens column
      // 0.
      PaintStripeColumns(r.width, w, h);
      r.width = v;
    }
    if (r.width >= r.sourceX) {
      EndStripeWipe(r);
      FinishEffect();
    }
  } else if (WipeDirection == 2) {
    r.y = AddTwo(r.y);
    const int32_t v = r.y >> shift;
    if (v != r.height) {
      PaintBandRows(r.height, w, h);
      r.height = v;
    }
    if (r.height > r.sourceY) {
      EndBandWipe(r);
      FinishEffect();
    }
  } else {
    // No wipe of this direction exists: the new picture takes over at once.
    EndStripeWipe(r);
    FinishEffect();
  }
  return kEffectRunning;
}

}  // namespace render
