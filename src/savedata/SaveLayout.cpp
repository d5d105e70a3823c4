/*
 * Hands out consecutive blocks of a save's bytes, growing the buffer when writing and advancing a
 * position when reading.
 */
#include "savedata/SaveLayout.h"

namespace savedata {

void PutLe32(std::span<uint8_t> block, size_t offset, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) block[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t GetLe32(std::span<const uint8_t> block, size_t offset) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(block[offset + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

std::span<uint8_t> SaveLayoutWriter::Take(size_t n) {
  const size_t at = bytes_.size();
  // Growing may move the buffer, so a span from an earlier Take has to be filled before the next
  // Take or PutByte.
  bytes_.resize(at + n, 0);
  return std::span<uint8_t>(bytes_).subspan(at, n);
}

void SaveLayoutWriter::PutByte(uint8_t value) { bytes_.push_back(value); }

std::span<const uint8_t> SaveLayoutReader::Take(size_t n) {
  // position_ never exceeds the size, so this subtraction can't wrap, whereas position_ + n could.
  if (failed_ || n > bytes_.size() - position_) {
    failed_ = true;
    zeros_.assign(n, 0);
    return zeros_;
  }
  const auto block = bytes_.subspan(position_, n);
  position_ += n;
  return block;
}

uint8_t SaveLayoutReader::TakeByte() { return Take(1)[0]; }

void SaveLayoutReader::Skip(size_t n) { Take(n); }

}  // namespace savedata
