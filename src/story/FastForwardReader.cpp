#include "story/FastForwardReader.h"

#include <string_view>

#include "engine/GameMode.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "story/Commands.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"
#include "story/ScriptReader.h"
#include "story/Vocabulary.h"

namespace story {

namespace {


// The scene skip follows LoadScript into other scripts, so a stretch that jumps back into itself
// before its EndSkip would never end; it ends after this many commands.
constexpr int kEndSkipCommandLimit = 1 << 20;

}  // namespace

int ExecuteScriptCommandInstant() {
  ScriptArgs args;
  size_t nameLength = 0;
  if (!ReadScriptCommand(args, nameLength)) return engine::kInstantStop;
  AddToCommandCounter(1);
  if (nameLength > kScriptNameBytes) return kCommandGoOn;
  const ScriptCommand* command = FindScriptCommand(std::string_view(args.name, nameLength));
  if (command == nullptr || command->instant == nullptr) return kCommandGoOn;

  const bool wasGoing = engine::RunFlags.ScriptGoFlag != 0;
  const int result = command->instant(args);
  const bool stops = command->fastForward == FastForward::Stops ||
                     (command->fastForward == FastForward::MayStop && result == engine::kInstantStop);
  if (stops) return engine::kInstantStop;
  // Caption mode and the other modes have their own click and step rules: the normal reader
  // takes over there, as it does for the commands this reader passes over.
  if (!engine::InStoryMode()) return engine::kInstantStop;
  // Nothing waits here, so a form that goes on never leaves the script waiting: no click would end
  // that wait if the run then stopped at a command that isn't a page end.
  if (wasGoing) engine::RunFlags.ScriptGoFlag = 1;
  return kCommandGoOn;
}

bool FastForwardToEndSkip() {
  for (int n = 0; n < kEndSkipCommandLimit; ++n) {
    ScriptArgs args;
    size_t nameLength = 0;
    if (!ReadScriptCommand(args, nameLength)) return true;
    AddToCommandCounter(1);
    if (nameLength > kScriptNameBytes) continue;
    const std::string_view name(args.name, nameLength);
    if (name == "SetTitle") {
      SetTitle(args);
    } else if (name == "SetFlag") {
      SetFlag(args);
    } else if (name == "SetOmake") {
      SetOmake(args);
    } else if (name == "GetFlag") {
      GetFlag(args);
    } else if (name == "LoadScript") {
      MessageNumber = 0;
      EnterScript(args.integers[0]);
    } else if (name == "EndSkip") {
      return true;
    }
  }
  return true;
}

}  // namespace story
