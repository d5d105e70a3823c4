// The scene-replay view: the scan that ViewMode runs over the scene ahead, the forward and backward
// steps, the View marks.
#include "story/ReplayView.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "engine/EngineLock.h"
#include "engine/RunFlags.h"
#include "render/EffectRecords.h"
#include "story/Commands.h"
#include "story/Interpreter.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"
#include "story/ScriptReader.h"
#include "story/VariableAccess.h"

namespace story {

ReplayViewStateRecord ReplayViewState{};

namespace {

// The next command from at: its name and integers (digits inside quotes count too). at is left at
// its ';'; false when the block ends first.
bool ScanCommand(std::span<const uint8_t> block, size_t& at, std::string_view& name, ScriptArgs& args) {
  const size_t end = block.size();
  while (at < end && block[at] != '%') ++at;
  if (at >= end) return false;
  const size_t start = ++at;
  while (at < end && block[at] != '(') ++at;
  name = {reinterpret_cast<const char*>(block.data()) + start, at - start};
  args = ScriptArgs{};
  ScriptIntegerReader integers{args.integers};
  while (at < end && block[at] != ';') integers.Take(block[at++]);
  return at < end;
}

// Just past the n-th '#' from at; false when the block ends first.
bool SkipPastBranchMarks(std::span<const uint8_t> block, size_t& at, int n) {
  for (int i = 0; i < n; ++i) {
    while (at < block.size() && block[at] != '#') ++at;
    if (at >= block.size()) return false;
    ++at;
  }
  return true;
}

// GetOmake's listed indexes that are unlocked.
int UnlockedListed(const ScriptArgs& args) {
  int hits = 0;
  for (size_t i = 1; i < kScriptIntegerCount && args.integers[i] > 0; ++i)
    hits += OmakeAt(args.integers[0], args.integers[i]) == 1;
  return hits;
}

}  // namespace

bool StartViewMode(int argument) {
  ReplayViewStateRecord& s = ReplayViewState;
  s = {};
  s.active = 1;
  s.argument = argument;
  s.archive = GetScenarioArchive();
  const std::span<const uint8_t> block = CurrentScenarioBlock();
  size_t at = std::min(ScenarioStore.ScriptPosition, block.size());
  std::string_view name;
  ScriptArgs args;
  while (ScanCommand(block, at, name, args)) {
    if (name == "GetOmake") {
      s.viewableCount += UnlockedListed(args);
      // The scan follows the branch the command takes.
      if (!SkipPastBranchMarks(block, at, OmakeTestHolds(args) ? 1 : 2)) break;
    } else if (name == "View") {
      const int32_t n = args.integers[0];
      if (n >= 0 && n < ReplayMarkCount) {
        s.markPresent[n] = 1;
        s.markPosition[n] = at;
      }
    } else if (name == "ViewDec") {
      --s.viewableCount;
    } else if (name == "ViewMode") {
      break;
    }
  }
  return true;
}

bool ViewModeNext() {
  ReplayViewStateRecord& s = ReplayViewState;
  ++s.stepCounter;
  if (s.viewableCount >= s.stepCounter) return true;
  --s.stepCounter;
  return false;
}

bool ViewModeBack() {
  ReplayViewStateRecord& s = ReplayViewState;
  if (!s.active || engine::RunFlags.ClickWaitCount == 0 || render::AwaitedEffect != 0 || s.stepCounter <= 0)
    return false;
  int mark = std::clamp(s.currentMark, 0, ReplayMarkCount) - 1;
  while (mark >= 0 && !s.markPresent[mark]) --mark;
  if (mark < 0 || s.archive != GetScenarioArchive()) return false;
  engine::EngineLockGuard guard(engine::EngineLock);
  if (!SetScriptPointer(static_cast<int64_t>(s.markPosition[mark]))) return false;
  s.currentMark = mark;
  --s.stepCounter;
  engine::RunFlags.ScriptGoFlag = 1;
  engine::RunFlags.ClickWaitCount = 0;
  return true;
}

bool ClearViewMode() {
  ReplayViewState = {};
  return true;
}

bool SetViewIndex(int n) {
  ReplayViewState.currentMark = n;
  return true;
}

}  // namespace story
