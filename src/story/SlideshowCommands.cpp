// The background slideshow (record 30, with record 29 beside it): the commands set the layer up and
// take it down; the timed animations switch and fade its pictures while the script runs on.
#include <cstring>

#include "engine/EngineLock.h"
#include "platform/Clock.h"
#include "render/EffectEnds.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "render/ScreenEffects.h"
#include "render/TimedAnimations.h"
#include "story/Commands.h"
#include "story/FadeSpeed.h"
#include "story/ScenarioStore.h"
#include "story/SceneChanges.h"
#include "story/VariableAccess.h"

namespace story {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;
using render::FrameBuffers;

constexpr int kSlideshow = render::SlideshowRecord;
constexpr int kSecond = kSlideshow - 1;
constexpr int32_t kCrossFade = 0x2;
constexpr int32_t kRuleWipe = 0x4;
constexpr int32_t kMasked = 0x10;
constexpr int32_t kRandomCrossFade = 0x20;
constexpr int32_t kUnlockedInOrder = 0x100;
constexpr int32_t kUnlockedRandom = 0x200;
constexpr int32_t kRuleStyles = kRuleWipe | kUnlockedInOrder | kUnlockedRandom;
constexpr int32_t kBaseInterval = 2000;

int32_t Plus(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// The layer's common start: the first picture is skipped when it is the background already.
render::EffectRecord& StartLayer(int32_t kind, int32_t first, int32_t count) {
  render::EffectRecord& show = Record(kSlideshow);
  show.kind = kind;
  show.subKind = first;
  show.x = count;
  show.sourceX = first == Record(render::BackgroundRecord).subKind ? 1 : 0;
  return show;
}

int CrossFadeShow(const ScriptArgs& args, int32_t kind) {
  const int32_t* a = args.integers;
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& show = StartLayer(kind, a[0], a[1]);
  show.y = 0;
  show.width = Plus(a[3], kBaseInterval);
  show.height = static_cast<int32_t>(platform::NowMs());
  show.sourceY = 0;
  // Speed -1 keeps the layer's alpha at 0: each picture shows when it becomes the background.
  show.speed = a[4] == 0 ? -1 : FadeSpeed(a[4], 3);
  render::SlideshowEnabled = 1;
  CopyBackgroundInto(FrameBuffers.SlideshowPicture);
  render::SetSlideshowLoading(1);
  return 0;
}

void LoadRuleAndMask(int32_t rule, int32_t masked, render::EffectRecord& show) {
  if (rule != 0) render::LoadScreenPicture(FrameBuffers.RulePicture, 1, rule);
  if (masked != 0) {
    show.kind |= kMasked;
    CopyBackgroundInto(FrameBuffers.SlideshowPicture);
    if (FrameBuffers.SlideshowPictureMask) std::memset(FrameBuffers.SlideshowPictureMask, 0, render::ScreenPictureBytes());
  }
}

// The unlocked pictures of a set, counting no further than needed. Pages are named from 1, as the
// slideshow reads them.
int UnlockedCount(int32_t page, int32_t flagBase, int32_t count, int enough) {
  int found = 0;
  const int64_t last = int64_t{OmakeFlagsPerPage} - flagBase;
  for (int64_t i = flagBase < 0 ? -int64_t{flagBase} : 0; i < count && i < last && found < enough; ++i)
    found += OmakeAt(page - 1, static_cast<int32_t>(flagBase + i)) != 0;
  return found;
}

int UnlockedShow(const ScriptArgs& args, int32_t kind, int needed) {
  const int32_t* a = args.integers;
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& show = StartLayer(kind, a[0], a[1]);
  show.alpha = 255;
  show.y = a[2];
  show.sourceY = a[3];
  if (UnlockedCount(a[2], a[3], a[1], needed) < needed) {
    show.kind = 0;
    return 1;
  }
  show.width = a[5];
  show.height = 0;
  LoadRuleAndMask(a[4], a[6], show);
  render::SlideshowEnabled = 1;
  show.speed = a[7];
  render::SetSlideshowLoading(1);
  return 0;
}

void RemoveLayer() {
  Record(kSlideshow).kind = 0;
  Record(kSecond).kind = 0;
}

// Whether the layer will switch to another picture at all: it needs to be enabled, to have pictures,
// and for the rule styles a step that moves the wipe on.
bool SwitchCanCome() {
  const render::EffectRecord& show = Record(kSlideshow);
  if (!render::SlideshowEnabled || show.x <= 0) return false;
  if (show.kind & (kCrossFade | kRandomCrossFade)) return true;
  return (show.kind & kRuleStyles) != 0 && show.speed > 0;
}

// Moves the read position back to this command's '%', so the reader reads it again next tick.
void ReadAgainNextTick() {
  const std::span<const uint8_t> block = CurrentScenarioBlock();
  size_t at = ScenarioStore.ScriptPosition < block.size() ? ScenarioStore.ScriptPosition : block.size();
  while (at > 0 && (at == block.size() || block[at] != '%')) --at;
  if (at < block.size() && block[at] == '%') {
    ScenarioStore.ScriptPosition = at;
    AddToCommandCounter(-1);
  }
}

}  // namespace

int ScreenBackGround(const ScriptArgs& args) { return CrossFadeShow(args, kCrossFade); }
int ScreenBackGroundRnd(const ScriptArgs& args) { return CrossFadeShow(args, kRandomCrossFade); }

int ScreenMaskBackGround(const ScriptArgs& args) {
  const int32_t* a = args.integers;
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& show = StartLayer(kRuleWipe, a[0], a[1]);
  show.alpha = 255;
  show.y = a[2];
  show.width = Plus(a[3], kBaseInterval);
  LoadRuleAndMask(a[2], a[4], show);
  show.speed = a[5];
  render::SetSlideshowLoading(1);
  return 0;
}

int ScreenMaskBackGroundEx(const ScriptArgs& args) { return UnlockedShow(args, kUnlockedInOrder, 1); }
int ScreenMaskBackGroundRnd(const ScriptArgs& args) { return UnlockedShow(args, kUnlockedRandom, 2); }

int StopScreen(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  render::SlideshowEnabled = 0;
  return 0;
}

int EraseScreen(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  RemoveLayer();
  return 0;
}

// Waits, a tick at a time, for the slideshow's next switch, then takes the layer down. When no
// switch can come (no layer, stopped, never enabled, nothing to step) the layer goes at once.
int WaitScreen(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  if (SwitchCanCome() && !render::IsSlideshowLoading()) {
    ReadAgainNextTick();
    return 0;
  }
  RemoveLayer();
  return 0;
}

int RenderScreen(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  render::ApplyTransitionLayer();
  RemoveLayer();
  return 0;
}

int StopScreenInstant(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  const render::EffectRecord& show = Record(kSlideshow);
  const uint32_t switchAt = static_cast<uint32_t>(show.height) + static_cast<uint32_t>(show.width);
  RemoveLayer();
  if (platform::NowMs() < switchAt) render::CopyPreviousIntoBackground();
  return 1;
}

}  // namespace story
