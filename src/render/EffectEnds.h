#pragma once
// End states that the effect stepper and the finishers share. Callers hold EngineLock.
#include <cstddef>

#include "render/EffectRecords.h"

namespace render {

// Bytes of one screen-sized picture.
size_t ScreenPictureBytes();
void CopyPreviousIntoBackground();
// BackgroundBuffer and PreviousPicture trade places.
void SwapBackgroundAndPrevious();

// The message window, its text and name plate are gone and the message is cleared.
void CloseMessageWindowNow();
// The end of a stripe wipe (and of a wipe of an unknown direction) and of a band wipe.
void EndStripeWipe(EffectRecord& record);
void EndBandWipe(EffectRecord& record);
// The incoming standing picture moves into slot A (sub-kind 0) or slot B.
void EndStandingFadeIn(EffectRecord& record);
// The standing pictures of the layer set (k = 40) or of slots A and B are gone.
void EndStandingFadeOut(int k);
// Every layer-set picture shows fully and its fade-in control is off.
void EndLayerSetFadeIn();
// A layer move jumps to its end; false (nothing done) when the moving slot is not 0-2.
bool EndLayerMove();

}  // namespace render
