#pragma once
// Frame buffers, effects, animations and the story-screen compositor as the tick and the render
// thread call them.
#include <cstdint>

namespace render {

// Allocates FrameBuffers and starts the render thread.
bool InitFrameBuffers();
// Frees FrameBuffers; the render thread must have been stopped first.
void ReleaseFrameBuffers();
bool ProbeCpuFeatures();
bool InitMessageFont();
void ReleaseMessageFont();

// 2 when the awaited effect ended this tick or runs on (the tick stops there).
int StepEffectRecord();
void SkipEffectRecordAlt();
void StepFadeRecord();
void UpdateTransition();
void UpdateTimedAnimations();
void RandomizeBlink();
void UpdateFrameAnimations();
void AdvanceJpegMovieTick();
void ReleaseJpegMovie();
void BakeObjectsIntoBackground(int n);
void FreeNamePlate();
void FreeStandingLayers();
void FreePictureReadBuffer();

void ComposeAdvScreen();
bool PresentFrame(const uint8_t* frame);

// Bits of what is drawn over the frame and waited on; the movie watcher clears them too.
// OverlayEndTime: clock ms at which a timed overlay wait starts counting down.
extern int32_t OverlayFlags;
extern uint32_t OverlayEndTime;

}  // namespace render
