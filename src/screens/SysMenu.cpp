// The system menu's records and its layout section.
#include "screens/SysMenu.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/EngineLock.h"
#include "engine/RunFlags.h"
#include "render/EffectRecords.h"
#include "screens/LayoutReader.h"
#include "screens/MenuVariables.h"
#include "screens/ScreenParts.h"

namespace screens {

SysMenuPinRecord SysMenuPin[SysMenuPinCount];
SysMenuObjectRecord SysMenuObject[SysMenuObjectCount];
// Runs parallel to SysMenuObject: record n is the preview of object n.
SysMenuRollRecord SysMenuRoll[SysMenuObjectCount];
SysMenuSpriteRecord SysMenuSprite[SysMenuSpriteCount];
SysMenuButtonsRecord SysMenuButtons;
SysMenuLineRecord SysMenuLine[SysMenuLineCount];
int SysMenuHoveredObject = -1;

namespace {

using Slots = std::array<int32_t, LayoutSlotsMax>;

constexpr int kSaveButton = 0, kLoadButton = 1, kSettingsButton = 2, kExitButton = 3;
constexpr int kRuleFade = 0x40;
// The pattern-wipe flags of patterns 0-4.
constexpr int32_t kPatternFlags[] = {0x200, 0x400, 0x1200, 0x1400, 0x800};

// A record number from the layout that lies outside its table gives null, and the callers then
// skip the command.
template <typename T, size_t N>
T* Record(T (&table)[N], int32_t n) {
  return n >= 0 && static_cast<size_t>(n) < N ? &table[n] : nullptr;
}

// The three optional tests of an object or a preview: a flag switch s with index i, an unlock page
// p with index j, a counter c that must equal v.
bool TestsHold(int32_t s, int32_t i, int32_t p, int32_t j, int32_t c, int32_t v) {
  // A zero s, p or c switches its own test off, so three zeros always pass. Since c is also the
  // counter's index, counter 0 can't be tested.
  if (s != 0 && GameFlagAt(i) == 0) return false;
  if (p != 0 && !FlagHolds(p, j)) return false;
  if (c != 0 && GameCountAt(c) != v) return false;
  return true;
}

void SetPinObject(const Slots& a) {
  if (SysMenuPinRecord* pin = Record(SysMenuPin, a[7])) *pin = {a[0], a[1], a[2], a[3], a[4], a[5], a[6]};
}

void SetFadePattern(const Slots& a) {
  // The command counts only while the transition record's kind has the rule-fade bit; otherwise
  // the go flag and the wipe stay untouched.
  if (!(render::EffectRecords[render::ScreenTransitionRecord].kind & kRuleFade)) return;
  engine::RunFlags.ScriptGoFlag = 0;
  render::AwaitedEffect = render::ScreenTransitionRecord;
  render::EffectRecord& wipe = render::ExtraEffectRecords[render::PatternWipeState];
  wipe.speed = a[0];
  wipe.alpha = 0;
  // A pattern number outside 0-4 keeps the kind the wipe record had, though its speed and alpha
  // are already new.
  if (a[1] >= 0 && a[1] < static_cast<int32_t>(std::size(kPatternFlags))) wipe.kind = kPatternFlags[a[1]];
}

void CreateMenuObject(const Slots& a) {
  SysMenuObjectRecord* object = Record(SysMenuObject, a[11]);
  if (!object || !TestsHold(a[5], a[6], a[7], a[8], a[9], a[10])) return;
  object->targetX = a[0];
  object->targetY = a[1];
  object->pin = a[2];
  object->label = a[3];
  // Slot 4 shows an object that has no script: it is drawn and can be hovered, but a click passes
  // it by. With both slots zero the state isn't touched.
  if (a[3] != 0 || a[4] != 0) object->state = 1;
}

void AddMenuRoll(const Slots& a) {
  SysMenuRollRecord* roll = Record(SysMenuRoll, a[0]);
  // The object must already be shown, so this command has to follow the CreateMenuObject for the
  // same number.
  if (!roll || SysMenuObject[a[0]].state == 0 || !TestsHold(a[3], a[4], a[5], a[6], a[7], a[8])) return;
  *roll = {a[1], a[2], 1};
}

void CreateButton(int which, const Slots& a) {
  SysMenuButtonRecord& b = SysMenuButtons.buttons[which];
  // Clearing first leaves the fields the layout doesn't give at zero and makes a repeated command
  // replace the button whole.
  b = {};
  b.x = a[0];
  b.y = a[1];
  b.w = a[2];
  b.h = a[3];
  b.srcX = a[4];
  b.srcY = a[5];
  b.hoverX = a[6];
  b.hoverY = a[7];
  b.state = 1;
}

void PutSprite(SysMenuSpriteRecord& sprite, const Slots& a, int32_t kind) {
  sprite = {};
  sprite.x = a[0];
  sprite.y = a[1];
  sprite.w = a[2];
  sprite.h = a[3];
  sprite.srcX = a[4];
  sprite.srcY = a[5];
  sprite.kind = kind;
}

void CreateSprObject(const Slots& a) {
  if (SysMenuSpriteRecord* sprite = Record(SysMenuSprite, a[6])) PutSprite(*sprite, a, 1);
}

void CreateSprObjectEx(const Slots& a) {
  SysMenuSpriteRecord* sprite = Record(SysMenuSprite, a[6]);
  if (sprite && FlagHolds(a[7], a[8])) PutSprite(*sprite, a, 1);
}

// Slot 6 is the counter here, which moves the record number to slot 7. The counter is read once,
// so its later changes don't show.
void CreateValObject(const Slots& a) {
  SysMenuSpriteRecord* sprite = Record(SysMenuSprite, a[7]);
  if (!sprite) return;
  PutSprite(*sprite, a, 0x10);
  sprite->value = GameLCountAt(a[6]);
}

void PutLine(const Slots& a, int32_t kind) {
  SysMenuLineRecord* line = Record(SysMenuLine, a[8]);
  if (!line || !FlagHolds(a[6], a[7])) return;
  *line = {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], 0, kind};
}

// Moves the x ends of a line that was set and not yet drawn; drawing empties the records, and an
// empty one is refused.
void ExcSideLine(const Slots& a) {
  SysMenuLineRecord* line = Record(SysMenuLine, a[8]);
  if (!line || line->kind == 0 || !FlagHolds(a[6], a[7])) return;
  line->x1 = a[0];
  line->x2 = a[1];
}

// False ends the section.
bool RunSysMenuCommand(const LayoutCommand& command) {
  // Commands run in layout order, which matters for SpriteLine: it draws the lines set so far and
  // empties their records, so the same five can be filled again.
  const std::string_view name = command.name;
  const Slots& a = command.a;
  if (name == "End") return false;
  if (name == "SetPinObject") SetPinObject(a);
  else if (name == "SetFadePattern") SetFadePattern(a);
  else if (name == "SetSelectSE") SysMenuButtons.decideSound = a[0];
  else if (name == "CreateMenuObject") CreateMenuObject(a);
  else if (name == "AddMenuRoll") AddMenuRoll(a);
  else if (name == "CreateSaveMenu") CreateButton(kSaveButton, a);
  else if (name == "CreateLoadMenu") CreateButton(kLoadButton, a);
  else if (name == "CreateSysMenu") CreateButton(kSettingsButton, a);
  else if (name == "CreateExitMenu") CreateButton(kExitButton, a);
  else if (name == "CreateSprObject") CreateSprObject(a);
  else if (name == "CreateSprObjectEX") CreateSprObjectEx(a);
  else if (name == "CreateValObject") CreateValObject(a);
  else if (name == "SetSideLine") PutLine(a, 1);
  else if (name == "SetLengLine") PutLine(a, 2);
  else if (name == "ExcSideLine") ExcSideLine(a);
  else if (name == "SpriteLine") DrawSysMenuLines();
  else if (name == "SetMemoryMode") SysMenuButtons.memoryMode = 1;
  // An unknown name is passed over and the section goes on.
  return true;
}

}  // namespace

