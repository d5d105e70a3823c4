// The layer set's commands: three layer slots (records 40-42) with their parts (43-45), a change
// staged in records 46 and 47 and shown by ShowCharactorChange, and the fade of all slots (48, 49).
#include "engine/EngineLock.h"
#include "engine/RunFlags.h"
#include "render/CharacterLayers.h"
#include "render/EffectRecords.h"
#include "screens/Screens.h"
#include "story/CharacterFades.h"
#include "story/Commands.h"

namespace story {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;
using render::EffectRecord;
using render::EffectRecords;

// Remembers the script's parts switch in the staged parts record while the slot's own parts are
// off. It stands alone in ShowCharactorChange and joins kFadeIn in ShowCharactorParts, 2 | 0x10 =
// 0x12, so test it with & and not with ==.
constexpr int32_t kPartsShown = 0x10;
constexpr int32_t kFadeIn = 2;
constexpr int32_t kFadeOut = 4;
constexpr int32_t kLayerSetFadeOut = 0x200;
constexpr int kVariantKeys = 4;

// s is used unchecked, so it has to come through LayerSlot: slot 2 gives record 42 here and 45 in
// Parts, while a 3 would land in the first parts record.
EffectRecord& Layer(int s) { return EffectRecords[render::LayerPictureRecord + s]; }
EffectRecord& Parts(int s) { return EffectRecords[render::LayerPartsRecord + s]; }
EffectRecord& Change() { return EffectRecords[render::LayerMoveRecord]; }
EffectRecord& ChangeParts() { return EffectRecords[render::LayerPartsMoveRecord]; }

// x, y, width, height, source x, source y from integer first on.
void TakeRectangle(EffectRecord& r, const ScriptArgs& args, int first) {
  // Six integers in a row are read. With first = 2 they are integers 2-7 and the slot follows at
  // 8; the parts commands pass 1 and read 1-6, and SetCharaPartsEx finds its slot at 7.
  const int32_t* a = args.integers + first;
  r.x = a[0];
  r.y = a[1];
  r.width = a[2];
  r.height = a[3];
  r.sourceX = a[4];
  r.sourceY = a[5];
}

// SetCharactorEx and SetCnCharctor: loaded is the picture decoded, the records keep the given one.
void SetLayer(const ScriptArgs& args, int32_t loaded) {
  const int s = LayerSlot(args.integers[8]);
  // The load runs before the lock is taken, so the lock covers just the record writes.
  render::LoadCharacterLayer(loaded, args.integers[1], s);
  EngineLockGuard guard(EngineLock);
  EffectRecord& layer = Layer(s);
  layer.subKind = args.integers[0];
  TakeRectangle(layer, args, 2);
  Parts(s).subKind = args.integers[1];
}

// Loads into the staging slot and fills record 46, so the slot on show keeps its picture until a
// ShowCharactorChange form runs. The parts number, integer 1, travels in speed; the cross-change
// and ShowCharactorChangeInstant move it into the slot's parts record.
void StageChange(const ScriptArgs& args, int32_t loaded) {
  render::LoadCharacterLayer(loaded, args.integers[1], render::StagingLayerSlot);
  EngineLockGuard guard(EngineLock);
  EffectRecord& change = Change();
  change.subKind = args.integers[0];
  TakeRectangle(change, args, 2);
  change.speed = args.integers[1];
}

// The fast-forward forms also write the numbers into the slot named by the ninth argument.
void StageChangeInstant(const ScriptArgs& args, int32_t loaded) {
  StageChange(args, loaded);
  const int n = LayerSlot(args.integers[8]);
  Layer(n).subKind = args.integers[0];
  Parts(n).subKind = args.integers[1];
}

struct ShowArgs {
  int32_t code, partsOn, partsAlpha;
  int slot;
};

// Integers 0 and 4 are not used. The slot is clamped here already, so callers can index with it: a
// script value of 7 becomes slot 2.
ShowArgs ReadShowArgs(const ScriptArgs& args) {
  return {args.integers[1], args.integers[2], args.integers[3], LayerSlot(args.integers[5])};
}

// The slot fades in (or shows at once with code 0), its parts record takes the switch and alpha.
void ShowLayer(const ShowArgs& a) {
  EffectRecord& layer = Layer(a.slot);
  EffectRecord& parts = Parts(a.slot);
  layer.kind = kFadeIn;
  layer.alpha = 0;
  parts.alpha = a.partsAlpha;
  parts.kind = a.partsOn != 0 ? 1 : 0;
  // The wait is set up first and undone below when the code is 0, so a show without a fade ends
  // with ScriptGoFlag 1 and AwaitedEffect 0. The callers hold EngineLock across both steps.
  AwaitEffect(render::LayerPictureRecord + a.slot);
  if (a.code == 0) {
    layer.kind = 1;
    layer.alpha = 255;
    EndWait();
  } else {
    StartFade(layer, a.code);
  }
}

// The end of a change: the staged buffers and rectangles become the slot's.
void EndChange(int s) {
  // Needs parts.kind to be 0 on entry, as ShowCharactorChange leaves it: the switch bit can only
  // turn the parts on here, never off. The staged rectangles and the bit are read before the
  // staging records' kinds are cleared.
  EffectRecord& layer = Layer(s);
  EffectRecord& parts = Parts(s);
  render::CopyCharacterLayer(s);
  layer.kind = 1;
  layer.alpha = 255;
  CopyRectangle(layer, Change());
  CopyRectangle(parts, ChangeParts());
  if (ChangeParts().kind & kPartsShown) parts.kind = 1;
  Change().kind = 0;
  ChangeParts().kind = 0;
}

void ForgetAllVariantKeys() {
  if (!screens::IsVariantModeOn()) return;
  for (int key = 0; key < kVariantKeys; ++key) screens::ForgetVariantKey(key);
}

// One loop covers 40-45 because the parts records follow directly on the picture records, and it
// stops before staging record 46. With whole false only kind, alpha and picture number are
// cleared, and rectangles and speeds stay; with true each record returns to its defaults.
void ClearLayerRecords(bool whole) {
  for (int r = render::LayerPictureRecord; r < render::LayerPartsRecord + render::CharacterLayerSlots; ++r) {
    if (whole) {
      EffectRecords[r] = {};
    } else {
      EffectRecords[r].kind = 0;
      EffectRecords[r].alpha = 0;
      EffectRecords[r].subKind = 0;
    }
  }
}

}  // namespace

