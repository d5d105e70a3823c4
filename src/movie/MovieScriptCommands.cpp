// The movie-script commands: a script section that repeats while the background movie loops,
// waits on the background-sound channels, sections chosen at random, and the fake resume point.
#include "engine/Commands.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "movie/Commands.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "platform/Rand15.h"
#include "render/EffectRecords.h"
#include "render/EffectStepper.h"
#include "render/FrameBuffers.h"
#include "render/JpegMovie.h"
#include "screens/OptionSettings.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace movie {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;

constexpr int kClickableMovieMode = 40;
constexpr int32_t kChannelWait = 0x80000;
constexpr int32_t kSteady = 1;

// Shared by SetScriptState and RandScriptState. startScript and startCounterOrFadeSpeed are left
// alone, so what StartTempMovie recorded there survives. fadeStart goes back to 0, so
// MovieScript_SetReturnFrame has to run after this for its value to last.
void StartScriptState(int32_t loops, int32_t delay, int32_t plays) {
  MovieScriptStateRecord& s = MovieScriptState;
  s.loopLimit = loops;
  s.loopCount = 0;
  s.delay = delay;
  s.alpha = 0;
  s.playLimit = plays;
  s.playCount = -1;
  s.resumePosition = static_cast<int32_t>(story::ScenarioStore.ScriptPosition);
  s.active = 1;
  s.fadeStart = 0;
  engine::RunFlags.ScriptGoFlag = 0;
}

// The script goes on after the (k + 1)-th '#' from the read position.
void EnterSection(int k) { story::SkipToChar('#', k + 1); }

// Another section from the loop start, never the last one chosen again while there are others.
// The count is shared with the random movie sets: below 1 nothing is chosen.
void ChooseNewSection() {
  RandomPlayStateRecord& r = RandomPlayState;
  // The pointer goes back first because EnterSection counts '#' from the read position. With a
  // count below 1, reading restarts at loopStart itself.
  story::SetScriptPointer(r.loopStart);
  if (r.count < 1) return;
  int k = RandomInSpan(0, r.count) % r.count;
  // With 3 sections and 1 in MenuBarPosition, draws of 1 and 2 both give 2, while 0 stays 0. With
  // a single section (0 + 1) % 1 is 0 again, so that section repeats.
  if (k == engine::MenuBarPosition) k = (k + 1) % r.count;
  engine::MenuBarPosition = k;
  EnterSection(k);
  render::EffectRecords[render::BackgroundRecord].kind = kSteady;
}

}  // namespace

int EndTempMovie(const story::ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  MovieScriptState = {};
  return 0;
}

int StartTempMovie(const story::ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  engine::GameMode = kClickableMovieMode;
  MovieScriptState.startScript = story::CurrentScriptNumber;
  MovieScriptState.startCounterOrFadeSpeed = story::CommandCounter;
  render::EffectRecords[render::MenuAnimationRecord].alpha = 0;
  return 0;
}

int SetScriptState(const story::ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  StartScriptState(story::Arg(args, 0), story::Arg(args, 1), story::Arg(args, 2));
  return 0;
}

int RandScriptState(const story::ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  // The first two arguments bound the random loop limit, so the delay and the play limit sit one
  // argument later than in SetScriptState.
  StartScriptState(RandomInSpan(story::Arg(args, 0), story::Arg(args, 1)), story::Arg(args, 2), story::Arg(args, 3));
  return 0;
}

int MovieScript_SetWait(const story::ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  engine::RunFlags.ScriptGoFlag = 0;
  render::EffectRecord& wait = render::EffectRecords[render::ScreenEffectRecord];
  wait.kind = kChannelWait;
  wait.alpha = render::ChannelWaitWithoutEndTime;
  wait.subKind = story::Arg(args, 0);
  render::AwaitedEffect = render::ScreenEffectRecord;
  // A 0 keeps the click count already set.
  if (story::Arg(args, 1) != 0) engine::RunFlags.ClickWaitCount = story::Arg(args, 1);
  return 0;
}

int MovieScript_Wait(const story::ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  render::EffectRecord& wait = render::EffectRecords[render::ScreenEffectRecord];
  wait.kind = kChannelWait;
  // The end time is kept modulo 2^32: the unsigned sum wraps without signed overflow, so 500 ms
  // from 4294967000 ends at 204.
  wait.alpha = static_cast<int32_t>(platform::NowMs() + static_cast<uint32_t>(story::Arg(args, 0)));
  wait.speed = 0;
  render::AwaitedEffect = render::ScreenEffectRecord;
  engine::RunFlags.ScriptGoFlag = 0;
  return 0;
}

int MovieScript_SelectPlay(const story::ScriptArgs& args) {
  const int32_t groups = story::Arg(args, 1);
  // Leaves a random play already under way untouched, and keeps the % below from dividing by zero.
  if (groups < 1) return 0;
  EngineLockGuard guard(EngineLock);
  RandomPlayStateRecord& r = RandomPlayState;
  r.active = 1;
  // Taken before EnterSection moves the read position; ChooseNewSection and the end of the loop
  // both go back to this point.
  r.loopStart = static_cast<int64_t>(story::ScenarioStore.ScriptPosition);
  r.counter = 0;
  r.limit = story::Arg(args, 0);
  r.count = groups;
  EnterSection(platform::Rand15() * 10 % groups);
  return 0;
}

// Gives 1 only on the pass that ends the random play; while it goes on, or when none is active,
// the answer is 0.
int MovieScript_EndLoop(const story::ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  RandomPlayStateRecord& r = RandomPlayState;
  if (!r.active) return 0;
  ++r.counter;
  if (screens::OptionSettings.MovieRepeatFlag) {
    // Under the repeat flag the limit is never reached. Once the flag is off, counting starts
    // afresh with the section then playing.
    r.counter = 0;
    ChooseNewSection();
    return 0;
  }
  // The section entered by MovieScript_SelectPlay counts too: with a limit of 3, passes 1 and 2
  // choose another and pass 3 ends, so three sections play. A limit of 1 or less ends after the
  // first.
  if (r.counter < r.limit) {
    ChooseNewSection();
    return 0;
  }
  r.limit = 0;
  r.count = 0;
  // Searching from the loop start makes the marker's place independent of the section that was
  // playing.
  story::SetScriptPointer(r.loopStart);
  // Reading resumes at the command after the marker; without one, where the script ends.
  story::SkipPastCommandNamed("MovieScript_EndPlay");
  render::DecodeJpegMovieFrame(render::FrameBuffers.BackgroundBuffer, render::GetJpegMovieFrameCount());
  r.active = 0;
  render::EffectRecords[render::BackgroundRecord].kind = kSteady;
  return 1;
}

int MovieScript_SetReturnFrame(const story::ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  MovieScriptState.fadeStart = story::Arg(args, 0);
  return 0;
}

int SaveFakePoint(const story::ScriptArgs&) {
  // The counter is added to as unsigned, so its largest value wraps instead of overflowing. The
  // movie number is copied now, so WriteBackgroundMovieRecord saves this movie even if another one
  // has started by then.
  FakeResumePoint = {static_cast<int32_t>(static_cast<uint32_t>(story::CommandCounter) + 1), 1, CurrentMovieNumber()};
  return 0;
}

int ReleaseFakePoint(const story::ScriptArgs&) {
  FakeResumePoint = {};
  return 0;
}

}  // namespace movie
