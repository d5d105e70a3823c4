// The background slideshow of record 30: cross-fades by time and rule wipes by tick, one switch per
// interval. Pictures are decoded by the slideshow loader and collected into SlideshowPicture here.
#include <cstdint>
#include <cstring>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "platform/Backend.h"
#include "platform/Rand15.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/SlideshowLoader.h"
#include "render/TimedAnimations.h"
#include "story/GameVariables.h"

namespace render {

uint8_t SlideshowEnabled = 0;
uint8_t SlideshowLoading = 0;

namespace {

constexpr int32_t kCrossFade = 0x2;
constexpr int32_t kRuleWipe = 0x4;
constexpr int32_t kMasked = 0x10;
constexpr int32_t kRandomCrossFade = 0x20;
constexpr int32_t kUnlockedInOrder = 0x100;
constexpr int32_t kUnlockedRandom = 0x200;

size_t ScreenBytes() {
  return static_cast<size_t>(engine::GetScreenWidth()) * static_cast<size_t>(engine::GetScreenHeight()) * 3;
}

// Headless runs decode on the calling thread, so the picture order follows the virtual clock.
void StartLoader(int picture) {
  if (platform::IsHeadless()) {
    SlideshowLoaderThread(picture);
  } else {
    StartSlideshowLoader(picture);
  }
}

// r = rand() x n / 32,767 in single precision, at most n - 1.
int RandomPick(int n) {
  const int r = static_cast<int>(static_cast<float>(platform::Rand15()) * static_cast<float>(n) / 32767.0f);
  return r < n - 1 ? r : n - 1;
}

// The unlock flag of picture i of the set; pages are named from 1.
bool Unlocked(const EffectRecord& show, int i) {
  const int64_t page = int64_t{show.y} - 1;
  const int64_t index = int64_t{show.sourceY} + i;
  if (page < 0 || page >= story::OmakePages || index < 0 || index >= story::OmakeFlagsPerPage) return false;
  return story::OmakeFlags[page][index] != 0;
}

// Picture i of the set; a number past the int range from a damaged record is no picture.
int PictureOf(const EffectRecord& show, int i) {
  const int64_t n = int64_t{show.subKind} + i;
  return n >= 0 && n <= INT32_MAX ? static_cast<int>(n) : -1;
}

int CurrentIndex(const EffectRecord& show) { return ((show.sourceX % show.x) + show.x) % show.x; }

void KeepIncomingPicture() {
  if (FrameBuffers.BackgroundBuffer && FrameBuffers.SlideshowPicture)
    std::memcpy(FrameBuffers.BackgroundBuffer, FrameBuffers.SlideshowPicture, ScreenBytes());
}

bool IntervalOver(const EffectRecord& show, uint32_t now) {
  return now > static_cast<uint32_t>(show.height) + static_cast<uint32_t>(show.width);
}

void StepCrossFade(EffectRecord& show, uint32_t now, bool random) {
  const int n = show.x;
  if (IntervalOver(show, now)) {
    KeepIncomingPicture();
    const int index = CurrentIndex(show);
    int picture;
    if (random) {
      const int r = RandomPick(n);
      show.sourceX = r == index ? (r + 1) % n : r;
      picture = PictureOf(show, show.sourceX);
    } else {
      picture = PictureOf(show, index);
      show.sourceX = (index + 1) % n;
    }
    if (picture >= 0) StartLoader(picture);
    show.height = static_cast<int32_t>(now);
    show.alpha = 0;
    SlideshowLoading = 1;
  } else {
    const int a = TimedFadeAlpha(now - static_cast<uint32_t>(show.height), show.speed);
    show.alpha = a > 255 ? 255 : a;
    SlideshowLoading = 0;
  }
}

// The picture a rule wipe loads next; -1 when the set has nothing unlocked.
int NextRulePicture(EffectRecord& show, int32_t style) {
  const int n = show.x;
  const int index = CurrentIndex(show);
  if (style == kRuleWipe) {
    show.sourceX = (index + 1) % n;
    return PictureOf(show, index);
  }
  if (style == kUnlockedInOrder) {
    for (int k = 0; k < n; ++k) {
      const int i = (index + k) % n;
      if (Unlocked(show, i)) {
        show.sourceX = (i + 1) % n;
        return PictureOf(show, i);
      }
    }
    return -1;
  }
  int r = RandomPick(n);
  int tries = 0;
  while (!Unlocked(show, r)) {
    r = (r + 1) % n;
    if (++tries == n) return -1;
  }
  if (r != index) {
    show.sourceX = r;
    return PictureOf(show, r);
  }
  for (int k = 1; k <= n; ++k) {
    const int i = (r + k) % n;
    if (Unlocked(show, i)) {
      show.sourceX = i;
      return PictureOf(show, i);
    }
  }
  return -1;
}

void FinishRuleWipe(EffectRecord& show, int32_t style, uint32_t now) {
  const int next = NextRulePicture(show, style);
  if (next >= 0) StartLoader(next);
  show.height = static_cast<int32_t>(now);
  show.alpha = 255;
  SlideshowLoading = 1;
}

void StepRuleWipe(EffectRecord& show, uint32_t now, int32_t style) {
  if (!IntervalOver(show, now)) return;
  const int speed = show.speed;
  const int t = static_cast<int>(static_cast<int64_t>(show.alpha) - speed);
  show.alpha = t;
  const uint8_t* rule = FrameBuffers.RulePicture;
  uint8_t* incoming = FrameBuffers.SlideshowPicture;
  uint8_t* background = FrameBuffers.BackgroundBuffer;
  if (!rule || !incoming || !background || !FrameBuffers.SlideshowPictureMask) return;
  const size_t pixels = ScreenBytes() / 3;
  if (show.kind & kMasked) {
    // A step of 0 never ends the wipe; the end threshold is -255 then.
    const int64_t end = speed != 0 ? int64_t{speed} * (-255 / speed) : -255;
    if (t <= end) {
      KeepIncomingPicture();
      std::memset(FrameBuffers.SlideshowPictureMask, 0, ScreenBytes());
      FinishRuleWipe(show, style, now);
      return;
    }
    uint8_t* mask = FrameBuffers.SlideshowPictureMask;
    for (size_t i = 0; i < pixels; ++i) {
      if (rule[3 * i] < t) continue;
      const int64_t v = int64_t{mask[3 * i]} + speed;
      const uint8_t m = static_cast<uint8_t>(v > 255 ? 255 : (v < 0 ? 0 : v));
      mask[3 * i] = mask[3 * i + 1] = mask[3 * i + 2] = m;
    }
  } else {
    if (t < 0) {
      KeepIncomingPicture();
      FinishRuleWipe(show, style, now);
      return;
    }
    for (size_t i = 0; i < pixels; ++i) {
      if (rule[3 * i] < t) continue;
      std::memcpy(background + 3 * i, incoming + 3 * i, 3);
    }
  }
  SlideshowLoading = 0;
}

}  // namespace

void UpdateSlideshow(uint32_t now) {
  EffectRecord& show = EffectRecords[SlideshowRecord];
  if (show.kind == 0 || !SlideshowEnabled) return;
  // A set without pictures has nothing to switch to.
  if (show.x <= 0) return;
  engine::EngineLockGuard guard(engine::EngineLock);
  CollectSlideshowPicture();
  if (show.kind & kCrossFade) StepCrossFade(show, now, false);
  if (show.kind & kRuleWipe) StepRuleWipe(show, now, kRuleWipe);
  if (show.kind & kRandomCrossFade) StepCrossFade(show, now, true);
  if (show.kind & kUnlockedInOrder) {
    StepRuleWipe(show, now, kUnlockedInOrder);
  } else if (show.kind & kUnlockedRandom) {
    StepRuleWipe(show, now, kUnlockedRandom);
  }
}

void SetSlideshowLoading(uint8_t b) { SlideshowLoading = b; }
uint8_t IsSlideshowLoading() { return SlideshowLoading; }

}  // namespace render