int SetCharaMode(const ScriptArgs&) {
  render::AllocCharacterLayers();
  return 0;
}

int SetCharactorEx(const ScriptArgs& args) {
  SetLayer(args, args.integers[0]);
  return 0;
}

int SetCharactorExInstant(const ScriptArgs& args) {
  SetCharactorEx(args);
  return 1;
}

int SetCnCharctor(const ScriptArgs& args) {
  SetLayer(args, screens::PickCharacterVariant(args.integers[0], LayerSlot(args.integers[8])));
  return 0;
}

int SetCnCharctorInstant(const ScriptArgs& args) {
  SetCnCharctor(args);
  return 1;
}

int SetCharaPartsEx(const ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  EffectRecord& parts = Parts(LayerSlot(args.integers[7]));
  TakeRectangle(parts, args, 1);
  parts.speed = args.integers[0];
  return 0;
}

int SetCharaPartsExInstant(const ScriptArgs& args) {
  SetCharaPartsEx(args);
  return 1;
}

int ChangeCharactorEx(const ScriptArgs& args) {
  StageChange(args, args.integers[0]);
  return 0;
}

int ChangeCharactorExInstant(const ScriptArgs& args) {
  StageChangeInstant(args, args.integers[0]);
  return 1;
}

int ChangeCnCharactor(const ScriptArgs& args) {
  StageChange(args, screens::PickCharacterVariant(args.integers[0], LayerSlot(args.integers[8])));
  return 0;
}

int ChangeCnCharactorInstant(const ScriptArgs& args) {
  StageChangeInstant(args, screens::PickCharacterVariant(args.integers[0], LayerSlot(args.integers[8])));
  return 1;
}

int ChangeCharaPartsEx(const ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  EffectRecord& parts = ChangeParts();
  TakeRectangle(parts, args, 1);
  parts.speed = args.integers[0];
  return 0;
}

int ChangeCharaPartsExInstant(const ScriptArgs& args) {
  ChangeCharaPartsEx(args);
  return 1;
}

