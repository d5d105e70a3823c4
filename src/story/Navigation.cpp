/*
 * Decodes a scenario block's index and moves ScenarioStore.ScriptPosition by plain byte search. A
 * jump reads the script's offset, walks the index to its terminator to learn the data origin, and
 * adds the two. The forward scans work on a local position and store it once, on success or at the
 * block's end. Commands are recognised by '%', a name and '(', so a '%' inside text counts as
 * well.
 */
#include "story/Navigation.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "story/ScenarioStore.h"

namespace story {

namespace {

// A from past the end is clamped, which keeps the iterator in range. Not found is reported as
// block.size(), the value the callers test for.
size_t FindForward(std::span<const uint8_t> block, size_t from, uint8_t c) {
  const auto it = std::find(block.begin() + static_cast<ptrdiff_t>(std::min(from, block.size())), block.end(), c);
  return static_cast<size_t>(it - block.begin());
}

}  // namespace

// Other bytes than lower-case hexadecimal digits count by the same rule (value minus '0' below 'a'),
// wrapping, so a damaged entry gives a wrong number but no overrun.
bool ReadIndexEntry(std::span<const uint8_t> block, uint64_t n, uint32_t& value) {
  const uint64_t at = 8 + 16 * n;
  // The first test keeps the subtraction from wrapping. Entry 2 starts at byte 40 and needs bytes
  // 40 to 47.
  if (at > block.size() || block.size() - at < 8) return false;
  value = 0;
  for (size_t i = 0; i < 8; ++i) {
    const uint32_t b = block[at + i];
    // The digits "0000001f" give 1 * 16 + 15 = 31.
    value = value * 16 + (b < 'a' ? b - '0' : b - 'a' + 10);
  }
  return true;
}

bool CommandNameIs(std::span<const uint8_t> block, size_t start, std::string_view name) {
  // One byte more than the name has to remain, for the '(': "CP_Start" needs nine.
  if (start > block.size() || block.size() - start <= name.size()) return false;
  return std::memcmp(block.data() + start, name.data(), name.size()) == 0 && block[start + name.size()] == '(';
}

bool JumpToScript(int n) {
  if (n < 0) return false;
  const std::span<const uint8_t> block = CurrentScenarioBlock();
  uint32_t offset = 0;
  if (!ReadIndexEntry(block, static_cast<uint64_t>(n), offset)) return false;
  uint64_t entry = static_cast<uint64_t>(n) + 1;
  uint32_t value = 0;
  while (true) {
    if (!ReadIndexEntry(block, entry, value)) return false;
    if (value == IndexTerminator) break;
    ++entry;
  }
  // The origin is just past the terminator's digits. With the terminator at entry 3 and offset 32,
  // the target is 8 + 48 + 8 + 32 = 96. The sum is 64-bit, so a large offset can't wrap back into
  // the block.
  const uint64_t target = 8 + 16 * entry + 8 + uint64_t{offset};
  if (target > block.size()) return false;
  ScenarioStore.ScriptPosition = static_cast<size_t>(target);
  return true;
}

std::optional<int64_t> CountScriptCommands(std::span<const uint8_t> block, int n) {
  if (n < 0) return std::nullopt;
  std::vector<uint32_t> offsets;
  uint32_t value = 0;
  for (uint64_t entry = 0;; ++entry) {
    if (!ReadIndexEntry(block, entry, value)) return std::nullopt;
    if (value == IndexTerminator) break;
    offsets.push_back(value);
  }
  if (static_cast<size_t>(n) >= offsets.size()) return std::nullopt;
  const uint64_t origin = 8 + 16 * uint64_t{offsets.size()} + 8;
  const uint64_t start = origin + offsets[static_cast<size_t>(n)];
  if (start > block.size()) return std::nullopt;
  uint64_t end = block.size();
  // The index needn't be in block order, so the end is the nearest start beyond this one. Offsets
  // 0, 50, 20 make script 0 end at 20; a script sharing the same start is passed over.
  for (uint32_t offset : offsets)
    if (origin + offset > start) end = std::min(end, origin + offset);
  return std::count(block.begin() + static_cast<ptrdiff_t>(start), block.begin() + static_cast<ptrdiff_t>(end), '%');
}

// Number and counter are set whatever JumpToScript returns; when it fails, the read position stays
// where it was.
void EnterScript(int n) {
  CurrentScriptNumber = n;
  CommandCounter = 0;
  JumpToScript(n);
}

bool SkipToChar(char c, int n) {
  const std::span<const uint8_t> block = CurrentScenarioBlock();
  size_t position = ScenarioStore.ScriptPosition;
  for (int i = 0; i < n; ++i) {
    position = FindForward(block, position, static_cast<uint8_t>(c));
    if (position == block.size()) {
      ScenarioStore.ScriptPosition = position;
      return false;
    }
    ++position;
  }
  ScenarioStore.ScriptPosition = position;
  return true;
}

bool SkipCommands(int n) { return SkipToChar('%', n); }

bool SkipPastCommandNamed(std::string_view name) {
  const std::span<const uint8_t> block = CurrentScenarioBlock();
  size_t position = ScenarioStore.ScriptPosition;
  while ((position = FindForward(block, position, '%')) < block.size()) {
    // Stepping past the '%' first lets the search move on when the name doesn't match.
    ++position;
    if (CommandNameIs(block, position, name)) {
      ScenarioStore.ScriptPosition = position + name.size();
      return true;
    }
  }
  ScenarioStore.ScriptPosition = block.size();
  return false;
}

bool SetScriptPointer(int64_t offset) {
  if (offset < 0 || static_cast<uint64_t>(offset) > CurrentScenarioBlock().size()) return false;
  ScenarioStore.ScriptPosition = static_cast<size_t>(offset);
  return true;
}

bool FindCheckpoint(int n) {
  const std::span<const uint8_t> block = CurrentScenarioBlock();
  size_t position = ScenarioStore.ScriptPosition;
  while (true) {
    position = FindForward(block, position, '%');
    if (position == block.size()) break;
    ++position;
    // The result is only kept here. The arguments of other commands are read too, so that the scan
    // passes their ';' and takes no '%' between the parentheses for a command.
    const bool checkpoint = CommandNameIs(block, position, "CP_Start");
    position = FindForward(block, position, '(');
    if (position == block.size()) break;
    // Integer 0 is the digits up to the first ',' or '-'; quotes mean nothing here.
    uint32_t first = 0;
    bool inFirst = true;
    for (++position; position < block.size() && block[position] != ';'; ++position) {
      const uint8_t b = block[position];
      if (b == ',' || b == '-') {
        inFirst = false;
      } else if (inFirst && b >= '0' && b <= '9') {
        // Bytes that aren't digits are skipped, so "1a2" reads as 12; the unsigned arithmetic
        // wraps on overlong numbers.
        first = first * 10 + (b - '0');
      }
    }
    if (position == block.size()) break;
    if (checkpoint && static_cast<int32_t>(first) == n) {
      ScenarioStore.ScriptPosition = position;
      return true;
    }
  }
  ScenarioStore.ScriptPosition = block.size();
  return false;
}

bool RestoreScriptPointer() {
  if (!ScenarioStore.CallReturnPosition) return false;
  // Copied out before the reset destroys it. The saved pointer is spent even if the move below
  // fails.
  const ScriptPointer saved = *ScenarioStore.CallReturnPosition;
  ScenarioStore.CallReturnPosition.reset();
  // The archive has to be switched first, because SetScriptPointer checks the offset against the
  // current block.
  SelectScenarioArchive(saved.archive);
  return SetScriptPointer(static_cast<int64_t>(saved.offset));
}

}  // namespace story
