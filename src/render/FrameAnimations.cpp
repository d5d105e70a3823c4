// The looping frame animations of FrameTable, stepped once a logic tick on the clock. The raw-frame
// states read each frame of "data05.qvx" into WorkBuffer, which the masked layers draw through.
#include <algorithm>

#include "platform/Clock.h"
#include "platform/Rand15.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "render/Scene.h"
#include "screens/ScreenTables.h"

namespace render {

namespace {

using screens::FrameSlot;

enum : int32_t {
  kCycle = 0x1,
  kCyclePaused = 0x2,
  kCyclePause = 0x4,
  kRaw = 0x100,
  kRawPaused = 0x200,
  kRawPause = 0x400,
  kRawOnce = 0x800,
  kRawOnceWait = 0x1000,
};

// A table from a save or a layout may hold any index: frames stay within the slot's 32.
int32_t HeldFrame(int32_t f) { return f >= 0 && f < screens::FramesPerSlot ? f : 0; }
int32_t HeldLast(int32_t last) { return std::clamp(last, 0, screens::FramesPerSlot - 1); }

// 32 to 3,032 ms, from the 15-bit generator in floating point.
int32_t RandomPause() { return static_cast<int32_t>(platform::Rand15() / 32767.0 * 3000.0 + 32.0); }

// Milliseconds since t reach d (a negative d is reached at once).
bool Elapsed(uint32_t now, int32_t t, int32_t d) {
  return int64_t{static_cast<uint32_t>(now - static_cast<uint32_t>(t))} >= int64_t{d};
}

void Restart(FrameSlot& s, uint32_t now, int32_t state) {
  s.currentFrame = 0;
  s.changedAt = static_cast<int32_t>(now);
  s.state = state;
}

// The frame's time is up: the next frame (read into WorkBuffer for the raw states).
bool NextFrame(FrameSlot& s, uint32_t now, bool raw) {
  const int32_t f = HeldFrame(s.currentFrame);
  if (!Elapsed(now, s.changedAt, s.frames[f].duration)) return false;
  if (raw) LoadRawFrame(s.frames[f].pictureNumber, FrameBuffers.WorkBuffer);
  s.currentFrame = f + 1;
  s.changedAt = static_cast<int32_t>(now);
  return true;
}

void StepSlot(FrameSlot& s, uint32_t now) {
  const int32_t state = s.state;
  const int32_t last = HeldLast(s.lastFrame);
  if (state & kCycle) {
    if (NextFrame(s, now, false) && s.currentFrame > last) Restart(s, now, state);
  } else if (state & kCyclePaused) {
    if (NextFrame(s, now, false) && s.currentFrame > last) {
      Restart(s, now, kCyclePause);
      s.pause = RandomPause();
    }
  } else if (state & kCyclePause) {
    if (Elapsed(now, s.changedAt, s.pause)) Restart(s, now, kCyclePaused);
  } else if (state & kRaw) {
    // This one wraps on reaching the last index: frames 0 to last - 1.
    if (NextFrame(s, now, true) && s.currentFrame >= last) s.currentFrame = 0;
  } else if (state & kRawPaused) {
    if (NextFrame(s, now, true) && s.currentFrame > last) {
      Restart(s, now, kRawPause);
      s.pause = RandomPause();
    }
  } else if (state & kRawPause) {
    if (Elapsed(now, s.changedAt, s.pause)) Restart(s, now, kRawPaused);
  } else if (state & kRawOnce) {
    if (NextFrame(s, now, true) && s.currentFrame > last) Restart(s, now, kRawOnceWait);
  } else if (state & kRawOnceWait) {
    if (Elapsed(now, s.changedAt, s.pause)) Restart(s, now, kRawPaused);
  }
}

}  // namespace

bool UpdateFrameAnimations() {
  const uint32_t now = platform::NowMs();
  for (FrameSlot& s : screens::FrameTable) StepSlot(s, now);
  return true;
}

}  // namespace render
