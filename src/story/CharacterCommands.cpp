// Standing slots A and B (records 3 and 4): placing, changing, erasing and moving a character
// picture, the list forms over "data01.lst", and the system parts picture.
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/OptionSettings.h"
#include "story/CharacterFades.h"
#include "story/Commands.h"
#include "story/NameList.h"

namespace story {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;
using render::EffectRecord;
using render::EffectRecords;

constexpr int kListBase = 10;
constexpr char kCharacterList[] = "data01.lst";
constexpr int32_t kAlone = 0x8000;  // drawn alone, with its source rows
constexpr int32_t kCrossFadeIn = 0x80;

// SetCharactor's arguments after the picture, from integer first on.
struct Placement {
  int32_t picture, x, y, sourceX, sourceY, width, height, code;
  int slot;
};

// The numbered forms have the picture in integer 0 and the rest from 1 on; the list forms name it
// in a string, so the rest begins at 0. Eight integers are read from first on, the last one giving
// the slot.
Placement ReadPlacement(const ScriptArgs& args, int32_t picture, int first) {
  const int32_t* a = args.integers + first;
  return {picture, a[0], a[1], a[2], a[3], a[4], a[5], a[6], StandingSlot(a[7])};
}

Placement FromArgs(const ScriptArgs& args) { return ReadPlacement(args, args.integers[0], 1); }

// The list forms: the picture is 10 + the name's line; false for a name not in the list.
bool FromList(const ScriptArgs& args, Placement& placement) {
  // A negative result leaves the placement unfilled, so callers must test the return value before
  // they use it.
  const int picture = FindInList(args.strings[0], kCharacterList, kListBase);
  if (picture < 0) return false;
  placement = ReadPlacement(args, picture, 0);
  return true;
}

EffectRecord& SlotRecord(int slot) { return EffectRecords[render::SlotARecord + slot]; }
// Must choose by the same test as SlotMask, since LoadIntoSlot fills picture and mask as a pair.
uint8_t* SlotPicture(int slot) {
  return slot == 0 ? render::FrameBuffers.SlideshowBuffer : render::FrameBuffers.SlotBPicture;
}
uint8_t* SlotMask(int slot) { return slot == 0 ? render::FrameBuffers.SlideshowMask : render::FrameBuffers.SlotBMask; }

void LoadIntoSlot(int picture, int slot) {
  render::LoadSprite(picture, SlotPicture(slot), SlotMask(slot), engine::GetScreenWidth(), engine::GetScreenHeight());
}

// alpha, kind and subKind are left alone, which lets Change swap a picture without altering how
// opaque the slot is.
void TakeRectangle(EffectRecord& r, const Placement& p) {
  r.x = p.x;
  r.y = p.y;
  r.sourceX = p.sourceX;
  r.sourceY = p.sourceY;
  r.width = p.width;
  r.height = p.height;
}

// Shown at once with code 0, faded in otherwise.
void Place(const Placement& p) {
  EffectRecord& r = SlotRecord(p.slot);
  {
    // The lock covers the whole change of the record, so that no other holder of it sees the new
    // rectangle with the old kind. It is released before the picture is loaded.
    EngineLockGuard guard(EngineLock);
    TakeRectangle(r, p);
    // subKind is the number of the picture shown, 0 for none; PlaceUnlessShown and Change decide
    // by it.
    r.subKind = p.picture;
    if (p.code == 0) {
      r.kind = 1;
      r.alpha = 255;
    } else {
      r.kind = 2;
      r.alpha = 0;
      StartFade(r, p.code);
    }
  }
  LoadIntoSlot(p.picture, p.slot);
  if (r.alpha == 0) AwaitEffect(render::SlotARecord + p.slot);
}

// Just the picture number is compared: the same picture with another position or code is left as
// it stands. To move it, use ChangeCharactor or erase it first, which sets subKind to 0.
void PlaceUnlessShown(const Placement& p) {
  if (SlotRecord(p.slot).subKind != p.picture) Place(p);
}

// An empty slot is placed; a shown one swaps at once (keeping its alpha) or cross-fades through
// record 15, whose picture waits in PreviousPicture with its mask in WorkBuffer.
void Change(const Placement& p) {
  EffectRecord& r = SlotRecord(p.slot);
  if (r.subKind == 0) return Place(p);
  if (p.code == 0) {
    {
      EngineLockGuard guard(EngineLock);
      r.kind = 1;
      TakeRectangle(r, p);
      r.subKind = p.picture;
    }
    LoadIntoSlot(p.picture, p.slot);
    return;
  }
  {
    EngineLockGuard guard(EngineLock);
    EffectRecord& fade = EffectRecords[render::ThirdCharacterRecord];
    TakeRectangle(fade, p);
    fade.alpha = 0;
    fade.kind = kCrossFadeIn;
    // In this record subKind names the slot that the fade belongs to, not a picture.
    fade.subKind = p.slot;
    StartFade(fade, p.code);
    // From here on the slot counts as showing the new picture, although its own buffers have not
    // been reloaded. A SetCharactor with the same picture during the fade therefore does nothing.
    r.subKind = p.picture;
    AwaitEffect(render::ThirdCharacterRecord);
  }
  // Loaded beside the slot's own buffers, so that the old picture stays whole during the
  // cross-fade.
  render::LoadSprite(p.picture, render::FrameBuffers.PreviousPicture, render::FrameBuffers.WorkBuffer,
                     engine::GetScreenWidth(), engine::GetScreenHeight());
}

// Shown at once and steady.
void PlaceInstant(const Placement& p) {
  // The picture is loaded before the record is changed, the reverse of Place, and no effect is
  // awaited.
  LoadIntoSlot(p.picture, p.slot);
  EffectRecord& r = SlotRecord(p.slot);
  TakeRectangle(r, p);
  r.subKind = p.picture;
  r.kind = 1;
  r.alpha = 255;
}

bool MotionAtOnce() {
  return screens::OptionSettings.EffectFlag != 0 || engine::CtrlHeld() || engine::RunFlags.AutoSkipFlag != 0;
}

}  // namespace

