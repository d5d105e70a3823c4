// ComposeAdvScreen: the order of the passes, and the small passes that are one blend each.
#include "render/Compositor.h"

#include <cstring>

#include "engine/Config.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/ModePasses.h"
#include "render/Scene.h"
#include "render/ScreenEffects.h"
#include "screens/Screens.h"

namespace render {
namespace {

// Bits of the overlay record's kind that place DrawOverlayLayer among the passes. They are tested
// separately, so a kind with two of them set can draw the layer twice in one frame.
constexpr int32_t kOverlayBelowWindow = 0x1000000;
constexpr int32_t kOverlayOverWindow = 0x2000000;
constexpr int32_t kOverlayOnTop = 0x4000000;
constexpr int32_t kOverlayInsideWindow = 0x10000000;
constexpr int32_t kNoticeCover = 0x40000000;
constexpr int32_t kPatternWipeCover = 0xe0e;

// While a transition runs, its subKind decides whether WorkBuffer masks the blend. With no
// transition, the notice-cover bit still lays PreviousPicture over the frame, unmasked, at the
// alpha left in the transition record.
void DrawScreenFade() {
  const Target frame = FrameTarget();
  const EffectRecord& fade = EffectRecords[ScreenTransitionRecord];
  if (fade.kind != 0) {
    BlendWhole(frame, FrameBuffers.PreviousPicture, fade.subKind != 0 ? FrameBuffers.WorkBuffer : nullptr,
               fade.alpha);
  } else if (EffectRecords[QuickButtonArea].kind & kNoticeCover) {
    BlendWhole(frame, FrameBuffers.PreviousPicture, nullptr, fade.alpha);
  }
}

}  // namespace

void ComposeAdvScreen() {
  if (!FrameBuffers.FrameBuffer) return;
  const int32_t overlay = EffectRecords[OverlayPictureRecord].kind;
  DrawBasePicture();
  DrawSceneLayers();
  if (overlay & kOverlayBelowWindow) DrawOverlayLayer();
  DrawMessageWindow();
  // With the inside bit also set, DrawMessageWindow draws the overlay itself, under the free
  // parts, so it is skipped here.
  if ((overlay & kOverlayOverWindow) && !(overlay & kOverlayInsideWindow)) DrawOverlayLayer();
  DrawNamePlatePass();
  DrawModePasses();
  DrawMessageText();
  DrawIndicatorPasses();
  if (overlay & kOverlayOnTop) DrawOverlayLayer();
  DrawTitleAnimations();
  if (screens::IsVariantModeOn()) screens::DrawVariantPanel(FrameBuffers.FrameBuffer);
  DrawScreenFade();
  DrawCaptionText();
  // Any one of the bits in 0xe0e is enough; the progress of the wipe lies wholly in the WorkBuffer
  // mask, since alpha is fixed at 255.
  if (ExtraEffectRecords[PatternWipeState].kind & kPatternWipeCover)
    BlendWhole(FrameTarget(), FrameBuffers.PreviousPicture, FrameBuffers.WorkBuffer, 255);
  ApplyScreenEffects();
}

bool ComposeAndKeepAsBackground() {
  ComposeAdvScreen();
  if (FrameBuffers.FrameBuffer && FrameBuffers.BackgroundBuffer) {
    // The copy stops eight bytes short of ScreenBufferBytes, so that tail of BackgroundBuffer
    // keeps its old content.
    std::memcpy(FrameBuffers.BackgroundBuffer, FrameBuffers.FrameBuffer,
                ScreenBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight()) - 8);
  }
  // True comes back even when a buffer was null and nothing was composed or kept.
  return true;
}

void ResetFrameSentinel() {
  if (FrameBuffers.FrameBuffer) std::memset(FrameBuffers.FrameBuffer, 0, 4);
}

}  // namespace render
