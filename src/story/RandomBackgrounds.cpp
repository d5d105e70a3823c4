// Random backgrounds: a cross-fade (record 2) or a rule-picture change (record 27) to a picture
// drawn from a set.
#include "engine/EngineLock.h"
#include "engine/RunFlags.h"
#include "platform/Rand15.h"
#include "render/EffectEnds.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "story/Commands.h"
#include "story/FadeSpeed.h"
#include "story/RandomBackground.h"
#include "story/SceneChanges.h"
#include "story/VariableAccess.h"

namespace story {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;
using render::FrameBuffers;

constexpr int32_t kCrossFade = 8;

bool Candidate(int32_t mode, int64_t index) {
  // flagBase + i is summed in 64 bits and may leave the int range; such an index is no candidate
  // instead of being cut to a wrong flag.
  if (index < INT32_MIN || index > INT32_MAX) return false;
  const int32_t i = static_cast<int32_t>(index);
  // Modes 2, 3 and 4 become pages 0, 1 and 2.
  return mode == 1 ? FlagAt(i) != 0 : OmakeAt(mode - 2, i) != 0;
}

// Unsigned addition wraps where a signed sum of script numbers could overflow.
int32_t PictureAt(int32_t first, int64_t i) { return static_cast<int32_t>(static_cast<uint32_t>(first) + static_cast<uint32_t>(i)); }

// Under the cover the chosen background is simply there when the cover goes.
int ShowUnderCover(int32_t p) {
  render::LoadScreenPicture(FrameBuffers.BackgroundBuffer, 0, p);
  // EffectBGRandam calls this with the lock already held, so it relies on EngineLock letting the
  // same thread take it again.
  EngineLockGuard guard(EngineLock);
  Record(render::BackgroundRecord).subKind = p;
  return 1;
}

}  // namespace

bool ChooseRandomBackground(int32_t mode, int32_t first, int32_t flagBase, int32_t n, int32_t& p) {
  if (n < 1) return false;
  // rand() x n / 32,767 in single precision; the largest random number would give n.
  int32_t r = static_cast<int32_t>(static_cast<float>(platform::Rand15()) * static_cast<float>(n) / 32767.0f);
  // With n = 4, a draw of 16,384 gives 2, and 32,767 gives 4, which is brought back to 3.
  if (r >= n) r = n - 1;
  if (mode == 0) {
    p = PictureAt(first, r);
    // If the draw hits the shown background, its neighbour is taken, wrapping at the end: r = 3 of
    // 4 becomes 0. With n = 1 there is no neighbour and the same picture stays.
    if (p == render::EffectRecords[render::BackgroundRecord].subKind) p = PictureAt(first, (int64_t{r} + 1) % n);
    return true;
  }
  if (mode < 1 || mode > 4) return false;
  // Probing starts at the drawn index and goes round once: n = 5 and r = 3 test 3, 4, 0, 1, 2. A
  // candidate that follows locked pictures is therefore chosen more often.
  for (int64_t k = 0; k < n; ++k) {
    const int64_t i = (r + k) % n;
    if (Candidate(mode, int64_t{flagBase} + i)) {
      p = PictureAt(first, i);
      return true;
    }
  }
  return false;
}

int SetBGRandam(const ScriptArgs& args) {
  const int32_t* a = args.integers;
  int32_t p = 0;
  if (!ChooseRandomBackground(a[0], a[1], a[2], a[3], p)) return 0;
  const int32_t v = a[4];
  if (CoverInUse()) return ShowUnderCover(p);
  render::LoadScreenPicture(FrameBuffers.PreviousPicture, 0, p);
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& change = Record(render::TransitionRecord);
  // The number changes as the fade starts, so a further mode 0 draw already avoids the incoming
  // picture.
  Record(render::BackgroundRecord).subKind = p;
  change.alpha = 0;
  if (v == 0) {
    // Ends at its first step.
    render::AwaitedEffect = render::TransitionRecord;
    engine::RunFlags.ScriptGoFlag = 0;
    change.kind = kCrossFade;
    change.alpha = 255;
    change.speed = 255;
    render::EffectStartTime = 0;
    return 1;
  }
  StartRecordFade(render::TransitionRecord, kCrossFade, FadeSpeed(v, 3));
  return 0;
}

int EffectBGRandam(const ScriptArgs& args) {
  const int32_t* a = args.integers;
  const int32_t rule = a[4], kindArgument = a[5], speed = a[6];
  EngineLockGuard guard(EngineLock);
  if (CoverInUse()) {
    int32_t p = 0;
    if (ChooseRandomBackground(a[0], a[1], a[2], a[3], p)) ShowUnderCover(p);
    return 0;
  }
  int32_t kind = 0;
  const bool stepped = RuleFadeKind(kindArgument, kind);
  if (stepped) {
    render::LoadScreenPicture(FrameBuffers.RulePicture, 1, rule);
    ClearWorkBuffer();
    render::EffectRecord& fade = Record(render::RuleFadeRecord);
    fade.alpha = 255;
    // Taken from the script as it is, whereas SetBGRandam turns its code into a speed through
    // FadeSpeed.
    fade.speed = speed;
    fade.kind = kind;
    fade.subKind = a[1];
    render::AwaitedEffect = render::RuleFadeRecord;
    engine::RunFlags.ScriptGoFlag = 0;
  }
  int32_t p = 0;
  // The rule fade is set up before the draw, so when nothing can be chosen it still runs, with
  // PreviousPicture and the background's number unchanged.
  if (ChooseRandomBackground(a[0], a[1], a[2], a[3], p)) {
    render::LoadScreenPicture(FrameBuffers.PreviousPicture, 0, p);
    Record(render::BackgroundRecord).subKind = p;
    Record(render::TransitionRecord).alpha = 0;
  }
  // A kind argument outside the map leaves record 27 nothing to step: the change happens at once.
  if (!stepped) render::CopyPreviousIntoBackground();
  return 0;
}

int SetBGRandamInstant(const ScriptArgs& args) {
  const int32_t* a = args.integers;
  int32_t p = 0;
  if (!ChooseRandomBackground(a[0], a[1], a[2], a[3], p)) return 1;
  // Goes straight into the background buffer; with no transition to raise it, the record's alpha
  // and kind are set to shown below.
  render::LoadScreenPicture(FrameBuffers.BackgroundBuffer, 0, p);
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& background = Record(render::BackgroundRecord);
  background.subKind = p;
  background.alpha = 255;
  background.kind = 1;
  return 1;
}

}  // namespace story
