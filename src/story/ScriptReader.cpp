#include "story/ScriptReader.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "engine/GameMode.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"
#include "story/Vocabulary.h"

namespace story {

namespace {

// Steps 2-6 of reading a command; nameLength is the name's full length, cut or not.
bool ReadCommand(ScriptArgs& args, size_t& nameLength) {
  args = ScriptArgs{};
  nameLength = 0;
  const std::span<const uint8_t> block = CurrentScenarioBlock();
  const size_t end = block.size();
  size_t at = std::min(ScenarioStore.ScriptPosition, end);
  while (at < end && block[at] != '%') ++at;
  if (at == end) {
    ScenarioStore.ScriptPosition = end;
    return false;
  }
  ++at;
  for (; at < end && block[at] != '('; ++at, ++nameLength) {
    if (nameLength < kScriptNameBytes) args.name[nameLength] = static_cast<char>(block[at]);
  }

  // Integers and strings are counted apart; an index at its count means "past the record".
  ScriptIntegerReader integers{args.integers};
  size_t string = 0;
  while (at < end && block[at] != ';') {
    if (block[at] == '"') {
      size_t length = 0;
      for (++at; at < end && block[at] != '"'; ++at) {
        if (string < kScriptStringCount && length < kScriptStringBytes) {
          args.strings[string][length++] = static_cast<char>(block[at]);
        }
      }
      string = std::min(string + 1, kScriptStringCount);
      // The closing quote and the byte after it are passed over unread, a ';' among them.
      at = std::min(at + 2, end);
      continue;
    }
    integers.Take(block[at]);
    ++at;
  }
  ScenarioStore.ScriptPosition = at;
  return true;
}

}  // namespace

void ScriptIntegerReader::Take(uint8_t b) {
  if (b >= '0' && b <= '9') {
    if (index < kScriptIntegerCount) {
      // Digits wrap modulo 2^32, as a 32-bit register does.
      const uint32_t value = static_cast<uint32_t>(integers[index]) * 10u + (b - '0');
      integers[index] = static_cast<int32_t>(value);
    }
  } else if (b == ',') {
    if (index < kScriptIntegerCount && negative)
      integers[index] = static_cast<int32_t>(0u - static_cast<uint32_t>(integers[index]));
    index = std::min(index + 1, kScriptIntegerCount);
    negative = false;
  } else if (b == '-') {
    // Stands where the comma before a negative value would: the sign waits for the next ','.
    index = std::min(index + 1, kScriptIntegerCount);
    negative = true;
  }
}

bool ReadScriptCommand(ScriptArgs& args) {
  size_t nameLength = 0;
  return ReadCommand(args, nameLength);
}

bool ReadScriptCommand(ScriptArgs& args, size_t& nameLength) { return ReadCommand(args, nameLength); }

int ExecuteScriptCommand() {
  const int mode = engine::GameMode.load();
  if (mode >= 50 && mode <= 52) return kCommandGoOn;
  ScriptArgs args;
  size_t nameLength = 0;
  if (!ReadCommand(args, nameLength)) return kCommandYield;
  CommandCounter = static_cast<int32_t>(static_cast<uint32_t>(CommandCounter) + 1u);
  if (nameLength > kScriptNameBytes) return kCommandYield;
  const ScriptCommand* command = FindScriptCommand(std::string_view(args.name, nameLength));
  if (command == nullptr || command->handler == nullptr) return kCommandYield;
  return command->handler(args);
}

void BranchOnTest(bool holds) { SkipToChar('#', holds ? 1 : 2); }

}  // namespace story
