/*
 * Runs a modal Yes/No prompt. Opening it composes the covered screen, copies that into a
 * save-under picture with the band and question blended in, and switches GameMode; drawing then
 * copies the picture back and adds the highlighted button. Hover and click share one hit test, and
 * hover writes its result into the HighlightBox record that drawing reads. That record also serves
 * the covered screen, so opening keeps a copy in PromptState and closing puts it back. The buffers
 * must be created first: without the save-under picture the prompt still opens, but nothing of it
 * is drawn.
 */
#include "screens/ConfirmPrompt.h"

#include <cstring>
#include <new>

#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RenderThread.h"
#include "movie/MovieControl.h"
#include "platform/Input.h"
#include "render/Blend.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "render/Scene.h"
#include "sound/SoundEngine.h"
#include "story/StringCopy.h"

namespace screens {

PromptStateRecord PromptState;
int ConfirmHoveredButton = -1;
uint8_t* PromptSaveUnder = nullptr;

namespace {

using render::EffectRecords;

constexpr int kPromptArtPicture = 29;
constexpr int kBandTop = 252;
constexpr int kBandRows = 96;
constexpr int kStripTop = 268;
constexpr int kStripX = 274;
constexpr int kStripArtTop = 88;
constexpr int kStripWidth = 256;
constexpr int kStripRows = 32;
constexpr int kButtonTop = 305;
constexpr int kButtonBottom = 329;
constexpr int kButtonWidth = 128;
constexpr int kButtonHeight = 24;
constexpr int kButtonArtY = 96;
constexpr int kYesLeft = 232;
constexpr int kNoLeft = 440;
constexpr int kFullScreenMovieMode = 53;
constexpr int kPromptMode = 70;
constexpr int kWindowMovieMode = 25;
constexpr int kCaptionMode = 21;

// The rows of a frame picture are stored bottom row first.
uint8_t* Row(uint8_t* picture, int topDownRow, int x) {
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  return picture + (static_cast<size_t>(h - 1 - topDownRow) * w + x) * 3;
}

// Blends a rectangle of the art (clipped to the screen) into picture at alpha 255.
void BlendArt(uint8_t* picture, int x, int y, int artX, int artY, int width, int rows) {
  const uint8_t* art = render::FrameBuffers.PromptArt;
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  // A rectangle that sticks out sideways is dropped whole, while rows above or below the screen
  // are skipped one by one.
  if (!art || !picture || width <= 0 || x < 0 || artX < 0 || x + width > w || artX + width > w) return;
  for (int r = 0; r < rows; ++r) {
    if (y + r < 0 || y + r >= h || artY + r < 0 || artY + r >= h) continue;
    render::BlendRows(Row(picture, y + r, x), Row(const_cast<uint8_t*>(art), artY + r, artX), width * 3, 255);
  }
}

// 0 Yes, 1 No, -1 neither; edges included.
int ButtonAt(int x, int y) {
  if (y < kButtonTop || y > kButtonBottom) return -1;
  // With edges included, Yes takes x 232 to 360 and No 440 to 568, both for y 305 to 329.
  if (x >= kYesLeft && x <= kYesLeft + kButtonWidth) return 0;
  if (x >= kNoLeft && x <= kNoLeft + kButtonWidth) return 1;
  return -1;
}

void StopFullScreenMovie() {
  if (engine::GameMode == kWindowMovieMode && render::OverlayFlags != 0) {
    movie::StopFileMovie();
    // Remembered so that CloseConfirmPrompt knows to call SetHookMovieFlag.
    PromptState.stoppedMovie = 1;
    render::OverlayFlags = 0;
  }
}


}  // namespace

void CloseConfirmPrompt() {
  engine::EngineLockGuard guard(engine::EngineLock);
  render::EffectRecord& box = EffectRecords[render::HighlightBox];
  box.alpha = 0;
  box.kind = PromptState.modeUnder == kCaptionMode ? 0 : 1;
  PromptState.action = 0;
  engine::GameMode = PromptState.modeUnder;
  if (PromptState.stoppedMovie) engine::SetHookMovieFlag(1);
  // The covered screen gets its own highlight back, whatever hover wrote into the record
  // meanwhile.
  box = PromptState.highlightCopy;
  PromptState.highlightCopy = {};
}

void ConfirmPromptNo() {
  engine::EngineLockGuard guard(engine::EngineLock);
  sound::PlaySoundKind(sound::KindClickSound, 0);
  // EngineLock is already held here and is taken again inside, so it has to be a lock that one
  // thread can take twice.
  CloseConfirmPrompt();
}

bool CreateConfirmPromptBuffers() {
  const size_t bytes = render::ScreenBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight());
  // Freeing the old buffer first lets this be called again. When it returns false because the art
  // is missing or fails to load, the new buffer stays allocated until ReleaseConfirmPromptBuffers.
  delete[] PromptSaveUnder;
  PromptSaveUnder = new (std::nothrow) uint8_t[bytes]();
  if (!PromptSaveUnder) return false;
  if (!render::FrameBuffers.PromptArt) return false;
  return render::LoadScreenPicture(render::FrameBuffers.PromptArt, 0, kPromptArtPicture);
}

