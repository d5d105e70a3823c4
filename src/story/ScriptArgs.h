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

// Arguments come from outside and may hold any 32-bit value: arithmetic on them is done in 64 bits
// and the result kept as a 32-bit register keeps it, so in-range results are unchanged and no value
// overflows.
inline int32_t Wrap32(int64_t value) { return static_cast<int32_t>(value); }

}  // namespace story
