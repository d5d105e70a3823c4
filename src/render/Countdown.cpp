// The countdown gauge of a timed choice: counted per composed frame, its tick sounded and its
// run-out handled per logic tick.
#include "engine/GameMode.h"
#include "render/EffectRecords.h"
#include "render/TimedAnimations.h"
#include "screens/ScreenTables.h"
#include "sound/SoundEngine.h"
#include "story/MessageRecords.h"
#include "story/Navigation.h"

namespace render {

// The count that was last sounded. With the start value 30, a count that begins at 30 stays silent
// until it reaches 29.
int LastCountdownTick = 30;

namespace {

constexpr int kGauge = 4;
constexpr int kTimeUpBar = 5;
constexpr int32_t kCounting = 1;
constexpr int32_t kRunOut = 16;
constexpr int32_t kRunOutHandled = 2;
constexpr int32_t kClosing = 4;
constexpr int kPauseFrames = 30;
constexpr int kTimeUpSound = 14;

bool IsCountdownMode(int mode) { return (mode >= 9 && mode <= 11) || (mode >= 33 && mode <= 35); }

screens::ObjectRecord& Gauge() { return screens::ObjectTable[kGauge]; }

// Counters come from saves too: they wrap instead of overflowing.
int32_t Plus(int32_t v, int32_t d) { return static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(d)); }

}  // namespace

// Does nothing while the style record is off. Sub-kind 1 takes its picture from x 28 outright; the
// other sub-kinds do so only while the quick buttons are on.
void ApplyWindowStyleRule() {
  EffectRecord& style = EffectRecords[WindowStyleRecord];
  if (style.kind == 0) return;
  if (style.subKind == 1) {
    style.sourceX = 28;
  } else {
    style.sourceX = EffectRecords[QuickButtonArea].kind != 0 ? 28 : 0;
  }
}

// seventh counts frames, extra is the number of frames per step and eighth the steps left. Zero
// still lasts a full step: with extra 30, eighth 2 and seventh 0, the run-out comes after 90
// frames, when eighth reaches -1.
int StepChoiceCountdown() {
  screens::ObjectRecord& gauge = Gauge();
  const int mode = engine::GameMode;
  if (IsCountdownMode(mode) && (gauge.kind & 0x1)) {
    gauge.seventh = Plus(gauge.seventh, 1);
    if (gauge.seventh == gauge.extra) {
      gauge.seventh = 0;
      gauge.eighth = Plus(gauge.eighth, -1);
      // Kind 16 has neither bit 0x1 nor bit 0x2, so this function leaves the gauge alone until
      // UpdateCountdown has handled the run-out.
      if (gauge.eighth == -1) gauge.kind = kRunOut;
    }
  } else if (mode == 21 && (gauge.kind & 0x2)) {
    gauge.seventh = Plus(gauge.seventh, 1);
    if (gauge.seventh >= kPauseFrames) {
      gauge.kind = kClosing;
      EffectRecord& window = EffectRecords[ChoiceWindowRecord];
      window.speed = 0;
      window.alpha = 5;
      window.kind = 0x40000;
      AwaitedEffect = ChoiceWindowRecord;
      EffectRecords[HighlightBox].kind = 0;
      screens::ObjectTable[0].kind = kClosing;
      ApplyWindowStyleRule();
    }
  }
  return 1;
}

bool ExpireChoiceCountdown() {
  const int m = engine::GameMode;
  // The time-out branch follows the answers' branches, in either family of answer modes.
  const int branch = m >= 33 ? m - 30 : m - 6;
  screens::ObjectRecord& gauge = Gauge();
  // From here on extra holds the branch number, no longer the frames per step. It is 3 to 5 in
  // either family: modes 10 and 34 both give 4.
  gauge.extra = branch;
  story::SetBacklogView(0);
  sound::PlaySoundKind(1, kTimeUpSound);
  story::MessageRecord& handOver = story::MessageRecords[story::ChoiceNamePlateRecord];
  if (handOver.voiceNumber != 0) {
    story::MessageRecords[1].namePlateIndex = handOver.namePlateIndex;
    handOver.namePlateIndex = 0;
    handOver.voiceNumber = 0;
  }
  screens::ObjectTable[kTimeUpBar].kind = 1;
  EffectRecord& window = EffectRecords[ChoiceWindowRecord];
  if (window.alpha == 2) {
    gauge.seventh = 0;
    // The window's rows - 2, in either family of answer modes.
    window.subKind = m >= 33 ? m - 33 : m - 9;
    engine::ReturnMode = m;
    // StepChoiceCountdown runs the closing pause only in mode 21, counting from the seventh zeroed
    // above. ReturnMode keeps the answer mode.
    engine::GameMode = 21;
    story::SkipToChar('#', branch);
    gauge.kind = kCounting;
  }
  return true;
}

void SetCountdownTick(int n) { LastCountdownTick = n; }

void UpdateCountdown() {
  screens::ObjectRecord& gauge = Gauge();
  // The run-out changes the kind together with the count, so the step to -1 makes no tick.
  if (IsCountdownMode(engine::GameMode) && gauge.kind == kCounting && gauge.eighth != LastCountdownTick) {
    sound::PlayCountdownTick();
    LastCountdownTick = gauge.eighth;
  }
  if (gauge.kind == kRunOut) {
    ExpireChoiceCountdown();
    // Has to follow the call, which may set the kind back to 1. The value 2 keeps the run-out from
    // being handled twice and lets the pause in mode 21 count.
    gauge.kind = kRunOutHandled;
  }
}

}  // namespace render
