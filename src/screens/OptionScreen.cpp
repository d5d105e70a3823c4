// The option screen's records, its opening from the layout section, the overlay and the window colour.
#include "screens/OptionScreen.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <string_view>
#include <vector>

#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "render/Blend.h"
#include "render/CompositorDraw.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/LayoutReader.h"
#include "screens/OptionScreenState.h"
#include "sound/BackgroundSound.h"

namespace screens {

// Turns the commands of a layout section into the option screen's button records, samples and
// pop-ups, and keeps the voice panel overlay and the message-window colour. LoadOptionScreen
// empties the main tables, keeps the current frame as the base, then passes each command it reads
// to RunOptionCommand, which packs the command's slots into a record and stores it under the
// number the command or a constant gives. Clearing has to come before reading, since a section
// writes only the records it names. The globals here are the shared state that hover, click and
// drawing work from.
OptionButtonRecord OptionButtonTable[OptionRecordCount];
OptionPopupTableRecord OptionPopupTable;
OptionButtonRecord OptionWideRecords[2];
OptionVoiceTablesRecord OptionVoiceTables;
OptionSamplesRecord OptionSamples;
OptionScreenRequestRecord OptionScreenRequest;
OptionOverlayRecord OptionOverlay;
int32_t OptionDragOwner = 0;
int32_t OptionColorSlider = -1;
WindowColorRecord WindowColor;
WindowColorRecord KeptWindowColor;
WindowColorRecord DefaultWindowColor;
OptionScreenStateRecord OptionScreenState;

namespace {

// The commands below read slots 0 to 9 at most, so sixteen leaves room to spare.
constexpr int kLayoutSlots = 16;
using Slots = std::array<int32_t, LayoutSlotsMax>;
using engine::EngineLock;
using engine::EngineLockGuard;

// Follows the current screen size, so a buffer measured with it must have been allocated for that
// same size.
size_t ScreenBytes() { return render::ScreenBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight()); }

// Gives null for a number outside the table, which lets callers drop a bad number from the layout
// data instead of writing out of bounds.
OptionButtonRecord* Record(int32_t n, int limit = OptionRecordCount) {
  return n >= 0 && n < limit ? &OptionButtonTable[n] : nullptr;
}

// (x, y, w, h, hover x, hover y, on x, on y): the head most commands share.
OptionButtonRecord Look(const Slots& a, int32_t flags, int32_t value = 0) {
  // The slots hold the hover position before the selected one, while the record stores them the
  // other way round. Slots 4 and 5 therefore end up in hoverX and hoverY, and slots 6 and 7 in onX
  // and onY.
  return {a[0], a[1], a[2], a[3], a[6], a[7], a[4], a[5], flags, value};
}
// (x, y, w, h, hover x, hover y), the selected look unused.
OptionButtonRecord HoverOnly(const Slots& a, int32_t flags, int32_t value = 0) {
  // With no selected look, onX and onY are zero and free for other use; SetCvVolume keeps a voice
  // number in onX.
  return {a[0], a[1], a[2], a[3], 0, 0, a[4], a[5], flags, value};
}
// (x, y, w, h, a4, a5, a6, a7) straight into the fields.
OptionButtonRecord Straight(const Slots& a, int32_t flags, int32_t value = 0) {
  return {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], flags, value};
}

// A number outside 0-255 is ignored, and a second command for the same number replaces the first.
void Put(int32_t n, const OptionButtonRecord& r) {
  if (OptionButtonRecord* at = Record(n)) *at = r;
}

// Accepts 0 to 20, so the all-voices entry passes as well as the single voices.
bool VoiceIndex(int32_t v) { return v >= 0 && v < OptionVoiceEntries; }

