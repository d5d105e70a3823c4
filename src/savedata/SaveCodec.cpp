// The save layouts field by field. One walk over the fields serves both directions, so what is
// written is read back from the same offsets with the same encodings.
#include <cstring>
#include <initializer_list>

#include "platform/Keys.h"
#include "savedata/SaveFile.h"
#include "savedata/SaveLayout.h"

namespace savedata {

namespace {

using render::EffectRecord;
using screens::LayoutRecord;
using screens::MenuItemRecord;
using screens::ObjectRecord;

// A list of pointers to int32_t members. It lets one Record routine in each direction handle every
// record type, with the list alone deciding the order in the file.
template <class R>
using Fields = std::initializer_list<int32_t R::*>;

// The order here is the file order, not necessarily the order of declaration. Ten numbers make 40
// bytes a record, and the first six are the ones Fade combines with a key, so moving an entry
// changes the format twice over.
const Fields<EffectRecord> kEffectFields = {
    &EffectRecord::x,     &EffectRecord::y,       &EffectRecord::sourceX, &EffectRecord::sourceY,
    &EffectRecord::width, &EffectRecord::height,  &EffectRecord::alpha,   &EffectRecord::subKind,
    &EffectRecord::kind,  &EffectRecord::speed};
// Twelve numbers, 48 bytes for each menu item; the object and layout lists below have the same
// length.
const Fields<MenuItemRecord> kMenuItemFields = {
    &MenuItemRecord::x,      &MenuItemRecord::y,      &MenuItemRecord::w,     &MenuItemRecord::h,
    &MenuItemRecord::picX,   &MenuItemRecord::picY,   &MenuItemRecord::hoverX, &MenuItemRecord::hoverY,
    &MenuItemRecord::kind,   &MenuItemRecord::label,  &MenuItemRecord::condA, &MenuItemRecord::condB};
const Fields<ObjectRecord> kObjectFields = {
    &ObjectRecord::x,       &ObjectRecord::y,      &ObjectRecord::w,      &ObjectRecord::h,
    &ObjectRecord::srcX,    &ObjectRecord::srcY,   &ObjectRecord::seventh, &ObjectRecord::eighth,
    &ObjectRecord::kind,    &ObjectRecord::value,  &ObjectRecord::eleventh, &ObjectRecord::extra};
const Fields<LayoutRecord> kLayoutFields = {
    &LayoutRecord::x,      &LayoutRecord::y,      &LayoutRecord::w,       &LayoutRecord::h,
    &LayoutRecord::srcX,   &LayoutRecord::srcY,   &LayoutRecord::hoverX,  &LayoutRecord::hoverY,
    &LayoutRecord::enabled, &LayoutRecord::tenth, &LayoutRecord::eleventh, &LayoutRecord::twelfth};

// Covers x, y, sourceX, sourceY, width and height, the head of kEffectFields.
constexpr int kFadeKeyedFields = 6;
// Four bytes of id and one of state; the decoder takes the other three and ignores them.
constexpr size_t kButtonBytes = 8;
constexpr size_t kBgReservedBytes = 20;

// Writes the image's fields into a save being built.
class Encoder {
 public:
  SaveLayoutWriter out;

  // XOR with the same key undoes itself, so the decoder's Keyed is the same operation: 0x12 under
  // a key of 0x0F becomes 0x1D, and 0x1D becomes 0x12 again.
  void Keyed(const uint8_t& v, uint8_t key) { out.PutByte(v ^ key); }
  void Keyed(const uint8_t* v, size_t n, uint8_t key) {
    for (size_t i = 0; i < n; ++i) Keyed(v[i], key);
  }
  void Plain(const uint8_t& v) { out.PutByte(v); }
  // The quotient byte goes out first and the remainder second, the order in which the decoder
  // takes them.
  void Pair(const int32_t& v) {
    for (uint8_t b : EncodePair(v)) out.PutByte(b);
  }
  // Takes the whole block at once and fills it number by number, low byte first, so the layout
  // doesn't depend on the record's layout in memory.
  template <class R>
  void Record(const R& r, const Fields<R>& fields) {
    const auto block = out.Take(4 * fields.size());
    size_t at = 0;
    for (auto field : fields) {
      PutLe32(block, at, r.*field);
      at += 4;
    }
  }
  void Numbers(const int32_t* v, size_t n) {
    const auto block = out.Take(4 * n);
    for (size_t i = 0; i < n; ++i) PutLe32(block, 4 * i, v[i]);
  }
  void Raw(const void* v, size_t n) {
    const auto block = out.Take(n);
    std::memcpy(block.data(), v, n);
  }
  void Zeros(size_t n) { out.Take(n); }
  void Button(const screens::ButtonEntry& b) {
    const auto block = out.Take(kButtonBytes);
    PutLe32(block, 0, b.id);
    block[4] = b.state;
  }
  void MovieScript(const movie::MovieScriptStateRecord& s) { movie::WriteMovieScriptState(out, s); }
  // The resume point is needed only for writing. The decoder accepts the same argument to fit the
  // shared walk but leaves it unchanged.
  void BackgroundMovie(const uint8_t (&r)[movie::BackgroundMovieRecordBytes],
                       const movie::FakeResumePointRecord& fake) {
    movie::WriteBackgroundMovieRecord(out, r, fake);
  }
  // The fade record's first six numbers are combined with key C on the whole 32 bits.
  void Fade(const EffectRecord& r, uint8_t key) {
    // The key is applied to a copy, because the image being saved is const and must keep its plain
    // values.
    EffectRecord copy = r;
    int n = 0;
    // The counter n limits the key to the first six fields; alpha, subKind, kind and speed are
    // written as they are.
    for (auto field : kEffectFields)
      if (n++ < kFadeKeyedFields) copy.*field ^= key;
    Record(copy, kEffectFields);
  }
};

// Reads the fields back from a file whose size has been checked.
class Decoder {
 public:
  explicit Decoder(std::span<const uint8_t> bytes) : in(bytes) {}
  SaveLayoutReader in;