int SetCharactor(const ScriptArgs& args) {
  PlaceUnlessShown(FromArgs(args));
  return 1;
}

int SetCharactorLst(const ScriptArgs& args) {
  Placement p;
  // A name not in the list leaves the slot as it was.
  if (!FromList(args, p)) return 0;
  PlaceUnlessShown(p);
  return 1;
}

int ChangeCharactor(const ScriptArgs& args) {
  Change(FromArgs(args));
  return 1;
}

int ChangeCharactorLst(const ScriptArgs& args) {
  Placement p;
  if (!FromList(args, p)) return 0;
  Change(p);
  return 1;
}

int SetCharactorInstant(const ScriptArgs& args) {
  PlaceInstant(FromArgs(args));
  return 1;
}

// Does the same as SetCharactorInstant: both load the picture again even when the slot already
// shows it.
int ChangeCharactorInstant(const ScriptArgs& args) {
  PlaceInstant(FromArgs(args));
  return 1;
}

int EraseCharactor(const ScriptArgs& args) {
  const int32_t code = args.integers[0];
  const int slot = StandingSlot(args.integers[1]);
  EngineLockGuard guard(EngineLock);
  EffectRecord& r = SlotRecord(slot);
  // Cleared before the fade starts, and for a hidden slot too, so that the same picture can be set
  // again without PlaceUnlessShown passing over it.
  r.subKind = 0;
  // A hidden slot has nothing to fade, so no wait is started for it.
  if (r.kind == 0) return 1;
  if (code == 0) {
    r.kind = 0;
    r.alpha = 0;
    return 1;
  }
  r.kind = 4;
  StartFade(r, code);
  AwaitEffect(render::SlotARecord + slot);
  return 1;
}

