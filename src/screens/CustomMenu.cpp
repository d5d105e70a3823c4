// The custom menu: its layout section, hover, click and frame.
#include "screens/CustomMenu.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "engine/CommandNumbers.h"
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/LayoutReader.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenTables.h"
#include "sound/SoundEngine.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace screens {

// Indexed by the area number that the layout commands carry. Hover, click and sprite baking all
// work from these records, so a change to the table while a menu is open shows at the next mouse
// event.
CustomMenuAreaRecord CustomMenuArea[CustomMenuAreaCount];
// Assigning {} to this record also puts hoveredId back to -1 through its default initializer, so a
// fresh menu starts with nothing hovered.
CustomMenuButtonsRecord CustomMenuButtons;

namespace {

using Slots = std::array<int32_t, LayoutSlotsMax>;
using engine::RunFlags;
using render::EffectRecords;
using render::FrameBuffers;

constexpr int kMenuMode = 64;
constexpr int kResumedMode = 7;
constexpr int kClickSoundEntry = 9;

// Area numbers come straight from the layout text. 63 is the last valid one; 64 gives nullptr, and
// the command that asked for it does nothing.
CustomMenuAreaRecord* Area(int32_t n) { return n >= 0 && n < CustomMenuAreaCount ? &CustomMenuArea[n] : nullptr; }

// A cond of 0 means unconditional: the flag is then not looked up at all.
bool ConditionHolds(int32_t cond, int32_t kind, int32_t index) { return cond == 0 || FlagHolds(kind, index); }

bool TransitionRunning() { return EffectRecords[render::ScreenTransitionRecord].kind != 0; }

// Has to be the first command of its section: it wipes the areas and buttons, so anything defined
// before it is lost.
void SetCustomMenu(const Slots& a) {
  std::fill(std::begin(CustomMenuArea), std::end(CustomMenuArea), CustomMenuAreaRecord{});
  CustomMenuButtons = {};
  EffectRecords[render::BackgroundRecord].subKind = a[0];
  EffectRecords[render::TransitionRecord].subKind = a[2];
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  render::LoadScreenPicture(FrameBuffers.BackgroundBuffer, 0, a[0]);
  render::LoadSprite(a[1], FrameBuffers.ScreenPartsSheet, FrameBuffers.ScreenPartsMask, w, h);
  render::LoadSprite(a[2], FrameBuffers.SystemPartsPicture, FrameBuffers.SystemPartsMask, w, h);
  // Puts the new background into the frame as well, so the frame no longer holds the previous
  // screen. With either buffer absent the copy is skipped.
  if (FrameBuffers.FrameBuffer && FrameBuffers.BackgroundBuffer)
    std::memcpy(FrameBuffers.FrameBuffer, FrameBuffers.BackgroundBuffer, render::ScreenBufferBytes(w, h));
}

void CreateMenuArea(const Slots& a) {
  if (CustomMenuAreaRecord* area = Area(a[5])) {
    area->x = a[0];
    area->y = a[1];
    area->w = a[2];
    area->h = a[3];
    area->label = a[4];
    // An area starts disabled and ignores the mouse until SetMenuConditions turns it on, so that
    // command must follow this one for the same area.
    area->enabled = 0;
  }
}

void SetMenuRoll(const Slots& a) {
  if (CustomMenuAreaRecord* area = Area(a[6])) {
    area->lookX = a[0];
    area->lookY = a[1];
    area->lookW = a[2];
    area->lookH = a[3];
    area->lookSrcX = a[4];
    area->lookSrcY = a[5];
    area->lookSet = 1;
  }
}

void SetSprite(const Slots& a) {
  if (CustomMenuAreaRecord* area = Area(a[6])) {
    area->spriteX = a[0];
    area->spriteY = a[1];
    area->spriteW = a[2];
    area->spriteH = a[3];
    area->spriteSrcX = a[4];
    area->spriteSrcY = a[5];
  }
}

// Only ever switches an area on. Several of these commands for one area therefore act as an OR: if
// the first condition fails and the second holds, the area is enabled.
void SetMenuConditions(const Slots& a) {
  if (CustomMenuAreaRecord* area = Area(a[3]); area && ConditionHolds(a[0], a[1], a[2])) area->enabled = 1;
}

// The sprite is baked into the background at once.
void SetSprConditions(const Slots& a) {
  // Uses the sprite rectangle as it stands now, so SetSprite for this area must have run earlier
  // in the section.
  CustomMenuAreaRecord* area = Area(a[3]);
  if (!area || !ConditionHolds(a[0], a[1], a[2])) return;
  area->spriteMet = 1;
  DrawBackground();
  DrawLook(FrameBuffers.ScreenPartsSheet, FrameBuffers.ScreenPartsMask, area->spriteX, area->spriteY, area->spriteW,
           area->spriteH, area->spriteSrcX, area->spriteSrcY);
  // Each baked sprite becomes part of the background the next one is drawn over, so where two
  // overlap, the later command's sprite lies on top.
  KeepFrameAsBackground();
}

void SetSEFile(const Slots& a) {
  CustomMenuButtons.hoverSound = a[0];
  CustomMenuButtons.decideSound = a[1];
  sound::LoadMenuSounds(a[0], a[1]);
}

void SetButton(CustomMenuButtonRecord& b, const Slots& a) {
  // Clears leftovers of an earlier definition. A button whose command is absent from the section
  // keeps present at 0, and OnButton then refuses every point.
  b = {};
  b.x = a[0];
  b.y = a[1];
  b.w = a[2];
  b.h = a[3];
  b.srcX = a[4];
  b.srcY = a[5];
  b.present = 1;
}

bool RunCustomMenuCommand(const LayoutCommand& command) {
  const std::string_view name = command.name;
  const Slots& a = command.a;
  if (name == "SetCustomMenu") SetCustomMenu(a);
  else if (name == "CreateMenuArea") CreateMenuArea(a);
  else if (name == "SetMenuRoll") SetMenuRoll(a);
  else if (name == "SetSprite") SetSprite(a);
  else if (name == "SetMenuConditions") SetMenuConditions(a);
  else if (name == "SetSprConditions") SetSprConditions(a);
  else if (name == "SetSEFile") SetSEFile(a);
  else if (name == "SetMenuSave") SetButton(CustomMenuButtons.save, a);
  else if (name == "SetMenuLoad") SetButton(CustomMenuButtons.load, a);
  else if (name == "SetMenuExit") SetButton(CustomMenuButtons.exit, a);
  // An unknown name is passed over and reading goes on. No command here ends the section early.
  return true;
}

bool OnButton(const CustomMenuButtonRecord& b, int x, int y) {
  return b.present != 0 && InsideInclusive(x, y, b.x, b.y, b.w, b.h);
}

// The last enabled area under the point when last, else the first; -1 none.
int AreaAt(int x, int y, bool last) {
  // Hover asks for the first match and click for the last. With areas 2 and 5 both under the
  // pointer, hover highlights 2 while a click chooses 5.
  int found = -1;
  for (int n = 0; n < CustomMenuAreaCount; ++n) {
    const CustomMenuAreaRecord& area = CustomMenuArea[n];
    if (!area.enabled || !InsideInclusive(x, y, area.x, area.y, area.w, area.h)) continue;
    found = n;
    if (!last) break;
  }
  return found;
}

void ShowAreaLook(const CustomMenuAreaRecord& area) {
  ShowHighlight(area.lookX, area.lookY, area.lookW, area.lookH, area.lookSrcX, area.lookSrcY);
}

void DrawHighlight() {
  const render::EffectRecord& box = EffectRecords[render::HighlightBox];
  // A kind of 0 means that no highlight is up, and nothing is drawn.
  if (box.kind != 0) DrawPart(box.x, box.y, box.width, box.height, box.sourceX, box.sourceY);
}

void Choose(const CustomMenuAreaRecord& area) {
  // The clicked area need not be the highlighted one, since click and hover settle overlaps
  // differently, so its own look is put up before drawing.
  ShowAreaLook(area);
  DrawBackground();
  DrawHighlight();
  sound::PlaySoundKind(sound::KindMenuSoundB, 0);
  // Keeps the picture with the chosen look in it, so the look stays visible after the menu has
  // stopped drawing.
  KeepFrameAsBackground();
  story::CurrentScriptNumber = area.label;
  // Both counters go to zero so that the chosen script begins at its start and not at the position
  // of the script that opened the menu.
  story::CommandCounter = 0;
  story::MessageNumber = 0;
  story::JumpToScript(area.label);
  engine::GameMode = kResumedMode;
  // Raised last, once the script, the counters and the mode are all in place for the script to run
  // on.
  RunFlags.ScriptGoFlag = 1;
}

void PressButton(int command) {
  sound::PlaySoundKind(sound::KindClickSound, kClickSoundEntry);
  engine::OnCommand(engine::GetMainWindow(), command);
}

}  // namespace

