/*
 * Runs a set of on/off buttons that choose between prepared pictures. Opening takes a record for
 * the panel's place and its flag bytes, then reads a layout section whose commands fill the
 * button, character and background tables. When a picture is to be shown, the Pick functions
 * choose it by the button bytes and remember where it belongs, so that a later click can flip a
 * byte and reload just what depends on it. Hover only sets a target; the draw call moves the alpha
 * towards it.
 */
#include "screens/VariantPanel.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string_view>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "render/CharacterLayers.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/LayoutReader.h"
#include "screens/ScreenParts.h"
#include "story/GameVariables.h"

namespace screens {

VariantPanelStateRecord VariantPanelState;
VariantButtonRecord VariantButton[VariantButtonCount];
CharacterVariantRecord CharacterVariant[VariantRows];
BackgroundVariantRecord BackgroundVariant[VariantBackgrounds][VariantsPerBackground];
VariantCharacterEntry VariantCharacterEntries[VariantCharacters];

namespace {

using Slots = std::array<int32_t, LayoutSlotsMax>;
using engine::EngineLock;
using engine::EngineLockGuard;

// From 0 the alpha climbs 25, 50 and so on to 250, then goes to 255: eleven frames for a full
// fade, and as many back down.
constexpr int kAlphaStep = 25;
constexpr int kAlphaTop = 235;
// The panel uses two neighbouring bytes, own and own + 1, so the last usable own index is one
// before the table's end.
constexpr int kLastOwnFlag = story::GameFlagCount - 2;

VariantPanelStateRecord& S() { return VariantPanelState; }

// The flag byte of button j (the record was checked when the panel was set up).
uint8_t& ButtonFlag(int j) { return story::OmakeFlags[S().flagPage][S().flagBase + j]; }

// Unchecked here: RecordFits has bounded ownFlag before it is stored.
uint8_t& GameFlag(int32_t index) { return story::GameVariables.GameFlags[index]; }

bool TransitionRunning() { return render::EffectRecords[render::ScreenTransitionRecord].kind != 0; }

bool InPanel(int x, int y) { return InsideInclusive(x, y, S().x, S().y, S().width, S().height); }

void SetMenuState(const Slots& a) {
  if (S().picture && S().mask)
    render::LoadSprite(a[0], S().picture, S().mask, engine::GetScreenWidth(), engine::GetScreenHeight());
}

// The target index comes last: a[0] to a[5] fill the record in its declared order, a[6] picks the
// button.
void SetMenuButton(const Slots& a) {
  if (a[6] < VariantButtonCount) VariantButton[a[6]] = {a[0], a[1], a[2], a[3], a[4], a[5]};
}

void SetChCharactor(const Slots& a) {
  if (a[0] < VariantCharacters && a[3] < VariantRows) CharacterVariant[a[3]] = {a[0], a[1], a[2], 1};
}

// The picture comes first in the command but after the conditions in the record. a[5] is also the
// variant's rank, because PickBackgroundVariant takes the first match.
void SetChBackGround(const Slots& a) {
  if (a[5] < VariantsPerBackground && a[6] < VariantBackgrounds)
    BackgroundVariant[a[6]][a[5]] = {{a[1], a[2], a[3], a[4]}, a[0], 1};
}

bool RunPanelCommand(const LayoutCommand& command) {
  const std::string_view name = command.name;
  if (name == "SetMenuState") SetMenuState(command.a);
  else if (name == "SetMenuButton") SetMenuButton(command.a);
  else if (name == "SetChCharactor") SetChCharactor(command.a);
  else if (name == "SetChBackGround") SetChBackGround(command.a);
  return true;
}

// A record's flags must name bytes of their tables: a page of OmakeFlags, buttons inside it, and
// the two GameFlags of the panel.
bool RecordFits(int32_t count, int32_t page, int32_t base, int32_t own) {
  // The sum is made in 64 bits, so a huge base can't wrap round to a small number and pass.
  return page >= 0 && page < story::OmakePages && base >= 0 &&
         int64_t{base} + count <= story::OmakeFlagsPerPage && own >= 0 && own <= kLastOwnFlag;
}

// Buffers that exist are kept, so opening again allocates nothing. A failed allocation leaves
// null, which loading and drawing both test for.
bool AllocatePanelPictures() {
  const size_t bytes = render::ScreenBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight());
  if (!S().picture) S().picture = new (std::nothrow) uint8_t[bytes]();
  if (!S().mask) S().mask = new (std::nothrow) uint8_t[bytes]();
  return S().picture && S().mask;
}

// Buttons 4 and up switch no background: their condition is any state.
bool VariantMatches(const BackgroundVariantRecord& v) {
  // With conditions {1, 9, 0, 9} the variant matches whenever button 0 is on and button 2 is off,
  // whatever 1 and 3 say. Conditions of buttons beyond buttonCount aren't looked at.
  for (int j = 0; j < S().buttonCount && j < 4; ++j)
    if (v.conditions[j] != VariantAnyState && v.conditions[j] != ButtonFlag(j)) return false;
  return true;
}

void StepAlpha() {
  int32_t& a = S().alpha;
  if (S().hover) a = a > kAlphaTop ? 255 : std::min(a + kAlphaStep, 255);
  else a = std::max(a - kAlphaStep, 0);
}

// Works from the entry PickCharacterVariant left for this character; without one there is no layer
// to reload. The button must be flipped before the call, as its new state picks the picture.
void SwapCharacter(int j) {
  if (j >= VariantCharacters || !VariantCharacterEntries[j].inUse) return;
  const VariantCharacterEntry& entry = VariantCharacterEntries[j];
  if (entry.row < 0 || entry.row >= VariantRows || entry.slot < 0 || entry.slot > 2) return;
  const CharacterVariantRecord& row = CharacterVariant[entry.row];
  render::LoadCharacterLayer(ButtonFlag(j) ? row.pictureB : row.pictureA, 0, entry.slot);
  // The row is noted, not the picture number: the picture follows from the row and the button.
  render::EffectRecords[render::LayerPictureRecord + entry.slot].subKind = entry.row;
}

}  // namespace

