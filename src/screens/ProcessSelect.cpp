// Process select: its layout section, hover, click and frame.
#include "screens/ProcessSelect.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "render/CharacterLayers.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/LayoutReader.h"
#include "screens/ScreenParts.h"
#include "sound/SoundEngine.h"
#include "sound/SoundSettings.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace screens {

// Runs a menu built from a layout section, whose buttons jump to a script or change the music.
// OpenProcessSelect clears the tables and lets each command fill part of a button or sprite.
// ProcessSelectHover and ProcessSelectClick both find the button through ButtonAt; hovering
// records what to highlight, and clicking carries out the button's action. DrawProcessSelect
// paints from those records and the hover state, and also composes the picture that some jumps
// keep as the background.
ProcessButtonRecord ProcessRecord[ProcessButtonCount];
ProcessSpriteRecord ProcessSprite[ProcessSpriteCount];
ProcessSelectStateRecord ProcessSelectState;

namespace {

using Slots = std::array<int32_t, LayoutSlotsMax>;
using engine::RunFlags;
using render::EffectRecords;
using render::FrameBuffers;

// These tell where a hover look is cut from. Only the file kind has its own picture decoded on
// hover.
constexpr int32_t kLookFromParts = 1, kLookFromFile = 0x10;
constexpr int kFadedJumpMode = 8;
constexpr int kFadeIn = 2, kFadeSpeed = 4500;
constexpr int32_t kNoticeCover = 0x40000000;

// The file hover look's own picture and mask at the size it was decoded at, so that the story's
// free parts are never overwritten.
std::vector<uint8_t> lookPicture, lookMask;
// A width of zero means that no file look is ready, whatever the vectors still hold.
int lookWidth = 0, lookHeight = 0;

// Null for a number outside the table, so a command naming such a button has no effect.
ProcessButtonRecord* Button(int32_t n) { return n >= 0 && n < ProcessButtonCount ? &ProcessRecord[n] : nullptr; }

// Sets the action to a plain jump, so the commands that choose another action must come after this
// one for the same button. Areas and looks are left untouched.
void CreateProcess(const Slots& a) {
  if (ProcessButtonRecord* b = Button(a[0])) {
    b->action = ProcessJump;
    b->label = a[1];
    b->x = a[2];
    b->y = a[3];
    b->w = a[4];
    b->h = a[5];
    b->srcX = a[6];
    b->srcY = a[7];
  }
}

// Each call adds one area to the button in slot 4, in the first place not yet enabled. Once all
// places are taken, further areas are dropped.
void SetMouseArea(const Slots& a) {
  ProcessButtonRecord* b = Button(a[4]);
  if (!b) return;
  for (ProcessAreaRecord& area : b->areas) {
    if (area.enabled) continue;
    area = {1, a[0], a[1], a[2], a[3], {}};
    return;
  }
}

// The label becomes a track number here, where CreateProcess had stored a script number.
void SetSoundMode(const Slots& a) {
  if (ProcessButtonRecord* b = Button(a[0])) {
    b->action = ProcessMusic;
    b->label = a[1];
  }
}

// Changes only the action; the script to jump to is still the label from CreateProcess.
void SetPageMove(const Slots& a) {
  if (ProcessButtonRecord* b = Button(a[0])) b->action = ProcessPageMove;
}

// The flag is tested once, while the section is read, so a later change shows only when the screen
// is opened again.
void SetFlagMode(const Slots& a) {
  if (ProcessButtonRecord* b = Button(a[0])) b->action = FlagHolds(a[1], a[2]) ? ProcessFlagJump : 0;
}

// The look only waits on the button; it appears once SelectTrack copies it into the screen state.
void SetSelectAct(const Slots& a) {
  if (ProcessButtonRecord* b = Button(a[6])) b->selectedLook = {1, a[0], a[1], a[2], a[3], a[4], a[5], 0};
}

void SetSelectRollBuff(const Slots& a) {
  if (ProcessButtonRecord* b = Button(a[6])) b->hoverLook = {kLookFromParts, a[0], a[1], a[2], a[3], a[4], a[5], 0};
}

// The picture number comes first in the command but last in the record, so the other slots move up
// by one.
void SetSelectRollFile(const Slots& a) {
  if (ProcessButtonRecord* b = Button(a[7]))
    b->hoverLook = {kLookFromFile, a[1], a[2], a[3], a[4], a[5], a[6], a[0]};
}

// Sprites take the first free place, so they are drawn in the order of their commands, later ones
// on top. When the table is full, the rest are dropped.
void SetSpriteParts(const Slots& a) {
  for (ProcessSpriteRecord& sprite : ProcessSprite) {
    if (sprite.used) continue;
    sprite = {a[0], a[1], a[2], a[3], a[4], a[5], 0, 0, 1, {}};
    return;
  }
}

bool RunProcessCommand(const LayoutCommand& command) {
  const std::string_view name = command.name;
  const Slots& a = command.a;
  if (name == "CreateProcess") CreateProcess(a);
  else if (name == "SetMouseArea") SetMouseArea(a);
  else if (name == "SetSoundMode") SetSoundMode(a);
  else if (name == "SetPageMove") SetPageMove(a);
  else if (name == "SetFlagMode") SetFlagMode(a);
  else if (name == "SetSelectAct") SetSelectAct(a);
  else if (name == "SetSelectRoll_Buff") SetSelectRollBuff(a);
  else if (name == "SetSelectRoll_File") SetSelectRollFile(a);
  else if (name == "SetSpriteParts") SetSpriteParts(a);
  // An unknown name ends here too and is passed over.
  return true;
}

// The first button (0-29, with an action) with an enabled area under the point; -1 none.
int ButtonAt(int x, int y) {
  // Where areas of two buttons overlap, the lower button number wins.
  for (int n = 0; n < ProcessHitButtons; ++n) {
    const ProcessButtonRecord& b = ProcessRecord[n];
    // A button whose flag didn't hold has action 0 and can be neither hovered nor clicked.
    if (b.action == 0) continue;
    for (const ProcessAreaRecord& area : b.areas)
      if (area.enabled && InsideInclusive(x, y, area.x, area.y, area.w, area.h)) return n;
  }
  return -1;
}

// The file look is decoded at its own size, no larger than the screen.
void LoadFileLook(const ProcessHoverLookRecord& look) {
  // Cleared before the size check, so a rejected look draws nothing instead of the previous
  // button's picture.
  lookWidth = lookHeight = 0;
  if (look.w <= 0 || look.h <= 0 || look.w > engine::GetScreenWidth() || look.h > engine::GetScreenHeight()) return;
  const size_t bytes = render::ScreenBufferBytes(look.w, look.h);
  // Sized anew for each look and filled with zeros, so nothing of the last picture remains.
  lookPicture.assign(bytes, 0);
  lookMask.assign(bytes, 0);
  render::LoadSprite08(look.picture, lookPicture.data(), lookMask.data(), look.w, look.h);
  lookWidth = look.w;
  lookHeight = look.h;
}

void DrawFileLook(const ProcessHoverLookRecord& look) {
  if (lookWidth == 0) return;
  const render::SizedPicture picture{lookPicture.data(), lookMask.data(), lookWidth, lookHeight};
  render::DrawPictureRect(render::FrameTarget(), picture, look.x, look.y, look.w, look.h, look.srcX, look.srcY, 255);
}

void DrawShownLook(const ProcessLookRecord& look) {
  if (look.shown) DrawPart(look.x, look.y, look.w, look.h, look.srcX, look.srcY);
}

// The label serves as the script number. Used alone for a page move, and after the screen has been
// kept as the background for a plain jump.
void Jump(const ProcessButtonRecord& b) {
  story::JumpToScript(b.label);
  render::AwaitedEffect = 0;
  story::CommandCounter = 0;
  RunFlags.ScriptGoFlag = 1;
  story::CurrentScriptNumber = b.label;
}

void SelectTrack(const ProcessButtonRecord& b) {
  // A click on the track already chosen does nothing, so the music isn't started over.
  if (b.label == ProcessSelectState.selectedTrack) return;
  // A copy in the screen state keeps the look visible after the pointer has moved on, until
  // another track is chosen.
  ProcessSelectState.selectedShown = b.selectedLook;
  ProcessSelectState.selectedTrack = b.label;
  sound::StopBgm();
  // Clears the two lowest bits and keeps the others: 7 becomes 4.
  sound::SoundSettings.fadeFlags &= ~3;
  sound::PlaySoundKind(sound::KindMusic, b.label);
}

// Keeps the drawn screen as the background, moves to the script, and starts a transition from
// black. Where Jump clears AwaitedEffect and sets ScriptGoFlag, this names the transition record
// as the awaited effect and leaves the flag alone.
void FadedJump(const ProcessButtonRecord& b) {
  // Drawing comes first, as the next call keeps whatever the frame holds at that moment.
  DrawProcessSelect();
  KeepFrameAsBackground();
  for (int r = render::LayerPictureRecord; r < render::LayerPictureRecord + 6; ++r) {
    EffectRecords[r].alpha = 0;
    EffectRecords[r].subKind = 0;
    EffectRecords[r].kind = 0;
  }
  story::JumpToScript(b.label);
  story::CurrentScriptNumber = b.label;
  story::CommandCounter = 0;
  ClearPreviousToBlack();
  render::EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  fade.kind = kFadeIn;
  fade.alpha = 0;
  fade.speed = kFadeSpeed;
  render::EffectStartTime = platform::NowMs();
  render::AwaitedEffect = render::ScreenTransitionRecord;
  engine::GameMode = kFadedJumpMode;
  RunFlags.ClickWaitCount = 0;
}

}  // namespace