int ShowCharactor(const ScriptArgs& args) {
  EngineLockGuard guard(EngineLock);
  ShowLayer(ReadShowArgs(args));
  return 1;
}

int ShowCharactorInstant(const ScriptArgs& args) {
  const ShowArgs a = ReadShowArgs(args);
  EffectRecord& parts = Parts(a.slot);
  Layer(a.slot).kind = 1;
  Layer(a.slot).alpha = 255;
  parts.alpha = a.partsAlpha;
  parts.kind = a.partsOn != 0 ? 1 : 0;
  engine::RunFlags.ScriptGoFlag = 1;
  return 1;
}

int ShowCharactorALL(const ScriptArgs& args) {
  const ShowArgs a = ReadShowArgs(args);
  EngineLockGuard guard(EngineLock);
  EffectRecord& all = EffectRecords[render::LayerFadeRecord];
  all.kind = kFadeIn;
  all.alpha = 0;
  render::AwaitedEffect = render::LayerFadeRecord;
  for (int s = 0; s < render::CharacterLayerSlots; ++s) {
    // Slots with some alpha already keep their kind, so the common fade starts only the hidden
    // ones.
    if (Layer(s).alpha == 0) Layer(s).kind = kFadeIn;
  }
  if (a.code == 0) {
    for (int s = 0; s < render::CharacterLayerSlots; ++s) {
      if (Layer(s).subKind != 0) Layer(s).alpha = 255;
    }
    render::AwaitedEffect = 0;
    all.kind = 0;
    return 1;
  }
  StartFade(all, a.code);
  // Record 49 carries the parts switch and alpha for the common fade; the slots' own parts records
  // are not touched here.
  EffectRecord& partsSwitch = EffectRecords[render::LayerFadeRecord + 1];
  partsSwitch.alpha = a.partsAlpha;
  partsSwitch.kind = a.partsOn;
  engine::RunFlags.ScriptGoFlag = 0;
  return 0;
}

int ShowCharactorALLInstant(const ScriptArgs&) {
  for (int s = 0; s < render::CharacterLayerSlots; ++s) {
    if (Layer(s).subKind == 0) continue;
    Layer(s).alpha = 255;
    Layer(s).kind = 1;
  }
  return 1;
}

int ShowCharactorChange(const ScriptArgs& args) {
  const ShowArgs a = ReadShowArgs(args);
  const int s = a.slot;
  EngineLockGuard guard(EngineLock);
  EffectRecord& layer = Layer(s);
  EffectRecord& parts = Parts(s);
  EffectRecord& change = Change();
  EffectRecord& changeParts = ChangeParts();
  // An empty slot has nothing to fade out, so the staged picture is copied in first and then shown
  // like a new one. The wait of a timed show is then on the slot's own record, 40 + s.
  if (layer.kind == 0) {
    render::CopyCharacterLayer(s);
    layer.subKind = change.subKind;
    CopyRectangle(layer, change);
    CopyRectangle(parts, changeParts);
    ShowLayer(a);
    return 1;
  }
  // A cross-change: the staged picture fades in over the slot while the slot's fades out.
  layer.subKind = change.subKind;
  // Must come before StartFade below, which overwrites change.speed with the fade speed; until
  // then the field holds the parts number from StageChange.
  parts.subKind = change.speed;
  parts.kind = 0;
  change.kind = kFadeIn;
  change.alpha = 0;
  parts.alpha = a.partsAlpha;
  // The slot's parts were switched off above, so the wanted switch is kept here as a bit. With
  // code 0 EndChange reads it at once.
  changeParts.kind = a.partsOn != 0 ? kPartsShown : 0;
  // The target slot, 0-2. ShowCharactorParts puts a record number, 43-45, into this same field, so
  // the two uses must not be mixed.
  changeParts.subKind = s;
  engine::RunFlags.ScriptGoFlag = 0;
  if (a.code == 0) {
    EndChange(s);
    engine::RunFlags.ScriptGoFlag = 1;
  } else {
    StartFade(change, a.code);
  }
  return 1;
}