// Uses the parts sheet twice: picture a[0] is blended over the whole frame, then picture a[1]
// takes its place as the sheet the looks are cut from. The finished frame becomes the new base
// frame, replacing the one LoadOptionScreen kept.
void SetOptionState(const Slots& a) {
  auto& b = render::FrameBuffers;
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  render::LoadSprite(a[0], b.ScreenPartsSheet, b.ScreenPartsMask, w, h);
  {
    // LoadOptionScreen already holds this lock when the command runs, so the same thread must be
    // able to take it again.
    EngineLockGuard guard(EngineLock);
    if (b.FrameBuffer && b.ScreenPartsSheet && b.ScreenPartsMask) {
      // In this case the background replaces the frame first, so the picture is blended over the
      // background and not over what the frame held.
      if (engine::OptionReturnState.GameMode == 40 && b.BackgroundBuffer)
        std::memcpy(b.FrameBuffer, b.BackgroundBuffer, ScreenBytes());
      render::BlendWhole(render::FrameTarget(), b.ScreenPartsSheet, b.ScreenPartsMask, 255);
    }
  }
  // Has to wait until the blend above is done, because it overwrites the same sheet and mask.
  render::LoadSprite(a[1], b.ScreenPartsSheet, b.ScreenPartsMask, w, h);
  KeepBaseFrame();
}

// Step tables hold ten entries, so n runs from 0 to 9 and any other number is dropped. The value
// is what the step stands for and is kept apart from its position n.
void SetStep(OptionButtonRecord* table, int32_t n, const Slots& a, int32_t value) {
  if (n >= 0 && n < OptionStepCount) table[n] = HoverOnly(a, OptionStep, value);
}

// Slot 8 picks the flags and slot 9 the record. With SetFontRank, rank 2 gives 0x41, which is
// OptionFontRank0 shifted left by two plus OptionButton. A rank outside the range still stores the
// record, but with flags 0.
void SetFromRank(const Slots& a, const int32_t (&flags)[4], int ranks) {
  const int32_t rank = a[8];
  Put(a[9], Look(a, rank >= 0 && rank < ranks ? flags[rank] : 0));
}

// One command fills two tables. With slots 6 to 9 holding 50, 3, 40 and 512, record 40 gets value
// 50 and voice 3 in onX, and voice 3 gets sample 512. A bad voice number drops both; a bad record
// number drops only the record.
void SetCvVolume(const Slots& a, int32_t flags) {
  if (!VoiceIndex(a[7])) return;
  OptionButtonRecord r = HoverOnly(a, flags, a[6]);
  r.onX = a[7];
  Put(a[8], r);
  OptionSamples.voice[a[7]] = a[9];
}

// The selected look occupies onX and onY here, so the voice number goes into value, unlike in
// SetCvVolume.
void SetCvMute(const Slots& a, int32_t flags) {
  if (VoiceIndex(a[8])) Put(a[9], Look(a, flags, a[8]));
}

// Slot 0 is the entry and the rectangle starts at slot 1, one later than in the button commands.
// The limit must be the length of the table passed in, as it is the only bound on the write.
void SetPopUp(OptionButtonRecord* table, int limit, const Slots& a) {
  if (a[0] >= 0 && a[0] < limit) table[a[0]] = {a[1], a[2], a[3], a[4], a[5], a[6], 0, 0, OptionButton, 0};
}

