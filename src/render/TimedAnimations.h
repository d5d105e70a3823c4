#pragma once
// What changes by time on the story screen beside the awaited effect: the slideshow, captions, the
// countdown of a timed choice, the chart and custom-menu fades, the layer cross-change and the end
// of a screen effect run beside the text.
#include <cstdint>

namespace render {

// The slideshow moves only while SlideshowEnabled is 1. SlideshowLoading is 1 from a switch to the
// next update that does not switch.
extern uint8_t SlideshowEnabled;
extern uint8_t SlideshowLoading;
// The count for which the countdown tick last sounded.
extern int LastCountdownTick;

// Section 1 of UpdateTimedAnimations.
void UpdateSlideshow(uint32_t now);
// Section 3, and the countdown's per-frame step.
void UpdateCountdown();
int StepChoiceCountdown();
bool ExpireChoiceCountdown();
void SetCountdownTick(int n);
void SetSlideshowLoading(uint8_t b);
uint8_t IsSlideshowLoading();

// The choice window's button strip: record 16's source x by its sub-kind and record 25.
void ApplyWindowStyleRule();

}  // namespace render