bool OpenVariantPanel(std::span<const int32_t> record) {
  if (record.size() < 9) return true;
  // Clamped before the range check, so a count of 25 is tested and stored as 10.
  const int32_t count = std::clamp<int32_t>(record[4], 0, VariantButtonCount);
  if (!RecordFits(count, record[5], record[6], record[8])) return true;
  {
    // Held for this block only, as the layout reading below takes the lock itself for each
    // command.
    EngineLockGuard guard(EngineLock);
    std::fill(std::begin(VariantCharacterEntries), std::end(VariantCharacterEntries), VariantCharacterEntry{});
    S().currentBackground = 0;
    S().setUp = 1;
    S().x = record[0];
    S().y = record[1];
    S().width = record[2];
    S().height = record[3];
    S().buttonCount = count;
    S().flagPage = record[5];
    S().flagBase = record[6];
    S().ownFlag = record[8];
    S().mode = 0;
    // Must come before the layout is read: SetMenuState loads its picture only into buffers that
    // exist.
    AllocatePanelPictures();
  }
  ParseVariantPanelLayout(record[7]);
  return true;
}

bool ParseVariantPanelLayout(int section) {
  return ReadLayoutSection(section, LayoutSlotsMax, MissingLayoutFile::VariantPanelMessage,
                           [](const LayoutCommand& command, LayoutCursor&) {
                             // Locked per command rather than for the whole section, so other
                             // users of the lock can get in between.
                             EngineLockGuard guard(EngineLock);
                             return RunPanelCommand(command);
                           });
}

void SetVariantMode(int on) {
  EngineLockGuard guard(EngineLock);
  GameFlag(S().ownFlag + 1) = static_cast<uint8_t>(on);
  S().mode = on;
  // Switching either way starts from invisible; the buttons fade in once the mouse is over the
  // panel.
  S().alpha = 0;
  S().hover = 0;
}

