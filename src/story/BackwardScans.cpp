/*
 * Searches the current scenario block from ScriptPosition towards its start for the nearest
 * occurrence of a command. BackToAddLoadPos moves the script onto the command found and lowers
 * CommandCounter to match. RestoreVoiceFromScript leaves the position alone and reads the
 * command's arguments into the voice fields of MessageRecords[1]. When the search finds nothing,
 * both return false and change nothing.
 */
#include <algorithm>
#include <optional>

#include "story/MessageRecords.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace story {

std::optional<size_t> FindCommandBackward(std::span<const uint8_t> block, size_t from, std::string_view name,
                                          int64_t& examined) {
  size_t position = std::min(from, block.size());
  while (true) {
    // There is no byte at the end position, so it is stepped over before the read; an empty block
    // ends here without a result.
    while (position == block.size() || block[position] != '%') {
      if (position == 0) return std::nullopt;
      --position;
    }
    ++examined;
    if (CommandNameIs(block, position + 1, name)) return position;
    if (position == 0) return std::nullopt;
    --position;
  }
}

bool BackToAddLoadPos() {
  const std::span<const uint8_t> block = CurrentScenarioBlock();
  int64_t examined = 0;
  const std::optional<size_t> found = FindCommandBackward(block, ScenarioStore.ScriptPosition, "SetAddLoadPos", examined);
  if (!found) return false;
  ScenarioStore.ScriptPosition = *found;
  // The command found is counted as well: with the counter at 40 and three '%' tested, it becomes
  // 37.
  CommandCounter = static_cast<int32_t>(CommandCounter - examined);
  return true;
}

bool RestoreVoiceFromScript() {
  const std::span<const uint8_t> block = CurrentScenarioBlock();
  int64_t examined = 0;
  const std::optional<size_t> found = FindCommandBackward(block, ScenarioStore.ScriptPosition, "SetCVEx", examined);
  if (!found) return false;
  // Digits and ',' up to ';'; a quoted string is passed over with the byte after its closing quote.
  uint32_t values[3] = {};
  size_t index = 0;
  size_t position = *found + 1 + std::string_view("SetCVEx(").size();
  while (position < block.size() && block[position] != ';') {
    const uint8_t b = block[position];
    if (b == '"') {
      size_t close = position + 1;
      while (close < block.size() && block[close] != '"') ++close;
      // In 12,3,"a",1; this skips the comma after the string too, so the 1 lands in values[2].
      position = std::min(close + 2, block.size());
      continue;
    }
    if (b == ',') {
      ++index;
    } else if (b >= '0' && b <= '9' && index < 3) {
      values[index] = values[index] * 10 + (b - '0');
    }
    ++position;
  }
  MessageRecord& record = MessageRecords[1];
  record.voiceNumber = static_cast<int32_t>(values[0]);
  record.voiceCharacter = static_cast<int32_t>(values[1]);
  record.speakerPosition = static_cast<int32_t>(values[2]);
  return true;
}

}  // namespace story
