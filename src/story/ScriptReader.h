#pragma once
// The story-script reader: one "%Name(arguments);" command at the read position, then its handler.
#include <cstddef>
#include <cstdint>

#include "story/ScriptArgs.h"

namespace story {

// The results of ExecuteScriptCommand.
constexpr int kCommandYield = 0;       // the run of commands ends for this tick
constexpr int kCommandGoOn = 1;        // the next command may follow in the same tick
constexpr int kCommandStopSkip = 2;    // auto-skip ends
constexpr int kCommandClick = 3;       // a click is performed

// The reader's integer rules, byte by byte: digits build the current integer (wrapping at 32 bits),
// ',' applies a pending minus and moves to the next integer, '-' moves to the next one and makes
// its sign pending. Integers past kScriptIntegerCount are dropped.
struct ScriptIntegerReader {
  int32_t* integers;  // kScriptIntegerCount of them, zeroed by the caller
  size_t index = 0;
  bool negative = false;
  // Any other byte changes nothing.
  void Take(uint8_t b);
};

// Reads the next command from the read position into args and leaves the position at its ';'
// (at the block's end when the script runs out first). Whatever lies beyond the record's limits is
// dropped. False, args cleared and nothing moved but the position, when no '%' is left.
bool ReadScriptCommand(ScriptArgs& args);
// The same, with the name's full length: longer than kScriptNameBytes, the name was cut.
bool ReadScriptCommand(ScriptArgs& args, size_t& nameLength);

// Reads one command and runs its handler; a name outside the vocabulary does nothing and yields.
// CommandCounter counts every command read. In the option, save and load screens nothing is read
// and the result is kCommandGoOn.
int ExecuteScriptCommand();

// The branch of a test command: the script goes on after the first '#' that follows when the test
// holds, after the second when it doesn't.
void BranchOnTest(bool holds);

}  // namespace story
