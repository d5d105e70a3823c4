/*
 * Carries out the commands of the menu layout scripts. A name is looked up in one table, and its
 * handler copies integer slots into the shared screen tables: items, objects, frames, animations
 * and popups. The handlers mostly just fill records, and other code draws and runs them. Where a
 * slot gives a record number, an unusable number makes the command do nothing. Order counts in a
 * script, because some commands adjust records that earlier ones filled under the same number.
 */
#include "screens/MenuCommands.h"

#include <algorithm>
#include <iterator>

#include "engine/Config.h"
#include "platform/Files.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PartsAnimation.h"
#include "render/PictureLoaders.h"
#include "screens/BackgroundDraw.h"
#include "screens/MenuVariables.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "story/Navigation.h"

namespace screens {

namespace {

// Record n of a table, or nullptr past its end: such a command does nothing.
template <typename T, size_t N>
T* Record(T (&table)[N], int32_t n) {
  // N comes from the array's own type, so the bound follows the table when its size changes.
  return n >= 0 && static_cast<size_t>(n) < N ? &table[n] : nullptr;
}

LayoutRecord* AnimeRecord(int32_t n) { return n >= 0 && n < AnimeCount ? &AnimeTable[static_cast<size_t>(n)] : nullptr; }

// The group comes from the caller and the frame from a script slot; both are checked, and either
// one out of range gives nullptr.
FrameEntry* FrameAt(int group, int32_t frame) {
  FrameSlot* slot = Record(FrameTable, group);
  return slot ? Record(slot->frames, frame) : nullptr;
}

// Sums of layout numbers and table fields keep the 32-bit wrap of the records.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(value); }

// Called by SetValue and SetObject; the other object commands here leave the layer as it is.
void ShowObjectLayer() { render::EffectRecords[render::MenuAnimationRecord].kind = 1; }

// Fits any record with x, y, w and h. The caller picks the first of four consecutive slots, for
// commands that put another value ahead of the rectangle.
template <typename R>
void PutRect(R& record, const MenuSlots& a, size_t from) {
  record.x = a[from];
  record.y = a[from + 1];
  record.w = a[from + 2];
  record.h = a[from + 3];
}

// Leaves kind alone: callers set it themselves, since it differs from command to command.
void PutObject(ObjectRecord& object, const MenuSlots& a) {
  PutRect(object, a, 0);
  object.srcX = a[4];
  object.srcY = a[5];
}

// (x, y, w, h, hover x, hover y, label, n): the common head of the item commands.
MenuItemRecord* PutHoverItem(const MenuSlots& a, int32_t kind) {
  // The condition and picture fields are not touched, so they keep what an earlier command stored
  // under this number. The caller gets nullptr for a bad number and must test it before adding
  // fields.
  MenuItemRecord* item = Record(MenuItemTable, a[7]);
  if (item) {
    PutRect(*item, a, 0);
    item->hoverX = a[4];
    item->hoverY = a[5];
    item->label = a[6];
    item->kind = kind;
  }
  return item;
}

void SetMenu(const MenuSlots& a, int) { PutHoverItem(a, 1); }

void SetMenuFlg(const MenuSlots& a, int) {
  if (MenuItemRecord* item = PutHoverItem(a, 1)) item->condA = a[8];
}

void SetMenuCnt(const MenuSlots& a, int) {
  if (MenuItemRecord* item = PutHoverItem(a, 1)) {
    item->condA = a[8];
    item->condB = a[9];
  }
}

// (as SetMenu, page, index)
void PutExtraItem(const MenuSlots& a, int32_t kind) {
  // The three commands built on this take the same slots and differ only in the kind they store.
  if (MenuItemRecord* item = PutHoverItem(a, kind)) {
    item->condA = a[8];
    item->condB = a[9];
  }
}

void SetExtraMenu(const MenuSlots& a, int) { PutExtraItem(a, 2); }
void SetExtraSPMenu(const MenuSlots& a, int) { PutExtraItem(a, 32); }
void SetSysMenu(const MenuSlots& a, int) { PutExtraItem(a, 18); }

void QuickLoadMenu(const MenuSlots& a, int) {
  // Opened only to learn whether the save exists. If it does, the item stays usable and nothing
  // changes.
  if (platform::InputFile("data\\save99.qvx").IsOpen()) return;
  MenuItemRecord* item = Record(MenuItemTable, a[0]);
  ObjectRecord* object = Record(ObjectTable, a[0]);
  AnimeStartRecord* start = Record(AnimeStartTable, a[0]);
  // The item, object and start record of one number belong together, so all three must exist
  // before any is changed. The commands that fill them have to run before this one, or they would
  // overwrite the change.
  if (!item || !object || !start) return;
  // Kind 0 takes the item out of use while its object goes on being shown.
  item->kind = 0;
  // With a source x of 400 and a width of 100, the greyed look is taken from 300.
  object->srcX = Wrap(int64_t{object->srcX} - object->w);  // the greyed look lies left of the normal one
  // The slide-in has its own copy of the source position and would otherwise show the normal look.
  start->srcX = object->srcX;
}

void SetValue(const MenuSlots& a, int) {
  ObjectRecord* object = Record(ObjectTable, a[8]);
  if (!object) return;
  PutObject(*object, a);
  object->kind = 2;
  // The variable named by slots 6 and 7 is read once, as the command runs; a later change doesn't
  // reach the object by itself.
  object->value = object->extra = MenuVariable(a[6], a[7]);
  ShowObjectLayer();
}

void SetLoadMenuCommand(const MenuSlots& a, int) { SetLoadMenu(a[0], a[1], a[2], a[3]); }

void SetPageButton(const MenuSlots& a, int) {
  MenuItemRecord* item = Record(MenuItemTable, a[7]);
  if (!item) return;
  PutRect(*item, a, 0);
  // Takes the slots in SetMenu's order, but the second position goes to the picture fields and not
  // to the hover fields.
  item->picX = a[4];
  item->picY = a[5];
  item->label = a[6];
  item->kind = 2;
}

void AnimeSetFrame(const MenuSlots& a, int group) {
  render::DefineAnimationFrame(group, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
}

void SetFrame(const MenuSlots& a, int group) {
  FrameEntry* entry = FrameAt(group, a[7]);
  if (!entry) return;
  // Slots 4 and 5 move to the front: 10, 20, 30, 40, 50, 60 is stored as 50, 60, 10, 20, 30, 40.
  const int32_t stored[6] = {a[4], a[5], a[0], a[1], a[2], a[3]};
  std::copy(std::begin(stored), std::end(stored), entry->stored);
  entry->duration = a[6];
}

void SetFile(const MenuSlots& a, int group) {
  if (FrameEntry* entry = FrameAt(group, a[2])) {
    // Sets only picture and duration; the six numbers stored by SetFrame stay as they are.
    entry->pictureNumber = a[0];
    entry->duration = a[1];
  }
}

// The frames whose right edge src x + (i + 1) w stays within the screen, counted from the first.
int32_t FramesPerRow(int32_t srcX, int32_t w, int32_t frames) {
  // Without a usable width there is nothing to divide by, so all frames count as one row.
  if (w <= 0) return frames;
  const int64_t room = int64_t{engine::GetScreenWidth()} - srcX;
  // On a screen 800 wide, with source x 100, width 150 and 8 frames, the room is 700 and 4 frames
  // fit. A source x beyond the screen gives 0.
  return room < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(frames, room / w));
}

void PutAnime(const MenuSlots& a, int32_t kind) {
  LayoutRecord* anime = AnimeRecord(a[8]);
  if (!anime) return;
  anime->kind = kind;
  anime->item = a[0];
  PutRect(*anime, a, 1);
  anime->srcX = a[5];
  anime->srcY = a[6];
  anime->frameCount = a[7];
  // Slot 3 is the width here, because the rectangle starts at slot 1.
  anime->framesPerRow = FramesPerRow(a[5], a[3], a[7]);
}

void RollAnime(const MenuSlots& a, int) { PutAnime(a, 1); }
void SelectAnime(const MenuSlots& a, int) { PutAnime(a, 16); }

void SetAnimeParts(const MenuSlots& a, int) {
  // Changes only the rectangle, so kind, source and frame count from RollAnime or SelectAnime stay
  // in force.
  if (LayoutRecord* anime = AnimeRecord(a[9])) PutRect(*anime, a, 0);
}

void RollLink(const MenuSlots& a, int) {
  PopupRecord* popup = Record(PopupTable, a[5]);
  if (!popup) return;
  popup->x = a[1];
  popup->w = a[2];
  popup->h = a[3];
  popup->linkValue = a[4];
  popup->kind = 2;
}

void LinkExtraMenu(const MenuSlots& a, int) {
  PopupRecord* popup = Record(PopupTable, a[0]);
  const int32_t total = a[1];
  if (!popup || total <= 0) return;
  const int32_t count = CountOmakeFlags(a[2], a[3], total);
  // With no flag counted the popup record is left untouched, so the command shows nothing new.
  if (count == 0) return;
  popup->kind = 16;
  popup->count = count;
  popup->total = total;
  // The script gives the right and bottom edges: 500 with a width of 80 places the left edge at
  // 420. Slots are never negative, so the subtraction can't overflow.
  popup->x = a[4] - a[8];
  popup->y = a[5] - a[9];
  popup->w = a[8];
  popup->h = a[9];
  popup->srcX = a[6];
  popup->srcY = a[7];
}

void LinkPopUp(const MenuSlots& a, int) {
  PopupRecord* popup = Record(PopupTable, a[0]);
  if (!popup) return;
  popup->kind = 32;
  popup->x = a[1];
  popup->y = a[2];
  popup->srcX = a[3];
  popup->srcY = a[4];
  popup->w = a[5];
  popup->h = a[6];
}

void SetRbutton(const MenuSlots& a, int) {
  // There is a single target, so the last SetRbutton that runs decides where a right click leads.
  RightClickTarget.kind = 1;
  RightClickTarget.label = a[0];
}

void SetSkip(const MenuSlots& a, int) { story::SkipCommands(a[0]); }

void SetObject(const MenuSlots& a, int) {
  ObjectRecord* object = Record(ObjectTable, a[6]);
  if (!object) return;
  PutObject(*object, a);
  object->kind = 1;
  ShowObjectLayer();
}

void SetObjectEx(const MenuSlots& a, int) {
  ObjectRecord* object = Record(ObjectTable, a[6]);
  if (!object) return;
  PutObject(*object, a);
  // The same kind as SetValue uses, but the number in extra comes from the script itself and value
  // is not written.
  object->kind = 2;
  object->extra = a[7];
}

void WriteObject(const MenuSlots& a, int) {
  ObjectRecord* object = Record(ObjectTable, a[6]);
  if (!object) return;
  PutObject(*object, a);
  // The blit is given only the number, so the record must be filled before the call.
  WriteObjectBlit(a[6]);
}

void LineSpriteCommand(const MenuSlots& a, int) { LineSprite(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); }
void LineSpriteExCommand(const MenuSlots& a, int) { LineSpriteEx(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); }

AnimeStartRecord StartCopy(const ObjectRecord& o) {
  // Filled by position: the order here must follow the field order of AnimeStartRecord.
  return {o.x, o.y, o.w, o.h, o.srcX, o.srcY, o.seventh, o.eighth, o.kind, o.value, o.eleventh, o.extra};
}

// (x, y, w, h, src x, src y, step, delay, direction, n)
void SetAnimeObject(const MenuSlots& a, int) {
  const int32_t n = a[9];
  ObjectRecord* object = Record(ObjectTable, n);
  AnimeStartRecord* start = Record(AnimeStartTable, n);
  if (!object || !start) return;
  PutObject(*object, a);
  const int32_t step = a[6];
  const int32_t delay = a[7];
  const int32_t direction = a[8];
  // Stored before the start copy is taken, so both records hold the direction.
  object->extra = direction;
  // With this option set the object stands at its final place at once, and no start record is
  // written.
  if (OptionSettings.EffectFlag != 0) {
    object->kind = 1;
    return;
  }
  *start = StartCopy(*object);
  // A step of 20 and a delay of 5 give a lead of 100: direction 0 then starts at x 900 and
  // direction 1 at -100. The product is taken in 64 bits and wrapped only when stored.
  const int64_t lead = int64_t{step} * delay;  // the slide waits this far off its place
  switch (direction) {
    case 0:
      start->x = Wrap(800 + lead);
      start->w = 0;
      break;
    case 1:
      start->x = Wrap(-lead);
      start->w = 0;
      // Coming in from the left, the part starts with no width at the right edge of its source:
      // source x 100 with width 50 starts at 150.
      start->srcX = Wrap(int64_t{object->srcX} + object->w);
      break;
    case 2:
      start->y = Wrap(-lead);
      start->h = 0;
      // The same from above: no height yet, starting at the bottom edge of the source.
      start->srcY = Wrap(int64_t{object->srcY} + object->h);
      break;
    case 3:
      // Starts at a fixed 600 with no lead, so the delay has no effect on where this direction
      // begins.
      start->y = 600;
      start->h = 0;
      break;
    case 4:
      // Directions 4 and 5 keep the full size and start only 20 pixels to the side. The delay is
      // stored as such and not turned into distance.
      start->x = Wrap(int64_t{object->x} + 20);
      start->delay = delay;
      break;
    case 5:
      start->x = Wrap(int64_t{object->x} - 20);
      start->delay = delay;
      break;
    default:
      break;
  }
  // An unknown direction gets no step from the script, and its start record stays a plain copy of
  // the object.
  if (direction >= 0 && direction <= 5) start->step = step;
  // Set after the copy, so the start record keeps the kind the object had before this command.
  object->kind = 4;
}

void SetTitleAnime(const MenuSlots& a, int) {
  TitleAnimeRecord* title = Record(TitleAnimeTable, a[0]);
  if (!title) return;
  title->frameCount = a[1];
  title->subCycleLength = a[2];
  title->pause = a[3];
  title->subStep = a[4];
  title->storedValue = a[5];
  // Running the command again restarts the animation: the state is set, and both counters and the
  // current frame return to 0.
  title->state = 1;
  title->stepCounter = 0;
  title->subCycleCounter = 0;
  title->currentFrame = 0;
}

void ObjectFrame(const MenuSlots& a, int) {
  // Two numbers pick the target, slot 10 the animation and slot 9 the frame within it; both must
  // be in range.
  TitleAnimeRecord* title = Record(TitleAnimeTable, a[10]);
  TitleAnimeFrame* frame = title ? Record(title->frames, a[9]) : nullptr;
  if (!frame) return;
  *frame = {a[8], a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]};
}

// (x, y, hover x, hover y, w, h, n): the source comes before the size here.
MenuItemRecord* PutMovieItem(const MenuSlots& a, int32_t kind) {
  MenuItemRecord* item = Record(MenuItemTable, a[6]);
  if (item) {
    item->x = a[0];
    item->y = a[1];
    item->hoverX = a[2];
    item->hoverY = a[3];
    item->w = a[4];
    item->h = a[5];
    item->kind = kind;
  }
  return item;
}

void SetMovieModeMenu(const MenuSlots& a, int) {
  if (MenuItemRecord* item = PutMovieItem(a, 1)) item->label = a[7];
}

// Unlike SetMovieModeMenu, leaves the item's label as it was.
void SetSymtemMenu(const MenuSlots& a, int) { PutMovieItem(a, 256); }

void SetMovieModeAutoMatic(const MenuSlots& a, int) {
  MenuItemRecord* item = Record(MenuItemTable, a[9]);
  if (!item) return;
  PutRect(*item, a, 1);
  item->hoverX = a[5];
  item->hoverY = a[6];
  item->picX = a[7];
  item->picY = a[8];
  // Slot 0 selects the kind, which is why the rectangle starts at slot 1: 0 gives 2 and 3 gives 8.
  item->kind = Wrap(2 * int64_t{a[0]} + 2);
}

void LoadFile(const MenuSlots& a, int) {
  render::FrameBuffersRecord& buffers = render::FrameBuffers;
  switch (a[0]) {
    case 0: render::LoadSprite(a[1], buffers.SystemPartsPicture, buffers.SystemPartsMask, 800, 600); break;
    case 1: render::LoadSprite(a[1], buffers.SlideshowBuffer, buffers.SlideshowMask, 800, 600); break;
    // Any number other than 0 or 1 ends up here, not just 2.
    default: render::LoadSprite(a[1], buffers.SlotBPicture, buffers.SlotBMask, 800, 600); break;
  }
}

// A handler can be reached only through its row here. Names must equal the script's text byte for
// byte, odd spellings and underscores included.
constexpr MenuCommand kMenuCommands[] = {
    {"LoadFile", false, LoadFile},
    {"SetMenu", true, SetMenu},
    {"SetMenu_Flg", true, SetMenuFlg},
    {"SetMenu_Cnt", true, SetMenuCnt},
    {"QuickLoadMenu", false, QuickLoadMenu},
    {"SetValue", true, SetValue},
    {"SetLoadMenu", true, SetLoadMenuCommand},
    {"SetPageButton", false, SetPageButton},
    {"SetExtraMenu", true, SetExtraMenu},
    {"SetExtraSPMenu", false, SetExtraSPMenu},
    {"SetSysMenu", true, SetSysMenu},
    {"Anime_SetFrame", false, AnimeSetFrame},
    {"SetFrame", true, SetFrame},
    {"SetFile", true, SetFile},
    {"RollAnime", false, RollAnime},
    {"SelectAnime", false, SelectAnime},
    {"SetAnimeParts", false, SetAnimeParts},
    {"RollLink", false, RollLink},
    {"LinkExtraMenu", false, LinkExtraMenu},
    {"LinkPopUp", false, LinkPopUp},
    {"SetRbutton", true, SetRbutton},
    {"SetSkip", true, SetSkip},
    {"SetObject", true, SetObject},
    {"SetObjectEx", true, SetObjectEx},
    {"WriteObject", true, WriteObject},
    {"LineSprite", true, LineSpriteCommand},
    {"LineSpriteEx", true, LineSpriteExCommand},
    {"SetAnimeObject", true, SetAnimeObject},
    {"SetTitleAnime", false, SetTitleAnime},
    {"ObjectFrame", false, ObjectFrame},
    {"SetMovieModeMenu", false, SetMovieModeMenu},
    {"SetSymtemMenu", false, SetSymtemMenu},
    {"SetMovieModeAutoMatic", false, SetMovieModeAutoMatic},
};

}  // namespace

// The span refers to a constant table that lives as long as the program, so pointers into it stay
// valid.
std::span<const MenuCommand> MenuVocabulary() { return kMenuCommands; }

// Compares whole names, case included, and gives nullptr for an unknown one, which the caller must
// test for.
const MenuCommand* FindMenuCommand(std::string_view name) {
  for (const MenuCommand& command : MenuVocabulary()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace screens
