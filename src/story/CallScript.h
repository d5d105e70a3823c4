#pragma once
// One level of call and return between the archives: a system script calls a checkpoint of a
// story script with CallScript and gets its place back at CP_End.
#include <cstdint>

namespace story {

struct CallLevelRecord {
  uint8_t active = 0;  // 1 while the call may be returned from
  int32_t callerScript = 0;
  int32_t callerCommandCount = 0;
  int32_t callerMessageNumber = 0;
  int32_t calledScript = 0;
};

extern CallLevelRecord CallScriptRecord;

}  // namespace story
