/*
 * Reads the pointer, stores its window position, maps a copy to game coordinates and lights what
 * lies under it according to GameMode. Two marks do the showing: the highlight box for items and
 * rows, and the lit-button mark for the message window. Each is a single record, so lighting
 * something new replaces the old. The hit tests take the first match in table order, which makes
 * that order matter where areas overlap. HoveredItem lasts between ticks, so a resting pointer
 * neither repeats the sound nor restarts an animation.
 */
#include "engine/Hover.h"

#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Input.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "savedata/SaveStamp.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenTables.h"
#include "screens/Screens.h"
#include "sound/SoundEngine.h"
#include "story/GameVariables.h"
#include "story/Interpreter.h"
#include "story/MessageRecords.h"
#include "story/MessageWindow.h"
#include "story/VariableAccess.h"

namespace engine {

int HoveredItem = -1;

namespace {

using render::EffectRecord;
using render::EffectRecords;
using screens::MenuItemRecord;

constexpr int kHoverSoundEntry = 7;
// Lies above the slot numbers 0 to 13, so the next slot hovered differs from it and gets its label
// built.
constexpr int kNoLabel = 20;
constexpr int kSlotEntries = 14;
constexpr int kSideIconRecord = 14;

// Both edges count: left 743 with width 24 accepts 743 to 767. The sum is widened to 64 bits so
// that a large table value cannot overflow.
bool Inside(int x, int y, int left, int top, int width, int height) {
  return x >= left && x <= int64_t{left} + width && y >= top && y <= int64_t{top} + height;
}
// Neither edge counts here: left 100 with width 10 accepts 101 to 109.
bool StrictlyInside(int x, int y, int left, int top, int width, int height) {
  return x > left && x < int64_t{left} + width && y > top && y < int64_t{top} + height;
}
bool Inside(int x, int y, const MenuItemRecord& r) { return Inside(x, y, r.x, r.y, r.w, r.h); }
bool Inside(int x, int y, const EffectRecord& r) { return Inside(x, y, r.x, r.y, r.width, r.height); }

void HoverSound() { sound::PlaySoundKind(sound::KindHoverSound, kHoverSoundEntry); }

// The hovered item becomes index; true (after the sound) when it changed.
bool Hover(int index) {
  if (index == HoveredItem) return false;
  HoverSound();
  HoveredItem = index;
  return true;
}

EffectRecord& Box() { return EffectRecords[render::HighlightBox]; }

void HideBox() { screens::HideHighlight(); }

void ShowBox(int x, int y, int width, int height, int sourceX, int sourceY) {
  screens::ShowHighlight(x, y, width, height, sourceX, sourceY);
}

void ShowBoxFrom(const MenuItemRecord& r) { ShowBox(r.x, r.y, r.w, r.h, r.hoverX, r.hoverY); }

void Light(int x, int y, int width, int height, int sourceX, int sourceY) {
  EffectRecord& m = EffectRecords[render::LitButtonMark];
  m.x = x;
  m.y = y;
  m.width = width;
  m.height = height;
  m.sourceX = sourceX;
  m.sourceY = sourceY;
  m.alpha = 255;
  m.kind = 1;
}

// The caller passes sourceX because the side lock's column depends on its state; the row comes
// from the layout.
void LightButton(int index, int sourceX) {
  const screens::LayoutRecord& r = screens::WindowLayout[index];
  Light(r.x, r.y, r.w, r.h, sourceX, r.hoverY);
}


void ClearWindowMarks() {
  EffectRecords[render::LitButtonMark].kind = 0;
  render::WindowToggleMark.alpha = 0;
}

// Follows BacklogViewIndex, so in the history view it answers for the message on show, not the
// current one.
bool ShownMessageHasVoice() {
  const int i = story::BacklogViewIndex;
  return i >= 0 && i < story::MessageRecordCount && story::MessageRecords[i].voiceNumber != 0;
}

// Which of the message window's buttons may light in a mode.
struct LitConditions {
  bool pageButtons = true;   // ERASE to EXIT and CHART
  bool quickButtons = true;  // QSAVE, QLOAD, SAVE and LOAD
  bool chartNeedsButton = false;
};

// Lights the first button under the point; nothing plays.
void LightButtonUnder(int x, int y, const LitConditions& c) {
  using namespace story;
  // Voice is tested first and ignores the conditions, so it can light even when the page buttons
  // may not.
  if (ShownMessageHasVoice() && ButtonHit(LayoutVoice, x, y)) {
    LightButton(LayoutVoice, screens::WindowLayout[LayoutVoice].hoverX);
    return;
  }
  if (c.pageButtons) {
    for (const int b : {LayoutErase, LayoutQuickSave, LayoutQuickLoad, LayoutAuto, LayoutSkip, LayoutSave,
                        LayoutLoad, LayoutOption, LayoutExit}) {
      const bool quick = b == LayoutQuickSave || b == LayoutQuickLoad || b == LayoutSave || b == LayoutLoad;
      if (quick && !c.quickButtons) continue;
      if (ButtonHit(b, x, y)) {
        LightButton(b, screens::WindowLayout[b].hoverX);
        return;
      }
    }
    const EffectRecord& chart = EffectRecords[render::ChartPartRecord];
    const bool chartEnabled = !c.chartNeedsButton || screens::WindowLayout[LayoutChart].enabled != 0;
    // The hit area is the chart's effect record, but the lit picture has a fixed place and size.
    if (chartEnabled && chart.kind != 0 && Inside(x, y, chart)) {
      Light(415, 574, 72, 20, 469, 194);
      return;
    }
  }
  if (ButtonHit(LayoutSideLock, x, y)) {
    const screens::LayoutRecord& lock = screens::WindowLayout[LayoutSideLock];
    // The lit picture shifts by whole button widths: hoverX 100, twelfth 1 and width 20 give 120.
    // The product is formed in 64 bits before narrowing.
    LightButton(LayoutSideLock, static_cast<int32_t>(int64_t{lock.hoverX} + int64_t{lock.twelfth} * lock.w));
  }
}

// The lit-button rules of the reading and choice modes; false when the reading modes do nothing.
bool LitButtonRules(int mode, int x, int y) {
  if ((mode == 0 || mode == 1) && RunFlags.SystemLock) return false;
  story::UpdateSideMenu(x, y);
  if (mode == 0 || mode == 1) {
    // This return comes before the clearing, so hidden buttons or a running auto-skip leave the
    // marks as they were.
    if (!story::ButtonsShown() || RunFlags.AutoSkipFlag) return true;
    ClearWindowMarks();
    // While ClickWaitCount is 0, only the voice button and the side lock can light.
    const bool page = RunFlags.ClickWaitCount != 0;
    LightButtonUnder(x, y, {.pageButtons = page, .quickButtons = story::QuickButtonsShown(), .chartNeedsButton = true});
    return true;
  }
  if (mode >= 33 && mode <= 35) {
    if (!story::ButtonsShown()) return true;
    ClearWindowMarks();
    LightButtonUnder(x, y, {.quickButtons = story::QuickButtonsShown()});
    return true;
  }
  ClearWindowMarks();
  // Reached by the choice modes 9 to 11, 28 and 29. Of these, 29 keeps the save and load buttons
  // dark.
  if (story::ButtonsShown()) LightButtonUnder(x, y, {.quickButtons = mode != 29});
  return true;
}

void MenuHover(int x, int y) {
  for (int i = 0; i < 24; ++i) {
    const MenuItemRecord& item = screens::MenuItemTable[i];
    if (item.kind < 1 || !Inside(x, y, item)) continue;
    ShowBoxFrom(item);
    // An unchanged item leaves here, after its box is refreshed. Going on would reset the roll to
    // its first values on every tick, and it would never advance.
    if (!Hover(i)) return;
    for (int a = 0; a < 16; ++a) {
      const screens::LayoutRecord& anime = screens::AnimeTable[a];
      if (anime.kind != 1 || anime.item != i) continue;
      EffectRecord& roll = EffectRecords[render::SelectAnimationRecord];
      roll = {anime.x, anime.y, anime.srcX, anime.srcY, anime.w, anime.h, 0, anime.framesPerRow, 1, anime.frameCount};
      break;
    }
    return;
  }
  EffectRecords[render::SelectAnimationRecord].kind = 0;
  HideBox();
  HoveredItem = -1;
}

// Mode 15 needs a count above condB, so condB 2 opens at 3; the other gated modes need a non-zero
// flag. An index outside the table keeps the gate shut.
bool GateOpen(int mode, const MenuItemRecord& item) {
  const int i = item.condA;
  if (mode == 15) return i >= 0 && i < story::GameCountCount && story::GameVariables.GameCounts[i] > item.condB;
  return i >= 0 && i < story::GameFlagCount && story::GameVariables.GameFlags[i] != 0;
}

void GatedMenuHover(int mode, int x, int y) {
  for (int i = 0; i < 24; ++i) {
    const MenuItemRecord& item = screens::MenuItemTable[i];
    if (item.kind < 1 || !Inside(x, y, item)) continue;
    if (GateOpen(mode, item)) ShowBoxFrom(item);
    else Box().kind = 0;
    // A shut item ends the search as well, so an item beneath it is not tried.
    return;
  }
  Box().kind = 0;
}

// The box's last field carries the item index, its sub-kind the slot whose label the strips hold.
void SlotListHover(int x, int y) {
  // Held for the whole pass, because the label strips are rewritten along with the box.
  EngineLockGuard guard(EngineLock);
  EffectRecord& b = Box();
  b.kind = 0;
  b.speed = 0;
  for (int i = 0; i < kSlotEntries; ++i) {
    const MenuItemRecord& item = screens::MenuItemTable[i];
    if (item.condB == 0 || !Inside(x, y, item)) continue;
    if (IsNarrowScreen()) ShowBox(item.x, item.y - 2, 288, 21, 320, 0);
    else ShowBox(item.x - 4, item.y - 4, 440, 32, 240, 520);
    b.speed = i;
    // The label is drawn again only when the slot changes, not on every tick spent over it.
    if (b.subKind != i) {
      savedata::BuildSaveSlotLabel(item.label, render::FrameBuffers.TextStripColor, render::FrameBuffers.TextStripMask);
      b.subKind = i;
    }
    Hover(i);
    return;
  }
  // Off the slots the remembered label is dropped, so returning to the same slot builds it again.
  b.subKind = kNoLabel;
  const MenuItemRecord& icon = screens::MenuItemTable[kSideIconRecord];
  if (Inside(x, y, icon)) {
    ShowBoxFrom(icon);
    b.speed = 15;
    Hover(15);
    return;
  }
  for (int i = 15; i < 20; ++i) {
    MenuItemRecord& item = screens::MenuItemTable[i];
    if ((item.kind & 2) == 0) continue;
    if (Inside(x, y, item)) {
      // The picture offset moves one item width along while hovered and returns to 0 otherwise.
      item.picX = item.w;
      Hover(i);
    } else {
      item.picX = 0;
      HoveredItem = -1;
    }
    // Only the first record with bit 2 set is looked at; the search stops there, hit or not.
    return;
  }
  HoveredItem = -1;
}

// Row i of the choice modes under the point; the box over it.
bool ChoiceRowHit(int i, int x, int y) {
  const int w = GetScreenWidth();
  if (w == 640) {
    // Row 0 takes y 393 to 415 and row 1 takes 417 to 439, so y 416 belongs to neither.
    if (x < 60 || x > 586 || y <= 392 + 24 * i || y >= 416 + 24 * i) return false;
    ShowBox(0, 394 + 24 * i, w, 24, 0, 320);
    return true;
  }
  // With the choice window up, the rows lie where the object table puts them, and the fixed bands
  // below do not apply.
  if (EffectRecords[render::ChoiceWindowRecord].kind != 0) {
    const screens::ObjectRecord& r = screens::ObjectTable[i];
    if (!StrictlyInside(x, y, r.x, r.y, r.w, r.h)) return false;
    ShowBox(r.x, r.y, 664, 48, 76, 0);
    return true;
  }
  // These bands meet without a gap: row 0 is y 489 to 520 and row 1 is 521 to 552.
  if (x < 34 || x > 756 || y <= 488 + 32 * i || y >= 521 + 32 * i) return false;
  ShowBox(0, 488 + 32 * i, w, 32, 0, 0);
  return true;
}

void ChoiceRowsHover(int rows, int x, int y) {
  for (int i = 0; i < rows; ++i) {
    EngineLockGuard guard(EngineLock);
    if (!ChoiceRowHit(i, x, y)) continue;
    Hover(i);
    return;
  }
  HoveredItem = -1;
  Box().kind = 0;
}

// Mode 28 and 29 have one row; the 640 rows do not apply to them.
void SingleChoiceHover(int x, int y) {
  // Kept outside the locked block so that Hover and its sound run after the lock is released.
  bool hit;
  {
    EngineLockGuard guard(EngineLock);
    if (EffectRecords[render::ChoiceWindowRecord].kind != 0) {
      const screens::ObjectRecord& r = screens::ObjectTable[0];
      hit = StrictlyInside(x, y, r.x, r.y, r.w, r.h);
      if (hit) ShowBox(r.x, r.y, 664, 48, 76, 0);
    } else {
      hit = x >= 34 && x <= 756 && y > 488 && y < 521;
      if (hit) ShowBox(0, 488, GetScreenWidth(), 32, 0, 0);
    }
  }
  if (hit) {
    Hover(0);
    return;
  }
  Box().kind = 0;
  HoveredItem = -1;
}

bool ExtraAvailable(const MenuItemRecord& item) {
  // Bit 1 settles it alone: kind 3 is available without a lookup, kind 2 depends on the unlock
  // entry, and kind 4 is never available.
  if (item.kind & 1) return true;
  if ((item.kind & 0x22) == 0) return false;
  // The same entry the click and the unlock menu's drawing read.
  return story::OmakeAt(item.condA, item.condB) != 0;
}

void ExtrasHover(int x, int y) {
  // Returns before touching anything, so the box and HoveredItem keep their last state until a
  // click is awaited.
  if (RunFlags.ClickWaitCount == 0) return;
  Box().kind = 0;
  for (int i = 0; i < 30; ++i) {
    const MenuItemRecord& item = screens::MenuItemTable[i];
    if (!ExtraAvailable(item) || !Inside(x, y, item)) continue;
    ShowBoxFrom(item);
    Box().speed = i;
    Hover(i);
    return;
  }
  // The back item is tried after the thirty entries, so an available entry wins where they
  // overlap.
  const MenuItemRecord& back = screens::MenuItemTable[screens::BackItemRecord];
  if (Inside(x, y, back)) {
    ShowBoxFrom(back);
    Box().speed = screens::BackItemRecord;
    Hover(screens::BackItemRecord);
    return;
  }
  Box().kind = 0;
  HoveredItem = -1;
}

void MovieMenuHover(int x, int y) {
  EffectRecord& menu = EffectRecords[render::MenuAnimationRecord];
  const screens::ObjectRecord& area = screens::ObjectTable[0];
  // The MovieMenu setting pins the menu open; without it the menu shows only while the pointer is
  // in the first object's area.
  const bool shown = screens::OptionSettings.MovieMenu || Inside(x, y, area.x, area.y, area.w, area.h);
  menu.alpha = shown ? 255 : 0;
  menu.kind = shown ? 1 : 0;
  Box().kind = 0;
  const int repeat = screens::OptionSettings.MovieRepeatFlag;
  for (int i = 0; i <= 20; ++i) {
    const MenuItemRecord& item = screens::MenuItemTable[i];
    // Entries with no label and a kind of at most 1 are passed over. This menu sets only the box,
    // so it plays no hover sound.
    if (!Inside(x, y, item) || (item.label == 0 && item.kind <= 1)) continue;
    // The switch that would set the flag to what it already is stays unlit.
    if ((item.kind == 4 && repeat == 1) || (item.kind == 2 && repeat == 0)) return;
    ShowBoxFrom(item);
    return;
  }
}

void HistoryViewHover(int x, int y) {
  EffectRecords[render::LitButtonMark].kind = 0;
  if (Inside(x, y, 743, 454, 24, 20) && ShownMessageHasVoice()) Light(743, 454, 24, 20, 206, 272);
}

void ScreenHover(int mode, int x, int y) {
  // Modes 50 and 70 are handed on before the lock is taken; the screens in the switch run with it
  // held.
  if (mode == 50) {
    screens::OptionScreenMouseMove(x, y);
    return;
  }
  if (mode == 70) {
    screens::ConfirmPromptHover(x, y);
    return;
  }
  EngineLockGuard guard(EngineLock);
  switch (mode) {
    case 51: case 52: screens::SaveScreenHover(x, y); return;
    case 55: case 56: screens::ChartHover(x, y); return;
    case 59: screens::ChartExitHover(x, y); return;
    case 60: story::BacklogHover(x, y); return;
    case 61: screens::ProcessSelectHover(x, y); return;
    case 63:
      story::UpdateSideMenu(x, y);
      story::MessageWindowHover(x, y);
      return;
    case 64: screens::CustomMenuHover(x, y); return;
    case 67: screens::SysMenuHover(x, y); return;
    default: return;
  }
}

}  // namespace

// Returns true on every path. PointerState keeps the unmapped window position, even when the point
// does not map into the game picture; the mapping works on the copies x and y.
bool UpdateMouseHover() {
  const platform::Point p = platform::CursorPos();
  PointerState.x = p.x;
  PointerState.y = p.y;
  int x = p.x;
  int y = p.y;
  if (!WindowToGamePoint(x, y)) return true;
  // Runs ahead of the mode's own hover and does not replace it, so both may act in one tick.
  if (screens::IsVariantModeOn()) screens::VariantPanelHover(x, y);
  // Read once, so a mode change on another thread cannot split one tick between two modes.
  const int mode = GameMode;
  switch (mode) {
    case 0:
    case 1:
      LitButtonRules(mode, x, y);
      return true;
    case 2:
    case 3:
      MenuHover(x, y);
      return true;
    case 4:
      SlotListHover(x, y);
      return true;
    case 6:
      HistoryViewHover(x, y);
      return true;
    case 9: case 10: case 11:
    case 33: case 34: case 35:
      LitButtonRules(mode, x, y);
      // The row count comes from the mode: 9 to 11 and 33 to 35 both give 2 to 4.
      ChoiceRowsHover(mode <= 11 ? mode - 7 : mode - 31, x, y);
      return true;
    case 12: {
      EffectRecord& area = EffectRecords[render::PictureListRecord];
      // Hovering only switches the source row, 230 against 200; no box or sound is involved.
      area.sourceY = Inside(x, y, area) ? 230 : 200;
      return true;
    }
    case 14:
    case 15:
    case 16:
      GatedMenuHover(mode, x, y);
      return true;
    case 17:
      ExtrasHover(x, y);
      return true;
    case 28:
    case 29:
      LitButtonRules(mode, x, y);
      SingleChoiceHover(x, y);
      return true;
    case 40:
    case 41:
      MovieMenuHover(x, y);
      return true;
    default:
      if (mode >= 50) ScreenHover(mode, x, y);
      return true;
  }
}

}  // namespace engine
