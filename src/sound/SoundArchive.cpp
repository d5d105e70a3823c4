/*
 * Looks up a sound in an archive's index and reads its compressed or raw bytes into memory.
 * ReadOggEntry and ReadPcmEntry differ in record size and in whether a decoded length is read; the
 * entry they fill in is what ReadSoundPayload needs to size its block and find the bytes. Failure
 * comes back as false, and the entry is written only after every check has passed.
 */
#include "sound/SoundArchive.h"

namespace sound {
namespace {

constexpr uint64_t kIndexStart = 8;

bool ReadField(platform::InputFile& file, uint64_t at, uint32_t& value) {
  uint8_t digits[8];
  return at + 8 <= file.Size() && file.Seek(at) && file.Read(digits, 8) == 8 && ParseSoundHex8(digits, value);
}

bool ReadEntry(platform::InputFile& file, int entry, size_t recordBytes, bool withLength, SoundArchiveEntry& out) {
  if (!file.IsOpen() || entry < 0) return false;
  // Ogg entry 2 starts at 8 + 24 x 2 = 56, has its length at 64 and takes its end from the next
  // record at 80. A negative entry was refused above because the cast would make it huge.
  const uint64_t record = kIndexStart + recordBytes * static_cast<uint64_t>(entry);
  uint32_t offset = 0;
  uint32_t next = 0;
  uint32_t length = 0;
  if (!ReadField(file, record, offset) || !ReadField(file, record + recordBytes, next)) return false;
  if (withLength && !ReadField(file, record + 8, length)) return false;
  // The order of the tests matters: next is known not to be below offset before the subtraction,
  // which could otherwise wrap.
  if (next < offset || next > file.Size() || next - offset > MaxSoundPayloadBytes) return false;
  out = {offset, next - offset, length};
  return true;
}

}  // namespace

bool ParseSoundHex8(const uint8_t* digits, uint32_t& value) {
  uint32_t v = 0;
  for (int i = 0; i < 8; ++i) {
    const uint8_t c = digits[i];
    uint32_t d = 0;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else {
      return false;
    }
    v = v << 4 | d;
  }
  value = v;
  return true;
}

bool ReadOggEntry(platform::InputFile& file, int entry, SoundArchiveEntry& out) {
  return ReadEntry(file, entry, OggRecordBytes, true, out);
}

bool ReadPcmEntry(platform::InputFile& file, int entry, SoundArchiveEntry& out) {
  return ReadEntry(file, entry, PcmRecordBytes, false, out);
}

bool ReadSoundPayload(platform::InputFile& file, const SoundArchiveEntry& entry, size_t spare,
                      std::vector<uint8_t>& block) {
  return platform::TryResize(block, size_t{entry.size} + spare) && file.Seek(entry.offset) && file.Read(block.data(), entry.size) == entry.size;
}

}  // namespace sound