void ReleaseConfirmPromptBuffers() {
  delete[] PromptSaveUnder;
  PromptSaveUnder = nullptr;
}

bool OpenConfirmPrompt(int action, int argument) {
  const int under = engine::GameMode;
  if (under == kFullScreenMovieMode || under == kPromptMode) return false;
  engine::EngineLockGuard guard(engine::EngineLock);
  render::EffectRecord& box = EffectRecords[render::HighlightBox];
  // The copy must be taken before the lines below change the record, or closing would restore the
  // changed values.
  PromptState.highlightCopy = box;
  box.alpha = 0;
  PromptState.stoppedMovie = 0;
  StopFullScreenMovie();
  if (action == kExploreRetryPrompt) box.kind = 0;
  // Both codes lead to the same Yes action; the swap changes the question strip that is shown.
  if (action == kTitleNowPrompt && PromptState.altTitle) action = kAltTitleNowPrompt;

  engine::UpdateMouseHover();
  // Composed while GameMode is still the covered one and the highlight's alpha is 0, then copied
  // as the picture the prompt lies on.
  engine::ComposeForMode(under);
  uint8_t* frame = render::FrameBuffers.FrameBuffer;
  const int w = engine::GetScreenWidth();
  if (PromptSaveUnder && frame)
    std::memcpy(PromptSaveUnder, frame, render::ScreenBufferBytes(w, engine::GetScreenHeight()));
  BlendArt(PromptSaveUnder, 0, kBandTop, 0, 0, w, kBandRows);
  // The last digit picks the strip: code 13 takes strip 3 at art row 88 + 32 * 3 = 184, and codes
  // 4, 14 and 24 share strip 4 at row 216.
  const int k = action % 10;
  BlendArt(PromptSaveUnder, kStripX, kStripTop, 0, kStripArtTop + kStripRows * k, kStripWidth, kStripRows);

  PromptState.action = action;
  PromptState.argument = argument;
  PromptState.modeUnder = under;
  engine::GameMode = kPromptMode;
  box.alpha = 0;
  sound::PlaySoundKind(sound::KindPromptSound, 0);
  engine::UpdateMouseHover();
  return true;
}

void DrawConfirmPrompt() {
  uint8_t* frame = render::FrameBuffers.FrameBuffer;
  if (!frame || !PromptSaveUnder) return;
  // Copying the whole picture each time also wipes the highlight of the last drawing, so a moved
  // or hidden box leaves no trace.
  std::memcpy(frame, PromptSaveUnder, render::ScreenBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight()));
  const render::EffectRecord& box = EffectRecords[render::HighlightBox];
  if (box.kind == 0) return;
  // The box is drawn one row taller than its height.
  BlendArt(frame, box.x, box.y, box.sourceX, box.sourceY, box.width, box.height + 1);
}

bool ConfirmPromptHover(int x, int y) {
  engine::EngineLockGuard guard(engine::EngineLock);
  render::EffectRecord& box = EffectRecords[render::HighlightBox];
  const int button = ButtonAt(x, y);
  if (button < 0) {
    ConfirmHoveredButton = -1;
    box.kind = 0;
    return true;
  }
  box.x = button == 0 ? kYesLeft : kNoLeft;
  box.y = kButtonTop;
  box.width = kButtonWidth;
  box.height = kButtonHeight;
  // The two button pictures lie side by side in the art, Yes at x 0 and No at x 128.
  box.sourceX = button == 0 ? 0 : kButtonWidth;
  box.sourceY = kButtonArtY;
  box.kind = 1;
  // Compared before the new value is stored, so the sound plays on entering a button and not on
  // moves within it.
  if (button != ConfirmHoveredButton) sound::PlaySoundKind(sound::KindHoverSound, 0);
  ConfirmHoveredButton = button;
  return true;
}

bool ConfirmPromptClick(int x, int y) {
  // Tested afresh from the click's own position, not from ConfirmHoveredButton. A click beside the
  // buttons does nothing and still returns true.
  const int button = ButtonAt(x, y);
  if (button == 0) ConfirmPromptYes();
  else if (button == 1) ConfirmPromptNo();
  return true;
}

void MoveCursorToConfirmButton(int no) {
  // Both points lie 63 pixels in from their button's left edge (232 + 63 = 295, 440 + 63 = 503),
  // in game coordinates until the conversion below.
  int x = no == 0 ? 295 : 503;
  int y = 320;
  engine::GameToWindowPoint(x, y);
  platform::WarpCursor({x, y});
}

void SetAltTitlePromptText(int on) { PromptState.altTitle = on != 0 ? 1 : 0; }

void SetExploreRetryFolder(const char* name) {
  story::CopyStringBounded(PromptState.folder, name ? name : "");
}

}  // namespace screens
