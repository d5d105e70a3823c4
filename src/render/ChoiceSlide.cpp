// The choice window's rows spreading, sliding, dropping and opening in, and sliding out, one step a
// tick on the choice-window control record (y step counter, alpha the style, sub-kind rows - 2,
// speed the rows whose text is drawn).
#include "render/ChoiceSlide.h"

#include <algorithm>
#include <cstring>

#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "render/EffectRecords.h"
#include "render/TimedAnimations.h"
#include "screens/ScreenTables.h"
#include "sound/SoundEngine.h"
#include "story/ChoiceTimer.h"

namespace render {

namespace {

using screens::ObjectRecord;
using screens::ObjectTable;

constexpr int kGauge = 4;
constexpr int32_t kLeaving = 4;
constexpr int kSlideSoundKind = 0x40000;
constexpr int kSlideSound = 4;
constexpr int kLeaveSound = 5;
constexpr int kStandX = 76;
constexpr int kStandWidth = 664;
constexpr int kCurtainWidth = 656;
constexpr int kScreenRight = 800;

EffectRecord& Window() { return EffectRecords[ChoiceWindowRecord]; }
ObjectRecord& Row(int i) { return ObjectTable[i]; }
bool GaugeShown() { return ObjectTable[kGauge].kind != 0; }

void ResetGauge() {
  ObjectRecord& gauge = ObjectTable[kGauge];
  gauge.value = 255;
  gauge.seventh = 0;
  gauge.eighth = 30;
}

bool IsFirstModes(int mode) { return mode == 0 || (mode >= 9 && mode <= 11); }

// Two to four rows give 9 to 11 after a return mode of 0 or 9 to 11, and 33 to 35 after any other;
// SlideOut tests ReturnMode for the same ranges.
void SetAnswerMode(int n) {
  engine::GameMode = IsFirstModes(engine::ReturnMode) ? 7 + n : 31 + n;
}

void RowsStand(int n, bool clearReturn) {
  Window().kind = 1;
  AwaitedEffect = 0;
  // Reads ReturnMode, so it must come before the clear below.
  SetAnswerMode(n);
  if (GaugeShown()) ResetGauge();
  if (clearReturn) engine::ReturnMode = 0;
}


void Spread(int n) {
  EffectRecord& w = Window();
  // Four ticks of offsets, then a fifth that sets the exact places: two rows move 12 up and 12
  // down a tick, 48 each in all, and end at 206 and 284.
  if (w.y < 4) {
    static constexpr int kMove[3][4] = {{-12, 12, 0, 0}, {-19, 0, 19, 0}, {-24, -12, 12, 24}};
    for (int i = 0; i < n; ++i) Row(i).y += kMove[n - 2][i];
    ++w.y;
    return;
  }
  static constexpr int kStand[3][4] = {{206, 284, 0, 0}, {168, 246, 324, 0}, {128, 206, 284, 362}};
  for (int i = 0; i < n; ++i) Row(i).y = kStand[n - 2][i];
  // Every row's text shows once they stand, as after the other slides.
  w.speed = n;
  RowsStand(n, true);
}

void SlideInFromLeft(int n) {
  EffectRecord& w = Window();
  // Counted afresh each tick from the rows already in place.
  w.speed = 0;
  int arrived = 0;
  for (int i = 0; i < n; ++i) {
    ObjectRecord& row = Row(i);
    bool moved = false;
    // Growing by 96 from 0, a width passes 544 at 576, after six ticks; the row then becomes 664
    // wide and moves right by 40 a tick until it can be set to x 76.
    if (row.w <= 544) {
      row.w += 96;
    } else if (row.x < kStandX) {
      row.x += 40;
      row.w = kStandWidth;
      moved = true;
    } else {
      row.x = kStandX;
      ++w.speed;
      ++arrived;
    }
    // A negative starting width delays a row: it is switched on, with its sound, only when the
    // width reaches 0 or the row begins to move. The kind test keeps the sound from repeating.
    if ((row.w >= 0 || moved) && row.kind == 0) {
      row.kind = 1;
      sound::PlaySoundKind(kSlideSoundKind, kSlideSound);
    }
  }
  if (arrived == n) {
    w.kind = 1;
    AwaitedEffect = 0;
    SetAnswerMode(n);
    if (GaugeShown()) ResetGauge();
  }
}

void Drop(int n) {
  EffectRecord& w = Window();
  static constexpr int kSteps[3] = {6, 8, 9};
  static constexpr int kBelow[3][4] = {{166, 284, 0, 0}, {128, 206, 284, 0}, {88, 166, 244, 322}};
  static constexpr int kStand[3][4] = {{206, 284, 0, 0}, {168, 246, 324, 0}, {128, 206, 284, 362}};
  if (w.y < kSteps[n - 2]) {
    for (int i = 0; i < n; ++i) {
      ObjectRecord& row = Row(i);
      // With three rows the first has the limit 128: above that on the screen it falls by 40, from
      // there on it is set to 168.
      row.y = row.y < kBelow[n - 2][i] ? row.y + 40 : kStand[n - 2][i];
    }
    ++w.y;
    return;
  }
  for (int i = 0; i < n; ++i) Row(i).y = kStand[n - 2][i];
  w.speed = n;
  RowsStand(n, true);
}

// Rows 0 and 2 open from the left edge, then move to x 80; rows 1 and 3 come in from the right.
void CurtainStep(int i) {
  ObjectRecord& row = Row(i);
  if (i % 2 == 0) {
    // These tests are for exact values, so a row must start whole steps of 80 away from width 640
    // and x 80, or it would run past them.
    if (row.w != 640) {
      // The source start goes back as the width grows, so the row's right end leads as it comes
      // in.
      row.srcX -= 80;
      row.w += 80;
    } else if (row.x != 80) {
      row.x += 80;
    }
  } else if (row.x != 80) {
    row.x -= 80;
    row.w += 80;
  }
}

void CurtainsStand(int n) {
  for (int i = 0; i < n; ++i) Row(i).w = kCurtainWidth;
  Window().speed = n;
  RowsStand(n, true);
}

void Curtains(int n) {
  CurtainStep(0);
  if (n == 2) {
    if (Row(0).w < 160) return;
    CurtainStep(1);
    if (Row(1).x == 80) CurtainsStand(n);
    return;
  }
  // Each row waits for the one before: with three, row 1 starts when row 0 is 160 wide and row 2
  // when row 1 has come to x 640; with four, both limits are 320.
  const int gate = n == 3 ? 160 : 320;
  const int hold = n == 3 ? 640 : 320;
  if (Row(0).w != 640 && Row(0).w < gate) return;
  CurtainStep(1);
  if (Row(1).x > hold) return;
  CurtainStep(2);
  if (n == 3) {
    if (Row(2).w == 640 && Row(2).x == 80) CurtainsStand(n);
    return;
  }
  if (Row(2).w < 320) return;
  CurtainStep(3);
  if (Row(3).x == 80) CurtainsStand(n);
}

// One step of a leaving row; true when it has left the screen in this step.
bool LeaveStep(int i, int n) {
  ObjectRecord& row = Row(i);
  row.x += 80;
  // From x 76 the third step lands on exactly 316. SlideOut takes the rows in order, so the next
  // row makes its first step in the same tick.
  if (row.x == 316) {
    sound::PlaySoundKind(1, kLeaveSound);
    // Only rows start one another: the record after the last row is the countdown gauge.
    if (i + 1 < n) Row(i + 1).kind = kLeaving;
  }
  // Holds the right end at 796: from x 76 the ninth step gives x 796 and width 0, and the tenth
  // takes the row out.
  if (row.x + row.w > kScreenRight) row.w = 796 - row.x;
  if (row.x < kScreenRight) return false;
  row.kind = 0;
  return true;
}

void Gone() {
  AwaitedEffect = 0;
  engine::RunFlags.ScriptGoFlag = 1;
  story::StopChoiceTimer();
  Window().kind = 0;
  ApplyWindowStyleRule();
}

void SlideOut(int n) {
  for (int i = 0; i < n; ++i) {
    ObjectRecord& row = Row(i);
    if (!(row.kind & kLeaving) || row.x >= kScreenRight) continue;
    if (!LeaveStep(i, n) || i != n - 1) continue;
    const int back = engine::ReturnMode;
    if (back >= 9 && back <= 11) engine::GameMode = 0;
    if (back >= 33 && back <= 35) engine::GameMode = 1;
    Gone();
    // Also clears the gauge, so the fade at the end of StepChoiceWindowSlide skips it.
    std::memset(ObjectTable, 0, sizeof ObjectTable);
    return;
  }
}

void SingleSlideIn() {
  EffectRecord& w = Window();
  ObjectRecord& row = Row(0);
  w.speed = 0;
  if (row.w == 0) sound::PlaySoundKind(kSlideSoundKind, kSlideSound);
  if (row.w <= 544) {
    row.w += 96;
  } else if (row.x < kStandX) {
    row.x += 40;
    row.w = kStandWidth;
  } else {
    ++w.speed;
    row.x = kStandX;
    w.kind = 1;
    AwaitedEffect = 0;
    const int back = engine::ReturnMode;
    engine::GameMode = IsFirstModes(back) || back == 28 ? 28 : 29;
  }
}

void SingleSlideOut() {
  ObjectRecord& row = Row(0);
  if (!(row.kind & kLeaving) || row.x >= kScreenRight) return;
  if (!LeaveStep(0, 1)) return;
  const int back = engine::ReturnMode;
  if (back == 28) engine::GameMode = 0;
  if (back == 29) engine::GameMode = 1;
  Gone();
  if (GaugeShown()) ObjectTable[kGauge] = {};
}

}  // namespace

void StepChoiceWindowSlide() {
  const EffectRecord& w = Window();
  // The row count comes from saves too: only two to four rows are moved.
  const int n = std::clamp(w.subKind + 2, 2, 4);
  switch (w.alpha) {
    case 1: Spread(n); break;
    case 2: SlideInFromLeft(n); break;
    case 3: Drop(n); break;
    case 4: Curtains(n); break;
    case 5: SlideOut(n); break;
    case 32: SingleSlideIn(); break;
    case 33: SingleSlideOut(); break;
    default: break;
  }
  if (GaugeShown()) {
    int32_t& alpha = ObjectTable[kGauge].value;
    // From 0 this climbs to 250 in ten ticks and is set to 255 on the eleventh; the limit of 230
    // keeps the sum within 255.
    alpha = alpha < 230 ? alpha + 25 : 255;
  }
}

}  // namespace render