int EraseCharactorInstant(const ScriptArgs& args) {
  // The slot is in argument 1, as in EraseCharactor; the fade code in argument 0 is ignored.
  EffectRecord& r = SlotRecord(StandingSlot(args.integers[1]));
  r.alpha = 0;
  r.subKind = 0;
  r.kind = 0;
  return 1;
}

namespace {
// Takes no lock itself; EraseCharaAll holds it around the call.
void ClearBothSlots() {
  for (int slot = 0; slot < 2; ++slot) {
    EffectRecord& r = SlotRecord(slot);
    r.kind = 0;
    r.alpha = 0;
    r.subKind = 0;
  }
}
}  // namespace

int EraseCharaAll(const ScriptArgs& args) {
  const int32_t code = args.integers[0];
  EngineLockGuard guard(EngineLock);
  if (code == 0 || engine::RunFlags.AutoSkipFlag) {
    ClearBothSlots();
    return 1;
  }
  const int slot = StandingSlot(args.integers[1]);
  EffectRecord& r = SlotRecord(slot);
  // Fade and wait are put on the one slot that argument 1 names; the other slot's record is not
  // touched here.
  r.kind = 0x200;
  StartFade(r, code);
  AwaitEffect(render::SlotARecord + slot);
  return 1;
}

int EraseCharaAllInstant(const ScriptArgs&) {
  ClearBothSlots();
  return 1;
}

namespace {

// Follows the order of the script's ten integers. The size comes before the source here, while in
// Placement it comes after.
struct MotionTarget {
  int32_t x, y, width, height, sourceX, sourceY, entryKind, speed, picture;
  int slot;
};

MotionTarget ReadMotionTarget(const ScriptArgs& args) {
  const int32_t* a = args.integers;
  return {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], StandingSlot(a[9])};
}

void TakeMotionRectangle(EffectRecord& r, const EffectRecord& m) {
  r.x = m.x;
  r.y = m.y;
  r.width = m.width;
  r.height = m.height;
  r.sourceX = m.sourceX;
  r.sourceY = m.sourceY;
}

// Added as unsigned numbers, because signed overflow is undefined in C++ and the script's values
// are not limited here.
int32_t WrappingSum(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Speed 0 still gives a step of 8, and speed 3 gives 32.
int32_t MotionStep(int32_t speed) { return static_cast<int32_t>(8u * static_cast<uint32_t>(speed) + 8u); }

}  // namespace

int SetCharEffect(const ScriptArgs& args) {
  const MotionTarget t = ReadMotionTarget(args);
  {
    EngineLockGuard guard(EngineLock);
    // m holds the target rectangle, while r is set to a strip without width or height at a screen
    // edge, from which the motion starts.
    EffectRecord& m = render::ExtraEffectRecords[render::CharacterMotionRecord + t.slot];
    EffectRecord& r = SlotRecord(t.slot);
    m.x = t.x;
    m.y = t.y;
    m.width = t.width;
    m.height = t.height;
    m.sourceX = t.sourceX;
    m.sourceY = t.sourceY;
    m.alpha = 255;
    switch (t.entryKind) {
      case 0:  // out of the left edge
        // The source starts at the rectangle's right edge, so its right-hand columns come in
        // first: with sourceX 100 and width 300 it starts at 400.
        r = {0, m.y, WrappingSum(m.sourceX, m.width), m.sourceY, 0, m.height, 255, r.subKind, 1, r.speed};
        m.kind = 1;
        break;
      case 1:  // out of the right edge
        // Here the left-hand columns come in first, so the source starts at sourceX itself.
        r = {800, m.y, m.sourceX, m.sourceY, 0, m.height, 255, r.subKind, 1, r.speed};
        m.kind = 16;
        break;
      case 2:  // rising from the bottom
        // The top rows appear first, so the source starts at row 0 while the strip lies at y 600.
        r = {m.x, 600, m.sourceX, 0, m.width, 0, 255, r.subKind, 1, r.speed};
        m.kind = 256;
        break;
      case 3:  // dropping from the top, drawn alone meanwhile
        // The bottom rows appear first, so the source starts at row 600 while the strip lies at y
        // 0.
        r = {m.x, 0, m.sourceX, 600, m.width, 0, 255, r.subKind, kAlone, r.speed};
        m.kind = 4096;
        break;
      default:  // no motion of that kind: the slot stands at its target at once
        m.kind = 0;
        break;
    }
    m.speed = MotionStep(t.speed);
    // Must follow the switch, whose assignments carry the slot's old picture number along.
    r.subKind = t.picture;
    AwaitEffect(render::AwaitedCharacterMotion);
    // The slot jumps to its target, and the wait begun just above is ended again.
    if (MotionAtOnce() || m.kind == 0) {
      TakeMotionRectangle(r, m);
      r.alpha = 255;
      r.kind = 1;
      // No motion is left behind for a later wait on motion to run.
      m.kind = 0;
      EndWait();
    }
  }
  LoadIntoSlot(t.picture, t.slot);
  return 1;
}