bool OpenProcessSelect(int section) {
  // The render thread draws these records.
  engine::EngineLockGuard guard(engine::EngineLock);
  // SetMouseArea and SetSpriteParts look for free places, so without these fills a second opening
  // would add to the old entries or find no room.
  std::fill(std::begin(ProcessRecord), std::end(ProcessRecord), ProcessButtonRecord{});
  std::fill(std::begin(ProcessSprite), std::end(ProcessSprite), ProcessSpriteRecord{});
  ProcessSelectState = {};
  // Stops a file look decoded for an earlier section from being drawn in this one.
  lookWidth = lookHeight = 0;
  return ReadLayoutSection(section, LayoutSlotsMax, MissingLayoutFile::QuitWithMessage,
                           [](const LayoutCommand& command, LayoutCursor&) { return RunProcessCommand(command); });
}

bool ProcessSelectHover(int x, int y) {
  // Hidden first, so the highlight disappears when the pointer is over no button.
  ProcessSelectState.highlight.shown = 0;
  const int n = ButtonAt(x, y);
  if (n < 0) return false;
  const ProcessButtonRecord& b = ProcessRecord[n];
  ProcessSelectState.highlight = {1, b.x, b.y, b.w, b.h, b.srcX, b.srcY, 0};
  // Compared before hoveredButton is updated, so the picture is decoded when the pointer reaches
  // another button and not on each mouse move. Going from button 2 to 5 and back decodes the look
  // of 2 again.
  if (ProcessSelectState.hoveredButton != n && b.hoverLook.kind == kLookFromFile) LoadFileLook(b.hoverLook);
  ProcessSelectState.hoveredButton = n;
  return true;
}