bool OpenCustomMenu(int section) {
  // The render thread draws these records.
  engine::EngineLockGuard guard(engine::EngineLock);
  // The section number is all that is stored of the menu; its areas and buttons are built again by
  // reading the section.
  EffectRecords[render::MessageWindowRecord].subKind = section;
  std::fill(std::begin(MenuItemTable), std::end(MenuItemTable), MenuItemRecord{});
  // Set before the section is read, so the mode is already 64 even when this function returns
  // false.
  engine::GameMode = kMenuMode;
  return ReadLayoutSection(section, LayoutSlotsMax, MissingLayoutFile::QuitWithMessage,
                           [](const LayoutCommand& command, LayoutCursor&) { return RunCustomMenuCommand(command); });
}

bool CustomMenuHover(int x, int y) {
  // During a screen transition the event counts as handled, but highlight and hoveredId stay as
  // they are.
  if (TransitionRunning()) return true;
  // Taken down first and put up again only on a hit, so moving off everything leaves no highlight
  // behind.
  HideHighlight();
  const int n = AreaAt(x, y, false);
  if (n >= 0) {
    ShowAreaLook(CustomMenuArea[n]);
    // The sound plays on entering, not on each mouse move: going from nothing (-1) to area 3 plays
    // it once, and further moves inside area 3 are silent.
    if (CustomMenuButtons.hoveredId != n) sound::PlaySoundKind(sound::KindMenuSoundA, 0);
    CustomMenuButtons.hoveredId = n;
    return true;
  }
  // Button ids 100 to 102 lie above the area numbers 0 to 63, so the one hoveredId field can hold
  // either kind.
  const struct {
    const CustomMenuButtonRecord& button;
    int id;
  } buttons[] = {{CustomMenuButtons.save, CustomMenuSaveId},
                 {CustomMenuButtons.load, CustomMenuLoadId},
                 {CustomMenuButtons.exit, CustomMenuExitId}};
  // Reached only when no enabled area is under the pointer, so areas cover buttons.
  for (const auto& b : buttons) {
    if (!OnButton(b.button, x, y)) continue;
    ShowHighlight(b.button.x, b.button.y, b.button.w, b.button.h, b.button.srcX, b.button.srcY);
    if (CustomMenuButtons.hoveredId != b.id) sound::PlaySoundKind(sound::KindHoverSound, 0);
    CustomMenuButtons.hoveredId = b.id;
    return true;
  }
  // Forgetting the last target makes its sound play again when the pointer comes back to it.
  CustomMenuButtons.hoveredId = -1;
  return true;
}

bool CustomMenuClick(int x, int y) {
  if (TransitionRunning()) return true;
  // Of overlapping areas the last one decides, and the jump runs once.
  if (const int n = AreaAt(x, y, true); n >= 0) {
    Choose(CustomMenuArea[n]);
    return true;
  }
  // The lock holds back only save, load and exit; areas were handled above and still work.
  if (RunFlags.SystemLock) return true;
  if (OnButton(CustomMenuButtons.save, x, y)) PressButton(engine::kCommandSave);
  else if (OnButton(CustomMenuButtons.load, x, y)) PressButton(engine::kCommandLoad);
  else if (OnButton(CustomMenuButtons.exit, x, y)) PressButton(engine::kCommandTitle);
  return true;
}

bool DrawCustomMenu() {
  if (!FrameBuffers.FrameBuffer) return true;
  DrawBackground();
  DrawHighlight();
  // Drawn last so that the cover lies over both background and highlight.
  DrawTransitionCover(FrameBuffers.PreviousPicture,
                      EffectRecords[render::ScreenTransitionRecord].subKind != 0);
  return true;
}

}  // namespace screens
