#pragma once
// The index of the picture archives: from byte 8, 16-byte entries whose first 8 bytes are a number
// in lowercase hexadecimal. Item n lies between the numbers of entries n and n + 1.
//   Screen archives ("Data00.qvx", "Data07.qvx"): offsets from the data origin, which lies right
//   behind the 8 digits of a terminator entry "ffffffff" after the end entry.
//   Sprite archives ("data01.qvx", "data08.qvx", "data05.qvx" as sprites): absolute file offsets.
// Every walk is bounded by the file: a damaged index makes it fail, never read past the end or spin.
#include <cstdint>

#include "platform/Files.h"

namespace render {

constexpr uint64_t kIndexStart = 8;
constexpr uint64_t kIndexEntryBytes = 16;

// 8 digits: a byte at or above 'a' counts its value - 87, any other its value - 48.
uint32_t ReadHex8(const uint8_t* digits);

// Where an item's data lies in the file; size is cut to what the file holds.
struct ArchiveItem {
  uint64_t offset = 0;
  uint64_t size = 0;
};

// Entry n's number; false when the entry lies outside the file.
bool ReadIndexNumber(platform::InputFile& file, int64_t entry, uint32_t& number);

// The data origin: right behind the first "ffffffff" entry from entry first on. False when none.
bool FindDataOrigin(platform::InputFile& file, int64_t first, uint64_t& origin);

// Screen item n: start at entry n, end at entry n + 1, the terminator searched from n + 2. False when
// an entry is missing, the end lies before the start, or the start lies past the end of the file.
bool FindScreenItem(platform::InputFile& file, int n, ArchiveItem& item);

// The slideshow's walk: no end offset; the terminator is searched from entry n + 1. The size runs to
// the end of the file.
bool FindScreenItemStart(platform::InputFile& file, int n, ArchiveItem& item);

// Sprite entry e with absolute offsets; false as for FindScreenItem.
bool FindSpriteItem(platform::InputFile& file, int e, ArchiveItem& item);

}  // namespace render
