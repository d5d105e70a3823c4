// The screen cover (record 10): the whole screen fades to a cover picture and back, by alpha or
// through a rule picture (the pattern wipe).
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/RunFlags.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "story/Commands.h"
#include "story/FadeSpeed.h"
#include "story/SceneChanges.h"

namespace story {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;
using render::FrameBuffers;

constexpr int kCover = render::ScreenTransitionRecord;
constexpr int32_t kShown = 1;
constexpr int32_t kFadeIn = 2;
constexpr int32_t kFadeOut = 4;
constexpr int32_t kStripes = 0x10;
constexpr int32_t kBands = 0x20;
constexpr int kStripePitch = 32;

render::EffectRecord& PatternWipe() { return render::ExtraEffectRecords[render::PatternWipeState]; }

// The cover picture: a screen picture, or a whole-screen sprite whose mask lands in WorkBuffer.
void LoadCover(int32_t p, int32_t sprite) {
  if (sprite == 0) {
    render::LoadScreenPicture(FrameBuffers.PreviousPicture, 0, p);
  } else {
    render::LoadSprite(p, FrameBuffers.PreviousPicture, FrameBuffers.WorkBuffer, engine::GetScreenWidth(),
                       engine::GetScreenHeight());
  }
}

void SetCover(int32_t kind, int32_t alpha, int32_t subKind) {
  render::EffectRecord& cover = Record(kCover);
  cover.kind = kind;
  cover.alpha = alpha;
  cover.subKind = subKind;
}

void CoverAtOnce(int32_t p, int32_t subKind) {
  ClearWorkBuffer();
  render::LoadScreenPicture(FrameBuffers.PreviousPicture, 0, p);
  SetCover(kShown, 255, subKind);
}

void SetCoverWipe(render::EffectRecord& cover, int32_t kind, int32_t v) {
  cover.kind = kind;
  cover.alpha = 255;
  cover.x = cover.y = cover.width = cover.height = 0;
  cover.sourceX = cover.sourceY = 0;
  cover.speed = v;
  ClearWorkBuffer();
}

}  // namespace

int FadeOUT(const ScriptArgs& args) {
  const int32_t p = args.integers[0], style = args.integers[2], sprite = args.integers[3];
  int32_t v = args.integers[1];
  render::EffectRecord& cover = Record(kCover);
  if (cover.alpha == 255) return 1;
  if (p == Record(render::BackgroundRecord).subKind) v = 0;
  cover.subKind = sprite;
  LoadCover(p, sprite);
  EngineLockGuard guard(EngineLock);
  render::AwaitedEffect = kCover;
  cover.alpha = 0;
  if (v == 0) {
    cover.kind = kShown;
    cover.alpha = 255;
    render::AwaitedEffect = 0;
    return 1;
  }
  StartRecordFade(kCover, kFadeIn, FadeSpeed(v, 5));
  if (style == 1) {
    SetCoverWipe(cover, kStripes, v);
    cover.sourceX = kStripePitch;
    cover.height = engine::GetScreenHeight();
  } else if (style == 2) {
    SetCoverWipe(cover, kBands, v);
    cover.sourceY = kStripePitch;
  }
  return 1;
}

int FadeIN(const ScriptArgs& args) {
  const int32_t v = args.integers[0];
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& cover = Record(kCover);
  if (cover.kind == 0) {
    engine::RunFlags.ScriptGoFlag = 1;
    return 1;
  }
  cover.alpha = 255;
  if (v == 0) {
    cover.kind = 0;
    cover.alpha = 0;
    return 1;
  }
  StartRecordFade(kCover, kFadeOut, FadeSpeed(v, 5));
  return 1;
}

int EffectFadeOut(const ScriptArgs& args) {
  const int32_t p = args.integers[0], rule = args.integers[1], speed = args.integers[2];
  const int32_t kindArgument = args.integers[3];
  EngineLockGuard guard(EngineLock);
  if (EffectsOffOrCtrl(kindArgument)) {
    CoverAtOnce(p, 0);
    return 1;
  }
  if (AutoSkipping()) {
    CoverAtOnce(p, p);
    return 1;
  }
  if (Record(kCover).kind != 0) return 1;
  int32_t kind = 0;
  // A kind argument outside the map would leave the wipe nothing to step: the cover comes up at once.
  if (!RuleFadeKind(kindArgument, kind)) {
    CoverAtOnce(p, 0);
    return 1;
  }
  render::LoadScreenPicture(FrameBuffers.PreviousPicture, 0, p);
  render::LoadScreenPicture(FrameBuffers.RulePicture, 1, rule);
  ClearWorkBuffer();
  Record(kCover).subKind = p;
  render::EffectRecord& wipe = PatternWipe();
  wipe.alpha = 255;
  wipe.speed = speed;
  wipe.kind = kind;
  wipe.subKind = rule;
  render::AwaitedEffect = kCover;
  engine::RunFlags.ScriptGoFlag = 0;
  return 0;
}

int EffectFadeIn(const ScriptArgs& args) {
  const int32_t rule = args.integers[0], speed = args.integers[1], kindArgument = args.integers[2];
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& cover = Record(kCover);
  int32_t kind = 0;
  // Without a cover there is nothing to take away; an unmapped kind would never step.
  if (EffectsOffOrCtrl(kindArgument) || !RuleUnfadeKind(kindArgument, kind)) {
    SetCover(0, 0, 0);
    return 1;
  }
  if (AutoSkipping() || cover.kind == 0) {
    cover.kind = 0;
    cover.subKind = 0;
    if (AutoSkipping()) cover.alpha = 0;
    return 1;
  }
  render::LoadScreenPicture(FrameBuffers.RulePicture, 1, rule);
  // A cover drawn without a mask (a screen picture, or one faded in by alpha) would hide the wipe
  // until its end: it goes away through a mask that starts out covering the whole screen.
  if (cover.subKind == 0) {
    CoverWorkBuffer();
    cover.subKind = 1;
  }
  render::EffectRecord& wipe = PatternWipe();
  wipe.alpha = 0;
  wipe.speed = speed;
  wipe.kind = kind;
  render::AwaitedEffect = kCover;
  engine::RunFlags.ScriptGoFlag = 0;
  return 0;
}

int FadeOUTInstant(const ScriptArgs& args) {
  const int32_t sprite = args.integers[3];
  LoadCover(args.integers[0], sprite);
  EngineLockGuard guard(EngineLock);
  SetCover(kShown, 255, sprite);
  return 1;
}

int FadeINInstant(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  SetCover(0, 0, 0);
  return 1;
}

int EffectFadeOutInstant(const ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  CoverAtOnce(args.integers[0], args.integers[0]);
  return 1;
}

int EffectFadeInInstant(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  PatternWipe().kind = 0;
  SetCover(0, 0, 0);
  return 1;
}

}  // namespace story