bool OpenSysMenu(int section) {
  // The render thread draws these records.
  engine::EngineLockGuard guard(engine::EngineLock);
  // Everything is emptied before the section is read, because a layout fills only the records it
  // names. If the read finds no section, the menu is left empty, not as it was.
  std::fill(std::begin(SysMenuPin), std::end(SysMenuPin), SysMenuPinRecord{});
  std::fill(std::begin(SysMenuObject), std::end(SysMenuObject), SysMenuObjectRecord{});
  std::fill(std::begin(SysMenuRoll), std::end(SysMenuRoll), SysMenuRollRecord{});
  std::fill(std::begin(SysMenuSprite), std::end(SysMenuSprite), SysMenuSpriteRecord{});
  std::fill(std::begin(SysMenuLine), std::end(SysMenuLine), SysMenuLineRecord{});
  SysMenuButtons = {};
  SysMenuHoveredObject = -1;
  return ReadLayoutSection(section, LayoutSlotsMax, MissingLayoutFile::Silent,
                           [](const LayoutCommand& command, LayoutCursor&) { return RunSysMenuCommand(command); });
}

int GetSysMenuHoverObject() { return SysMenuHoveredObject; }

// Also makes the next hover load its preview again, since SysMenuHover loads only when the object
// changes.
void ResetSysMenuHover() { SysMenuHoveredObject = -1; }

}  // namespace screens
