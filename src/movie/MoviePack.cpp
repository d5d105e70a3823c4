/*
 * Reads one entry of a movie pack into memory and serves it to the decoder. A pack is a count,
 * then one size per entry, each number 8 characters long, then the entries end to end.
 * LoadMpgPackMovie hands the bytes to a memory source, while CStreamInput loads them in its
 * constructor and afterwards reads and seeks in its own copy.
 */
#include "movie/MoviePack.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "movie/MemoryMovie.h"
#include "platform/Files.h"
#include "platform/Keys.h"

namespace movie {
namespace {

constexpr uint64_t kDigits = 8;

// 8 characters read as the C library's base-16 reading does (leading blanks, a sign and "0x"
// taken, stopping at the first other character), the low 32 bits XOR the pack constant.
bool ReadPackNumber(platform::InputFile& file, uint32_t& value) {
  // The ninth byte stays zero and ends the text for strtoll.
  char text[kDigits + 1]{};
  if (file.Read(text, kDigits) != kDigits) return false;
  const long long parsed = std::strtoll(text, nullptr, 16);
  value = static_cast<uint32_t>(parsed) ^ platform::Keys().PackConstant;
  return true;
}

}  // namespace

PackRead ReadMoviePackEntry(const char* pack, int entry, std::vector<uint8_t>& data) {
  // Cleared first and filled only after the last check, so every result but Ok leaves it empty.
  data.clear();
  platform::InputFile file(pack ? pack : "");
  if (!file.IsOpen()) return PackRead::NoFile;
  uint32_t count = 0;
  if (!ReadPackNumber(file, count)) return PackRead::Refused;
  const auto n = static_cast<int32_t>(count);
  // Counts of 2^31 and more turn negative in the cast and are refused here, before n sizes the
  // table.
  if (n < 1 || n > MaxPackEntries || entry < 0 || entry >= n) return PackRead::Refused;
  uint64_t start = kDigits * (1 + static_cast<uint64_t>(n));
  uint32_t size = 0;
  // With n = 3 and sizes 100, 50 and 70, entry 2 starts at 8 x 4 + 100 + 50 = 182. The loop reads
  // every size, so a table cut short refuses even its early entries.
  for (int i = 0; i < n; ++i) {
    uint32_t s = 0;
    if (!ReadPackNumber(file, s)) return PackRead::Refused;
    if (i < entry) start += s;
    if (i == entry) size = s;
  }
  if (start > file.Size()) return PackRead::Refused;
  // An entry running past the file's end is cut: start 182, size 70 and a 200-byte file give 18
  // bytes. The check above keeps the subtraction from wrapping.
  const uint64_t held = std::min<uint64_t>(size, file.Size() - start);
  if (!file.Seek(start)) return PackRead::Refused;
  data.resize(static_cast<size_t>(held));
  data.resize(file.Read(data.data(), data.size()));
  platform::ScrambleMovieEntryHead(data, platform::Keys().PackSeed);
  return PackRead::Ok;
}

// False only when the pack can't be opened; a refused entry still returns true and is held as an
// empty movie.
bool LoadMpgPackMovie(const char* pack, int entry) {
  auto data = std::make_shared<std::vector<uint8_t>>();
  const bool found = ReadMoviePackEntry(pack, entry, *data) != PackRead::NoFile;
  // Held even when empty, so that a movie run from it ends at once instead of never.
  OpenMemoryGraph(platform::MakeMemoryByteSource(std::move(data)), "mpeg", pack, entry);
  return found;
}

CStreamInput::CStreamInput(const char* pack, int64_t position, int entry) : pack_(pack ? pack : ""), entry_(entry) {
  ReadMoviePackEntry(pack_.c_str(), entry, data_);
  if (position >= 0) position_ = static_cast<uint64_t>(position);
}

// The end shows in the count, not the result: at position 90 of 100 a request for 20 gives 10, the
// next gives 0, both Ok.
StreamResult CStreamInput::Read(void* buffer, uint32_t count, uint32_t* read) {
  uint32_t n = 0;
  if (position_ < data_.size()) {
    n = static_cast<uint32_t>(std::min<uint64_t>(count, data_.size() - position_));
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
  }
  if (read) *read = n;
  return StreamResult::Ok;
}

StreamResult CStreamInput::Seek(int64_t move, uint32_t origin, uint64_t* newPosition) {
  int64_t base;
  if (origin == StreamSeekSet) base = 0;
  else if (origin == StreamSeekCur) base = static_cast<int64_t>(position_);
  else if (origin == StreamSeekEnd) base = static_cast<int64_t>(data_.size());
  else return StreamResult::InvalidFunction;
  // Positions stay far below 2^63: the entry is held in memory.
  if (move < -base) return StreamResult::InvalidFunction;
  // With 100 bytes, -30 from the end gives 70, while -101 was refused above with the position
  // unchanged. Positions past the end are accepted, and Read then gives 0 bytes.
  position_ = static_cast<uint64_t>(base + move);
  if (newPosition) *newPosition = position_;
  return StreamResult::Ok;
}

StreamResult CStreamInput::Stat(StreamStat* stat) const {
  if (!stat) return StreamResult::InvalidPointer;
  *stat = StreamStat{};
  stat->size = data_.size();
  return StreamResult::Ok;
}

// The copy reads the pack again, so it owns its bytes, and it starts at the present position.
StreamResult CStreamInput::Clone(std::unique_ptr<CStreamInput>* out) const {
  if (!out) return StreamResult::InvalidPointer;
  try {
    *out = std::make_unique<CStreamInput>(pack_.c_str(), static_cast<int64_t>(position_), entry_);
  } catch (const std::bad_alloc&) {
    return StreamResult::InsufficientMemory;
  }
  return StreamResult::Ok;
}

size_t CStreamInput::ReadBytes(uint8_t* out, size_t count) {
  uint32_t n = 0;
  Read(out, static_cast<uint32_t>(std::min<size_t>(count, UINT32_MAX)), &n);
  return n;
}

bool CStreamInput::SeekTo(int64_t position) {
  // Stricter than Seek: the end itself is allowed, anything past it is not.
  if (position < 0 || static_cast<uint64_t>(position) > data_.size()) return false;
  return Seek(position, StreamSeekSet, nullptr) == StreamResult::Ok;
}

int64_t CStreamInput::TotalSize() { return static_cast<int64_t>(data_.size()); }

// Null when memory runs out, because the inner Clone then leaves copy unset.
std::unique_ptr<platform::MovieByteSource> CStreamInput::Clone() {
  std::unique_ptr<CStreamInput> copy;
  Clone(&copy);
  return copy;
}

}  // namespace movie
