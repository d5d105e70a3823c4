// The message-window commands: the window's styles, its hiding and erasing, its picture and
// option overlay, the name plate and the name-plate archive.
#include <cstring>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/NamePlate.h"
#include "render/PictureLoaders.h"
#include "render/ScenePictures.h"
#include "screens/MenuScript.h"
#include "screens/OptionScreen.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "screens/Screens.h"
#include "story/Commands.h"
#include "story/FadeSpeed.h"
#include "story/Interpreter.h"
#include "story/MessageRecords.h"
#include "story/MessageState.h"
#include "story/MessageWindow.h"

namespace story {

namespace {

using render::EffectRecord;
using render::EffectRecords;
using render::ExtraEffectRecords;

constexpr int kNamePositionLayout = 16;
constexpr int kFirstFileButton = 2;  // SAVE, LOAD, QSAVE and QLOAD: layout records 2-5
constexpr int kCustomWindowStyle = 255;
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;
constexpr int kIconSheetWidth = 400;
constexpr int kIconSheetHeight = 200;

// The style strip and the toggle mark are given in narrow-screen coordinates and shifted on a
// wider screen: style 1's strip at 552, 353 goes to 666, 455.
int BaseX() { return engine::IsNarrowScreen() ? 0 : 114; }
int BaseY() { return engine::IsNarrowScreen() ? 0 : 102; }

// For the window and the name plate, kind 0 is off, 1 is shown steadily, 2 is fading in and 4 is
// fading out.
EffectRecord& Window() { return EffectRecords[render::MessageWindowRecord]; }
EffectRecord& Style() { return EffectRecords[render::WindowStyleRecord]; }
EffectRecord& WindowPictureRecord() { return ExtraEffectRecords[render::WindowPictureRecord]; }

// Only kind changes. Position, alpha and subKind keep their values, so whoever switches the record
// on again must set the ones it depends on.
void Off(EffectRecord& r) { r.kind = 0; }
void OffWithAlpha(EffectRecord& r) {
  r.kind = 0;
  r.alpha = 0;
}

void Place(EffectRecord& r, int x, int y, int sx, int sy, int w, int h) {
  r.x = x;
  r.y = y;
  r.sourceX = sx;
  r.sourceY = sy;
  r.width = w;
  r.height = h;
}

// Styles 3 and 4 are stored as 4 and 8. ShowMessageWindowWith switches on these stored codes, not
// on the script's style numbers, so both places must change together.
int StyleCode(int style) {
  switch (style) {
    case 3: return 4;
    case 4: return 8;
    default: return style;
  }
}

// The callers put the mark 28 pixels left of the style's strip: 524 beside style 3's 552, and 496
// beside style 4's 524.
void PlaceToggleMark(int x) {
  EffectRecord& t = render::WindowToggleMark;
  Place(t, BaseX() + x, BaseY() + 353, 378, 183, 24, 24);
  t.alpha = 0;
  t.kind = 1;
  if (screens::OptionSettings.WindowToggleFlag) t.speed = 30;
}

// These are final screen coordinates, not shifted by BaseX and BaseY like the strip and the toggle
// mark.
void PlaceQuickSaveArea() {
  EffectRecord& r = EffectRecords[render::QuickButtonArea];
  Place(r, 670, 479, 0, 270, 128, 22);
  r.kind = 1;
}

void PlaceChartPart(int32_t a) {
  EffectRecord& r = EffectRecords[render::ChartPartRecord];
  Place(r, 416, 576, 469, 174, 72, 18);
  r.subKind = a;
  r.kind = 1;
  // The window record holds the number as well, in a field that SetWindow doesn't use for
  // geometry; StartChart stores its own values in the same record's width and sourceY.
  Window().sourceX = a;
}

void DisableFileButtons() {
  for (int i = kFirstFileButton; i < kFirstFileButton + 4; ++i) screens::WindowLayout[i].enabled = 0;
}

// The style's parts. keepButtons leaves SAVE, LOAD, QSAVE and QLOAD enabled and stores style 11
// as 0 (the fast-forward form).
void ApplyStyle(int style, int32_t a2, bool keepButtons) {
  EffectRecord& s = Style();
  const int bx = BaseX(), by = BaseY();
  switch (style) {
    case 1:
    case 3:
      Place(s, bx + 552, by + 353, 28, 183, 80, 24);
      break;
    case 2:
    case 4:
      Place(s, bx + 524, by + 353, 0, 183, 112, 24);
      break;
    case 10:
      PlaceQuickSaveArea();
      break;
    case 11:
      PlaceQuickSaveArea();
      if (!keepButtons) DisableFileButtons();
      break;
    case 20:
      PlaceChartPart(a2);
      PlaceQuickSaveArea();
      break;
    default:
      // An unknown style leaves before the record is switched on, so kind stays as it was and
      // subKind keeps the 0 that SetWindowWith stored.
      return;
  }
  if (style == 1 || style == 2) Off(EffectRecords[render::LitButtonMark]);
  if (style == 3) PlaceToggleMark(524);
  if (style == 4) PlaceToggleMark(496);
  s.kind = 1;
  // With 0 stored for style 11, a later ShowMessageWindowWith takes its default case and so
  // doesn't disable the file buttons that were kept here.
  s.subKind = style == 11 && keepButtons ? 0 : StyleCode(style);
}

// Record r fades in from alpha 0 at the fade speed and the script waits for it.
void FadeIn(int r, int fade) {
  EffectRecord& e = EffectRecords[r];
  e.alpha = 0;
  e.kind = 2;
  e.speed = FadeSpeed(fade, 3);
  // The start time and the awaited number are single values shared by all the fades here, so a
  // second fade started before this one ends would replace both.
  render::EffectStartTime = platform::NowMs();
  render::AwaitedEffect = r;
  engine::RunFlags.ScriptGoFlag = 0;
}

void ShowWindowOrFadeIn(int fade) {
  if (fade == 0) {
    Window().kind = 1;
    Window().alpha = 255;
    return;
  }
  FadeIn(render::MessageWindowRecord, fade);
}

// The whole-window fade-out (awaited as effect 1): window, text and plate together.
void FadeOutWholeWindow(int fade) {
  // EraseWindow also uses kind 4 but stores its speed in the window's own record and awaits that
  // record. Here the speed goes to the fade-out record, and the awaited number tells the two fades
  // apart.
  Window().kind = 4;
  ExtraEffectRecords[render::WindowFadeOutRecord].speed = FadeSpeed(fade, 3);
  render::EffectStartTime = platform::NowMs();
  render::AwaitedEffect = render::WindowFadeOutRecord;
  engine::RunFlags.ScriptGoFlag = 0;
}

// These parts vanish at once while the window itself is still fading. The window picture loses
// only its layout number here; its kind is left alone.
void PartsOffForFade() {
  for (int r : {render::WindowStyleRecord, render::QuickButtonArea, render::QuickSaveNotice,
                render::ChartPartRecord})
    Off(EffectRecords[r]);
  WindowPictureRecord().subKind = 0;
  FontPositionOverride.on = 0;
}

int SetWindowWith(const ScriptArgs& a, bool instant) {
  screens::RepaintWindowColor();
  // In the normal form a window already shown steadily gets no more than the colour repaint. The
  // instant form always sets the window up afresh.
  if (!instant && Window().kind == 1) return 1;
  Style().alpha = 0;
  Style().subKind = 0;
  // The mark goes off for every style first; ApplyStyle puts it back for styles 3 and 4 alone.
  render::WindowToggleMark.kind = 0;
  Window().alpha = 0;
  int style = Arg(a, 1);
  // In game mode 1, style 10 turns into 11, which places the same quick-button area but, in the
  // normal form, also disables the four file buttons.
  if (style == 10 && engine::GameMode == 1) style = 11;
  // The default layout has to be in place before ApplyStyle, because style 11 switches off entries
  // in that same layout table.
  SetDefaultWindowLayout();
  ApplyStyle(style, Arg(a, 2), instant);
  EffectRecords[render::HighlightBox].height = 24;
  ShowWindowOrFadeIn(instant ? 0 : Arg(a, 0));
  // The result is 1 even when a fade has begun; the wait then comes from the ScriptGoFlag that
  // FadeIn cleared.
  return 1;
}

int HideMessageWindowWith(int fade) {
  engine::EngineLockGuard guard(engine::EngineLock);
  // The style is copied before its kind is cleared below. ShowMessageWindowWith doesn't set kind
  // for stored codes 1, 2, 4 and 8 and relies on the value in this copy.
  ExtraEffectRecords[render::WindowStyleKeepRecord] = Style();
  if (fade == 0) {
    OffWithAlpha(Window());
    for (int r : {render::NamePlateRecord, render::MessageTextRecord, render::QuickButtonArea,
                  render::WindowStyleRecord})
      Off(EffectRecords[r]);
    WindowPictureRecord().kind = 0;
    WindowPictureRecord().subKind = 0;
    return 1;
  }
  FadeOutWholeWindow(fade);
  for (int r : {render::WindowStyleRecord, render::QuickButtonArea, render::QuickSaveNotice,
                render::ChartPartRecord})
    Off(EffectRecords[r]);
  WindowPictureRecord().subKind = 0;
  // A running fade yields with 0, while the immediate hide above gives 1 and lets the script go
  // on.
  return 0;
}

int ShowMessageWindowWith(int fade, int32_t a1) {
  engine::EngineLockGuard guard(engine::EngineLock);
  EffectRecord& s = Style();
  // The whole record comes back from the copy made by HideMessageWindowWith, position and kind
  // included, so the cases below only restore what lies outside it.
  s = ExtraEffectRecords[render::WindowStyleKeepRecord];
  screens::RepaintWindowColor();
  // These are StyleCode's values: case 4 is the script's style 3 with its mark at 524, and case 8
  // is style 4 with its mark at 496.
  switch (s.subKind) {
    case 1:
    case 2:
      Off(EffectRecords[render::LitButtonMark]);
      break;
    case 4:
      PlaceToggleMark(524);
      break;
    case 8:
      PlaceToggleMark(496);
      break;
    case 10:
      PlaceQuickSaveArea();
      s.kind = 1;
      break;
    case 11:
      DisableFileButtons();
      s.kind = 1;
      break;
    case 20:
      // The chart number isn't part of the style copy, so the command supplies it again as its
      // second argument.
      PlaceChartPart(a1);
      PlaceQuickSaveArea();
      s.kind = 1;
      break;
    default:
      break;
  }
  EffectRecords[render::HighlightBox].height = 24;
  ShowWindowOrFadeIn(fade);
  return fade == 0 ? 1 : 0;
}

// The name plate and the message text are not touched here, unlike in EraseMessageWindowNow. With
// keepMarks, which the instant command passes, the window picture and the toggle mark stay on too.
void EraseWindowNow(bool keepMarks) {
  OffWithAlpha(Window());
  for (int r : {render::QuickButtonArea, render::WindowStyleRecord, render::ChartPartRecord,
                render::QuickSaveNotice})
    Off(EffectRecords[r]);
  if (!keepMarks) {
    WindowPictureRecord().kind = 0;
    render::WindowToggleMark.kind = 0;
  }
  ClearWindowLayout();
  FontPositionOverride.on = 0;
}

// Takes the name plate and the text down with the window, but leaves the toggle mark, the chart
// part and the quick-save notice as they are.
void EraseMessageWindowNow() {
  OffWithAlpha(Window());
  OffWithAlpha(EffectRecords[render::NamePlateRecord]);
  for (int r : {render::MessageTextRecord, render::QuickButtonArea, render::WindowStyleRecord})
    Off(EffectRecords[r]);
  WindowPictureRecord().kind = 0;
  ClearWindowLayout();
  FontPositionOverride.on = 0;
}

int SetWindowExWith(const ScriptArgs& a, int fade) {
  engine::EngineLockGuard guard(engine::EngineLock);
  EffectRecord& wp = WindowPictureRecord();
  wp.kind = 1;
  wp.subKind = Arg(a, 1);
  // In this record speed holds the picture number and subKind the layout number; neither is a fade
  // setting. ChangeWindowWith updates speed in the same way.
  wp.speed = Arg(a, 0);
  // The layout is loaded before its record 0 is read below, since that record gives the window
  // picture its place, source corner and size.
  LoadWindowLayout(Arg(a, 1));
  LoadWindowPicture(Arg(a, 0));
  screens::RepaintWindowColor();
  Style().kind = 1;
  // ShowMessageWindowWith has no case for this code, so after a hide the copied record comes back
  // with no extra parts placed.
  Style().subKind = kCustomWindowStyle;
  const screens::LayoutRecord& frame = screens::WindowLayout[0];
  Place(wp, frame.x, frame.y, frame.srcX, frame.srcY, frame.w, frame.h);
  ShowWindowOrFadeIn(fade);
  return 1;
}

int ChangeWindowWith(const ScriptArgs& a) {
  EffectRecord& wp = WindowPictureRecord();
  // Without a window picture switched on by SetWindowEx there is nothing to change, and the
  // arguments are ignored.
  if (wp.kind == 0) return 1;
  engine::EngineLockGuard guard(engine::EngineLock);
  // Picture 0 keeps the picture already loaded and changes only the frame.
  if (Arg(a, 0) != 0) {
    wp.speed = Arg(a, 0);
    LoadWindowPicture(Arg(a, 0));
  }
  screens::RepaintWindowColor();
  screens::LayoutRecord& frame = screens::WindowLayout[0];
  frame.x = Arg(a, 1);
  frame.y = Arg(a, 2);
  frame.w = Arg(a, 3);
  frame.h = Arg(a, 4);
  frame.srcX = Arg(a, 5);
  // The script's source y is one higher than the row used, so 1 means row 0; source x is taken as
  // given.
  frame.srcY = Arg(a, 6) - 1;
  // The record repeats what was written to the layout's frame, so the two stay in step. The script
  // gives the size before the source corner, while Place takes the corner first.
  Place(wp, Arg(a, 1), Arg(a, 2), Arg(a, 5), Arg(a, 6) - 1, Arg(a, 3), Arg(a, 4));
  return 0;
}

int SetNameWindowWith(const ScriptArgs& a, bool instant) {
  engine::EngineLockGuard guard(engine::EngineLock);
  const int n = Arg(a, 0), fade = instant ? 0 : Arg(a, 1);
  if (render::NamePlate.On) render::LoadNamePicture(n, 0);
  int w = engine::IsNarrowScreen() ? 120 : 136, h = engine::IsNarrowScreen() ? 30 : 34;
  int x = engine::IsNarrowScreen() ? 0 : 9, y = engine::IsNarrowScreen() ? 345 : 435;
  const screens::LayoutRecord& place = screens::WindowLayout[kNamePositionLayout];
  if (place.enabled) {
    x = place.x;
    y = place.y;
    // A layout that places the plate without sizing it keeps the plate's own size.
    if (instant && place.w > 0 && place.h > 0) {
      w = place.w;
      h = place.h;
    }
  }
  EffectRecord& plate = EffectRecords[render::NamePlateRecord];
  // Plates lie five to a row on the sheet: with 136 x 34 plates, number 7 is column 2 of row 1, so
  // its source is 272, 34. The products are formed in 64 bits so that a large number can't
  // overflow before Wrap32.
  Place(plate, x, y, Wrap32(int64_t{n % 5} * w), Wrap32(int64_t{n / 5} * h), w, h);
  plate.alpha = 0;
  plate.subKind = n;
  // Kind 2 with alpha 0 is the start of a fade-in; without a fade both are replaced below by kind
  // 1 and alpha 255.
  plate.kind = 2;
  MessageRecords[0].namePlateIndex = n;
  if (fade != 0) {
    // The plate's own speed: the fade argument plus one, not the table.
    plate.speed = Wrap32(int64_t{fade} + 1);
    render::EffectStartTime = platform::NowMs();
    render::AwaitedEffect = render::NamePlateRecord;
    engine::RunFlags.ScriptGoFlag = 0;
    return 0;
  }
  plate.alpha = 255;
  plate.kind = 1;
  return 1;
}

int EraseNameWindowWith(int fade) {
  EffectRecord& plate = EffectRecords[render::NamePlateRecord];
  // The current message loses its plate number at once, even when the plate is still fading on
  // screen.
  MessageRecords[0].namePlateIndex = 0;
  plate.subKind = 0;
  if (fade == 0) {
    plate.kind = 0;
    return 1;
  }
  plate.alpha = 255;
  plate.kind = 4;
  plate.speed = FadeSpeed(fade, 3);
  render::EffectStartTime = platform::NowMs();
  render::AwaitedEffect = render::NamePlateRecord;
  engine::RunFlags.ScriptGoFlag = 0;
  return 0;
}

}  // namespace

void LoadWindowPicture(int picture) {
  // The buffer is allocated on first use and reused by later loads. If the allocation leaves no
  // pixels, the picture is skipped.
  if (!render::WindowPicture.pixels) render::AllocateSizedPicture(render::WindowPicture, kPictureWidth, kPictureHeight);
  if (!render::WindowPicture.pixels) return;
  render::LoadSprite(picture, render::WindowPicture.pixels, render::WindowPicture.mask, kPictureWidth, kPictureHeight);
}

int SetWindow(const ScriptArgs& a) { return SetWindowWith(a, false); }
int SetWindowInstant(const ScriptArgs& a) { return SetWindowWith(a, true); }

int SetWindowEx(const ScriptArgs& a) { return SetWindowExWith(a, Arg(a, 2)); }
int SetWindowExInstant(const ScriptArgs& a) { return SetWindowExWith(a, 0); }

int ChangeWindow(const ScriptArgs& a) { return ChangeWindowWith(a); }
// Does the same work as the normal form but gives 1 in both cases, where ChangeWindowWith gives 0
// after a real change.
int ChangeWindowInstant(const ScriptArgs& a) {
  ChangeWindowWith(a);
  return 1;
}

int HideMessageWindow(const ScriptArgs& a) { return HideMessageWindowWith(Arg(a, 0)); }
int HideMessageWindowInstant(const ScriptArgs&) { return HideMessageWindowWith(0); }

int ShowMessageWindow(const ScriptArgs& a) { return ShowMessageWindowWith(Arg(a, 0), Arg(a, 1)); }
int ShowMessageWindowInstant(const ScriptArgs& a) { return ShowMessageWindowWith(0, Arg(a, 1)); }

int EraseWindow(const ScriptArgs& a) {
  engine::EngineLockGuard guard(engine::EngineLock);
  if (Window().kind == 0) return 1;
  const int fade = Arg(a, 0);
  if (fade == 0) {
    EraseWindowNow(false);
    return 1;
  }
  // Only the window record fades here, at its own speed; the text and the name plate are not part
  // of this command.
  Window().kind = 4;
  Window().speed = FadeSpeed(fade, 3);
  render::EffectStartTime = platform::NowMs();
  render::AwaitedEffect = render::MessageWindowRecord;
  engine::RunFlags.ScriptGoFlag = 0;
  PartsOffForFade();
  return 0;
}

int EraseWindowInstant(const ScriptArgs&) {
  engine::EngineLockGuard guard(engine::EngineLock);
  if (Window().kind != 0) EraseWindowNow(true);
  return 1;
}

int EraseMessageWindow(const ScriptArgs& a) {
  engine::EngineLockGuard guard(engine::EngineLock);
  if (Window().kind == 0) return 1;
  const int fade = Arg(a, 0);
  // Automatic skipping or the effect setting turns a requested fade into an immediate erase, so
  // the script has nothing to wait for.
  if (fade == 0 || engine::RunFlags.AutoSkipFlag || screens::OptionSettings.EffectFlag) {
    EraseMessageWindowNow();
    return 1;
  }
  FadeOutWholeWindow(fade);
  PartsOffForFade();
  return 0;
}

int EraseMessageWindowInstant(const ScriptArgs&) {
  engine::EngineLockGuard guard(engine::EngineLock);
  if (Window().kind != 0) EraseMessageWindowNow();
  return 1;
}

int SetWindowParts(const ScriptArgs& a) {
  const int n = Arg(a, 6);
  // The script's number indexes a fixed table, so one outside it is dropped before anything is
  // written.
  if (n < 0 || n >= screens::ObjectCount) return 0;
  screens::ObjectRecord& o = screens::ObjectTable[n];
  o.x = Arg(a, 0);
  o.y = Arg(a, 1);
  o.w = Arg(a, 2);
  o.h = Arg(a, 3);
  o.srcX = Arg(a, 4);
  o.srcY = Arg(a, 5);
  o.kind = 1;
  return 0;
}

int SetWindowColor(const ScriptArgs& a) {
  screens::ApplyWindowColor(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3));
  return 1;
}

