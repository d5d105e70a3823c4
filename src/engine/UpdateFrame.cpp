#include <cstring>

#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "render/CharacterLayers.h"
#include "render/EffectRecords.h"
#include "render/Scene.h"
#include "render/ScreenEffects.h"
#include "screens/ScreenTables.h"
#include "sound/SoundEngine.h"
#include "sound/SoundSettings.h"
#include "story/ChoiceTimer.h"
#include "story/Navigation.h"

namespace engine {

namespace {

constexpr int32_t kOverlayTimedWait = 4;
constexpr int32_t kOverlayClickableWait = 8;
constexpr int32_t kOverlayFrameMovie = 0x1000;

// Mode 53 ends: the movie goes and the story screen comes back.
void LeaveMovieMode() {
  EngineLockGuard guard(EngineLock);
  movie::StopFileMovie();
  if (movie::IsMovieWatchRunning()) movie::StopMemoryMovie();
  render::OverlayFlags = 0;
  RunFlags.ScriptGoFlag = 1;
  GameMode = 7;
  RunFlags.RenderEnable = 1;
}

// Mode 43 ends once every counted object has been revealed.
bool ObjectRevealDone() {
  const int n = render::EffectRecords[render::MenuAnimationRecord].subKind;
  const int counted = n < 0 ? 0 : (n > screens::ObjectCount ? screens::ObjectCount : n);
  int revealed = 0;
  for (int i = 0; i < counted; ++i) revealed += screens::ObjectTable[i].kind == 1;
  if (revealed != counted) return false;
  EngineLockGuard guard(EngineLock);
  render::BakeObjectsIntoBackground(counted);
  render::KeepBakedObjects();
  std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
  render::EffectRecords[render::MenuAnimationRecord].kind = 0;
  RunFlags.ScriptGoFlag = 1;
  GameMode = 8;
  return true;
}

void CountDownOverlayWait(uint32_t now) {
  const int32_t flags = render::OverlayFlags;
  if (flags & kOverlayClickableWait) {
    if (platform::IsKeyDown(platform::Key::LeftButton) || platform::IsKeyDown(platform::Key::Enter)) {
      render::OverlayFlags = 0;
      RunFlags.ScriptGoFlag = 1;
      RunFlags.ClickWaitCount = 0;
      return;
    }
  }
  if (flags & (kOverlayTimedWait | kOverlayClickableWait)) {
    if (static_cast<int32_t>(now - render::OverlayEndTime) > 0 && --RunFlags.ClickWaitCount <= 0) {
      render::OverlayFlags = 0;
      RunFlags.ScriptGoFlag = 1;
    }
  }
}

void StepChoiceTimer(uint32_t now) {
  EngineLockGuard guard(EngineLock);
  auto& timer = story::ChoiceTimer;
  if (timer.flag & 1) {
    if (static_cast<int64_t>(now - timer.start) > timer.duration) {
      // The time-out branch follows the answers' branches, in whatever mode the time ran out
      // (the answer mode, the hidden window of mode 5 or a mode entered from the choice).
      story::SkipToChar('#', timer.rows + 1);
      timer.flag = 2;
      timer.elapsed = 0;
      GameMode = 0;
    }
  } else if (timer.flag & 2) {
    timer.elapsed = static_cast<int32_t>(((now - timer.start) / 100) % 10);
    if (timer.elapsed > 8) {
      timer.flag = 0;
      RunFlags.ScriptGoFlag = 1;
    }
  }
}

}  // namespace

bool UpdateFrame() {
  sound::UpdateBgmFade();
  PollKeys();
  UpdateMouseHover();

  int mode = GameMode;
  if (mode == 65 || mode == 66 || mode == 68) {
    render::UpdateTransition();
    return false;
  }
  if (mode == 70) return false;

  if (render::AwaitedEffect == render::AwaitedFadeRecord) {
    render::StepFadeRecord();
    return false;
  }
  if (render::StepEffectRecord() == 2) return false;

  render::UpdateTimedAnimations();
  render::RandomizeBlink();
  if (GameMode == 40 && movie::MovieScriptState.active) sound::PollSoundChannels();

  // A movie owns the screen until a click or the end of the memory movie's watch; each tick
  // looks again, so a looping movie never holds the main thread.
  if (GameMode == 53 && (platform::IsKeyDown(platform::Key::LeftButton) || !movie::IsMovieWatchRunning()))
    LeaveMovieMode();

  if (GameMode == 43 && ObjectRevealDone()) return false;

  render::UpdateFrameAnimations();

  const uint32_t now = platform::NowMs();
  mode = GameMode;
  if (RunFlags.AutoModeFlag && RunFlags.ClickWaitCount != 0 && (mode == 0 || mode == 1) &&
      static_cast<int64_t>(now) >=
          static_cast<int64_t>(sound::SoundSettings.autoStartTime) + sound::SoundSettings.autoDelay) {
    AutoClick();
    sound::SoundSettings.autoStartTime = 0;
  }

  if (render::OverlayFlags != 0) {
    CountDownOverlayWait(now);
    if (render::OverlayFlags != kOverlayFrameMovie)
      render::OverlayFlags = movie::PollWindowMovieEnd(render::OverlayFlags);
  }

  StepChoiceTimer(now);
  return true;
}

}  // namespace engine
