#pragma once
// Frame buffers, effects, animations and the story-screen compositor as the tick and the render
// thread call them.
#include <atomic>
#include <cstdint>

#include "render/Blend.h"
#include "render/EffectRecords.h"
#include "render/EffectStepper.h"
#include "render/FrameBuffers.h"
#include "render/JpegMovie.h"
#include "render/PictureLoaders.h"
#include "render/SlideshowLoader.h"
#include "render/Transitions.h"

namespace render {

bool InitMessageFont();
void ReleaseMessageFont();

bool UpdateTimedAnimations();
// One logic-tick step of the five FrameTable slots.
bool UpdateFrameAnimations();
// Animation n jumps to its last frame (the record is its slot record); when an effect is skipped.
bool GetAnimationLastFrame(int n, EffectRecord& record);
bool BakeObjectsIntoBackground(int n);
void FreeNamePlate();

void ComposeAdvScreen();

// Bits of what is drawn over the frame and waited on; the movie threads read them and the memory
// movie's watch clears them, so they are atomic.
// OverlayEndTime: clock ms at which a timed overlay wait starts counting down.
extern std::atomic<int32_t> OverlayFlags;
extern uint32_t OverlayEndTime;
// A memory movie covers the frame.
constexpr int32_t MemoryMovieOverlay = 0x1000;

int32_t GetOverlayFlags();
// The end of a memory movie: only while its overlay is up, the flags become 0 and the script goes
// on, in one step; after a stop or a reset took the overlay down nothing happens. True when it
// ended the overlay.
bool ClearOverlayFlags();

}  // namespace render
