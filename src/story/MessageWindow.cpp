/*
 * Fills the message window's button table and turns pointer positions into highlights, mode
 * changes and script jumps. A layout section or the built-in table writes the rectangles into
 * WindowLayout, and hover and click then test the same records, so what lights up and what reacts
 * stay in step. Visible results go to EffectRecords, which the text and name plate share. Side
 * menu buttons count as hit only while UpdateSideMenu has them enabled, so it must run before the
 * tests for a new pointer position. RestoreMessageWindow reads the stored text and name positions,
 * so the layout has to be in place before it runs.
 */
#include "story/MessageWindow.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/CommandNumbers.h"
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Clock.h"
#include "render/Compositor.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/MessageText.h"
#include "render/ScenePictures.h"
#include "savedata/QuickSave.h"
#include "screens/LayoutReader.h"
#include "screens/Screens.h"
#include "sound/SoundEngine.h"
#include "story/Interpreter.h"
#include "story/MessageRecords.h"
#include "story/MessageState.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"
#include "story/ScriptReader.h"
#include "story/SelectLayout.h"

namespace story {

// Indexed like WindowLayout. Layout commands set the marks and clearing the layout drops them.
uint8_t SideMenuFlags[screens::WindowLayoutCount] = {};

namespace {

using screens::LayoutRecord;
using screens::WindowLayout;
using render::EffectRecords;

constexpr int kMaxShownCells = 78;
constexpr int kClickSoundKind = 0x20000;
constexpr int kDecideSoundEntry = 9;
constexpr int kMenuChartFadeSpeed = 6200;


bool StyleShown() { return EffectRecords[render::WindowStyleRecord].kind != 0; }

// Clamping keeps an out-of-range view index inside the table: -1 reads entry 0 and 100 reads entry
// 69.
const MessageRecord& ShownMessage() {
  const int n = std::clamp(BacklogViewIndex, 0, MessageRecordCount - 1);
  return MessageRecords[n];
}

// Writes only these nine fields. The tenth, eleventh and twelfth keep their old values, so callers
// that need them in a known state set them separately.
void SetRecord(int index, const int32_t (&f)[9]) {
  LayoutRecord& r = WindowLayout[index];
  r.x = f[0];
  r.y = f[1];
  r.w = f[2];
  r.h = f[3];
  r.srcX = f[4];
  r.srcY = f[5];
  r.hoverX = f[6];
  r.hoverY = f[7];
  r.enabled = f[8];
}

// The window frames and buttons: both source rows are stored one row up.
void SetButtonRecord(int index, const screens::LayoutCommand& c, int32_t enabled) {
  const auto& a = c.a;
  // A file row of 173 is stored as 172; the source columns a[4] and a[6] go in unchanged.
  SetRecord(index, {a[0], a[1], a[2], a[3], a[4], a[5] - 1, a[6], a[7] - 1, enabled});
}

// Zeroing a record also clears enabled, so ButtonHit misses it until a filler sets it again.
// Records from WindowLayoutOwnCount on keep their values, while the side menu marks are cleared
// for the whole table.
void ClearOwnRecords() {
  std::fill(WindowLayout.begin(), WindowLayout.begin() + screens::WindowLayoutOwnCount, LayoutRecord{});
  std::memset(SideMenuFlags, 0, sizeof SideMenuFlags);
}

struct NamedIndex {
  std::string_view name;
  int index;
};

// These commands carry a full rectangle, and a[8] decides whether the button starts enabled.
constexpr NamedIndex kMenuButtons[] = {
    {"SetWindowMenu_SAVE", LayoutSave},     {"SetWindowMenu_LOAD", LayoutLoad},
    {"SetWindowMenu_QSAVE", LayoutQuickSave}, {"SetWindowMenu_QLOAD", LayoutQuickLoad},
    {"SetWindowMenu_OPTION", LayoutOption}, {"SetWindowMenu_ERASE", LayoutErase},
    {"SetWindowMenu_EXIT", LayoutExit},     {"SetWindowMenu_VOICE", LayoutVoice},
    {"SetWindowMenu_AUTO", LayoutAuto},     {"SetWindowMenu_SKIP", LayoutSkip},
    {"SetWindowMenu_LOG", LayoutLog},
};

// These commands only mark a button as belonging to the side menu. Its rectangle comes from the
// matching SetWindowMenu_ command, or from SetSideMenu_Lock for the lock.
constexpr NamedIndex kSideMenuButtons[] = {
    {"SideMenu_SAVE", LayoutSave},     {"SideMenu_LOAD", LayoutLoad},   {"SideMenu_QSAVE", LayoutQuickSave},
    {"SideMenu_QLOAD", LayoutQuickLoad}, {"SideMenu_AUTO", LayoutAuto}, {"SideMenu_SKIP", LayoutSkip},
    {"SideMenu_ERASE", LayoutErase},   {"SideMenu_EXIT", LayoutExit},   {"SideMenu_OPTION", LayoutOption},
    {"SideMenu_LOG", LayoutLog},       {"SideMenu_VOICE", LayoutVoice}, {"SideMenu_LOCK", LayoutSideLock},
};

// Names are compared exactly. An unknown name changes nothing and still returns true, so the
// result doesn't tell whether a command was recognised.
bool RunLayoutCommand(const screens::LayoutCommand& c) {
  const auto& a = c.a;
  const std::string_view name = c.name;
  if (name == "SetWindowPos") {
    SetButtonRecord(LayoutWindowFrame, c, 1);
  } else if (name == "SetWindowSub") {
    SetButtonRecord(LayoutWindowSub, c, 1);
  } else if (name == "SetWindowMenu_ICON") {
    SetRecord(LayoutIcon, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0, 1});
    WindowLayout[LayoutIcon].tenth = 0;
    WindowLayout[LayoutIcon].twelfth = 4;
  } else if (name == "SetQSaveMessage") {
    // Only the geometry is set here. Whether the area is on is its kind, which SetWindowMenu_QSAVE
    // writes.
    render::EffectRecord& r = EffectRecords[render::QuickButtonArea];
    r.x = a[0];
    r.y = a[1];
    r.width = a[2];
    r.height = a[3];
    r.sourceX = a[4];
    r.sourceY = a[5];
  } else if (name == "SetFontPosition") {
    const int32_t glyphHeight = !engine::IsNarrowScreen() ? 24 : 20;
    // a[1] is the gap below the glyph row, measured from the bottom edge: on a 600-line wide
    // screen a gap of 50 gives y = 600 - 24 - 50 = 526.
    const int32_t y = engine::GetScreenHeight() - glyphHeight - a[1];
    EffectRecords[render::MessageTextRecord].x = a[0];
    EffectRecords[render::MessageTextRecord].y = y;
    // The same origin is kept here and in the layout record as well as in the effect record;
    // RestoreMessageText takes it from the layout record.
    FontPositionOverride = {1, a[0], y};
    SetRecord(LayoutTextPosition, {a[0], y, 0, 0, 0, 0, 0, 0, 1});
  } else if (name == "SetNamePosition") {
    // Set at once for the plate on screen, and kept below in the layout record so that
    // RestoreNamePlate can place it again.
    EffectRecords[render::NamePlateRecord].x = a[0];
    EffectRecords[render::NamePlateRecord].y = a[1];
    SetRecord(LayoutNamePosition, {a[0], a[1], 0, 0, 0, 0, 0, 0, 1});
  } else if (name == "SetWindowParts") {
    // The part number comes from the file: only the AnimeTable records after the four shared ones.
    const int64_t n = int64_t{a[6]} + 4;
    if (n < screens::AnimeCount) {
      LayoutRecord& r = screens::AnimeTable[static_cast<size_t>(n)];
      r.x = a[0];
      r.y = a[1];
      r.w = a[2];
      r.h = a[3];
      r.srcX = a[4];
      r.srcY = a[5];
      r.kind = 1;
    }
  } else if (name == "CreateSideMenu") {
    SetRecord(LayoutSideMenu, {a[0], a[1], a[2], a[3], a[4], a[5], 0, 0, 1});
    // The menu starts closed; UpdateSideMenu opens it.
    WindowLayout[LayoutSideMenu].eleventh = 0;
    WindowLayout[LayoutSideMenu].twelfth = a[6];
  } else if (name == "CreateSideParts") {
    SetRecord(LayoutSideParts, {a[0], a[1], a[2], a[3], a[4], a[5], 0, 0, 1});
  } else if (name == "SetSideMenu_Lock") {
    LayoutRecord& r = WindowLayout[LayoutSideLock];
    // SetRecord overwrites enabled, but for the lock that field belongs to SideMenu_LOCK and
    // UpdateSideMenu, so the current value is carried over. The lock state in twelfth isn't
    // touched either.
    const int32_t enabled = r.enabled;
    SetRecord(LayoutSideLock, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], enabled});
    WindowLayout[LayoutSideParts].enabled = 1;
    WindowLayout[LayoutSideParts].twelfth = 0;
  } else {
    for (const NamedIndex& b : kMenuButtons) {
      if (name != b.name) continue;
      SetButtonRecord(b.index, c, a[8]);
      // This kind gates clicks on both quick buttons, so a layout that disables quick save also
      // makes quick load ignore clicks.
      if (b.index == LayoutQuickSave) EffectRecords[render::QuickButtonArea].kind = a[8];
      return true;
    }
    for (const NamedIndex& b : kSideMenuButtons) {
      if (name != b.name) continue;
      // Stays disabled until UpdateSideMenu finds the menu open.
      WindowLayout[b.index].enabled = 0;
      SideMenuFlags[b.index] = 1;
      return true;
    }
  }
  return true;
}

