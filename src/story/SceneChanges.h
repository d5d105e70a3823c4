#pragma once
// What the background, fade and screen commands share: starting a timed fade, the mask buffer, the
// picture loads of a change and the shortcuts that make a change at once.
#include <cstdint>

#include "render/EffectRecords.h"

namespace story {

// EffectRecords[r] fades with kind at speed from now on; the script waits for it.
void StartRecordFade(int r, int32_t kind, int32_t speed);
// The whole picture of WorkBuffer back to black.
void ClearWorkBuffer();
// WorkBuffer as a mask that covers the whole screen.
void CoverWorkBuffer();
// BackgroundBuffer into PreviousPicture, or SlideshowPicture, whole.
void CopyBackgroundInto(uint8_t* to);

// The incoming picture of a background change into PreviousPicture. -1 is what the variant panel
// gives for a background without a variant: the current background is taken, so it stays.
void LoadIncomingPicture(int32_t p);
// The background picture itself; -1 keeps it.
void LoadBackgroundPicture(int32_t p);

// The rule-picture changes happen at once with the effects-off option on, or with Ctrl held for the
// kinds below 3.
bool EffectsOffOrCtrl(int32_t kind);
// The screen cover draws PreviousPicture (and WorkBuffer as its mask): while it is there a background
// change must not go through them, and under the cover it would not be seen anyway.
bool CoverInUse();
bool AutoSkipping();

inline render::EffectRecord& Record(int r) { return render::EffectRecords[r]; }

}  // namespace story
