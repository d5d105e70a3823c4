// Moving by script number, by command count, behind a SetScriptPos, and running commands at once.
#include "story/ScriptControl.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "story/Commands.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"
#include "story/ScriptReader.h"
#include "story/StringCopy.h"

namespace story {

char SaveTitle[kSaveTitleBytes]{};

namespace {

// Only the story archive's messages in the story mode count as read.
void MarkRead() {
  if (engine::GameMode == 0 && GetScenarioArchive() == 1) MarkMessageRead(CurrentScriptNumber, MessageNumber);
}

void StartScript(int32_t n) {
  CommandCounter = 0;
  MessageNumber = 0;
  CurrentScriptNumber = n;
  JumpToScript(n);
}

// A ReadScript inside a ReadScript adds its count to the run in progress instead of nesting, so a
// script can't deepen the stack without end; the commands run in the same order either way. A run
// that loops back into itself ends after this many commands.
constexpr int64_t kReadScriptLimit = 1 << 20;
bool readScriptRunning = false;
// Cut short by the tick's budget: the rest runs from the next tick on.
bool readScriptPaused = false;
int64_t readScriptRemaining = 0;
int64_t readScriptRan = 0;

void RunReadScript() {
  engine::EngineLockGuard guard(engine::EngineLock);
  readScriptRunning = true;
  readScriptPaused = false;
  const engine::RunBudget budget;
  for (bool first = true; readScriptRemaining > 0 && readScriptRan < kReadScriptLimit; first = false) {
    // Past the last command, or in a screen that reads nothing, the calls left would do nothing.
    const int mode = engine::GameMode;
    if ((mode >= 50 && mode <= 52) || ScenarioStore.ScriptPosition >= CurrentScenarioBlock().size()) break;
    if (!first && budget.Spent()) {
      readScriptRunning = false;
      readScriptPaused = true;
      return;
    }
    --readScriptRemaining;
    ++readScriptRan;
    ExecuteScriptCommand();
  }
  readScriptRunning = false;
  readScriptRemaining = 0;
  readScriptRan = 0;
  engine::RunFlags.ScriptGoFlag = 1;
}

}  // namespace

int LoadScript(const ScriptArgs& args) {
  MarkRead();
  StartScript(args.integers[0]);
  return 0;
}

int LoadAdvScript(const ScriptArgs& args) {
  std::memset(MessageRecords, 0, sizeof MessageRecords);
  LoadAdvScriptInstant(args);
  return 0;
}

int LoadAdvScriptInstant(const ScriptArgs& args) {
  SelectScenarioArchive(1);
  StartScript(args.integers[0]);
  return engine::kInstantStop;
}

int LoadSysScript(const ScriptArgs& args) {
  MarkRead();
  SelectScenarioArchive(0);
  engine::GameMode = 8;
  StartScript(args.integers[0]);
  return 1;
}

int SkipScript(const ScriptArgs& args) {
  SkipCommands(args.integers[0]);
  AddToCommandCounter(args.integers[0]);
  return 0;
}

// The scan reads names only: every '%' starts one, so text between commands is passed over. A
// count beyond the script's SetScriptPos commands leaves the position at the block's end.
int SetScriptPos(const ScriptArgs& args) {
  CommandCounter = 0;
  JumpToScript(CurrentScriptNumber);
  const std::span<const uint8_t> block = CurrentScenarioBlock();
  size_t at = ScenarioStore.ScriptPosition;
  for (int32_t found = 0; found < args.integers[0];) {
    at = static_cast<size_t>(std::find(block.begin() + static_cast<ptrdiff_t>(at), block.end(), '%') - block.begin());
    if (at == block.size()) break;
    const size_t name = at + 1;
    at = static_cast<size_t>(std::find(block.begin() + static_cast<ptrdiff_t>(name), block.end(), '(') - block.begin());
    AddToCommandCounter(1);
    if (CommandNameIs(block, name, "SetScriptPos")) ++found;
  }
  ScenarioStore.ScriptPosition = at;
  return 1;
}

int ReadScript(const ScriptArgs& args) {
  const int64_t n = std::max<int32_t>(args.integers[0], 0);
  if (readScriptRunning || readScriptPaused) {
    readScriptRemaining += n;
    return 0;
  }
  readScriptRemaining = std::min(n, kReadScriptLimit);
  readScriptRan = 0;
  RunReadScript();
  return 0;
}

bool ReadScriptPaused() { return readScriptPaused; }

void ResumeReadScript() {
  if (readScriptPaused) RunReadScript();
}

void CancelReadScript() {
  // A reset that the run itself reads leaves it going, as it always did.
  if (!readScriptPaused) return;
  readScriptPaused = false;
  readScriptRemaining = 0;
  readScriptRan = 0;
}

int SetTitle(const ScriptArgs& args) {
  CopyString48(SaveTitle, args.strings[0]);
  return 1;
}

}  // namespace story