// Lights the button: the lit mark takes its rectangle and hover look.
void Light(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX, int32_t srcY) {
  // There is a single mark, so a later call replaces an earlier one. MessageWindowHover relies on
  // this for its priorities.
  render::EffectRecord& m = EffectRecords[render::LitButtonMark];
  m.x = x;
  m.y = y;
  m.width = w;
  m.height = h;
  m.sourceX = srcX;
  m.sourceY = srcY;
  m.alpha = 255;
  m.kind = 1;
}

void LightButton(int index) {
  const LayoutRecord& r = WindowLayout[index];
  Light(r.x, r.y, r.w, r.h, r.hoverX, r.hoverY);
}

// The chart button is tested against its effect record, not against LayoutChart. Both edges count:
// x 415 with width 72 accepts 415 to 487. The sums are 64-bit so that a large position plus size
// can't overflow.
bool ChartPartHit(int x, int y) {
  const render::EffectRecord& r = EffectRecords[render::ChartPartRecord];
  return r.kind != 0 && x >= r.x && x <= int64_t{r.x} + r.width && y >= r.y && y <= int64_t{r.y} + r.height;
}

bool AreaHolds(const SelectMouseArea& a, int x, int y) {
  return a.used != 0 && x >= a.x && x <= int64_t{a.x} + a.w && y >= a.y && y <= int64_t{a.y} + a.h;
}