  void Keyed(uint8_t& v, uint8_t key) { v = in.TakeByte() ^ key; }
  void Keyed(uint8_t* v, size_t n, uint8_t key) {
    for (size_t i = 0; i < n; ++i) Keyed(v[i], key);
  }
  void Plain(uint8_t& v) { v = in.TakeByte(); }
  void Pair(int32_t& v) {
    // The first byte is taken in a statement of its own, because C++ doesn't fix the order in
    // which arguments are evaluated. Two TakeByte calls in one argument list could swap the bytes.
    const uint8_t first = in.TakeByte();
    v = DecodePair(first, in.TakeByte());
  }
  template <class R>
  void Record(R& r, const Fields<R>& fields) {
    const auto block = in.Take(4 * fields.size());
    size_t at = 0;
    for (auto field : fields) {
      r.*field = GetLe32(block, at);
      at += 4;
    }
  }
  void Numbers(int32_t* v, size_t n) {
    const auto block = in.Take(4 * n);
    for (size_t i = 0; i < n; ++i) v[i] = GetLe32(block, 4 * i);
  }
  void Raw(void* v, size_t n) {
    const auto block = in.Take(n);
    std::memcpy(v, block.data(), n);
  }
  // Skips the bytes without looking at them, so their content can't make a load fail.
  void Zeros(size_t n) { in.Skip(n); }
  void Button(screens::ButtonEntry& b) {
    const auto block = in.Take(kButtonBytes);
    b.id = GetLe32(block, 0);
    b.state = block[4];
  }
  void MovieScript(movie::MovieScriptStateRecord& s) { s = movie::ReadMovieScriptState(in); }
  void BackgroundMovie(uint8_t (&r)[movie::BackgroundMovieRecordBytes], movie::FakeResumePointRecord&) {
    movie::ReadBackgroundMovieRecord(in, r);
  }
  void Fade(EffectRecord& r, uint8_t key) {
    // The record is read first and the key taken off in place, the reverse of the encoder's order.
    Record(r, kEffectFields);
    int n = 0;
    for (auto field : kEffectFields)
      if (n++ < kFadeKeyedFields) r.*field ^= key;
  }
};

// The six numbers of the slot come first, then each frame's stored numbers followed by its three
// others. The overload for decoding has to keep the same order and the same counts.
void FrameSlot(Encoder& io, const screens::FrameSlot& s) {
  const int32_t head[] = {s.currentFrame, s.changedAt, s.list, s.state, s.pause, s.lastFrame};
  io.Numbers(head, std::size(head));
  for (const screens::FrameEntry& f : s.frames) {
    io.Numbers(f.stored, std::size(f.stored));
    const int32_t tail[] = {f.duration, f.eighth, f.pictureNumber};
    io.Numbers(tail, std::size(tail));
  }
}

void FrameSlot(Decoder& io, screens::FrameSlot& s) {
  int32_t head[6];
  io.Numbers(head, std::size(head));
  // The braces fill the members by position, so they must be declared in the order of head. The
  // empty last pair resets the frames, which the loop then fills from the file.
  s = {head[0], head[1], head[2], head[3], head[4], head[5], {}};
  for (screens::FrameEntry& f : s.frames) {
    io.Numbers(f.stored, std::size(f.stored));
    int32_t tail[3];
    io.Numbers(tail, std::size(tail));
    f.duration = tail[0];
    f.eighth = tail[1];
    f.pictureNumber = tail[2];
  }
}

// Every field in file order. Image is SaveImage for decoding, const SaveImage for encoding.
template <class Io, class Image>
void Walk(Io& io, Image& m, SaveLayoutKind kind) {
  // Fetched once per walk; each byte field below names the key it is stored under, and both
  // directions use the same one.
  const platform::ScrambleKeys& keys = platform::Keys();
  const uint8_t a = keys.SaveKeyA, b = keys.SaveKeyB, c = keys.SaveKeyC;
  // The file has no tags or lengths between its fields, so an offset is simply the sum of what
  // comes before. Adding, removing or reordering a line here moves everything after it.
  io.Keyed(m.mode, a);
  io.Keyed(m.gameFlags, std::size(m.gameFlags), a);
  io.Keyed(m.gameCounts, std::size(m.gameCounts), b);
  io.Keyed(m.scriptLow, a);
  io.Pair(m.commandCounter);
  io.Keyed(m.spare, a);
  io.Keyed(m.titleHead, std::size(m.titleHead), a);
  io.Pair(m.background);
  io.Keyed(m.systemParts, c);
  for (auto* r : {&m.window, &m.slotA, &m.slotB, &m.pictureList}) io.Record(*r, kEffectFields);
  for (auto& button : m.buttons) io.Button(button);
  for (auto& slot : m.frames) FrameSlot(io, slot);
  for (auto& item : m.menuItems) io.Record(item, kMenuItemFields);
  for (auto& object : m.objects) io.Record(object, kObjectFields);
  io.Keyed(m.music, c);
  io.Keyed(m.namePlate, c);
  io.Keyed(m.menuScript, c);
  io.Pair(m.messageNumber);
  io.Keyed(m.voice, c);
  io.Plain(m.voiceFlag);
  io.Keyed(m.windowStyle, a);
  // The one difference between the layouts. In a slot save the stamp begins at 10,958 and takes 16
  // bytes, and the thumbnail's 147,456 bytes bring the title to 158,430. In a quick save the title
  // itself stands at 10,958.
  if (kind == SaveLayoutKind::Slot) {
    io.Raw(m.stamp.data(), m.stamp.size());
    io.Raw(m.thumbnail.data(), render::ThumbnailBytes);
  }
  io.Keyed(m.title, std::size(m.title), a);
  io.Pair(m.scriptNumber);
  io.MovieScript(m.movieScript);
  io.BackgroundMovie(m.backgroundMovie, m.fakeResume);
  io.Raw(m.animationState, sizeof m.animationState);
  io.Numbers(m.randomSe.entries, std::size(m.randomSe.entries));
  // The entries come first, then these four as single numbers in this order.
  for (auto* v : {&m.randomSe.interval, &m.randomSe.count, &m.randomSe.tickCounter, &m.randomSe.mode})
    io.Numbers(v, 1);
  for (auto* r : {&m.overlay, &m.windowPicture, &m.text}) io.Record(*r, kEffectFields);
  // Written through Fade, not Record, since this is the one effect record whose first fields carry
  // a key.
  io.Fade(m.fade, c);
  io.Record(m.namePosition, kLayoutFields);
  for (auto& r : m.layers) io.Record(r, kEffectFields);
  // Grouped by array, not by slot: the ticks of all three slots, then their waits, and so on.
  for (auto* v : {m.slotTick, m.slotWait, m.slotFrame, m.slotState, m.slotKept}) io.Numbers(v, SlotCount);
  io.Raw(m.waitTable, sizeof m.waitTable);
  io.Numbers(m.phases, SlotCount);
  for (auto* v : {&m.fontOverrideOn, &m.fontOverrideX, &m.fontOverrideY}) io.Numbers(v, 1);
  io.Numbers(m.bgEffects, sound::BgSlotCount);
  io.Numbers(m.bgVoices, sound::BgSlotCount);
  // These 20 bytes and the single one at the end belong to no field, but both directions must step
  // over them to keep the offsets and the file size right.
  io.Zeros(kBgReservedBytes);
  io.Raw(m.bgVoiceArchives, sizeof m.bgVoiceArchives);
  io.Zeros(1);
}

}  // namespace

// 1000 becomes 3 and 235, since 3 x 255 + 235 = 1000. The last value that survives, 65,279,
// becomes 255 and 254; for 65,280 the quotient 256 is cut to 0 and the pair reads back as 0.
std::array<uint8_t, 2> EncodePair(int32_t value) {
  return {static_cast<uint8_t>(value / 255), static_cast<uint8_t>(value % 255)};
}

int32_t DecodePair(uint8_t first, uint8_t second) { return int32_t{first} * 255 + second; }

// The const image makes Walk's Image type const SaveImage, which selects the encoder's overloads
// and keeps the walk from changing it.
std::vector<uint8_t> EncodeSave(const SaveImage& image, SaveLayoutKind kind) {
  Encoder io;
  Walk(io, image, kind);
  return io.out.Bytes();
}

std::optional<SaveImage> DecodeSave(std::span<const uint8_t> bytes, SaveLayoutKind kind) {
  // The exact size is required before anything is read, so a cut file or one of the other layout
  // is refused here.
  if (bytes.size() != LayoutBytes(kind)) return std::nullopt;
  SaveImage image;
  Decoder io(bytes);
  Walk(io, image, kind);
  // Catches a read the reader could not satisfy, so a partly filled image is never returned. After
  // a quick save, the stamp and thumbnail keep their zero defaults.
  if (io.in.Failed()) return std::nullopt;
  return image;
}

}  // namespace savedata
