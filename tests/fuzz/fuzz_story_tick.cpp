// One logic tick over a script from the input: the story reader's normal step, its skip run, or
// Ctrl's fast-forward, in the story mode the input picks, from a fresh game each time. Every command
// must keep to its tables whatever its arguments; a run ends after a fixed number of commands (the
// budget's clock moves a millisecond at each reading), so each input costs little.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "lib/ScenarioArchive.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "story/GameVariables.h"
#include "story/ScenarioStore.h"

namespace {

uint32_t budgetMs = 0;
uint32_t SteppingClock() { return budgetMs++; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetBackend(platform::Backend::Headless);
  platform::UseVirtualClock(1'000'000);
  engine::SystemIni.Width = 800;
  engine::SystemIni.Height = 600;
  if (!render::InitFrameBuffers()) return 1;
  engine::RunBudgetClock = SteppingClock;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t how = data[0];
  const std::string script(reinterpret_cast<const char*>(data + 1), size - 1);
  const uint8_t key = platform::Keys().ScenarioKey;
  std::vector<uint8_t> archive = tools::BuildScenarioArchive({script, script}, key);
  platform::ScramblePositions(archive, key);
  story::ScenarioStore.systemArchive = archive;
  story::ScenarioStore.storyArchive = std::move(archive);

  std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
  engine::ResetGameState();
  story::GameVariables = {};
  story::SelectScenarioArchive(how & 1);
  engine::GameMode = (how >> 1) & 1;
  engine::RunFlags.AutoSkipFlag = (how >> 2) & 1;
  engine::RunFlags.QuitFlag = 0;
  platform::ResetInputState();
  platform::NoteKeyState(platform::Key::Ctrl, (how >> 3) & 1);

  engine::LogicTick();

  story::FreeScenarioArchives();
  platform::TakeRaisedMessageBoxes();
  platform::FlushMessageBoxes();
  return 0;
}