// Matches the command by its exact name and ignores a name it doesn't know. Most branches differ
// only in which slot holds the record number: it follows the last slot the look uses, plus a value
// where there is one.
void RunOptionCommand(const LayoutCommand& command) {
  const std::string_view name = command.name;
  const Slots& a = command.a;
  // Each entry joins one choice bit with OptionButton, so 0x11 is rank 0 and 0x81 is rank 3.
  // Unused places are zero, and the count passed to SetFromRank keeps them out of reach.
  constexpr int32_t kFontRanks[4] = {0x11, 0x21, 0x41, 0x81};
  constexpr int32_t kFontFlags[4] = {0x101, 0x201, 0, 0};
  constexpr int32_t kSkipFlags[4] = {0x401, 0x801, 0, 0};
  constexpr int32_t kAutoRanks[4] = {0x1001, 0x2001, 0x4001, 0};
  OptionVoiceTablesRecord& v = OptionVoiceTables;
  if (name == "SetOptionState") SetOptionState(a);
  else if (name == "SetOptionEx") {
    LoadOptionOverlay(a[0]);
    KeepBaseFrame();
  } else if (name == "SetBGMVolume") Put(a[7], HoverOnly(a, OptionMusicGroup | OptionStep, a[6]));
  else if (name == "SetBGMMute") Put(a[8], Look(a, OptionMusicGroup | OptionButton));
  else if (name == "SetSEVolume") {
    Put(a[7], HoverOnly(a, OptionEffectGroup | OptionStep, a[6]));
    OptionSamples.effect = a[8];
  } else if (name == "SetSEMute") Put(a[8], Look(a, OptionEffectGroup | OptionButton));
  else if (name == "SetCVVolume") SetCvVolume(a, OptionVoiceGroup | OptionStep);
  else if (name == "SetCVMute") SetCvMute(a, OptionVoiceGroup | OptionButton);
  else if (name == "SetCVVolumeEx") SetCvVolume(a, OptionCharacterVoiceGroup | OptionStep);
  else if (name == "SetCVMuteEx") SetCvMute(a, OptionCharacterVoiceGroup | OptionButton);
  else if (name == "SetBgsSample") {
    OptionSamples.bgEffect = a[0];
    OptionSamples.bgVoice = a[1];
    // The numbers 1000 and 2000 are the ones OptionDragOwner uses for the background effects and
    // the background voices.
    sound::BgSoundCommand(a[0], 1000, 0);
    sound::BgSoundCommand(a[1], 2000, 0);
  } else if (name == "SetBgsSEMute") v.bgEffectSwitch = {Look(a, OptionButton), 1};
  else if (name == "SetBgsSEVolume") SetStep(v.bgEffectSteps, a[7], a, a[6]);
  else if (name == "SetBgsCVMute") v.bgVoiceSwitch = {Look(a, OptionButton), 1};
  else if (name == "SetBgsCVVolume") SetStep(v.bgVoiceSteps, a[7], a, a[6]);
  else if (name == "SetFontRank") SetFromRank(a, kFontRanks, 4);
  else if (name == "SetFontFlag") SetFromRank(a, kFontFlags, 2);
  else if (name == "SetSkipFlag") SetFromRank(a, kSkipFlags, 2);
  else if (name == "SetAutoRank") SetFromRank(a, kAutoRanks, 3);
  else if (name == "SetFontShadow") Put(a[8], Look(a, OptionShadowToggle));
  else if (name == "SetAutoWait") Put(a[8], Look(a, OptionAutoWaitToggle | OptionButton));
  else if (name == "SetEffectFlag") Put(a[8], Look(a, OptionEffectFlagToggle | OptionButton));
  else if (name == "SetMovieMenu") Put(a[8], Look(a, OptionMovieMenuToggle | OptionButton));
  else if (name == "SetScreenMode") Put(a[8], Look(a, OptionWindowMode | OptionButton));
  else if (name == "SetFullMode") Put(a[8], Look(a, OptionFullScreen | OptionButton));
  else if (name == "SetFullModeEx") {
    // On a 4:3 desktop the command stores nothing, so its record stays as it was.
    if (!engine::IsDesktop4By3()) Put(a[8], Look(a, OptionFullScreen | OptionButton));
  } else if (name == "SetTitleBack") Put(a[6], HoverOnly(a, OptionTitleBack | OptionButton));
  else if (name == "SetGameExit") Put(a[6], HoverOnly(a, OptionQuit | OptionButton));
  else if (name == "SetReturn") Put(a[6], HoverOnly(a, OptionReturnButton | OptionButton));
  else if (name == "SetReset") Put(a[6], HoverOnly(a, OptionReset | OptionButton));
  else if (name == "SetDefaultButton") Put(OptionDefaultRecord, HoverOnly(a, OptionButton));
  else if (name == "SetWindowColor_R" || name == "SetWindowColor_G" || name == "SetWindowColor_B" ||
           name == "SetWindowColor_A") {
    // The last letter of the name picks the channel. SetWindowColor_B gives 2, so record 252 is
    // filled and starts from KeptWindowColor.b.
    const int c = name.back() == 'R' ? 0 : name.back() == 'G' ? 1 : name.back() == 'B' ? 2 : 3;
    const int32_t kept[4] = {KeptWindowColor.r, KeptWindowColor.g, KeptWindowColor.b, KeptWindowColor.a};
    Put(OptionColorSliderRecord + c, Straight(a, OptionButton, kept[c]));
  } else if (name == "SetWindowSample") {
    Put(OptionSampleRecord, Straight(a, OptionButton));
    RepaintWindowColor();
  } else if (name == "SetCvSystem_Parts") Put(OptionPanelPartsRecord, Straight(a, OptionButton, a[8]));
  else if (name == "SetCvSystem_Base") Put(OptionPanelBaseRecord, Straight(a, 0));
  else if (name == "SetCvSystem_Roll") Put(OptionPanelRollRecord, Straight(a, 0));
  else if (name == "SetCvSelect") {
    // The limit is 20 and not the table length, because entry 20 belongs to SetCvSelectAll.
    if (a[6] >= 0 && a[6] < OptionAllVoices) {
      v.voiceSelect[a[6]] = Straight(a, OptionButton);
      OptionSamples.voice[a[6]] = a[7];
    }
  } else if (name == "SetCvSelectAll") {
    v.voiceSelect[OptionAllVoices] = Look(a, OptionButton);
    OptionSamples.allVoices = a[8];
    OptionSamples.allVoicesVoice = a[9];
  } else if (name == "SetCvSystem_Volume") SetStep(v.panelSteps, a[7], a, a[6]);
  else if (name == "SetHelp") Put(OptionHelpRecord, HoverOnly(a, OptionButton));
  else if (name == "SetFullOptionW") OptionWideRecords[0] = Look(a, 0x11);
  else if (name == "SetFullOptionF") OptionWideRecords[1] = Look(a, 0x21);
  else if (name == "SetPopUp") SetPopUp(OptionPopupTable.popups, OptionRecordCount, a);
  else if (name == "SetSubPopUp") SetPopUp(OptionPopupTable.sub, 2, a);
  else if (name == "SetBgsPopUp") SetPopUp(OptionPopupTable.backgroundSound, 2, a);
}

}  // namespace

