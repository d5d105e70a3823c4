#pragma once
// The sound archives. Bytes 0-7 are not read; then one record per entry:
//   Ogg entries (24 bytes): payload offset, decoded length (bytes of 16-bit PCM), an unread field;
//   raw PCM entries (16 bytes): payload offset, an unread field;
// each field 8 lowercase hexadecimal digits, most significant first. An entry's payload ends where
// the next record's offset points, so a record behind the last entry holds the end.
// Every index is checked: a record past the file, a digit that is not one, a next offset below
// the current or a payload past the file's end is a damaged archive.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Files.h"

namespace sound {

constexpr size_t OggRecordBytes = 24;
constexpr size_t PcmRecordBytes = 16;
// Nothing the engine plays is this big; a damaged index must not ask for more.
constexpr uint32_t MaxSoundPayloadBytes = 64u << 20;

struct SoundArchiveEntry {
  uint32_t offset = 0;
  uint32_t size = 0;           // offset of the next record - offset
  uint32_t decodedLength = 0;  // Ogg entries only
};

// 8 lowercase hexadecimal digits; false on any other byte.
bool ParseSoundHex8(const uint8_t* digits, uint32_t& value);

bool ReadOggEntry(platform::InputFile& file, int entry, SoundArchiveEntry& out);
bool ReadPcmEntry(platform::InputFile& file, int entry, SoundArchiveEntry& out);

// The payload into a fresh block of payload + spare bytes (zeroed); false when it can't be read.
bool ReadSoundPayload(platform::InputFile& file, const SoundArchiveEntry& entry, size_t spare,
                      std::vector<uint8_t>& block);

}  // namespace sound
