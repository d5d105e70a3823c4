// Screen effects and waits (record 12): shakes, quake and negative for a time, the timed wait of
// GameMode 27, and the wait for a background movie's end.
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "render/ScreenEffects.h"
#include "story/Commands.h"
#include "story/SceneChanges.h"

namespace story {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;

constexpr int kEffect = render::ScreenEffectRecord;
// Set beside an effect that runs with the message shown; the timed animations end that effect.
constexpr int kEffectSyncRecord = 31;
constexpr int32_t kTimedWait = 0x10000000;
constexpr int32_t kMovieOnce = 0x4000;
constexpr int kTimedWaitMode = 27;

int32_t EffectKind(int32_t type) {
  switch (type) {
    case 0: return render::VerticalShakeBit;
    case 1: return render::HorizontalShakeBit;
    case 2: return render::QuakeBit;
    case 3: return render::NegativeBit;
    default: return 0;
  }
}

int32_t Amplitude(int32_t strength) {
  switch (strength) {
    case 0: return 4;
    case 1: return 8;
    case 2: return 16;
    default: return 0;
  }
}

// Record 12 runs the effect from now on. Skipping drops it unless skips are forbidden; an unknown
// type has nothing to run and nothing for the stepper to end, so the script is not held either.
void StartScreenEffect(const ScriptArgs& args, bool holdScript) {
  render::EffectRecord& effect = Record(kEffect);
  effect = {};
  effect.kind = EffectKind(args.integers[0]);
  effect.x = Amplitude(args.integers[1]);
  effect.y = args.integers[2];
  effect.alpha = static_cast<int32_t>(platform::NowMs());
  render::AwaitedEffect = kEffect;
  if (holdScript) engine::RunFlags.ScriptGoFlag = 0;
  const bool skipping = engine::CtrlHeld() || engine::RunFlags.AutoSkipFlag != 0;
  if ((skipping && !engine::RunFlags.SkipForbidden) || effect.kind == 0) {
    effect.kind = 0;
    render::AwaitedEffect = 0;
    engine::RunFlags.ScriptGoFlag = 1;
  }
}

}  // namespace

int SetEffect(const ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  StartScreenEffect(args, true);
  return 1;
}

int SetEffectSync(const ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  if (Record(render::MessageTextRecord).kind == 0) return 1;
  render::ExtraEffectRecords[kEffectSyncRecord].kind = 1;
  StartScreenEffect(args, false);
  return 1;
}

int SetWait(const ScriptArgs& args) {
  if (engine::RunFlags.AutoSkipFlag != 0 || engine::CtrlHeld()) return 1;
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& wait = Record(kEffect);
  wait.kind = kTimedWait;
  wait.alpha = static_cast<int32_t>(platform::NowMs() + static_cast<uint32_t>(args.integers[0]));
  render::AwaitedEffect = kEffect;
  engine::ReturnMode = engine::GameMode.load();
  engine::RunFlags.ScriptGoFlag = 0;
  if (args.integers[1] != 0) engine::RunFlags.ClickWaitCount = args.integers[1];
  engine::GameMode = kTimedWaitMode;
  return 1;
}

int WaitEndFrame(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  Record(render::BackgroundRecord).kind = kMovieOnce;
  engine::RunFlags.ScriptGoFlag = 0;
  movie::BackgroundMovieRecord[0] = 0;
  return 0;
}

}  // namespace story
