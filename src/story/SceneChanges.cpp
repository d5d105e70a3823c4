/*
 * Holds the steps that picture changes share: starting a fade the script waits for, filling the
 * mask, moving pictures between the frame buffers and testing for the shortcuts. The helpers work
 * on the shared FrameBuffers, and those that fill or copy a buffer here do nothing when it is
 * null.
 */
#include "story/SceneChanges.h"

#include <cstring>

#include "engine/EngineLock.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "render/EffectEnds.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/OptionSettings.h"

namespace story {

using render::FrameBuffers;

// Start time and awaited effect are single values shared by all records, so a second call replaces
// those of the first. Fields of the record other than kind and speed keep their values.
void StartRecordFade(int r, int32_t kind, int32_t speed) {
  Record(r).kind = kind;
  Record(r).speed = speed;
  render::EffectStartTime = platform::NowMs();
  render::AwaitedEffect = r;
  engine::RunFlags.ScriptGoFlag = 0;
}

void ClearWorkBuffer() {
  if (FrameBuffers.WorkBuffer) std::memset(FrameBuffers.WorkBuffer, 0, render::ScreenPictureBytes());
}

void CoverWorkBuffer() {
  if (FrameBuffers.WorkBuffer) std::memset(FrameBuffers.WorkBuffer, 255, render::ScreenPictureBytes());
}

void CopyBackgroundInto(uint8_t* to) {
  engine::EngineLockGuard guard(engine::EngineLock);
  // Copying the background onto itself is left out because memcpy must not be given overlapping
  // memory.
  if (to && FrameBuffers.BackgroundBuffer && to != FrameBuffers.BackgroundBuffer)
    std::memcpy(to, FrameBuffers.BackgroundBuffer, render::ScreenPictureBytes());
}

void LoadIncomingPicture(int32_t p) {
  if (p == -1) {
    CopyBackgroundInto(FrameBuffers.PreviousPicture);
  } else {
    render::LoadScreenPicture(FrameBuffers.PreviousPicture, 0, p);
  }
}

void LoadBackgroundPicture(int32_t p) {
  if (p != -1) render::LoadScreenPicture(FrameBuffers.BackgroundBuffer, 0, p);
}

// With the option off and Ctrl held, kind 2 gives true and kind 3 false.
bool EffectsOffOrCtrl(int32_t kind) {
  return screens::OptionSettings.EffectFlag != 0 || (engine::CtrlHeld() && kind < 3);
}

bool CoverInUse() { return Record(render::ScreenTransitionRecord).kind != 0; }

bool AutoSkipping() { return engine::RunFlags.AutoSkipFlag != 0; }

}  // namespace story
