// The fast-forward reader over a generated scenario of 100,000 mixed commands (flags, counters and
// their tests, backgrounds, messages without waits) that ends without a stop; reports commands a
// second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameMode.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "lib/ScenarioArchive.h"
#include "platform/Keys.h"
#include "story/FastForwardReader.h"
#include "story/GameVariables.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace {

constexpr int kCommands = 100'000;
constexpr uint8_t kKey = 0x5D;

// One stretch of 20 commands; each test is followed by both of its branch marks, so whichever branch
// it takes, every command is read.
const char* const kStretch[] = {
    "%SetFlag(3);",          "%EraseFlag(4);",       "%GetFlag(3);##",        "%AddCount(1,1);",
    "%SumCount(1,1);",       "%CheckFlag(4);##",     "%SetLCount(2,5);",     "%AddLCount(2,3);",
    "%SetCount(5,9);",       "%GetCount(5,3);##",    "%RandCount(6,0,10);",  "%ComCount(5,6);##",
    "%SetOmake(1,7);",       "%GetOmake(1,7);##",    "%EraseBackGround();",  "%FadeIN();",
    "%SetMessage(\"\x82\xa0\x82\xa2\x82\xa4\");", "%EraseMessage();",    "%EffectFadeIn();",      "%SetTitle(\"t\");",
};

std::string Scenario() {
  std::string script;
  for (int i = 0; i < kCommands; ++i) script += kStretch[i % std::size(kStretch)];
  return script;
}

void BM_FastForward(benchmark::State& state) {
  std::vector<uint8_t> archive = tools::BuildScenarioArchive({Scenario()}, kKey);
  platform::ScramblePositions(archive, kKey);
  story::ScenarioStore.storyArchive = std::move(archive);
  engine::GameMode = 1;
  int64_t commands = 0;
  for (auto _ : state) {
    story::SelectScenarioArchive(1);
    story::JumpToScript(0);
    story::CommandCounter = 0;
    engine::RunFlags.ScriptGoFlag = 1;
    while (story::ExecuteScriptCommandInstant() != engine::kInstantStop) {
    }
    commands += story::CommandCounter;
  }
  if (commands / static_cast<int64_t>(state.iterations()) != kCommands) state.SkipWithError("not every command was read");
  state.counters["commands/s"] = benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_FastForward)->Unit(benchmark::kMillisecond);

}  // namespace
