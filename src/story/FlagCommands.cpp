// Setting and clearing story flags and unlock flags.
#include "story/Commands.h"
#include "story/VariableAccess.h"

namespace story {

int SetFlag(const ScriptArgs& args) {
  SetFlagAt(args.integers[0], 1);
  return 1;
}

int EraseFlag(const ScriptArgs& args) {
  SetFlagAt(args.integers[0], 0);
  return 1;
}

int SetOmake(const ScriptArgs& args) {
  SetOmakeAt(args.integers[0], args.integers[1], 1);
  return 1;
}

int EraseOmake(const ScriptArgs& args) {
  SetOmakeAt(args.integers[0], args.integers[1], 0);
  return 1;
}

}  // namespace story
