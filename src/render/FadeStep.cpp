/*
 * Moves a fading record's alpha along from the shared effect start time, and at the end settles
 * its kind and lets the script go on.
 */
#include "platform/Clock.h"
#include "render/EffectStepper.h"

namespace render {

bool ApplyFadeStep(EffectRecord& record) {
  const int a = TimedAlpha(record.speed, platform::NowMs());
  if (record.kind & 2) {
    // At speed 5,000, 510 ms gives 255 and the fade still runs, while 512 ms gives 256 and ends
    // it.
    if (a > 255) {
      record.alpha = 255;
      record.kind = 1;
      FinishEffect();
    } else {
      record.alpha = a;
    }
  } else if (record.kind & 4) {
    if (255 - a < 0) {
      record.alpha = 0;
      record.kind = 0;
      FinishEffect();
    } else {
      record.alpha = 255 - a;
    }
  }
  return true;
}

bool StepFadeRecord() {
  EffectRecord& record = ExtraEffectRecords[FadeRecord];
  if (record.kind != 0 && (record.kind & (2 | 4))) ApplyFadeStep(record);
  return true;
}

}  // namespace render
