#pragma once
// Every command name the story readers know, with its owner, what its normal form returns and how
// the fast-forward reader treats it. Both readers dispatch from this one list.
#include <array>
#include <cstdint>
#include <string_view>

#include "story/ScriptArgs.h"

namespace story {

enum class Subsystem : uint8_t { Story, Sound, Movie };

// Unknown: outside the fast-forward vocabulary. GoesOn: known, the run goes on. Stops: the run
// always stops there. MayStop: it stops in some cases.
enum class FastForward : uint8_t { Unknown, GoesOn, Stops, MayStop };

// The results a command's normal form can give, bit r for result r.
using ResultSet = uint8_t;
constexpr ResultSet kYields = 1u << 0;
constexpr ResultSet kGoesOn = 1u << 1;
constexpr ResultSet kYieldsOrGoesOn = kYields | kGoesOn;
constexpr ResultSet kEndsPage = kYields | 1u << 2 | 1u << 3;  // MoveAll: 0, 2 or 3
constexpr ResultSet kClicks = 1u << 3;

using CommandHandler = int (*)(const ScriptArgs&);

struct ScriptCommand {
  std::string_view name;  // matched byte for byte; the misspellings are the scripts' own
  Subsystem owner;
  ResultSet results;
  FastForward fastForward;
  CommandHandler handler;  // the normal form; null for the name only the fast-forward reader knows
  CommandHandler instant;  // the fast-forward form; null for the names that reader doesn't know
};

constexpr size_t kScriptVocabularySize = 237;
extern const std::array<ScriptCommand, kScriptVocabularySize> ScriptVocabulary;

// The entry named exactly name, or null.
const ScriptCommand* FindScriptCommand(std::string_view name);

}  // namespace story
