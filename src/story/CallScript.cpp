#include "story/CallScript.h"

#include "engine/GameMode.h"
#include "story/Commands.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace story {

CallLevelRecord CallScriptRecord;

// A second call before the return replaces the saved caller.
int CallScript(const ScriptArgs& args) {
  const int32_t script = args.integers[0];
  CallScriptRecord = {1, CurrentScriptNumber, CommandCounter, MessageNumber, script};
  ScenarioStore.CallReturnPosition = ScriptPointer{GetScenarioArchive(), ScenarioStore.ScriptPosition};
  MessageNumber = 0;
  SelectScenarioArchive(1);
  JumpToScript(script);
  FindCheckpoint(args.integers[1]);
  CurrentScriptNumber = script;
  CommandCounter = 0;
  return 1;
}

// Only a call made in the story mode returns; the caller goes on after its CallScript.
int CP_End(const ScriptArgs&) {
  if (engine::GameMode != 1 || CallScriptRecord.active == 0 || !ScenarioStore.CallReturnPosition) return 0;
  RestoreScriptPointer();
  CallScriptRecord.active = 0;
  CurrentScriptNumber = CallScriptRecord.callerScript;
  CommandCounter = CallScriptRecord.callerCommandCount;
  MessageNumber = CallScriptRecord.callerMessageNumber;
  return 0;
}

int ReleaseScript(const ScriptArgs&) {
  CallScriptRecord.active = 0;
  return 0;
}

}  // namespace story
