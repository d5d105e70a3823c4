#pragma once
// The argument record of one story command. Each reading has its own, so a command that runs
// further commands (a block, a random group) keeps its arguments.
#include <cstddef>
#include <cstdint>

namespace story {

constexpr size_t kScriptNameBytes = 63;
constexpr size_t kScriptIntegerCount = 10;
constexpr size_t kScriptStringCount = 6;
constexpr size_t kScriptStringBytes = 199;

// Unset integers are 0 and unset strings empty; the name and strings are always terminated.
struct ScriptArgs {
  char name[kScriptNameBytes + 1];
  int32_t integers[kScriptIntegerCount];
  char strings[kScriptStringCount][kScriptStringBytes + 1];
};

// The i-th integer of a command.
inline int32_t Arg(const ScriptArgs& a, int i) { return a.integers[i]; }

}  // namespace story
