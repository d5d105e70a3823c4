#pragma once
// The byte layout of the save files. A save is built in memory block by block and written whole;
// a load takes the checked bytes back block by block. Inside a block every field sits at an
// explicit offset, numbers little-endian, never a struct dumped as it lies in memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace savedata {

// A 32-bit number at offset, least significant byte first (the settings files use them too).
void PutLe32(std::span<uint8_t> block, size_t offset, int32_t value);
int32_t GetLe32(std::span<const uint8_t> block, size_t offset);

// Appends blocks to a save being built.
class SaveLayoutWriter {
 public:
  // The next n bytes of the file, zeroed, for the caller to fill.
  std::span<uint8_t> Take(size_t n);
  void PutByte(uint8_t value);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  size_t Position() const { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
};

// Takes blocks from a save's bytes in file order. Reading past the end gives zeros and marks the
// reader failed; callers check the size first, so that only guards a fault of the layout.
class SaveLayoutReader {
 public:
  explicit SaveLayoutReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  std::span<const uint8_t> Take(size_t n);
  uint8_t TakeByte();
  void Skip(size_t n);
  size_t Position() const { return position_; }
  bool Failed() const { return failed_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  bool failed_ = false;
  std::vector<uint8_t> zeros_;
};

}  // namespace savedata
