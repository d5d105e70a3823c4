// Tests on flags and counters: each picks the branch the script goes on with.
#include <cstddef>

#include "screens/OptionSettings.h"
#include "story/Commands.h"
#include "story/ScriptReader.h"
#include "story/VariableAccess.h"

namespace story {

namespace {

// The listed numbers run from integer `first` up to, not including, the first that is 0 or negative.
template <typename Holds>
bool AllListed(const ScriptArgs& args, size_t first, Holds holds) {
  for (size_t i = first; i < kScriptIntegerCount && args.integers[i] > 0; ++i) {
    if (!holds(args.integers[i])) return false;
  }
  return true;
}

bool FlagIsSet(int32_t n) { return FlagAt(n) == 1; }

int Branch(bool holds) {
  BranchOnTest(holds);
  return 1;
}

}  // namespace

int GetFlag(const ScriptArgs& args) { return Branch(AllListed(args, 0, FlagIsSet)); }

int CheckFlag(const ScriptArgs& args) {
  // At least one set: not every listed flag clear (an empty list has none set).
  return Branch(!AllListed(args, 0, [](int32_t n) { return !FlagIsSet(n); }));
}

bool OmakeTestHolds(const ScriptArgs& args) {
  const int32_t page = args.integers[0];
  const int32_t second = args.integers[1];
  if (second < 0) return true;
  if (second == 0) return OmakeAt(page, 0) == 1;
  return AllListed(args, 1, [page](int32_t i) { return OmakeAt(page, i) == 1; });
}

int GetOmake(const ScriptArgs& args) { return Branch(OmakeTestHolds(args)); }

int GetCount(const ScriptArgs& args) { return Branch(CountAt(args.integers[0]) >= args.integers[1]); }

int CheckCount(const ScriptArgs& args) { return Branch(CountAt(args.integers[0]) == args.integers[1]); }

int ComCount(const ScriptArgs& args) { return Branch(CountAt(args.integers[0]) >= CountAt(args.integers[1])); }

int CheckLCount(const ScriptArgs& args) { return Branch(LCountAt(args.integers[0]) == args.integers[1]); }

// Pages are named 1-3 here; 0 leaves a part out.
int GetMultiFlag(const ScriptArgs& args) {
  const int32_t* v = args.integers;
  const bool flag = v[0] == 0 || FlagAt(v[1]) != 0;
  const bool omake = v[2] == 0 || (v[2] > 0 && OmakeAt(v[2] - 1, v[3]) != 0);
  const bool count = v[4] == 0 || CountAt(v[4]) == v[5];
  return Branch(flag && omake && count);
}

// Unknown to the fast-forward reader; yields in the normal one.
int GetModeFlag(const ScriptArgs&) {
  BranchOnTest(screens::OptionSettings.WindowToggleFlag != 0);
  return 0;
}

}  // namespace story