// The first choice (1-4) whose used area holds the point; 0 for none.
int ChoiceAt(int x, int y) {
  for (int choice = SelectChoiceFirst; choice <= SelectChoiceLast; ++choice) {
    for (const SelectMouseArea& a : SelectLayout.choices[choice].areas) {
      if (AreaHolds(a, x, y)) return choice;
    }
  }
  return 0;
}

void ToggleLock() {
  // UpdateSideMenu holds the menu open while this is nonzero, and the hover look of the lock
  // shifts with it.
  int32_t& lock = WindowLayout[LayoutSideLock].twelfth;
  lock = lock == 0 ? 1 : 0;
}

// The command whose '%' is at, read with the script reader; the read position stays.
bool ReadCommandAt(size_t at, ScriptArgs& args) {
  // ReadScriptCommand works from the shared read position, so it is swapped in for the call and
  // put back even when the read fails.
  const size_t kept = ScenarioStore.ScriptPosition;
  ScenarioStore.ScriptPosition = at;
  const bool read = ReadScriptCommand(args);
  ScenarioStore.ScriptPosition = kept;
  return read;
}

// The picture sheet has five cells per row, and the cell size is the plate's own size, so width
// and height must be set before the source position. With the wide built-in plate of 136 x 34, n =
// 7 gives column 2 and row 1, so the source is 272, 34.
void RestoreNamePlate(int32_t n) {
  const bool wide = !engine::IsNarrowScreen();
  const LayoutRecord& place = WindowLayout[LayoutNamePosition];
  render::EffectRecord& plate = EffectRecords[render::NamePlateRecord];
  if (place.enabled) {
    plate.x = place.x;
    plate.y = place.y;
    plate.width = 256;
  } else {
    plate.x = wide ? 9 : 0;
    plate.y = wide ? 435 : 345;
    plate.width = wide ? 136 : 120;
  }
  plate.height = wide ? 34 : 30;
  // A negative number shows cell 0, while subKind below still keeps the number as given.
  const int32_t cell = n < 0 ? 0 : n;
  plate.sourceX = (cell % 5) * plate.width;
  plate.sourceY = (cell / 5) * plate.height;
  plate.alpha = 0;
  plate.subKind = n;
  plate.kind = 1;
}

