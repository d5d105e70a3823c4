// The compositor's scene passes: the base picture, the slideshow layer, the cross-fades and the
// rule fade, and the standing pictures.
#include <mutex>

#include "engine/RunFlags.h"
#include "movie/MovieControl.h"
#include "movie/TextureRenderer.h"
#include "platform/Clock.h"
#include "render/Compositor.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/JpegMovie.h"
#include "render/PartsAnimation.h"
#include "render/Scene.h"
#include "render/CharacterLayers.h"
#include "render/Transitions.h"

namespace render {
namespace {

// Any of these bits in the background's kind sends DrawBasePicture to the JPEG movie.
constexpr int32_t kJpegMovieFlags = 0x800 | 0x1000 | 0x2000 | 0x4000;
constexpr int32_t kJpegLooped = 0x800;
constexpr int32_t kJpegPlayLimit = 0x1000;
constexpr int32_t kJpegRandom = 0x2000;
constexpr int32_t kJpegOnce = 0x4000;
constexpr int32_t kSlideBackground = 0x20000;

// Setting kind to 1 drops the movie bits, so the next frame takes the plain branch of
// DrawBasePicture and shows BackgroundBuffer, where DrawJpegBackground has kept the last decoded
// frame.
void EndJpegMovie(EffectRecord& background) {
  movie::MovieScriptState.active = 0;
  engine::RunFlags.ScriptGoFlag = 1;
  background.kind = 1;
}

// At a wrap of a random set: every limit plays a new pick, never the last one again.
void PickRandomMovie() {
  auto& random = movie::RandomPlayState;
  // With a limit of 3, the first two wraps return here and the third resets the counter and opens
  // a new pick.
  if (++random.counter != random.limit) return;
  random.counter = 0;
  movie::OpenRandomPick();
}

void DrawJpegBackground(const Target& frame, EffectRecord& background) {
  // Copied first because EndJpegMovie overwrites kind, and the random test further down still
  // needs the old bits.
  const int32_t flags = background.kind;
  // The speed field serves as the movie's position: it goes into the decoder and takes back the
  // value for the next frame. A returned 0 is treated as the end of one play.
  background.speed = DecodeJpegMovieFrame(frame.pixels, background.speed);
  if (background.speed == 0) {
    // Looping wins over a play limit, and a play limit over playing once. The random bit is tested
    // apart from these and can go with any of them.
    if (flags & kJpegLooped) {
      CountJpegMovieLoop();
    } else if (flags & kJpegPlayLimit) {
      if (++movie::MovieScriptState.playCount == movie::MovieScriptState.playLimit) EndJpegMovie(background);
    } else if (flags & kJpegOnce) {
      EndJpegMovie(background);
    }
    if (flags & kJpegRandom) PickRandomMovie();
  }
  // Keeps a full-alpha copy of the decoded frame, taken before later passes draw over it.
  const Target keep{FrameBuffers.BackgroundBuffer, frame.width, frame.height};
  BlendWhole(keep, frame.pixels, nullptr, 255);
}

void DrawStandingPictures(const Target& frame) {
  // When the character layers report that they drew, the slot records are neither drawn nor
  // animated.
  if (DrawCharacterLayers()) return;
  EffectRecord& a = EffectRecords[SlotARecord];
  EffectRecord& b = EffectRecords[SlotBRecord];
  // The third picture depends on this test too: it is not drawn while both slots are empty,
  // whatever its own kind.
  if (a.kind == 0 && b.kind == 0) return;
  constexpr int32_t kAlone = 0x8000;
  constexpr int32_t kAnimated = 0x2000 | 0x4000;
  // A slot marked alone is drawn at full alpha with its own source y, and the return leaves out
  // the other slot, the third picture and both animation steps. Slot A is tested first, so it wins
  // when both are marked.
  if (a.kind & kAlone) {
    DrawRect(frame, FrameBuffers.SlideshowBuffer, FrameBuffers.SlideshowMask, a.x, a.y, a.width, a.height,
             a.sourceX, a.sourceY, 255);
    return;
  }
  if (b.kind & kAlone) {
    DrawRect(frame, FrameBuffers.SlotBPicture, FrameBuffers.SlotBMask, b.x, b.y, b.width, b.height, b.sourceX,
             b.sourceY, 255);
    return;
  }
  // At normal alpha the source rows count from row 0 whatever the source y.
  if (a.kind != 0)
    DrawRect(frame, FrameBuffers.SlideshowBuffer, FrameBuffers.SlideshowMask, a.x, a.y, a.width, a.height,
             a.sourceX, 0, a.alpha);
  if (b.kind != 0)
    DrawRect(frame, FrameBuffers.SlotBPicture, FrameBuffers.SlotBMask, b.x, b.y, b.width, b.height, b.sourceX, 0,
             b.alpha);
  const EffectRecord& third = EffectRecords[ThirdCharacterRecord];
  if (third.kind != 0)
    DrawRect(frame, FrameBuffers.PreviousPicture, FrameBuffers.WorkBuffer, third.x, third.y, third.width,
             third.height, third.sourceX, 0, third.alpha);
  // Advanced after the blends, so whatever a step changes in the record or its buffers shows from
  // the next frame on.
  if (b.kind & kAnimated) AdvanceAnimation(b, 1, FrameBuffers.SlotBPicture, FrameBuffers.SlotBMask);
  if (a.kind & kAnimated) AdvanceAnimation(a, 0, FrameBuffers.SlideshowBuffer, FrameBuffers.SlideshowMask);
}

}  // namespace

// Chooses one source for the base: JPEG movie bits first, then the slide bit, then the kept
// background or memory movie. With kind 0 nothing is drawn and the frame keeps its earlier
// content.
void DrawBasePicture() {
  const Target frame = FrameTarget();
  EffectRecord& background = EffectRecords[BackgroundRecord];
  const int32_t flags = background.kind;
  if (flags & kJpegMovieFlags) {
    DrawJpegBackground(frame, background);
  } else if (flags & kSlideBackground) {
    SlideTransitionStep(frame.pixels);
  } else if (flags != 0) {
    if (OverlayFlags & MemoryMovieOverlay) {
      auto& state = movie::MovieScriptState;
      // 255 marks the fade-in as finished; from then on the clock is no longer read and
      // PreviousPicture is not drawn underneath.
      if (state.alpha != 255) {
        // Unsigned 32-bit subtraction gives the right span even when the millisecond counter has
        // wrapped since fadeStart.
        const uint32_t elapsed = platform::NowMs() - static_cast<uint32_t>(state.fadeStart);
        const int a = TimedFadeAlpha(elapsed, state.startCounterOrFadeSpeed);
        // During the fade PreviousPicture goes down at full alpha and the movie is blended over
        // it. At speed 2550, 500 ms gives alpha 127; a result of 256 or more ends the fade at 255.
        if (a < 256) {
          state.alpha = a;
          BlendWhole(frame, FrameBuffers.PreviousPicture, nullptr, 255);
        } else {
          state.alpha = 255;
        }
      }
      // The movie's frames land in BackgroundBuffer from its own thread.
      std::lock_guard movieFrame(movie::MovieFrameLock);
      // The lock is held to the end of this block, so it covers just this blend and the movie
      // thread is not kept waiting by the clock and fade work above.
      BlendWhole(frame, FrameBuffers.BackgroundBuffer, nullptr, state.alpha);
    } else {
      BlendWhole(frame, FrameBuffers.BackgroundBuffer, nullptr, background.alpha);
    }
  }
}

void DrawSceneLayers() {
  const Target frame = FrameTarget();
  const EffectRecord& slideshow = EffectRecords[SlideshowRecord];
  // The plain alpha blend has priority; bit 0x10 alone uses the picture's own mask at full alpha,
  // so there the mask sets how much shows.
  if (slideshow.kind & (0x2 | 0x20)) {
    BlendWhole(frame, FrameBuffers.SlideshowPicture, nullptr, slideshow.alpha);
  } else if (slideshow.kind & 0x10) {
    BlendWhole(frame, FrameBuffers.SlideshowPicture, FrameBuffers.SlideshowPictureMask, 255);
  }
  const EffectRecord& crossFade = EffectRecords[TransitionRecord];
  // The plain and masked cross-fades are separate tests, so a kind with bits from both runs both,
  // the masked one on top.
  if (crossFade.kind & 0x800009) BlendWhole(frame, FrameBuffers.PreviousPicture, nullptr, crossFade.alpha);
  if (crossFade.kind & (0x10 | 0x20))
    BlendWhole(frame, FrameBuffers.PreviousPicture, FrameBuffers.WorkBuffer, crossFade.alpha);
  // Alpha stays at 255, so the fade advances solely through changes in the WorkBuffer mask.
  if (EffectRecords[RuleFadeRecord].kind & (0x4 | 0x8))
    BlendWhole(frame, FrameBuffers.PreviousPicture, FrameBuffers.WorkBuffer, 255);
  // Standing pictures come last and therefore lie above the slideshow and the fades.
  DrawStandingPictures(frame);
}

}  // namespace render
