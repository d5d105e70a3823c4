/*
 * Advances two kinds of animation by one step per call: an overlay picture that fades in, moves or
 * fades out, and a slot picture that slides, shakes or grows. In each, a control record holds the
 * target and speed, its alpha field selects the mode, and the changes go to a second record. When
 * a mode ends, the control's alpha is overwritten so that later calls do nothing until a new mode
 * is set.
 */
#include <limits>

#include "engine/EngineLock.h"
#include "engine/RunFlags.h"
#include "platform/Rand15.h"
#include "render/EffectKinds.h"
#include "render/EffectStepper.h"

namespace render {

// Adds in 64 bits and then limits the result to the int32 range: 2147483640 + 100 gives 2147483647
// instead of overflowing.
int32_t AddClamped(int32_t v, int64_t d) {
  const int64_t sum = static_cast<int64_t>(v) + d;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

namespace {

constexpr int kShakeSteps = 16;
constexpr int kCentred = 5;

// One move toward the target; a step of 0 or below would never arrive, so it lands at once.
int32_t MoveToward(int32_t from, int32_t to, int32_t step) {
  if (step <= 0) return to;
  // Compared in 64 bits to avoid overflow, and never overshoots: from 10 to 15 by 8 gives 15.
  if (from < to) return static_cast<int64_t>(from) + step >= to ? to : from + step;
  return static_cast<int64_t>(from) - step <= to ? to : from - step;
}

int StepOverlayShow(EffectRecord& control, EffectRecord& picture, uint32_t now) {
  const int a = TimedAlpha(control.speed, now);
  // The fade is over only once the timed value passes 255; at exactly 255 it still counts as
  // running.
  if (a <= 255) {
    picture.alpha = a;
    return kEffectRunning;
  }
  engine::EngineLockGuard guard(engine::EngineLock);
  picture.alpha = 255;
  control.alpha = 0;
  control.kind = 0;
  FinishEffect();
  return kStopTickUpdates;
}

int StepOverlayMove(EffectRecord& control, EffectRecord& picture) {
  engine::EngineLockGuard guard(engine::EngineLock);
  // Arrival is tested before moving, so the call that lands on the target does not finish the
  // effect; the next one does. Each axis has its own step, and both must have arrived.
  const bool xArrived = picture.x == control.x;
  const bool yArrived = picture.y == control.y;
  if (!xArrived) picture.x = MoveToward(picture.x, control.x, control.sourceX);
  if (!yArrived) picture.y = MoveToward(picture.y, control.y, control.sourceY);
  if (xArrived && yArrived) {
    control.kind = 0;
    control.alpha = 0;
    FinishEffect();
  }
  return kEffectRunning;
}

int StepOverlayHide(EffectRecord& control, EffectRecord& picture, uint32_t now) {
  // Falls from 255 as the timed value rises, and goes negative once that value passes 255, which
  // ends the fade.
  const int f = 255 - TimedAlpha(control.speed, now);
  if (f >= 0) {
    picture.alpha = f;
    return kEffectRunning;
  }
  engine::EngineLockGuard guard(engine::EngineLock);
  picture.alpha = 0;
  // Unlike the fade-in, this also resets the picture's own kind.
  picture.kind = 0;
  control.alpha = 0;
  control.kind = 0;
  FinishEffect();
  return kStopTickUpdates;
}

// Positions 1-9: a 3 x 3 grid of offsets by s around the centre (5).
void PlaceShake(EffectRecord& m, int position, int32_t s, int32_t w, int32_t h) {
  // Shake passes 10 when the random value is 32767; the picture then keeps its last placement.
  if (position < 1 || position > 9) return;
  const int col = (position - 1) % 3;  // 0 left, 1 centre, 2 right
  const int row = (position - 1) / 3;  // 0 up, 1 middle, 2 down
  // The shift goes into either the position or the source offset, and the size shrinks by the same
  // amount. Position 6 with s 8 and 640 x 480 gives x 8, width 632 and full height.
  m.x = col == 2 ? s : 0;
  m.sourceX = col == 0 ? s : 0;
  m.width = col == 1 ? w : AddClamped(w, -static_cast<int64_t>(s));
  m.y = row == 0 ? s : 0;
  m.sourceY = row == 2 ? s : 0;
  m.height = row == 1 ? h : AddClamped(h, -static_cast<int64_t>(s));
}

void Shake(EffectRecord& control, EffectRecord& m) {
  int r = static_cast<int>(platform::Rand15() * 9.0 / 32767.0);
  if (r == m.speed) r = (r + 1) % 9;
  int position;
  // Counting from 0, sixteen calls place the picture at random and the seventeenth centres it at
  // full size and finishes.
  if (m.subKind == kShakeSteps) {
    control.kind = 1;
    control.alpha = 255;
    position = kCentred;
    FinishEffect();
    m.subKind = 0;
  } else {
    position = r + 1;
  }
  m.subKind = AddClamped(m.subKind, 1);
  PlaceShake(m, position, control.speed, control.width, control.height);
}

}  // namespace

int StepOverlay(int k, EffectRecord& r, uint32_t now) {
  if (k != OverlayControlRecord) return kEffectRunning;
  EffectRecord& picture = EffectRecords[OverlayPictureRecord];
  switch (r.alpha) {
    case 1: return StepOverlayShow(r, picture, now);
    case 2: return StepOverlayMove(r, picture);
    case 3: return StepOverlayHide(r, picture, now);
    default: return kEffectRunning;
  }
}

int StepSlideAndShake(int k, EffectRecord& r) {
  if (k != SlotBRecord) return kEffectRunning;
  // Held for the whole step, since position, size, control state and run flags change together.
  engine::EngineLockGuard guard(engine::EngineLock);
  EffectRecord& m = EffectRecords[SlotARecord];
  const int64_t s = r.speed;
  // The slides 0-3 let the script go on but stay awaited until a command awaits another record.
  auto slideArrived = [&r] {
    engine::RunFlags.ScriptGoFlag = 1;
    r.alpha = 255;
    r.kind = 1;
  };
  auto growEnds = [&r] {
    r.alpha = 255;
    r.kind = 1;
    FinishEffect();
  };
  switch (r.alpha) {
    case 0:
    case 1: {
      // One edge moves back by the amount the width grows. The reference is bound before
      // slideArrived overwrites r.alpha.
      int32_t& edge = r.alpha == 0 ? m.sourceX : m.x;
      edge = AddClamped(edge, -s);
      m.width = AddClamped(m.width, s);
      if (m.width >= r.width) slideArrived();
      break;
    }
    case 2:
    case 3: {
      int32_t& edge = r.alpha == 2 ? m.sourceY : m.y;
      edge = AddClamped(edge, -s);
      m.height = AddClamped(m.height, s);
      if (m.height >= r.height) slideArrived();
      break;
    }
    case 4:
      Shake(r, m);
      break;
    case 5:
      m.width = AddClamped(m.width, s);
      if (m.width >= r.width) {
        m.width = 640;
        growEnds();
      }
      break;
    case 6:
    case 9: {
      // Modes 9 and 10 move the offsets by half the growth. An odd speed rounds down, 5 giving 2,
      // so the offsets are set to 0 at the end to drop what is left over.
      const int64_t d = r.alpha == 6 ? s : s / 2;
      m.sourceX = AddClamped(m.sourceX, -d);
      m.x = AddClamped(m.x, -d);
      m.width = AddClamped(m.width, s);
      if (m.width >= r.width) {
        m.sourceX = 0;
        m.x = 0;
        growEnds();
      }
      break;
    }
    case 7:
      m.height = AddClamped(m.height, s);
      if (m.height >= r.height) {
        m.height = 480;
        growEnds();
      }
      break;
    case 8:
    case 10: {
      const int64_t d = r.alpha == 8 ? s : s / 2;
      m.sourceY = AddClamped(m.sourceY, -d);
      m.y = AddClamped(m.y, -d);
      m.height = AddClamped(m.height, s);
      if (m.height >= r.height) {
        m.sourceY = 0;
        m.y = 0;
        growEnds();
      }
      break;
    }
    default:
      break;
  }
  return kEffectRunning;
}

}  // namespace render