// Rebuilds record 0 and the text strip from a SetMessage command, holding EngineLock throughout.
// Only text, colour and layoutFlag change in the record; its voice and sound fields stay as they
// were.
void RestoreMessageText(const ScriptArgs& args) {
  engine::EngineLockGuard guard(engine::EngineLock);
  const auto channel = [&](int i) { return static_cast<uint8_t>(args.integers[i]); };
  render::FillTextColour(channel(0), channel(1), channel(2));
  MessageRecord& current = MessageRecords[0];
  std::memset(current.text, 0, sizeof current.text);
  // At most 511 bytes are copied into the zeroed buffer, so a longer text is cut and the last byte
  // remains the terminating NUL.
  std::memcpy(current.text, args.strings[0], std::min(sizeof current.text - 1, std::strlen(args.strings[0])));
  // The command gives the colour in the opposite order to the record: arguments 10, 20, 30 are
  // stored as 30, 20, 10.
  current.textColor[0] = channel(2);
  current.textColor[1] = channel(1);
  current.textColor[2] = channel(0);
  current.layoutFlag = 0;
  char text[MessageTextBytes];
  // The renderer works on a local copy, so the stored text stays as it was read.
  std::memcpy(text, current.text, sizeof text);
  // Without a strip mask nothing is rendered and the count stays 0. Otherwise it is capped, so 90
  // cells become 78.
  int cells = 0;
  if (render::FrameBuffers.TextStripMask != nullptr)
    cells = std::min(render::RenderMessageText(text, render::FrameBuffers.TextStripMask, true, 0), kMaxShownCells);
  render::EffectRecord& r = EffectRecords[render::MessageTextRecord];
  r.height = cells;
  r.speed = cells;
  r.alpha = 255;
  r.kind = 1;
  const LayoutRecord& origin = WindowLayout[LayoutTextPosition];
  if (origin.enabled) {
    r.x = origin.x;
    r.y = origin.y;
  } else {
    // Without a stored origin only x is reset; y keeps the value the effect record already has.
    r.x = !engine::IsNarrowScreen() ? 55 : 60;
  }
  // The rebuilt message also becomes the newest backlog entry, replacing what the shift in
  // RestoreMessageWindow put there.
  MessageRecords[1] = current;
}

}  // namespace

bool InsideRecord(const LayoutRecord& r, int x, int y) {
  return x >= r.x && x <= int64_t{r.x} + r.w && y >= r.y && y <= int64_t{r.y} + r.h;
}

bool ButtonHit(int index, int x, int y) {
  // The index is checked before the table is read, so a number outside it is simply a miss.
  if (index < 0 || index >= screens::WindowLayoutCount) return false;
  const LayoutRecord& r = WindowLayout[index];
  return r.enabled != 0 && InsideRecord(r, x, y);
}

