#pragma once
// Movie packs: one file holding movies back to back behind a table of sizes in hexadecimal text
//   [0] 8 digits: the entry count XOR PackConstant   [8] 8 digits a size, each XOR PackConstant
//   [8 + 8n] the entries; the first bytes of each scrambled from PackSeed (ScrambleMovieEntryHead).
// The stream input serves one entry from memory to the Windows Media demuxer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MovieDecoder.h"

namespace movie {

constexpr int MaxPackEntries = 64;

enum class PackRead { Ok, NoFile, Refused };
// Entry `entry` of the pack at game path `pack`, unscrambled. Refused: a count outside 1-64, an
// entry not below it, a table cut short, or an entry starting past the end of the file; an entry
// running past the end is cut to what the file holds.
PackRead ReadMoviePackEntry(const char* pack, int entry, std::vector<uint8_t>& data);

// An MPEG-1 entry held as the memory movie (not run; held even when unreadable). False when the
// pack can't be opened.
bool LoadMpgPackMovie(const char* pack, int entry);

enum class StreamResult { Ok, InvalidFunction, InvalidPointer, InsufficientMemory };
enum StreamOrigin : uint32_t { StreamSeekSet = 0, StreamSeekCur = 1, StreamSeekEnd = 2 };
struct StreamStat {
  uint64_t size = 0;
};

// One pack entry read whole when made; reads never leave it. A pack that can't be read gives an
// empty stream.
class CStreamInput : public platform::MovieByteSource {
 public:
  CStreamInput(const char* pack, int64_t position, int entry);

  // Copies min(count, size - position) bytes, none at or past the end.
  StreamResult Read(void* buffer, uint32_t count, uint32_t* read);
  // From the start, the position or the end. A position before 0 is refused and nothing moves.
  StreamResult Seek(int64_t move, uint32_t origin, uint64_t* newPosition);
  StreamResult Stat(StreamStat* stat) const;
  // A new stream on the same pack, position and entry, the entry read again from the file.
  StreamResult Clone(std::unique_ptr<CStreamInput>* out) const;

  size_t ReadBytes(uint8_t* out, size_t count) override;
  bool SeekTo(int64_t position) override;
  int64_t TotalSize() override;
  std::unique_ptr<platform::MovieByteSource> Clone() override;

 private:
  std::string pack_;
  int entry_;
  std::vector<uint8_t> data_;
  uint64_t position_ = 0;
};

}  // namespace movie
