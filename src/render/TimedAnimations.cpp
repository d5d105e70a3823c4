// UpdateTimedAnimations: once per logic tick, the seven timed sections in their order.
#include <cstdint>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "render/Scene.h"
#include "render/CharacterLayers.h"
#include "render/TimedAnimations.h"
#include "screens/OptionSettings.h"
#include "screens/Screens.h"

namespace render {
namespace {

using engine::RunFlags;

constexpr int32_t kFadingIn = 0x2;
constexpr int32_t kFadingOut = 0x4;
constexpr int kScreenEffectBits = 0xf000000;
constexpr int kEffectSyncRecord = 31;  // ExtraEffectRecords: the screen effect runs beside the text

// The elapsed time is an unsigned difference, so it stays right when the millisecond clock wraps
// past 2^32.
int Alpha(uint32_t now, int32_t speed) { return TimedFadeAlpha(now - static_cast<uint32_t>(EffectStartTime), speed); }

// Adds modulo 2^32, because signed overflow would be undefined for extreme field values.
int32_t Plus(int32_t v, int64_t d) { return static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(d)); }

// The caption goes back to kind 1 while its text record is switched off, and the script is let go
// on.
void EraseCaptionText(EffectRecord& caption, EffectRecord& text) {
  text.alpha = 0;
  caption.kind = 1;
  text.kind = 0;
  RunFlags.ScriptGoFlag = 1;
}

// Cells revealed by now at one cell per unit x 10 ms; every cell when the unit is not positive.
int64_t RevealedCells(uint32_t now, const EffectRecord& text) {
  // The largest count exceeds any text height, so the callers take their finishing branch at once.
  if (text.sourceX <= 0) return INT64_MAX;
  // The text's width field holds the start time here. With sourceX 3 a cell takes 30 ms, so 95 ms
  // after the start the result is 3.
  return int64_t{static_cast<int32_t>(now - static_cast<uint32_t>(text.width))} / (int64_t{text.sourceX} * 10);
}

// The kind bits of the caption record choose the animation, and the text record's fields serve as
// its state: height is the number of cells, speed the cells counted so far, and width either a
// start time or the progress inside one cell. Kind 0 means there is nothing to do.
void UpdateCaption(uint32_t now) {
  EffectRecord& caption = EffectRecords[CaptionRecord];
  EffectRecord& text = EffectRecords[MessageTextRecord];
  if (caption.kind == 0) return;
  engine::EngineLockGuard guard(engine::EngineLock);
  const int a = Alpha(now, caption.speed);
  if (caption.kind & kFadingIn) {
    // The fade-in stops at the opacity kept in subKind, not at 255. With subKind 160, an alpha of
    // 161 or more ends it at 160.
    if (a > caption.subKind) {
      caption.alpha = caption.subKind;
      caption.kind = 1;
      AwaitedEffect = 0;
      RunFlags.ScriptGoFlag = 1;
    } else {
      caption.alpha = a;
    }
  }
  if (caption.kind & kFadingOut) {
    // Computed in 64 bits so that no value of a can overflow the subtraction.
    const int64_t f = 255 - int64_t{a};
    if (f < 0) {
      caption.alpha = 0;
      caption.kind = 0;
      AwaitedEffect = 0;
      RunFlags.ScriptGoFlag = 1;
    } else {
      caption.alpha = static_cast<int32_t>(f);
    }
  }
  if (caption.kind & (0x10 | 0x40)) {
    const int64_t f = 255 - int64_t{a};
    if (f >= 0) {
      text.alpha = static_cast<int32_t>(f);
    } else {
      EraseCaptionText(caption, text);
    }
  } else if (caption.kind & 0x20) {
    const int64_t c = RevealedCells(now, text);
    if (c <= text.height) {
      text.speed = static_cast<int32_t>(c);
    } else {
      EraseCaptionText(caption, text);
    }
  } else if (caption.kind & 0x80) {
    const int64_t c = RevealedCells(now, text);
    // The count runs on past the last cell by caption.speed cells before the text goes. With
    // height 20 and speed 8, counts up to 28 are stored and 29 ends it.
    if (c <= int64_t{text.height} + caption.speed) {
      text.speed = static_cast<int32_t>(c);
    } else {
      text.speed = 0;
      AwaitedEffect = 0;
      caption.kind = 1;
      text.kind = 0;
      RunFlags.ScriptGoFlag = 1;
    }
  } else if (caption.kind & 0x100) {
    // This branch and the next move by a fixed amount per update, not by the clock. From 255 with
    // speed 16, width is 15 after 15 updates and -1 after the 16th, which moves on to the next
    // cell.
    text.width = Plus(text.width, -int64_t{caption.speed});
    if (text.width < 0) {
      text.speed = Plus(text.speed, 1);
      if (text.speed < text.height) {
        text.width = 255;
      } else {
        text.speed = 0;
        caption.kind = 1;
        text.kind = 0;
        RunFlags.ScriptGoFlag = 1;
      }
    }
  } else if (caption.kind & 0x200) {
    // The opposite direction: from 0 with speed 16, width reaches 256 on the 16th update and the
    // next cell begins at 0.
    text.width = Plus(text.width, caption.speed);
    if (text.width >= 255) {
      text.speed = Plus(text.speed, 1);
      if (text.speed < text.height) {
        text.width = 0;
      } else {
        // Here the text record ends at kind 1 with speed equal to height, where the branch above
        // switches the text off.
        text.kind = 1;
        caption.kind = 1;
        RunFlags.ScriptGoFlag = 1;
      }
    }
  }
}

// False when the chart has just opened and the update ends for this tick.
bool UpdateChartFades(uint32_t now) {
  EffectRecord& fade = EffectRecords[ScreenTransitionRecord];
  engine::EngineLockGuard guard(engine::EngineLock);
  const int a = Alpha(now, fade.speed);
  // A wait on the chart is handled in whatever mode the game is in; the branches after it need
  // mode 58.
  if (AwaitedEffect == AwaitedChartWait && fade.kind == 4) {
    const int64_t f = 255 - int64_t{a};
    if (f < 0) {
      fade.alpha = 0;
      fade.kind = 0;
      fade.subKind = 0;
      AwaitedEffect = 0;
      // The record's height field chooses the mode to enter. Its kind is already 0, so this branch
      // can't run again for the same fade.
      engine::GameMode = fade.height != 0 ? 56 : 55;
      return false;
    }
    fade.alpha = static_cast<int32_t>(f);
  }
  if (engine::GameMode != 58) return true;
  if (fade.kind == 2) {
    if (a <= 255) {
      fade.alpha = a;
    } else {
      fade.alpha = 255;
      fade.kind = 4;
      // The chart is opened only once alpha has reached 255, and kind 4 then brings alpha back
      // down.
      screens::OpenChart(EffectRecords[ChartPartRecord].subKind);
      // Mode 58 has to hold after OpenChart, or the test above would return before the kind 4
      // branch on the next tick.
      engine::GameMode = 58;
    }
  } else if (fade.kind == 4) {
    const int64_t f = 255 - int64_t{a};
    if (f >= 0) {
      fade.alpha = static_cast<int32_t>(f);
    } else {
      fade.alpha = 0;
      fade.kind = 0;
      engine::GameMode = 59;
    }
  } else if (fade.kind == 0x20) {
    if (a <= 255) {
      fade.alpha = a;
    } else {
      fade.alpha = 0;
      fade.kind = 0;
      // Leaving the chart goes back to the mode that was kept in the prompt state.
      engine::GameMode = screens::PromptState.modeUnder;
      const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
      // The chart drew its node pictures into these buffers: all three are loaded again.
      LoadScreenPicture(FrameBuffers.BackgroundBuffer, 0, EffectRecords[BackgroundRecord].subKind);
      LoadSprite(EffectRecords[SlotARecord].subKind, FrameBuffers.SlideshowBuffer, FrameBuffers.SlideshowMask, w, h);
      LoadSprite(EffectRecords[SlotBRecord].subKind, FrameBuffers.SlotBPicture, FrameBuffers.SlotBMask, w, h);
    }
  }
  return true;
}

// The slot (0-2) of a layer record number 43 + s or a slot field s; -1 outside.
int LayerSlot(int64_t s) { return s >= 0 && s <= 2 ? static_cast<int>(s) : -1; }

// Runs one of two changes: a layer picture together with its parts, or the parts alone. In the
// first, parts.subKind is the slot itself; in the second it is a record number, from which
// LayerPartsRecord is subtracted.
void UpdateLayerSet(uint32_t now) {
  EffectRecord& stage = EffectRecords[LayerMoveRecord];
  EffectRecord& parts = EffectRecords[LayerPartsMoveRecord];
  engine::EngineLockGuard guard(engine::EngineLock);
  if (stage.kind & 0x2) {
    const int s = LayerSlot(parts.subKind);
    // Returning here keeps a bad slot number from indexing the record table.
    if (s < 0) return;
    EffectRecord& slot = EffectRecords[LayerPictureRecord + s];
    const int a = Alpha(now, stage.speed);
    if (a <= 255) {
      stage.alpha = a;
      // The old picture starts to fade halfway through the new one's rise. At a = 129 its alpha is
      // 254, at 255 it is 128, at 300 it is 83, and at 383 it reaches 0.
      if (a > 128) slot.alpha = 383 - a;
    } else if (a <= 384) {
      stage.alpha = 255;
      // 384 gives -1: the slot's picture is gone, not an undefined alpha.
      slot.alpha = a < 383 ? 383 - a : 0;
    } else {
      // From 385 on the slot takes over the finished picture and its rectangle at full alpha, and
      // the stage records are then released. It all happens under one lock, so no lock holder sees
      // the picture in both places or in neither.
      CopyCharacterLayer(s);
      slot.kind = 1;
      slot.alpha = 255;
      CopyRectangle(slot, stage);
      EffectRecord& slotParts = EffectRecords[LayerPartsRecord + s];
      CopyRectangle(slotParts, parts);
      if (parts.kind & 0x10) slotParts.kind = 1;
      stage.kind = 0;
      parts.kind = 0;
      RunFlags.ScriptGoFlag = 1;
    }
  } else if (parts.kind & 0x2) {
    const int s = LayerSlot(int64_t{parts.subKind} - LayerPartsRecord);
    if (s < 0) return;
    const int a = Alpha(now, parts.speed);
    if (a <= 255) {
      parts.alpha = a;
    } else {
      EffectRecord& target = EffectRecords[LayerPartsRecord + s];
      CopyRectangle(target, parts);
      // Bit 0x10 decides whether the slot's parts record is switched on; without it the target
      // keeps its kind.
      if (parts.kind & 0x10) target.kind = 1;
      RandomizeLayerPhase(s);
      parts.alpha = 0;
      parts.kind = 0;
      RunFlags.ScriptGoFlag = 1;
    }
  }
}

// The menu record's kind holds the phase, 2 then 4, while the alpha is written to the screen
// transition record.
void UpdateCustomMenuFade(uint32_t now) {
  EffectRecord& menu = ExtraEffectRecords[AnimationFadeRecord];
  EffectRecord& fade = EffectRecords[ScreenTransitionRecord];
  engine::EngineLockGuard guard(engine::EngineLock);
  const int a = Alpha(now, fade.speed);
  if (menu.kind == 2) {
    if (a <= 255) {
      fade.alpha = a;
      return;
    }
    // Reached only when alpha has passed 255, so the menu is set up at the end of the first phase.
    screens::OpenCustomMenu(menu.subKind);
    menu.kind = 4;
    // The clock restarts for the second phase. Without this the old start time would still give
    // more than 255, and the fade back would end on its first tick.
    EffectStartTime = now;
    // With the effect option set or Ctrl held, the second phase is skipped and mode 64 begins at
    // once.
    if (screens::OptionSettings.EffectFlag || platform::IsKeyDown(platform::Key::Ctrl)) {
      menu.kind = 0;
      engine::GameMode = 64;
      fade.speed = 2800;
      fade.alpha = 0;
      fade.kind = 0;
      fade.subKind = 0;
    }
  } else if (menu.kind == 4) {
    const int64_t f = 255 - int64_t{a};
    if (f >= 0) {
      fade.alpha = static_cast<int32_t>(f);
    } else {
      menu.kind = 0;
      engine::GameMode = 64;
      fade.speed = 2800;
      fade.alpha = 0;
      fade.kind = 0;
    }
  }
}

void EndSyncedScreenEffect(uint32_t now) {
  EffectRecord& sync = ExtraEffectRecords[kEffectSyncRecord];
  EffectRecord& effect = EffectRecords[ScreenEffectRecord];
  if (sync.kind == 0 || !(effect.kind & kScreenEffectBits)) return;
  // The effect's y is its start time and its alpha the duration. With y 1000 and alpha 500 the
  // difference is 0 at 1500, which still counts as running, and 1 at 1501, which ends it. The
  // unsigned steps carry it across a clock wrap.
  const int32_t left = static_cast<int32_t>(now - static_cast<uint32_t>(effect.y) - static_cast<uint32_t>(effect.alpha));
  if (left <= 0) return;
  engine::EngineLockGuard guard(engine::EngineLock);
  effect.sourceX = 0;
  effect.kind = 0;
  sync.kind = 0;
}

}  // namespace

bool UpdateTimedAnimations() {
  // One reading of the clock is passed to the sections that take a time, so they agree on the
  // moment.
  const uint32_t now = platform::NowMs();
  UpdateSlideshow(now);
  UpdateCaption(now);
  UpdateCountdown();
  // When the chart wait has just ended, the layer, custom-menu and screen-effect sections are left
  // for the next tick. The return value is true either way.
  if (!UpdateChartFades(now)) return true;
  UpdateLayerSet(now);
  UpdateCustomMenuFade(now);
  EndSyncedScreenEffect(now);
  return true;
}

}  // namespace render
