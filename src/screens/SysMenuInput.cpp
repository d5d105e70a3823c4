// The system menu's hover, click and right click.
#include "engine/CommandNumbers.h"
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/Shell.h"
#include "platform/Clock.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/ScreenParts.h"
#include "screens/SysMenu.h"
#include "sound/SoundEngine.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace screens {

namespace {

using render::EffectRecords;

constexpr int kChosenMode = 68;
constexpr int kChoiceFadeSpeed = 5500;
constexpr int kFadeIn = 2;
constexpr int kClickSoundEntry = 9;
// Indexed like SysMenuButtons.buttons, so both must keep the order save, load, settings, exit.
constexpr int kButtonCommands[SysMenuButtonCount] = {engine::kCommandSave, engine::kCommandLoad,
                                                     engine::kCommandOption, engine::kCommandTitle};

// The first shown object under the point (only those with a label when labelled), by the pin's
// rectangle less a 3-pixel margin; -1 none.
int ObjectAt(int x, int y, bool labelled) {
  for (int n = 0; n < SysMenuObjectCount; ++n) {
    const SysMenuObjectRecord& object = SysMenuObject[n];
    if (object.state == 0 || object.pin < 0 || object.pin >= SysMenuPinCount) continue;
    if (labelled && object.label == 0) continue;
    const SysMenuPinRecord& pin = SysMenuPin[object.pin];
    // The test uses the target place, not the animated one, and the top edge has no margin: target
    // (100, 40) with a 50 by 20 pin is hit for x 103 to 147 and y 40 to 57. Where objects overlap,
    // the lowest number wins.
    const int64_t left = int64_t{object.targetX} + 3, right = int64_t{object.targetX} + pin.w - 3;
    const int64_t top = object.targetY, bottom = int64_t{object.targetY} + pin.h - 3;
    if (x >= left && x <= right && y >= top && y <= bottom) return n;
  }
  return -1;
}

int ButtonAt(int x, int y) {
  for (int i = 0; i < SysMenuButtonCount; ++i) {
    const SysMenuButtonRecord& b = SysMenuButtons.buttons[i];
    if (b.state == 1 && InsideInclusive(x, y, b.x, b.y, b.w, b.h)) return i;
  }
  return -1;
}

void HighlightObject(const SysMenuObjectRecord& object) {
  // The pin number isn't checked here: the callers pass objects found by ObjectAt, which skips one
  // outside the table.
  const SysMenuPinRecord& pin = SysMenuPin[object.pin];
  ShowHighlight(object.targetX, object.targetY, pin.w, pin.h, pin.hoverX, pin.hoverY);
}

void HighlightButton(int i) {
  const SysMenuButtonRecord& b = SysMenuButtons.buttons[i];
  ShowHighlight(b.x, b.y, b.w, b.h, b.hoverX, b.hoverY);
}

void Choose(const SysMenuObjectRecord& object) {
  // Held to the end, so the render thread can't draw a frame with only some of these changes made.
  engine::EngineLockGuard guard(engine::EngineLock);
  HighlightObject(object);
  // Must come before the records are hidden and the mode changes: in mode 67 the frame still takes
  // in the highlight and the buttons, and this kept frame is what mode 68 shows under the fade.
  RedrawSysMenuAsBackground();
  for (int hidden : {render::MessageWindowRecord, render::MessageTextRecord, render::NamePlateRecord,
                     render::HighlightBox})
    EffectRecords[hidden].kind = 0;
  render::EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  fade.kind = kFadeIn;
  fade.alpha = 0;
  fade.speed = kChoiceFadeSpeed;
  render::EffectStartTime = platform::NowMs();
  ClearPreviousToBlack();
  story::CurrentScriptNumber = object.label;
  story::CommandCounter = 0;
  story::MessageNumber = 0;
  story::JumpToScript(object.label);
  engine::GameMode = kChosenMode;
  if (SysMenuButtons.decideSound != 0) sound::PlaySoundKind(sound::KindSe, SysMenuButtons.decideSound);
  else sound::PlaySoundKind(sound::KindClickSound, kClickSoundEntry);
}

}  // namespace

// Objects come before buttons, with or without a label. One without a label gets no highlight but
// can still show its preview.
bool SysMenuHover(int x, int y) {
  const int n = ObjectAt(x, y, false);
  if (n >= 0) {
    const SysMenuObjectRecord& object = SysMenuObject[n];
    if (object.label != 0) HighlightObject(object);
    else HideHighlight();
    const SysMenuRollRecord& roll = SysMenuRoll[n];
    if (roll.on) {
      // The preview is decoded once while the pointer stays on its object.
      if (SysMenuHoveredObject != n)
        render::LoadSprite(roll.picture, render::FrameBuffers.SlideshowBuffer, render::FrameBuffers.SlideshowMask,
                           engine::GetScreenWidth(), engine::GetScreenHeight());
      SysMenuHoveredObject = n;
    } else {
      // Moving to an object without a preview forgets the last one, so coming back decodes it
      // again.
      SysMenuHoveredObject = -1;
    }
    return true;
  }
  SysMenuHoveredObject = -1;
  const int button = ButtonAt(x, y);
  if (button >= 0) HighlightButton(button);
  else HideHighlight();
  return true;
}

bool SysMenuClick(int x, int y) {
  // Unlike in the hover, an object without a label is passed over, so a click on it can reach a
  // button beneath.
  const int n = ObjectAt(x, y, true);
  if (n >= 0) {
    Choose(SysMenuObject[n]);
    return true;
  }
  const int button = ButtonAt(x, y);
  if (button < 0) return true;
  // The click sets the highlight itself, so it doesn't depend on a hover before it.
  HighlightButton(button);
  engine::OnCommand(engine::GetMainWindow(), kButtonCommands[button]);
  return true;
}

bool SysMenuCancel() { return false; }

}  // namespace screens