int SetWindowOption(const ScriptArgs& a) {
  engine::EngineLockGuard guard(engine::EngineLock);
  // Both tables are emptied before the menu script runs, so parts placed earlier by SetWindowParts
  // are lost; a script must place them after this command.
  std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
  std::memset(screens::MenuItemTable, 0, sizeof screens::MenuItemTable);
  screens::RunMenuScript(Arg(a, 0), 0);
  EffectRecords[render::WindowOptionRecord].kind = 1;
  Window().subKind = Arg(a, 0);
  return 1;
}

int EraseWindowOption(const ScriptArgs&) {
  // Only the overlay's record is switched off. The tables and the number kept in the window's
  // subKind stay until something overwrites them.
  EffectRecords[render::WindowOptionRecord].kind = 0;
  return 1;
}

int SetNameWindow(const ScriptArgs& a) { return SetNameWindowWith(a, false); }
int SetNameWindowInstant(const ScriptArgs& a) { return SetNameWindowWith(a, true); }

int EraseNameWindow(const ScriptArgs& a) { return EraseNameWindowWith(Arg(a, 0)); }
int EraseNameWindowInstant(const ScriptArgs&) { return EraseNameWindowWith(0); }

int LoadNameTemplate(const ScriptArgs& a) {
  render::LoadSprite(Arg(a, 0), render::FrameBuffers.NameTemplatePicture, render::FrameBuffers.NameTemplateMask,
                     kPictureWidth, kPictureHeight);
  render::NameTemplateFlag = 1;
  return 0;
}