bool LoadWindowLayout(int section) {
  if (render::WindowPicture.pixels == nullptr) render::AllocateSizedPicture(render::WindowPicture, 800, 600);
  // Clearing comes before reading because a section need not name every button, and leftovers from
  // the previous layout would remain clickable.
  ClearOwnRecords();
  return screens::ReadLayoutSection(section, screens::LayoutSlotsMax, screens::MissingLayoutFile::QuitWithMessage,
                                    [](const screens::LayoutCommand& c, screens::LayoutCursor&) {
                                      return RunLayoutCommand(c);
                                    });
}

// Each row is position, size, normal source, hover source and enabled. Quick save, for instance,
// draws from 0, 172 and lights up from 68, 172. Unlike the file's button commands, these source
// rows are stored exactly as written.
void SetDefaultWindowLayout() {
  ClearOwnRecords();
  SetRecord(LayoutSave, {492, 574, 72, 20, 160, 172, 161, 194, 1});
  SetRecord(LayoutLoad, {569, 574, 72, 20, 237, 172, 238, 194, 1});
  SetRecord(LayoutQuickSave, {735, 479, 64, 20, 0, 172, 68, 172, 1});
  SetRecord(LayoutQuickLoad, {735, 503, 64, 20, 0, 196, 68, 196, 1});
  SetRecord(LayoutOption, {646, 574, 72, 20, 314, 172, 315, 194, 1});
  SetRecord(LayoutErase, {768, 454, 24, 20, 232, 220, 232, 272, 1});
  SetRecord(LayoutExit, {723, 574, 72, 20, 391, 172, 392, 194, 1});
  SetRecord(LayoutVoice, {743, 454, 24, 20, 206, 220, 206, 272, 1});
  SetRecord(LayoutAuto, {735, 527, 64, 20, 0, 220, 68, 220, 1});
  SetRecord(LayoutSkip, {735, 551, 64, 20, 0, 244, 68, 244, 1});
  SetRecord(LayoutChart, {415, 574, 72, 20, 3, 244, 469, 194, 1});
}

void ClearWindowLayout() { ClearOwnRecords(); }

bool UpdateSideMenu(int x, int y) {
  LayoutRecord& menu = WindowLayout[LayoutSideMenu];
  if (menu.enabled == 0) return false;
  // The menu is open while the pointer is inside it or the lock is on, so a locked menu stays open
  // wherever the pointer goes.
  const int32_t open = InsideRecord(menu, x, y) || WindowLayout[LayoutSideLock].twelfth != 0 ? 1 : 0;
  for (int i = 0; i < screens::WindowLayoutCount; ++i) {
    // Marked buttons have enabled overwritten on each call, so a value set elsewhere lasts only
    // until the next one.
    if (SideMenuFlags[i] == 1) WindowLayout[i].enabled = open;
  }
  menu.eleventh = open;
  return true;
}

bool MessageWindowHover(int x, int y) {
  if (StyleShown()) {
    // The old highlight is removed first; otherwise a button would stay lit after the pointer had
    // left it.
    EffectRecords[render::LitButtonMark].kind = 0;
    render::WindowToggleMark.alpha = 0;
    // VOICE and ERASE give way to a later hit; any later button ends the search.
    if (ShownMessage().voiceNumber != 0 && ButtonHit(LayoutVoice, x, y)) LightButton(LayoutVoice);
    if (ButtonHit(LayoutErase, x, y)) LightButton(LayoutErase);
    bool lit = false;
    for (const int b : {LayoutQuickSave, LayoutQuickLoad, LayoutAuto, LayoutSkip, LayoutSave, LayoutLoad,
                        LayoutOption, LayoutExit}) {
      if (ButtonHit(b, x, y)) {
        LightButton(b);
        lit = true;
        break;
      }
    }
    // The chart part is tried only when none of the listed buttons was hit, and the side lock only
    // after the chart part. The rectangle and source match those of LayoutChart in the built-in
    // layout.
    if (!lit && ChartPartHit(x, y)) {
      Light(415, 574, 72, 20, 469, 194);
      lit = true;
    }
    if (!lit && ButtonHit(LayoutSideLock, x, y)) {
      const LayoutRecord& r = WindowLayout[LayoutSideLock];
      // The hover pictures for the two lock states lie side by side: with hoverX 100 and width 24,
      // unlocked uses 100 and locked uses 124.
      Light(r.x, r.y, r.w, r.h, static_cast<int32_t>(r.hoverX + int64_t{r.twelfth} * r.w), r.hoverY);
    }
  }
  // Choice areas are tested even when the window style is off.
  SelectHoverBox& box = SelectLayout.hoverBox;
  const int choice = ChoiceAt(x, y);
  if (choice == 0) {
    box.shown = 0;
    return true;
  }
  box.frame = SelectLayout.choices[choice].hover;
  box.shown = 1;
  box.hoveredChoice = choice;
  return true;
}