// Copies the pixels, so later drawing into the frame buffer leaves the base frame intact. Without
// a frame buffer the previous base frame stays.
void KeepBaseFrame() {
  const uint8_t* frame = render::FrameBuffers.FrameBuffer;
  if (!frame) return;
  OptionScreenState.baseFrame.assign(frame, frame + ScreenBytes());
}

// Only notes the section; nothing is loaded until OpenRequestedOptionScreen is called, and a later
// request replaces the section.
void RequestOptionScreen(int section) {
  OptionScreenRequest.requested = 1;
  OptionScreenRequest.section = section;
}

bool IsOptionScreenRequested() { return OptionScreenRequest.requested != 0; }

// Doesn't check the request itself: without one it opens section 0, so callers should ask
// IsOptionScreenRequested first.
bool OpenRequestedOptionScreen() { return LoadOptionScreen(OptionScreenRequest.section); }

// Holds the engine lock from the mode change to the last command, so code that takes the same lock
// can't see half-filled tables. The result is that of ReadLayoutSection.
bool LoadOptionScreen(int section) {
  EngineLockGuard guard(EngineLock);
  // Must be read before the next line overwrites the mode.
  OptionScreenState.openedFrom = engine::GameMode;
  engine::GameMode = 50;
  std::fill(std::begin(OptionButtonTable), std::end(OptionButtonTable), OptionButtonRecord{});
  OptionPopupTable = {};
  std::fill(std::begin(OptionVoiceTables.voiceSelect), std::end(OptionVoiceTables.voiceSelect), OptionButtonRecord{});
  // Has to follow the fill, which sets this value to 0.
  OptionButtonTable[OptionHighlightRecord].value = -1;
  // Zero would name the first wide record, so -1 stands for none.
  OptionScreenState.hoveredWide = -1;
  // Without a section's SetOptionState the screen shows the frame it opened over.
  KeepBaseFrame();
  return ReadLayoutSection(section, kLayoutSlots, MissingLayoutFile::QuitWithMessage,
                           [](const LayoutCommand& command, LayoutCursor&) {
                             RunOptionCommand(command);
                             return true;
                           });
}