int SetNameSystem(const ScriptArgs& a) {
  render::NamePlate.archive = a.strings[0];
  // A zero leaves the switch as it was and doesn't turn it off. SetNameWindowWith loads a name
  // picture only while it is on.
  if (Arg(a, 0) != 0) render::NamePlate.On = 1;
  render::SetupNamePlate(1, Arg(a, 1), Arg(a, 2), Arg(a, 3), Arg(a, 4));
  return 1;
}

int SetPicFont(const ScriptArgs& a) {
  render::SizedPicture& sheet = render::IconSheet;
  // A sheet that already has the right size is reused, so repeated calls don't allocate again.
  if (sheet.width != kIconSheetWidth || sheet.height != kIconSheetHeight)
    render::AllocateSizedPicture(sheet, kIconSheetWidth, kIconSheetHeight);
  // Decoded at the plate's size, as far as the sheet reaches.
  render::LoadPackedPicture(Arg(a, 0), sheet.pixels, sheet.mask, size_t{kIconSheetWidth} * kIconSheetHeight);
  render::IconOffsetX = Arg(a, 1);
  render::IconOffsetY = Arg(a, 2);
  return 0;
}

int SetFullLogMode(const ScriptArgs& a) {
  InitBacklog(Arg(a, 0));
  return 0;
}

int SetSysFontColor(const ScriptArgs& a) {
  screens::SetSlotFillColor(Arg(a, 0), Arg(a, 1), Arg(a, 2));
  return 1;
}

}  // namespace story