int ShowCharactorChangeInstant(const ScriptArgs& args) {
  const ShowArgs a = ReadShowArgs(args);
  const int s = a.slot;
  EffectRecord& layer = Layer(s);
  EffectRecord& parts = Parts(s);
  render::CopyCharacterLayer(s);
  layer.subKind = Change().subKind;
  // The numbers and rectangles have to be taken before the staging records are reset at the end.
  parts.subKind = Change().speed;
  layer.kind = 1;
  layer.alpha = 255;
  CopyRectangle(layer, Change());
  CopyRectangle(parts, ChangeParts());
  if (a.partsOn != 0) parts.kind = 1;
  parts.alpha = a.partsAlpha;
  Change() = {};
  ChangeParts() = {};
  return 1;
}

int ShowCharactorParts(const ScriptArgs& args) {
  const ShowArgs a = ReadShowArgs(args);
  const int s = a.slot;
  EngineLockGuard guard(EngineLock);
  EffectRecord& parts = Parts(s);
  EffectRecord& changeParts = ChangeParts();
  parts.kind = 0;
  parts.alpha = a.partsAlpha;
  if (a.code == 0) {
    // At once: the end the timed step would reach.
    Layer(s).kind = 1;
    CopyRectangle(parts, changeParts);
    if (a.partsOn != 0) parts.kind = 1;
    render::RandomizeLayerPhase(s);
    changeParts.kind = 0;
    changeParts.alpha = 0;
    return 0;
  }
  // Gives 0x12 with the parts on and 2 with them off. The slot's parts record is left at kind 0,
  // and subKind names the record the fade belongs to, 44 for slot 1.
  changeParts.kind = kFadeIn | (a.partsOn != 0 ? kPartsShown : 0);
  changeParts.alpha = 0;
  changeParts.subKind = render::LayerPartsRecord + s;
  StartFade(changeParts, a.code);
  engine::RunFlags.ScriptGoFlag = 0;
  return 0;
}

int ShowCharactorPartsInstant(const ScriptArgs& args) {
  const ShowArgs a = ReadShowArgs(args);
  EffectRecord& parts = Parts(a.slot);
  Layer(a.slot).kind = 1;
  CopyRectangle(parts, ChangeParts());
  parts.alpha = a.partsAlpha;
  if (a.partsOn != 0) parts.kind = 1;
  return 1;
}

int EraseCharactorEx(const ScriptArgs& args) {
  const int32_t code = args.integers[0];
  const int s = LayerSlot(args.integers[1]);
  EngineLockGuard guard(EngineLock);
  // Comes before the test for an empty slot, so the key is forgotten even when the command ends
  // there.
  if (screens::IsVariantModeOn()) screens::ForgetVariantKey(s);
  EffectRecord& layer = Layer(s);
  if (layer.kind == 0) return 1;
  layer.subKind = 0;
  Parts(s).subKind = 0;
  // The fade-out starts from full, even if an unfinished fade-in had left a lower alpha.
  layer.alpha = 255;
  if (code == 0) {
    // Nothing is left to wait for: a stale wait would swallow the next click.
    layer.kind = 0;
    EndWait();
    return 0;
  }
  layer.kind = kFadeOut;
  StartFade(layer, code);
  AwaitEffect(render::LayerPictureRecord + s);
  return 0;
}

int EraseCharactorExInstant(const ScriptArgs& args) {
  const int s = LayerSlot(args.integers[1]);
  if (screens::IsVariantModeOn()) screens::ForgetVariantKey(s);
  for (EffectRecord* r : {&Layer(s), &Parts(s)}) {
    r->subKind = 0;
    r->kind = 0;
    r->alpha = 0;
  }
  return 1;
}

int EraseCharaAllEx(const ScriptArgs& args) {
  const int32_t code = args.integers[0];
  EngineLockGuard guard(EngineLock);
  ForgetAllVariantKeys();
  if (code == 0) {
    ClearLayerRecords(false);
    return 1;
  }
  const int n = LayerSlot(args.integers[1]);
  // Only slot n's record carries the fade of the whole set, and the wait is on that one record, 40
  // + n; the other slots' records are not written here.
  Layer(n).kind = kLayerSetFadeOut;
  StartFade(Layer(n), code);
  AwaitEffect(render::LayerPictureRecord + n);
  return 1;
}

int EraseCharaAllExInstant(const ScriptArgs&) {
  ForgetAllVariantKeys();
  ClearLayerRecords(true);
  return 1;
}

}  // namespace story
