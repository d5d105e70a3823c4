// Free parts, object parts, the parts animations of slots A and B, the looping frame animations
// and the small scene switches that go with them.
#include <algorithm>
#include <climits>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "render/CharacterLayers.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/EffectStepper.h"
#include "render/FreeParts.h"
#include "render/PartsAnimation.h"
#include "render/PictureLoaders.h"
#include "render/ScenePictures.h"
#include "screens/MenuScript.h"
#include "screens/ScreenTables.h"
#include "story/Commands.h"
#include "story/FadeSpeed.h"
#include "story/NameList.h"
#include "story/SceneChanges.h"

namespace story {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;
using render::EffectRecord;
using render::EffectRecords;

constexpr int kFadeSpeeds = 3;  // codes 1-3 from the table, any other non-zero code the fastest
constexpr int32_t kShown = 1;
constexpr int32_t kFadeIn = 2;
constexpr int32_t kFadeOut = 4;
constexpr int32_t kStepped = 0x2000;  // record 24 under the stepper; on slots A and B: play once
constexpr int32_t kLoop = 0x4000;
constexpr int32_t kWaitForAnimation = 0x10000;
constexpr int32_t kWindowOnly = 0x10000000;
constexpr int32_t kUnderWindow = 0x1000000;
constexpr int32_t kOverWindow = 0x2000000;
constexpr int32_t kOnTop = 0x4000000;
constexpr int kWaitRecord = 19;
constexpr int kFrameBufferRecord = 11;  // sub-kind: the picture LoadAnimeBuffer read; kind: started
constexpr int kTitleAnimationRecord = 29;
constexpr int kPartsEffectMode = 43;
// Object sprites are entries of "data05.qvx", which the sprite loader reads from this number on.
constexpr int kObjectSpriteBase = 1502;
constexpr char kObjectList[] = "data05.lst";

// Record 24's modes, in its alpha field.
enum : int32_t { kOverlayIdle = 0, kOverlayShow = 1, kOverlayMove = 2, kOverlayHide = 3 };

EffectRecord& Fade() { return render::ExtraEffectRecords[render::FadeRecord]; }
// Object parts use two records: this one holds the picture's place, size and drawing bits, and the
// control record holds the running mode and the target of a move.
EffectRecord& Overlay() { return EffectRecords[render::OverlayPictureRecord]; }
EffectRecord& OverlayControl() { return EffectRecords[render::OverlayControlRecord]; }

// The free-parts layer fades with kind at the code's speed; the script waits for it (awaited as 100,
// which names no record).
void FadeFreeParts(EffectRecord& r, int32_t kind, int32_t code) {
  r.kind = kind;
  r.speed = FadeSpeed(code, kFadeSpeeds);
  render::AwaitedEffect = render::AwaitedFadeRecord;
  render::EffectStartTime = platform::NowMs();
  engine::RunFlags.ScriptGoFlag = 0;
}

// Script numbers reach this unchecked; out of range gives nullptr, and the animation commands then
// do nothing.
screens::FrameSlot* FrameSlot(int32_t n) {
  return n >= 0 && n < screens::FrameSlotCount ? &screens::FrameTable[n] : nullptr;
}

bool PlayedAnimation(int32_t n) { return n >= 0 && n < render::PlayedAnimationCount; }

// SetObjParts' arguments after the sprite, from integer first on.
struct ObjectParts {
  int32_t sprite, x, y, width, height, sourceX, sourceY, code, windowOnly, depth;
};

// first is 1 when integer 0 is the sprite, and 0 when the sprite came from a list name, since the
// remaining arguments then start one place earlier.
ObjectParts ReadObjectParts(const ScriptArgs& a, int32_t sprite, int first) {
  const int32_t* v = a.integers + first;
  return {sprite, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
}

// Depth 1 is over the window and 2 on top; other values, 0 included, go under the window.
int32_t DepthBits(int32_t depth) { return depth == 1 ? kOverWindow : depth == 2 ? kOnTop : kUnderWindow; }

int PlaceObjectParts(const ObjectParts& p) {
  // The layer is allocated from script numbers: a size the screen can't show leaves it as it was.
  if (p.width < 1 || p.height < 1 || p.width > engine::GetScreenWidth() || p.height > engine::GetScreenHeight())
    return 0;
  {
    // The lock covers the allocation and both records and is released at the end of this block,
    // before the sprite is loaded.
    EngineLockGuard guard(EngineLock);
    if (!render::AllocateSizedPicture(render::ObjectPartsPicture, p.width, p.height)) return 0;
    EffectRecord& picture = Overlay();
    EffectRecord& control = OverlayControl();
    picture.x = p.x;
    picture.y = p.y;
    picture.width = p.width;
    picture.height = p.height;
    picture.sourceX = p.sourceX;
    picture.sourceY = p.sourceY;
    picture.subKind = p.sprite;
    picture.alpha = 0;
    // A plain assignment, to drop the window and depth bits of the previous picture; the new bits
    // are added below and would be lost if this came after them.
    picture.kind = kShown;
    // Code 0 shows the picture at full alpha at once. Another code leaves alpha at 0 and hands the
    // fade-in to the control record.
    if (p.code == 0) {
      control.kind = 0;
      control.alpha = kOverlayIdle;
      picture.alpha = 255;
      render::FinishEffect();
    } else {
      control.alpha = kOverlayShow;
      StartRecordFade(render::OverlayControlRecord, kStepped, FadeSpeed(p.code, kFadeSpeeds));
    }
    // Added on both paths, so a picture that is still fading in already has its window restriction
    // and depth.
    if (p.windowOnly != 0) picture.kind |= kWindowOnly;
    picture.kind |= DepthBits(p.depth);
  }
  // A negative sprite would name a picture of the other archive.
  if (p.sprite >= 0 && p.sprite <= INT_MAX - kObjectSpriteBase)
    render::LoadSprite(p.sprite + kObjectSpriteBase, render::ObjectPartsPicture.pixels, render::ObjectPartsPicture.mask,
                       p.width, p.height);
  return 0;
}

// pause receives the mode itself. The state depends on mode 1, 0 or other, and loading the first
// frame here selects the same value shifted left by eight bits: mode 0 gives 0x2 without the load
// and 0x200 with it.
void StartFrameSlot(screens::FrameSlot& slot, int32_t mode, bool loadFirst) {
  slot.pause = mode;
  slot.currentFrame = 0;
  EffectRecords[kFrameBufferRecord].kind = 1;
  if (!loadFirst) {
    slot.state = mode == 1 ? 0x1 : mode == 0 ? 0x2 : 0x8;
    return;
  }
  render::LoadScreenPicture(render::FrameBuffers.WorkBuffer, 0, slot.frames[0].pictureNumber);
  // Set after the load, so the slot takes this state once the work buffer has been handed its
  // first frame.
  slot.state = mode == 1 ? 0x100 : mode == 0 ? 0x200 : 0x800;
}

}  // namespace

int SetFreeParts(const ScriptArgs& args) {
  const int32_t code = Arg(args, 7);
  render::LoadFreePartsSprite(Arg(args, 0));
  EngineLockGuard guard(EngineLock);
  EffectRecord& r = Fade();
  render::PlaceFreeParts(Arg(args, 1), Arg(args, 2), Arg(args, 3), Arg(args, 4), Arg(args, 5), Arg(args, 6));
  // Keeps the sprite number as long as the parts are set; both erase commands put it back to 0.
  r.subKind = Arg(args, 0);
  r.alpha = 0;
  if (code == 0) {
    r.kind = kShown;
    r.alpha = 255;
    return 1;
  }
  FadeFreeParts(r, kFadeIn, code);
  return 1;
}

// There is no fade and integer 7 is not read. For y, INT_MIN is kept as it is, because subtracting
// 1 from it would overflow.
int SetFreePartsInstant(const ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  render::LoadFreePartsSprite(Arg(args, 0));
  EffectRecord& r = Fade();
  // One row higher than the normal form, as the fast-forward reader has always placed it.
  const int32_t y = Arg(args, 2) == INT_MIN ? INT_MIN : Arg(args, 2) - 1;
  render::PlaceFreeParts(Arg(args, 1), y, Arg(args, 3), Arg(args, 4), Arg(args, 5), Arg(args, 6));
  r.subKind = Arg(args, 0);
  r.kind = kShown;
  r.alpha = 255;
  return 1;
}

int EraseFreeParts(const ScriptArgs& args) {
  const int32_t code = Arg(args, 0);
  EngineLockGuard guard(EngineLock);
  EffectRecord& r = Fade();
  // The number goes at once, even when a fade-out follows; only kind and alpha wait for the fade.
  r.subKind = 0;
  if (code == 0) {
    r.kind = 0;
    r.alpha = 0;
    return 1;
  }
  FadeFreeParts(r, kFadeOut, code);
  return 1;
}

int EraseFreePartsInstant(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  EffectRecord& r = Fade();
  r.subKind = 0;
  r.kind = 0;
  r.alpha = 0;
  return 1;
}

int CreateFreeSpace(const ScriptArgs& args) {
  render::AllocFreePartsPicture(Arg(args, 0), Arg(args, 1));
  return 0;
}

int SetObjParts(const ScriptArgs& args) { return PlaceObjectParts(ReadObjectParts(args, Arg(args, 0), 1)); }

int SetObjPartsLst(const ScriptArgs& args) {
  const int sprite = FindInList(args.strings[0], kObjectList, 0);
  if (sprite < 0) return 0;
  return PlaceObjectParts(ReadObjectParts(args, sprite, 0));
}

int EraseObjParts(const ScriptArgs& args) {
  const int32_t code = Arg(args, 0);
  EngineLockGuard guard(EngineLock);
  EffectRecord& picture = Overlay();
  EffectRecord& control = OverlayControl();
  picture.subKind = 0;
  if (code == 0) {
    picture.kind = 0;
    control.alpha = kOverlayIdle;
    render::FinishEffect();
  } else {
    // The picture's kind is kept here, so its drawing bits still stand while the control record
    // runs the hide.
    control.alpha = kOverlayHide;
    StartRecordFade(render::OverlayControlRecord, kStepped, FadeSpeed(code, kFadeSpeeds));
  }
  return 0;
}

int MoveObjParts(const ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  EffectRecord& control = OverlayControl();
  // The target goes to the control record; the picture's own record isn't changed here.
  control.x = Arg(args, 0);
  control.y = Arg(args, 1);
  control.sourceX = Arg(args, 2);
  control.sourceY = Arg(args, 3);
  control.alpha = kOverlayMove;
  // The command has no speed argument, so the speed the control record already holds is passed on.
  StartRecordFade(render::OverlayControlRecord, kStepped, control.speed);
  return 0;
}

int Anime_Setup(const ScriptArgs& args) {
  const int32_t n = Arg(args, 0), section = Arg(args, 1);
  render::LoadPartsAnimation(n, section);
  // The load is asked for with whatever n the script gives, but the section is noted only for a
  // played animation; otherwise n would index some unrelated record.
  if (PlayedAnimation(n)) {
    EngineLockGuard guard(EngineLock);
    EffectRecords[render::SlotARecord + n].subKind = section;
  }
  return 0;
}

int Anime_Srart(const ScriptArgs& args) {
  const int32_t n = Arg(args, 0);
  EngineLockGuard guard(EngineLock);
  EffectRecord& slot = EffectRecords[n == 0 ? render::SlotARecord : render::SlotBRecord];
  // Integer 1 chooses between playing once (0) and looping. Anime_Wait depends on this, as it
  // waits only for kStepped.
  slot.kind = Arg(args, 1) == 0 ? kStepped : kLoop;
  slot.speed = 0;
  render::SetAnimationFrameCount(Arg(args, 2), n);
  return 0;
}

int Anime_Wait(const ScriptArgs& args) {
  const int32_t n = Arg(args, 0);
  if (!PlayedAnimation(n)) return 1;
  EngineLockGuard guard(EngineLock);
  const int slot = render::SlotARecord + n;
  // Only a play-once animation ends; while the layer set is shown the slots are not stepped at all.
  if (!(EffectRecords[slot].kind & kStepped) || render::CharacterLayerSet.active) return 1;
  EffectRecord& wait = EffectRecords[kWaitRecord];
  wait.kind = kWaitForAnimation;
  // Here speed carries the number of the slot's record to wait for, not a rate.
  wait.speed = slot;
  render::AwaitedEffect = kWaitRecord;
  engine::RunFlags.ScriptGoFlag = 0;
  return 1;
}

int LoadAnimeFile(const ScriptArgs& args) {
  const int32_t section = Arg(args, 0);
  screens::FrameSlot* slot = FrameSlot(Arg(args, 1));
  // Tested before the menu script runs, so a bad slot number loads nothing.
  if (!slot) return 0;
  screens::RunMenuScript(section, Arg(args, 1));
  slot->list = section;
  slot->changedAt = static_cast<int32_t>(platform::NowMs());
  slot->currentFrame = 0;
  // Clamped to the frames a slot has room for; a negative count becomes 0, a single frame.
  slot->lastFrame = std::clamp(Arg(args, 2), 0, screens::FramesPerSlot - 1);
  slot->state = 0;
  return 0;
}

int LoadAnimeBuffer(const ScriptArgs& args) {
  // This is the same work buffer StartAnime fills when asked to load its first frame, so the later
  // of the two replaces the picture.
  render::LoadScreenPicture(render::FrameBuffers.WorkBuffer, 0, Arg(args, 0));
  EffectRecords[kFrameBufferRecord].subKind = Arg(args, 0);
  return 0;
}

int StartAnime(const ScriptArgs& args) {
  if (screens::FrameSlot* slot = FrameSlot(Arg(args, 0))) StartFrameSlot(*slot, Arg(args, 1), Arg(args, 2) != 0);
  return 0;
}

int StopAnime(const ScriptArgs& args) {
  // The whole slot is reset, list and last frame included, so LoadAnimeFile has to run again
  // before the animation can be restarted.
  if (screens::FrameSlot* slot = FrameSlot(Arg(args, 0))) *slot = {};
  return 0;
}

int StartPatrsEffect(const ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  EffectRecord& menu = EffectRecords[render::MenuAnimationRecord];
  menu.kind = 1;
  menu.speed = Arg(args, 0);
  engine::RunFlags.ScriptGoFlag = 0;
  // Written directly, so none of the clearing that SetMode does for a mode change happens here.
  engine::GameMode = kPartsEffectMode;
  return 0;
}

int StartObjectAnime(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  EffectRecords[kTitleAnimationRecord].kind = 1;
  return 0;
}

int EraseRoll(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  EffectRecords[render::HighlightBox].kind = 0;
  // Alpha is cleared along with kind, whereas a mode change clears only the kind.
  EffectRecords[render::HighlightBox].alpha = 0;
  return 1;
}

int SetSpriteEx(const ScriptArgs&) { return 0; }

}  // namespace story
