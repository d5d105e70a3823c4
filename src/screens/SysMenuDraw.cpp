// The system menu's frame, its entry animation and its guide lines.
#include <algorithm>
#include <cmath>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "screens/ScreenParts.h"
#include "screens/SysMenu.h"

namespace screens {

namespace {

using render::EffectRecords;
using render::FrameBuffers;

constexpr int kEntryMode = 66, kIdleMode = 67, kChosenMode = 68;
constexpr int kShown = 1, kFalling = 2, kSlidingIn = 4;
constexpr int kFallStep = 30, kFallSpacing = 60, kFallRows = 5;
constexpr int kSlideRise = 30, kSlideStep = 7, kSlideAlphaStep = 60, kSlidesPerStepOfType2 = 3;
constexpr int kRuleFade = 0x40;
constexpr int kExitButton = 3;
constexpr int kPreviewRows = 300;

const SysMenuPinRecord* PinOf(const SysMenuObjectRecord& object) {
  return object.pin >= 0 && object.pin < SysMenuPinCount ? &SysMenuPin[object.pin] : nullptr;
}

bool TransitionRunning() { return EffectRecords[render::ScreenTransitionRecord].kind != 0; }

void PlaceAtTargets() {
  for (SysMenuObjectRecord& object : SysMenuObject) {
    if (object.state == 0) continue;
    object.x = object.targetX;
    object.y = object.targetY;
    object.alpha = 255;
  }
}

// Starts the shown objects above the picture in a repeating stagger of five heights: -60, -120,
// -180, -240, -300, then -60 again for the sixth. Absent records don't use up a height.
void StartFall() {
  int k = 0;
  for (SysMenuObjectRecord& object : SysMenuObject) {
    if (object.state == 0) continue;
    object.x = object.targetX;
    object.y = -kFallSpacing * (k % kFallRows + 1);
    object.alpha = 255;
    object.state = kFalling;
    ++k;
  }
}

// True while some object still falls.
bool StepFall() {
  bool falling = false;
  for (SysMenuObjectRecord& object : SysMenuObject) {
    if (object.state != kFalling) continue;
    // The 64-bit sum can't overflow, and the minimum lands the object exactly on its target: with
    // target 100 it goes from -60 through -30, 0, 30, 60 and 90 to 100 in six steps.
    object.y = static_cast<int32_t>(std::min<int64_t>(int64_t{object.y} + kFallStep, object.targetY));
    if (object.y >= object.targetY) object.state = kShown;
    else falling = true;
  }
  return falling;
}

void StartSlideIn() {
  for (SysMenuObjectRecord& object : SysMenuObject) {
    if (object.state == 0) continue;
    object.x = object.targetX;
    object.y = static_cast<int32_t>(int64_t{object.targetY} - kSlideRise);
    object.alpha = 0;
    object.state = kSlidingIn;
  }
}

// Moves up to limit sliding objects (record order); the number moved.
int StepSlideIn(int limit) {
  // A slide takes five steps: from 30 rows above the target to 23, 16, 9, 2 and 0, with alpha 60,
  // 120, 180, 240 and 255. An object that arrives leaves the sliding state, so under a limit the
  // next record takes its place in the following step.
  int moved = 0;
  for (SysMenuObjectRecord& object : SysMenuObject) {
    if (object.state != kSlidingIn || moved == limit) continue;
    ++moved;
    object.alpha = std::min(object.alpha + kSlideAlphaStep, 255);
    object.y = static_cast<int32_t>(std::min<int64_t>(int64_t{object.y} + kSlideStep, object.targetY));
    if (object.y >= object.targetY) {
      object.alpha = 255;
      object.state = kShown;
    }
  }
  // Zero means nothing was left to slide, which is how the caller learns of the end, one call
  // after the last arrival.
  return moved;
}

void EndEntry() {
  if (engine::GameMode == kEntryMode) engine::GameMode = kIdleMode;
}

void DrawButtons() {
  for (int i = 0; i < SysMenuButtonCount; ++i) {
    const SysMenuButtonRecord& b = SysMenuButtons.buttons[i];
    if (b.state != 1) continue;
    // The exit button's look is one row shorter than the others'.
    DrawPart(b.x, b.y, b.w, i == kExitButton ? b.h : int64_t{b.h} + 1, b.srcX, b.srcY);
  }
}

// Right-aligns the value in three digit cells and leaves leading zeros blank: 7 fills only the
// last cell, 42 the last two, and 105 all three, its middle zero included. The digit pictures lie
// side by side from srcX, each w wide.
void DrawNumber(const SysMenuSpriteRecord& display) {
  const int32_t v = DisplayValue(display.value);
  const int hundreds = v / 100, tens = v / 10 % 10, ones = v % 10;
  const int64_t w = display.w;
  auto digit = [&](int64_t x, int d) { DrawPart(x, display.y, w, display.h, display.srcX + d * w, display.srcY); };
  if (hundreds != 0) digit(display.x, hundreds);
  if (tens != 0 || hundreds != 0) digit(display.x + w, tens);
  digit(display.x + 2 * w, ones);
}

void DrawPreview() {
  const int n = SysMenuHoveredObject;
  if (n < 0 || n >= SysMenuObjectCount) return;
  // The roll's on field needs no test here: SysMenuHover names an object only when its preview is
  // on.
  const SysMenuRollRecord& roll = SysMenuRoll[n];
  DrawLook(FrameBuffers.SlideshowBuffer, FrameBuffers.SlideshowMask, 0, kPreviewRows, 800, kPreviewRows, 0,
           int64_t{kPreviewRows} * roll.strip);
}

// The 5 line records draw straight into BackgroundBuffer.
struct LinePainter {
  uint8_t* picture;
  int width, height;
  uint8_t grey;