// A failed save returns before any record changes. On success subKind becomes 1, which is what
// lets a click on quick load open its prompt.
bool QuickSaveFromWindow() {
  if (!savedata::SaveQuick("data\\save99.qvx")) return false;
  EffectRecords[render::QuickButtonArea].subKind = 1;
  EffectRecords[render::QuickSaveNotice].kind = 1;
  EffectRecords[render::QuickSaveNotice].alpha = 255;
  return true;
}

void OpenChartFromWindow(int fadeSpeed) {
  engine::EngineLockGuard guard(engine::EngineLock);
  render::ComposeAndKeepAsBackground();
  // Must be stored before the next line, or the mode to go back to would be recorded as 58.
  screens::PromptState.modeUnder = engine::GameMode;
  engine::GameMode = 58;
  render::EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  fade.kind = 2;
  fade.alpha = 0;
  fade.speed = fadeSpeed;
  render::EffectStartTime = platform::NowMs();
  if (render::FrameBuffers.ScreenPartsMask != nullptr)
    std::memset(render::FrameBuffers.ScreenPartsMask, 0,
                render::ScreenBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight()));
}

// The first matching button wins, in the order written. Most branches then fall through to the
// choice test, so a click on a button lying over a choice area acts on both. Some branches need
// the window style on, while option, save, load and exit need only an enabled record.
bool MessageWindowClick(int x, int y) {
  const engine::WindowHandle window = engine::GetMainWindow();
  const bool style = StyleShown();
  const auto hideNotice = [] { EffectRecords[render::QuickSaveNotice].kind = 0; };
  if (EffectRecords[render::QuickButtonArea].kind != 0 && ButtonHit(LayoutQuickSave, x, y)) {
    QuickSaveFromWindow();
  } else if (EffectRecords[render::QuickButtonArea].kind != 0 && ButtonHit(LayoutQuickLoad, x, y)) {
    // With no quick save marked, the click is used up without a prompt, and the choice areas
    // aren't tested.
    if (EffectRecords[render::QuickButtonArea].subKind == 0) return true;
    screens::OpenConfirmPrompt(screens::kQuickLoadPrompt, 0);
    return true;
  } else if (style && ButtonHit(LayoutErase, x, y)) {
    // The present mode is kept before it is replaced by 5.
    engine::ReturnMode = engine::GameMode.load();
    engine::GameMode = 5;
  } else if (style && ButtonHit(LayoutSkip, x, y)) {
    // Auto mode is cleared before skip is toggled, and the auto button does the reverse, so a
    // click never leaves both running.
    engine::RunFlags.AutoModeFlag = 0;
    engine::Toggle(engine::RunFlags.AutoSkipFlag);
  } else if (style && ButtonHit(LayoutAuto, x, y)) {
    engine::RunFlags.AutoSkipFlag = 0;
    engine::Toggle(engine::RunFlags.AutoModeFlag);
  } else if (ButtonHit(LayoutOption, x, y)) {
    engine::OnCommand(window, engine::kCommandOption);
  } else if (ButtonHit(LayoutSave, x, y)) {
    hideNotice();
    engine::OnCommand(window, engine::kCommandSave);
  } else if (ButtonHit(LayoutLoad, x, y)) {
    hideNotice();
    engine::OnCommand(window, engine::kCommandLoad);
  } else if (ButtonHit(LayoutExit, x, y)) {
    engine::OnCommand(window, engine::kCommandTitle);
  } else if (style && ButtonHit(LayoutVoice, x, y)) {
    // A message without a voice still uses up this branch.
    if (ShownMessage().voiceNumber != 0) ReplayBacklogVoice();
  } else if (ChartPartHit(x, y)) {
    // While SystemLock is set the chart stays closed and the click ends here.
    if (engine::RunFlags.SystemLock) return true;
    OpenChartFromWindow(kMenuChartFadeSpeed);
  } else if (ButtonHit(LayoutSideLock, x, y)) {
    ToggleLock();
  }
  const int choice = ChoiceAt(x, y);
  if (choice != 0) {
    sound::PlaySoundKind(kClickSoundKind, kDecideSoundEntry);
    // The choice number is passed straight on, so the second choice calls SkipToChar with 2. The
    // jump comes before GameMode and ScriptGoFlag are changed.
    SkipToChar('#', choice);
    engine::GameMode = 0;
    engine::RunFlags.ScriptGoFlag = 1;
  }
  return true;
}

