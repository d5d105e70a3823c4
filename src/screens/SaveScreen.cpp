// The save and load screens' pages: a section of "data06.qvx" read into SaveScreenButtonTable.
#include "screens/SaveScreen.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/MessageText.h"
#include "render/PictureLoaders.h"
#include "savedata/SaveSlot.h"
#include "screens/LayoutReader.h"
#include "screens/SaveScreenText.h"

namespace screens {

namespace {

using Slots = std::array<int32_t, LayoutSlotsMax>;

// Builds one page of the save or load screen from a layout section. OpenSaveSystem empties the
// button table, then the layout reader passes each command to RunSaveScreenCommand, whose handlers
// fill records through Define. A slot also has its title read from its save and turned into glyph
// rows in slotStrips. SetSaveSysState zeroes those rows, so it must come before the page's
// SetLoadMenu commands.
constexpr int kLayoutSlots = 16;
constexpr int kValueRecord = 20;
constexpr int kModeRecord = 21;
constexpr int kFirstObjectRecord = 40;
constexpr int kLastObject = 87;
constexpr int kSlotWidth = 435, kNarrowSlotWidth = 288, kSlotHeight = 20, kSlotSourceX = 400;

// Modes 51 and 52 are not among these, so turning a page or switching between saving and loading
// keeps the first return mode: entered from 55, then reopened with 51, it stays 55.
bool ReturnsHere(int mode) { return mode < 50 || mode == 55 || mode == 63 || mode == 64 || mode == 67; }

// Sets the record and its defined mark together; a later command for the same record replaces the
// earlier one.
void Define(int record, const SaveScreenButton& button) {
  SaveScreenButtonTable[record] = button;
  SaveScreenButtonDefined[record] = true;
}

// x, y, w, h, source x, source y from six slots starting at a[from].
SaveScreenButton Rectangle(const Slots& a, int from, int32_t type, int32_t value) {
  return {a[from], a[from + 1], a[from + 2], a[from + 3], a[from + 4], a[from + 5], 0, 0, type, value};
}

void SetSaveSysState(const Slots& a) {
  SaveScreenBuffersRecord& b = SaveScreenBuffers;
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  // The same slot decides how the picture is loaded and which type record 0 gets, so the two
  // agree. With empty buffers the loading is skipped but the record is still defined.
  const bool masked = a[8] != 0;
  if (!b.background.empty()) {
    if (masked) render::LoadSprite(a[0], b.background.data(), b.backgroundMask.data(), w, h);
    else render::LoadScreenPicture(b.background.data(), 0, a[0]);
  }
  if (!b.parts.empty()) render::LoadSprite(a[1], b.parts.data(), b.partsMask.data(), w, h);
  Define(0, {a[2], a[3], a[4], a[5], a[6], a[7], 0, 0, masked ? SaveBackgroundMasked : SaveBackgroundPlain, 0});
  std::fill(b.slotStrips.begin(), b.slotStrips.end(), 0);
}

// Slot k's record; a k outside the page's slots or a save number outside the slot files (99 is the
// quick save's) makes none.
void SetLoadMenu(const Slots& a) {
  const int32_t x = a[0], y = a[1], save = a[2], k = a[3];
  if (k < 0 || k >= SaveScreenSlots || save < 0 || save > savedata::LastSaveSlot) return;
  char title[kSaveTitleTextBytes];
  const bool used = savedata::ReadSlotTitle(save, title, sizeof title);
  // NoSaveTitle with its terminator must fit in kSaveTitleTextBytes, as strcpy checks no length.
  if (!used) std::strcpy(title, savedata::NoSaveTitle);
  const int32_t width = engine::IsNarrowScreen() ? kNarrowSlotWidth : kSlotWidth;
  // k counts from 0 but record 0 is the background, so k 0-13 fills records 1-14. An unused slot
  // is defined as well and keeps its save number.
  Define(k + 1, {x, y, width, kSlotHeight, kSlotSourceX, 0, 0, 0, used ? SaveSlotUsed : SaveSlotEmpty, save});
  render::PrepareItemText(title, k);
  RenderSlotTitle(title, k);
}

void UpDataMenu(const Slots& a) {
  Define(kValueRecord, {a[1], a[2], a[3], a[4], a[5], a[6], 0, 0, SaveValueDisplay, a[0]});
}

void ChangeMode(const Slots& a) {
  const bool toLoad = a[0] != 0;
  // The type and value name the screen the button leads to: a nonzero a[0] gives the load type
  // with the load section. The rectangle therefore starts at a[1].
  Define(kModeRecord, Rectangle(a, 1, toLoad ? SaveModeToLoad : SaveModeToSave,
                                toLoad ? SaveScreenSections.loadSection : SaveScreenSections.saveSection));
}

void SetPageButton(const Slots& a) {
  const int32_t record = a[7];
  if (record < 0 || record >= SaveScreenButtonCount) return;
  Define(record, Rectangle(a, 0, SavePageButton, a[6]));
}

void SetObject(const Slots& a) {
  const int32_t n = a[6];
  // Object 87 lands on record 40 + 87 = 127, the table's last and also the close button's, so
  // whichever command comes later holds it.
  if (n < 0 || n > kLastObject) return;
  Define(kFirstObjectRecord + n, Rectangle(a, 0, SaveObject, 0));
}

bool RunSaveScreenCommand(const LayoutCommand& command) {
  const std::string_view name = command.name;
  const Slots& a = command.a;
  if (name == "SetSaveSysState") SetSaveSysState(a);
  else if (name == "SetLoadMenu") SetLoadMenu(a);
  else if (name == "UpDataMenu") UpDataMenu(a);
  else if (name == "ChangeMode") ChangeMode(a);
  else if (name == "SetPageButton") SetPageButton(a);
  else if (name == "CloseSaveSystem") Define(SaveScreenCloseRecord, Rectangle(a, 0, SaveCloseButton, 0));
  else if (name == "SetObject") SetObject(a);
  return true;
}

}  // namespace

void RenderSlotTitle(const char* title, int stripIndex) {
  std::vector<uint8_t>& strips = SaveScreenBuffers.slotStrips;
  // With 32 rows a strip is 32 * 2,640 = 84,480 bytes, so strip 3 starts at byte 253,440.
  const size_t stripBytes = static_cast<size_t>(SaveSlotStripRows()) * SaveStripRowBytes;
  const size_t at = static_cast<size_t>(stripIndex) * stripBytes;
  // This also covers buffers not yet allocated: with no strips, even strip 0 does not fit and
  // nothing is drawn.
  if (stripIndex < 0 || at + stripBytes > strips.size()) return;
  // Laid out on a strip of its own, so that a second line stays out of the next slot's rows.
  std::vector<uint8_t> mask(render::TextStripBytes, 0);
  char text[kSaveTitleRenderBytes] = {};
  // The copy stops one byte short of kSaveTitleTextBytes and the rest of text is zero, which ends
  // the string; kSaveTitleRenderBytes must not be the smaller of the two.
  std::memcpy(text, title, strnlen(title, kSaveTitleTextBytes - 1));
  render::RenderMessageText(text, mask.data(), true, 3);
  // Only the first stripBytes are kept, so glyph rows below the slot's own are dropped.
  std::copy_n(mask.begin(), stripBytes, strips.begin() + static_cast<std::ptrdiff_t>(at));
}

bool OpenSaveSystem(int section, int mode) {
  // The render thread draws these records.
  engine::EngineLockGuard guard(engine::EngineLock);
  if (ReturnsHere(mode)) SaveScreenSections.returnMode = mode;
  // Each page starts empty: only what its section defines is drawn and hit.
  std::fill(std::begin(SaveScreenButtonTable), std::end(SaveScreenButtonTable), SaveScreenButton{});
  std::fill(std::begin(SaveScreenButtonDefined), std::end(SaveScreenButtonDefined), false);
  // A label built for the previous page belongs to a record that has just been cleared, so it must
  // be built again.
  SaveScreenHoverState.labelRecord = 0;
  render::EffectRecords[render::HighlightBox].subKind = 0;
  return ReadLayoutSection(section, kLayoutSlots, MissingLayoutFile::QuitWithMessage,
                           [](const LayoutCommand& command, LayoutCursor&) { return RunSaveScreenCommand(command); });
}

}  // namespace screens