// True means that a button was hit, even when its action changed nothing, as with the track
// already chosen.
bool ProcessSelectClick(int x, int y) {
  const int n = ButtonAt(x, y);
  if (n < 0) return false;
  const ProcessButtonRecord& b = ProcessRecord[n];
  switch (b.action) {
    case ProcessJump:
      // The frame is composed again so that the kept background shows this screen in its present
      // state.
      DrawProcessSelect();
      KeepFrameAsBackground();
      Jump(b);
      break;
    case ProcessMusic: SelectTrack(b); break;
    case ProcessPageMove: Jump(b); break;
    case ProcessFlagJump: FadedJump(b); break;
    default: break;
  }
  return true;
}

// Paints from back to front, so the order of the calls decides what covers what: the highlight
// lies over the selected look, and the character layers lie over both.
bool DrawProcessSelect() {
  if (!FrameBuffers.FrameBuffer) return true;
  DrawBackground(EffectRecords[render::BackgroundRecord].alpha);
  for (const ProcessSpriteRecord& sprite : ProcessSprite)
    if (sprite.used) DrawPart(sprite.x, sprite.y, sprite.w, sprite.h, sprite.srcX, sprite.srcY);
  DrawShownLook(ProcessSelectState.selectedShown);
  DrawShownLook(ProcessSelectState.highlight);
  const int hovered = ProcessSelectState.hoveredButton;
  // The range check keeps a hoveredButton that names no button from indexing the table.
  if (hovered >= 0 && hovered < ProcessButtonCount && ProcessRecord[hovered].hoverLook.kind == kLookFromFile)
    DrawFileLook(ProcessRecord[hovered].hoverLook);
  render::DrawCharacterLayers();
  const render::EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  // A running transition takes precedence; the notice cover is blended only when there is none.
  if (fade.kind != 0) {
    DrawTransitionCover(FrameBuffers.PreviousPicture, fade.subKind != 0);
  } else if (EffectRecords[render::QuickButtonArea].kind & kNoticeCover) {
    render::BlendWhole(render::FrameTarget(), FrameBuffers.PreviousPicture, nullptr, fade.alpha);
  }
  return true;
}

}  // namespace screens