bool RestoreMessageWindow() {
  // Entries 0 to 63 move to 1 to 64 and the oldest is dropped; entries from 65 on aren't touched.
  // Source and destination overlap, which memmove handles and memcpy would not.
  std::memmove(&MessageRecords[1], &MessageRecords[0], sizeof(MessageRecord) * BacklogDepth);
  const std::span<const uint8_t> block = CurrentScenarioBlock();
  int64_t examined = 0;
  ScriptArgs args{};
  // Searches back from the read position, so the nearest earlier command is found. If there is
  // none, or it can't be read, the plate stays as it is.
  const std::optional<size_t> name = FindCommandBackward(block, ScenarioStore.ScriptPosition, "SetNameWindow", examined);
  if (name && ReadCommandAt(*name, args)) {
    RestoreNamePlate(args.integers[0]);
    // At position 0 nothing lies before the command, and subtracting 1 from the unsigned position
    // would wrap round to a huge value.
    if (*name > 0) {
      const std::optional<size_t> earlier = FindCommandBackward(block, *name - 1, "SetNameWindow", examined);
      // args is reused here, which works because the first plate has already been restored from
      // it.
      if (earlier && ReadCommandAt(*earlier, args)) {
        MessageRecords[ChoiceNamePlateRecord].namePlateIndex = args.integers[0];
        MessageRecords[ChoiceNamePlateRecord].voiceNumber = 1;
      }
    }
  }
  // Starts again from the original read position, which ReadCommandAt has left unchanged, so the
  // message may lie before or after the name command.
  const std::optional<size_t> message = FindCommandBackward(block, ScenarioStore.ScriptPosition, "SetMessage", examined);
  if (message && ReadCommandAt(*message, args)) RestoreMessageText(args);
  return true;
}

bool ButtonsShown() { return EffectRecords[render::WindowStyleRecord].kind != 0; }
bool QuickButtonsShown() { return EffectRecords[render::WindowStyleRecord].subKind != 0; }

// A wide screen moves the mark by 102 down and by 136 or 114 right: 688, 455 with the quick
// buttons' area on and 666, 455 without it. A narrow screen uses 552, 353. The source row comes
// from the current window style.
void LightSkipMark() {
  const bool wide = !engine::IsNarrowScreen();
  const int dx = wide ? (EffectRecords[render::QuickButtonArea].kind != 0 ? 136 : 114) : 0;
  const int dy = wide ? 102 : 0;
  Light(552 + dx, 353 + dy, 24, 24, 136, EffectRecords[render::WindowStyleRecord].sourceY);
}

}  // namespace story
