/*
 * Turns a picture number into the byte range of its item. ReadIndexNumber fetches the numbers from
 * the index; for screen items FindDataOrigin also finds the point their offsets count from, while
 * sprite items use origin 0. PlaceItem then checks the range and cuts it to the file, and item is
 * written only on success.
 */
#include "render/PictureArchive.h"

#include <algorithm>
#include <cstring>

namespace render {
namespace {

constexpr uint8_t kTerminator[8] = {'f', 'f', 'f', 'f', 'f', 'f', 'f', 'f'};
// Entries scanned per read while looking for the terminator.
constexpr size_t kScanEntries = 256;

uint64_t EntryOffset(int64_t entry) { return kIndexStart + kIndexEntryBytes * static_cast<uint64_t>(entry); }

// The item from origin + start to origin + end, cut to the file.
bool PlaceItem(const platform::InputFile& file, uint64_t origin, uint64_t start, uint64_t end, ArchiveItem& item) {
  // Equal start and end pass as an empty item. With origin 100, start 50, end 90 and a file of 170
  // bytes, the offset is 150 and the size 20, not 40.
  if (end < start || origin + start > file.Size()) return false;
  item.offset = origin + start;
  item.size = std::min(end - start, file.Size() - item.offset);
  return true;
}

}  // namespace

uint32_t ReadHex8(const uint8_t* digits) {
  uint32_t value = 0;
  // "0000001f" gives 1 * 16 + 15 = 31.
  for (int i = 0; i < 8; ++i) value = value * 16 + static_cast<uint32_t>(digits[i] >= 'a' ? digits[i] - 87 : digits[i] - 48);
  return value;
}

bool ReadIndexNumber(platform::InputFile& file, int64_t entry, uint32_t& number) {
  // Entries past 2^31 cannot be named by an int picture number; refusing them keeps the offset exact.
  if (entry < 0 || entry > INT32_MAX) return false;
  const uint64_t at = EntryOffset(entry);
  if (at + 8 > file.Size() || !file.Seek(at)) return false;
  uint8_t digits[8];
  if (file.Read(digits, 8) != 8) return false;
  number = ReadHex8(digits);
  return true;
}

bool FindDataOrigin(platform::InputFile& file, int64_t first, uint64_t& origin) {
  if (first < 0 || first > INT32_MAX) return false;
  uint64_t at = EntryOffset(first);
  uint8_t block[kScanEntries * kIndexEntryBytes];
  while (at + 8 <= file.Size()) {
    if (!file.Seek(at)) return false;
    const size_t got = file.Read(block, sizeof block);
    if (got < 8) return false;
    // Only the 8 digits need to be in the block, since the file may end before the entry's second
    // half. Entries begin at multiples of 16 bytes from at, so none straddles two full blocks.
    for (size_t e = 0; e * kIndexEntryBytes + 8 <= got; ++e) {
      if (std::memcmp(block + e * kIndexEntryBytes, kTerminator, 8) == 0) {
        origin = at + e * kIndexEntryBytes + 8;
        return true;
      }
    }
    at += kScanEntries * kIndexEntryBytes;
  }
  return false;
}

bool FindScreenItem(platform::InputFile& file, int n, ArchiveItem& item) {
  uint32_t start = 0, end = 0;
  uint64_t origin = 0;
  // Widened before adding, so that the largest int n does not overflow; the entry past it is then
  // refused.
  if (!ReadIndexNumber(file, n, start) || !ReadIndexNumber(file, int64_t{n} + 1, end) ||
      !FindDataOrigin(file, int64_t{n} + 2, origin))
    return false;
  return PlaceItem(file, origin, start, end, item);
}

bool FindScreenItemStart(platform::InputFile& file, int n, ArchiveItem& item) {
  uint32_t start = 0;
  uint64_t origin = 0;
  if (!ReadIndexNumber(file, n, start) || !FindDataOrigin(file, int64_t{n} + 1, origin)) return false;
  // The end is the file's length as seen from the origin, so the item takes in everything behind
  // its start.
  return PlaceItem(file, origin, start, file.Size() - origin, item);
}

bool FindSpriteItem(platform::InputFile& file, int e, ArchiveItem& item) {
  uint32_t start = 0, end = 0;
  if (!ReadIndexNumber(file, e, start) || !ReadIndexNumber(file, int64_t{e} + 1, end)) return false;
  return PlaceItem(file, 0, start, end, item);
}

}  // namespace render