  void Pixel(int64_t x, int64_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Rows are stored from the bottom up, three bytes a pixel with no padding: in an 800 by 600
    // picture the pixel (0, 0) starts at byte 599 * 800 * 3 = 1437600.
    uint8_t* p = picture + (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    p[0] = p[1] = p[2] = grey;
  }
  // w columns from x, rows from y downward.
  void Block(int64_t x, int64_t y, int64_t w, int64_t rows) const {
    // Clipping before the loops keeps a line with far-off coordinates from walking pixels outside
    // the picture.
    const int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(x + w, width);
    const int64_t y0 = std::max<int64_t>(y, 0), y1 = std::min<int64_t>(y + rows, height);
    for (int64_t r = y0; r < y1; ++r)
      for (int64_t c = x0; c < x1; ++c) Pixel(c, r);
  }
};

void DrawHorizontal(const LinePainter& paint, const SysMenuLineRecord& line, bool dashed) {
  const int64_t x1 = line.x1, x2 = line.x2, t = line.thickness;
  if (dashed) {
    // Dashes start every 6 pixels from x1; those wholly left of the picture are passed over.
    const int64_t first = x1 < 0 ? x1 + (-x1 / 6) * 6 : x1;
    // Each dash is 3 pixels, then a gap of 3. With x1 = -20 the first start is -2, whose dash
    // still shows pixel 0, and the rhythm is the same as without the skip. A dash may start on x2
    // and so end 2 pixels past it.
    const int64_t last = std::min<int64_t>(x2, paint.width);
    for (int64_t x = first; x <= last; x += 6) paint.Block(x, line.y1, 3, t);
  } else if (x1 < x2) {
    paint.Block(x1, line.y1, x2 - x1, t);
  }
}

void DrawRising(const LinePainter& paint, const SysMenuLineRecord& line, bool dashed) {
  if (!(line.y2 < line.y1)) return;
  const int64_t rows = int64_t{line.y1} - line.y2, t = line.thickness;
  const int64_t dx = std::llabs(int64_t{line.x2} - line.x1);
  // The column moves one right at each multiple of the ratio the climbed rows reach; a vertical
  // line never reaches one.
  const double ratio = dx == 0 ? HUGE_VAL : static_cast<double>(rows) / static_cast<double>(dx);
  // Only the rows that can touch the picture are walked.
  const int64_t from = std::max<int64_t>(0, int64_t{line.y1} - paint.height - 3);
  // A dash reaches two rows above its own row, so the walk starts a little below the picture. Rows
  // keep their count from y1, so the dashes don't shift when the walk is shortened.
  const int64_t to = std::min<int64_t>(rows, int64_t{line.y1} + 3);
  for (int64_t r = from; r <= to; ++r) {
    // From (10, 100) to (30, 40) there are 60 rows for 20 columns, a ratio of 3: rows 0 to 2 stay
    // in column 10, row 3 moves to 11 and row 60 reaches 30.
    const int64_t column = line.x1 + static_cast<int64_t>(std::floor(static_cast<double>(r) / ratio));
    const int64_t y = int64_t{line.y1} - r;
    if (!dashed) paint.Block(column, y, t, 1);
    else if (r % 6 == 0) paint.Block(column, y - 2, t, 3);
  }
  if (dashed) paint.Block(line.x2, line.y2, t, 3);
}

}  // namespace

// The first call, with speed 0, only sets the starting places; each later call is one step. Type 1
// falls, type 2 slides three objects at a time in record order, and type 3 slides them all
// together.
bool AnimateSysMenuEntry() {
  render::EffectRecord& entry = EffectRecords[render::MenuAnimationRecord];
  const int type = entry.subKind;
  if (type == 1 || type == 2 || type == 3) {
    if (entry.speed == 0) {
      type == 1 ? StartFall() : StartSlideIn();
      entry.speed = 1;
    } else if (type == 1) {
      if (!StepFall()) EndEntry();
    } else if (StepSlideIn(type == 2 ? kSlidesPerStepOfType2 : SysMenuObjectCount) == 0) {
      EndEntry();
    }
    return true;
  }
  PlaceAtTargets();
  // A type the menu does not know has no animation to wait for.
  if (type != 0) EndEntry();
  return true;
}

bool DrawSysMenuObject(int n, uint8_t* destination) {
  if (n < 0 || n >= SysMenuObjectCount || !destination) return true;
  const SysMenuObjectRecord& object = SysMenuObject[n];
  const SysMenuPinRecord* pin = PinOf(object);
  // A falling object stays hidden until its top edge is inside the picture, so one started at -60
  // first appears at 0.
  if (!pin || object.y < 0) return true;
  const render::Target target{destination, engine::GetScreenWidth(), engine::GetScreenHeight()};
  if (!FrameBuffers.SystemPartsPicture || !FrameBuffers.SystemPartsMask) return true;
  render::DrawRect(target, FrameBuffers.SystemPartsPicture, FrameBuffers.SystemPartsMask, object.x, object.y, pin->w,
                   int64_t{pin->h} + 1, pin->srcX, pin->srcY, object.alpha);
  return true;
}

bool DrawSysMenu() {
  if (!FrameBuffers.FrameBuffer) return true;
  // Read once, before the step: the frame in which the entry ends is still drawn as mode 66, and
  // the buttons come with the next.
  const int mode = engine::GameMode;
  // The entry waits until no transition is running, then advances one step with each frame.
  if (mode == kEntryMode && EffectRecords[render::MenuAnimationRecord].subKind != 0 && !TransitionRunning())
    AnimateSysMenuEntry();
  DrawBackground();
  // In mode 68 the objects are already part of the background, kept there by Choose before it
  // changed the mode.
  if (mode != kChosenMode) {
    for (int n = 0; n < SysMenuObjectCount; ++n)
      if (SysMenuObject[n].state != 0) DrawSysMenuObject(n, FrameBuffers.FrameBuffer);
    for (const SysMenuSpriteRecord& sprite : SysMenuSprite)
      if (sprite.kind == 1) DrawPart(sprite.x, sprite.y, sprite.w, sprite.h, sprite.srcX, sprite.srcY);
  }
  if (mode == kIdleMode) {
    DrawButtons();
    const render::EffectRecord& box = EffectRecords[render::HighlightBox];
    if (box.kind != 0) DrawPart(box.x, box.y, box.width, int64_t{box.height} + 1, box.sourceX, box.sourceY);
    if (SysMenuButtons.memoryMode)
      for (const SysMenuSpriteRecord& sprite : SysMenuSprite)
        if (sprite.kind == 0x10) DrawNumber(sprite);
    DrawPreview();
  }
  const render::EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  if (fade.kind & kRuleFade) {
    // The rule's mask carries the wipe; the cover itself is whole.
    if (FrameBuffers.WorkBuffer && FrameBuffers.PreviousPicture)
      render::BlendWhole(render::FrameTarget(), FrameBuffers.PreviousPicture, FrameBuffers.WorkBuffer, 255);
  } else {
    DrawTransitionCover(FrameBuffers.PreviousPicture, false);
  }
  return true;
}

// What is kept depends on GameMode at the call: buttons, highlight and preview get in only in mode
// 67.
bool RedrawSysMenuAsBackground() {
  DrawSysMenu();
  KeepFrameAsBackground();
  return true;
}

bool DrawSysMenuLines() {
  const int width = engine::GetScreenWidth(), height = engine::GetScreenHeight();
  if (FrameBuffers.BackgroundBuffer && width > 0 && height > 0) {
    for (const SysMenuLineRecord& line : SysMenuLine) {
      if (line.kind == 0 || line.style < 0 || line.style > 3) continue;
      const LinePainter paint{FrameBuffers.BackgroundBuffer, width, height,
                              static_cast<uint8_t>(line.style >= 2 ? 128 : 0)};
      const bool dashed = line.style == 1 || line.style == 3;
      if (line.kind == 1) DrawHorizontal(paint, line, dashed);
      else if (line.kind == 2) DrawRising(paint, line, dashed);
    }
  }
  // Emptied even when there was no background to draw into, so a drawn line can't come back at the
  // next call.
  std::fill(std::begin(SysMenuLine), std::end(SysMenuLine), SysMenuLineRecord{});
  return true;
}

}  // namespace screens