// The buffers have a fixed size whatever the screen size is, and a later call decodes into the
// same ones. They stay allocated until FreeOptionOverlay.
void LoadOptionOverlay(int picture) {
  const size_t bytes = render::ScreenBufferBytes(800, 600);
  if (!OptionOverlay.picture) OptionOverlay.picture = new (std::nothrow) uint8_t[bytes]();
  if (!OptionOverlay.mask) OptionOverlay.mask = new (std::nothrow) uint8_t[bytes]();
  // If one allocation fails, the other buffer is kept and the next call tries again for the
  // missing one only. The loaded mark is left as it was.
  if (!OptionOverlay.picture || !OptionOverlay.mask) return;
  render::LoadSprite(picture, OptionOverlay.picture, OptionOverlay.mask, 800, 600);
  OptionOverlay.loaded = 1;
}

bool HasOptionOverlay() { return OptionOverlay.loaded != 0; }

// Any number other than 0 gives the mask. The overlay keeps ownership, and the pointer is null
// before the first load and dangling after FreeOptionOverlay.
uint8_t* GetOptionOverlay(int which) { return which == 0 ? OptionOverlay.picture : OptionOverlay.mask; }

// Deleting null is allowed, so this may run without a load or twice in a row. Resetting the record
// also makes the next load allocate afresh.
void FreeOptionOverlay() {
  delete[] OptionOverlay.picture;
  delete[] OptionOverlay.mask;
  OptionOverlay = {};
}

// From an unset colour, (10, 20, 30, 128) goes into all three records. If the player then picks
// (50, 20, 30, 128), a new call with (10, 20, 30, 128) changes only the default and leaves the
// player's choice alone.
void ApplyWindowColor(int r, int g, int b, int a) {
  const WindowColorRecord c{r, g, b, a};
  const WindowColorRecord& w = WindowColor;
  const bool unset = w.r == 0 && w.g == 0 && w.b == 0 && w.a == 0;
  const bool same = w.r == r && w.g == g && w.b == b && w.a == a;
  // When the colour is the same, WindowColor doesn't change, but the sliders' starting colour is
  // brought back in line with it.
  if (unset || same) WindowColor = KeptWindowColor = c;
  DefaultWindowColor = c;
}

// Leaves DefaultWindowColor alone, so the default button still restores the scenario's colour.
void RestoreWindowColor(int r, int g, int b, int a) { WindowColor = KeptWindowColor = {r, g, b, a}; }

int GetWindowColorR() { return WindowColor.r; }
int GetWindowColorG() { return WindowColor.g; }
int GetWindowColorB() { return WindowColor.b; }
int GetWindowColorA() { return WindowColor.a; }

// Only four zeros count as unset: (0, 0, 0, 0) gives 255, while (10, 0, 0, 0) gives its own alpha
// of 0.
int WindowColorAlphaShown() {
  const WindowColorRecord& w = WindowColor;
  return w.r == 0 && w.g == 0 && w.b == 0 && w.a == 0 ? 255 : w.a;
}

}  // namespace screens