int SetCharEffectInstant(const ScriptArgs& args) {
  const MotionTarget t = ReadMotionTarget(args);
  EffectRecord& r = SlotRecord(t.slot);
  r.x = t.x;
  r.y = t.y;
  r.width = t.width;
  r.height = t.height;
  r.sourceX = t.sourceX;
  r.sourceY = t.sourceY;
  r.subKind = t.picture;
  r.alpha = 255;
  r.kind = 1;
  LoadIntoSlot(t.picture, t.slot);
  return 1;
}

int EraseCharEffect(const ScriptArgs& args) {
  const int slot = StandingSlot(args.integers[0]);
  // The order is slot, speed, exit kind, whereas SetCharEffect has its slot last.
  const int32_t exitKind = args.integers[2];
  EngineLockGuard guard(EngineLock);
  EffectRecord& r = SlotRecord(slot);
  EffectRecord& m = render::ExtraEffectRecords[render::CharacterMotionRecord + slot];
  r.subKind = 0;
  AwaitEffect(render::AwaitedCharacterMotion);
  m.speed = MotionStep(args.integers[1]);
  // An exit's kind is four times that of the entry with the same number: 1 and 4, 16 and 64, 256
  // and 1024, 4096 and 0x4000.
  switch (exitKind) {
    case 0: m.kind = 4; break;
    case 1: m.kind = 64; break;
    case 2:
      m.kind = 1024;
      r.kind = kAlone;
      break;
    case 3:
      m.kind = 0x4000;
      r.kind = kAlone;
      break;
    default:  // no motion of that kind: the slot leaves at once
      m.kind = 0;
      break;
  }
  // The slot is hidden and the wait ended together; otherwise the script would wait for a motion
  // that does not run.
  if (MotionAtOnce() || m.kind == 0) {
    r.kind = 0;
    m.kind = 0;
    EndWait();
  }
  return 0;
}

int EraseCharEffectInstant(const ScriptArgs& args) {
  EffectRecord& r = SlotRecord(StandingSlot(args.integers[0]));
  r.subKind = 0;
  r.kind = 0;
  return 1;
}

namespace {
void LoadSystemParts(int32_t picture) {
  // This record's subKind remembers which system parts picture is loaded, and SetBuffer tests it.
  EffectRecords[render::TransitionRecord].subKind = picture;
  render::LoadSprite(picture, render::FrameBuffers.SystemPartsPicture, render::FrameBuffers.SystemPartsMask,
                     engine::GetScreenWidth(), engine::GetScreenHeight());
}
}  // namespace

int SetBuffer(const ScriptArgs& args) {
  const int32_t picture = args.integers[0];
  // Picture 1 alone is spared a second load; another number is loaded again even when it is the
  // current one.
  if (picture == 1 && EffectRecords[render::TransitionRecord].subKind == 1) return 1;
  LoadSystemParts(picture);
  return 1;
}

int SetBufferInstant(const ScriptArgs& args) {
  LoadSystemParts(args.integers[0]);
  return 1;
}

}  // namespace story
