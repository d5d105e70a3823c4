/*
 * Puts the scene records and picture buffers into the state in which an effect ends, whether it
 * ran its course or was cut short. The functions write the closing alpha and kind and then bring
 * the finished picture into place by copying pixels or swapping buffer pointers. They don't touch
 * the awaited effect, so the caller finishes the wait itself. All of them work on the shared
 * record tables and FrameBuffers, which is why the lock must already be held.
 */
#include "render/EffectEnds.h"

#include <cstring>
#include <utility>

#include "engine/Config.h"
#include "engine/RunFlags.h"
#include "render/CharacterLayers.h"
#include "render/EffectStepper.h"
#include "render/FrameBuffers.h"
#include "story/MessageRecords.h"

namespace render {

namespace {
constexpr int kLayerSlots = 3;

void CopyPicture(uint8_t* to, const uint8_t* from) {
  // A missing buffer on either side skips the copy.
  if (to && from) std::memcpy(to, from, ScreenPictureBytes());
}
}  // namespace

size_t ScreenPictureBytes() {
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  // A size that isn't positive gives 0, so the copy moves nothing; cast to size_t, a negative side
  // would become a huge length.
  return w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) * 3 : 0;
}

void CopyPreviousIntoBackground() { CopyPicture(FrameBuffers.BackgroundBuffer, FrameBuffers.PreviousPicture); }

// Only the pointers change places, so a pointer taken from FrameBuffers earlier then names the
// other picture.
void SwapBackgroundAndPrevious() { std::swap(FrameBuffers.BackgroundBuffer, FrameBuffers.PreviousPicture); }

void CloseMessageWindowNow() {
  for (int r : {MessageWindowRecord, NamePlateRecord, MessageTextRecord}) {
    EffectRecords[r].alpha = 0;
    EffectRecords[r].kind = 0;
  }
  WindowToggleMark.kind = 0;
  EffectRecords[WindowStyleRecord].kind = 0;
  ExtraEffectRecords[WindowFadeOutRecord].kind = 0;
  ExtraEffectRecords[WindowPictureRecord].kind = 0;
  story::MessageRecords[0].namePlateIndex = 0;
  EffectRecords[NamePlateRecord].subKind = 0;
}

void EndStripeWipe(EffectRecord& record) {
  record.alpha = 0;
  record.kind = 0;
  record.x = 0;
  // The wipe's new picture is in PreviousPicture, and the swap makes it the background without
  // copying.
  SwapBackgroundAndPrevious();
}

void EndBandWipe(EffectRecord& record) {
  record.alpha = 0;
  record.kind = 0;
  record.x = 0;
  record.y = 0;
  record.height = 0;
  SwapBackgroundAndPrevious();
}

void EndStandingFadeIn(EffectRecord& record) {
  record.alpha = 0;
  record.kind = 0;
  const bool slotA = record.subKind == 0;
  // The incoming picture waits in PreviousPicture and its mask in WorkBuffer. Both go to the same
  // slot, or the picture would be drawn with another one's mask.
  CopyPicture(slotA ? FrameBuffers.SlideshowBuffer : FrameBuffers.SlotBPicture, FrameBuffers.PreviousPicture);
  CopyPicture(slotA ? FrameBuffers.SlideshowMask : FrameBuffers.SlotBMask, FrameBuffers.WorkBuffer);
  EffectRecord& slot = EffectRecords[slotA ? SlotARecord : SlotBRecord];
  slot.kind = 1;
  slot.alpha = 255;
}

void EndStandingFadeOut(int k) {
  if (k == LayerPictureRecord) {
    for (int i = 0; i < kLayerSlots; ++i) EffectRecords[LayerPictureRecord + i].alpha = 0;
    // Runs over records 40 to 45, the pictures and their parts; the loop above resets the alpha of
    // the pictures only.
    for (int r = LayerPictureRecord; r < LayerPartsRecord + kLayerSlots; ++r) {
      EffectRecords[r].kind = 0;
      EffectRecords[r].subKind = 0;
    }
  } else {
    for (int r : {SlotARecord, SlotBRecord}) {
      EffectRecords[r].alpha = 0;
      EffectRecords[r].kind = 0;
      EffectRecords[r].subKind = 0;
    }
  }
}

void EndLayerSetFadeIn() {
  for (int i = 0; i < kLayerSlots; ++i) {
    EffectRecord& layer = EffectRecords[LayerPictureRecord + i];
    // Sub-kind 0 means that the slot holds no picture, so it must not be switched on.
    if (layer.subKind != 0) {
      layer.alpha = 255;
      layer.kind = 1;
    }
  }
  EffectRecords[LayerFadeRecord].kind = 0;
}

bool EndLayerMove() {
  const int i = EffectRecords[LayerPartsMoveRecord].subKind;
  // Checked before anything is written, since the slot number indexes the record table.
  if (i < 0 || i >= kLayerSlots) return false;
  EffectRecord& picture = EffectRecords[LayerPictureRecord + i];
  EffectRecord& parts = EffectRecords[LayerPartsRecord + i];
  // Called on both sides of the move: here the records still hold the old place, at the second
  // call the new one.
  CopyCharacterLayer(i);
  picture.kind = 1;
  picture.alpha = 255;
  // Bit 0x10 says whether the parts are shown too. It has to be read before the control record is
  // cleared below.
  if (EffectRecords[LayerPartsMoveRecord].kind & 0x10) parts.kind = 1;
  EffectRecords[LayerMoveRecord].kind = 0;
  EffectRecords[LayerPartsMoveRecord].kind = 0;
  CopyRectangle(picture, EffectRecords[LayerMoveRecord]);
  CopyRectangle(parts, EffectRecords[LayerPartsMoveRecord]);
  CopyCharacterLayer(i);
  engine::RunFlags.ScriptGoFlag = 1;
  return true;
}

}  // namespace render