bool IsVariantModeOn() { return S().mode != 0; }
bool IsVariantPanelOpen() { return S().setUp != 0; }
uint8_t GetVariantFlag() { return GameFlag(S().ownFlag); }
uint8_t GetVariantMode() { return GameFlag(S().ownFlag + 1); }

// The background and the own flag are noted even when nothing matches, so a later click can search
// again with the changed buttons.
int PickBackgroundVariant(int bg) {
  S().currentBackground = bg;
  GameFlag(S().ownFlag) = 1;
  if (bg < 0 || bg >= VariantBackgrounds) return -1;
  for (const BackgroundVariantRecord& v : BackgroundVariant[bg])
    if (v.present && VariantMatches(v)) return v.picture;
  return -1;
}

int PickCharacterVariant(int row, int slot) {
  if (row < 0 || row >= VariantRows) return 0;
  const CharacterVariantRecord& r = CharacterVariant[row];
  // Keeps the index inside the four entries, whatever character the row names.
  const int c = std::clamp(r.character, 0, VariantCharacters - 1);
  // One entry per character: showing the character again in another slot replaces the old place.
  VariantCharacterEntries[c] = {slot, 1, row};
  return ButtonFlag(c) == 0 ? r.pictureA : r.pictureB;
}

// Afterwards a click no longer loads a picture into that layer. Cleared entries also hold slot 0,
// and clearing them again changes nothing.
void ForgetVariantKey(int slot) {
  for (VariantCharacterEntry& entry : VariantCharacterEntries)
    if (entry.slot == slot) entry = {};
}

// With the flag at 0 a click still flips its button and swaps the character, but leaves the
// background alone.
void ClearVariantMode() {
  GameFlag(S().ownFlag) = 0;
  S().currentBackground = 0;
}

bool VariantPanelHover(int x, int y) {
  EngineLockGuard guard(EngineLock);
  if (TransitionRunning()) {
    S().hover = 0;
    return false;
  }
  S().hover = InPanel(x, y) ? 1 : 0;
  return true;
}

void DrawVariantPanel(uint8_t* destination) {
  // Steps before the buffer test, so the fade advances once per call even when nothing can be
  // drawn.
  StepAlpha();
  if (!destination || !S().picture || !S().mask) return;
  const render::Target target{destination, engine::GetScreenWidth(), engine::GetScreenHeight()};
  for (int j = 0; j < S().buttonCount; ++j) {
    const VariantButtonRecord& b = VariantButton[j];
    // The on look lies directly below the off look: with sourceY 40 and height 30 it is read from
    // row 70.
    const int64_t offset = ButtonFlag(j) != 0 ? b.height : 0;
    render::DrawRect(target, S().picture, S().mask, b.x, b.y, b.width, b.height, b.sourceX,
                     int64_t{b.sourceY} + offset, S().alpha);
  }
}

bool VariantPanelClick(int x, int y) {
  EngineLockGuard guard(EngineLock);
  if (!InPanel(x, y) || TransitionRunning()) return false;
  int j = 0;
  // Where buttons overlap, the lowest index takes the click.
  while (j < S().buttonCount && !InsideInclusive(x, y, VariantButton[j].x, VariantButton[j].y,
                                                 VariantButton[j].width, VariantButton[j].height))
    ++j;
  if (j == S().buttonCount) return false;
  ButtonFlag(j) = ButtonFlag(j) == 0 ? 1 : 0;
  SwapCharacter(j);
  if (GetVariantFlag()) {
    // No matching variant keeps the background that is shown.
    const int picture = PickBackgroundVariant(S().currentBackground);
    if (picture >= 0) render::LoadScreenPicture(render::FrameBuffers.BackgroundBuffer, 0, picture);
  }
  return true;
}

void FreeVariantPanel() {
  delete[] S().picture;
  delete[] S().mask;
  // Null makes drawing and loading skip the buffers, and lets the next opening allocate them anew.
  S().picture = S().mask = nullptr;
}

}  // namespace screens
