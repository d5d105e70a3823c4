/*
 * Reads the two scenario archives into memory whole, unscrambles them and tracks which one is
 * being read and where. LoadScenarioArchives fills both blocks and then selects archive 0; from
 * there readers take CurrentScenarioBlock and index it with ScriptPosition. The two belong
 * together, so a change of archive also sends the position back to 0.
 */
#include "story/ScenarioStore.h"

#include <string>
#include <string_view>

#include "engine/MissingFile.h"
#include "platform/Files.h"
#include "platform/Keys.h"

namespace story {

ScenarioStoreRecord ScenarioStore;
int32_t CurrentScriptNumber = 0;
int32_t CommandCounter = 0;
int32_t MessageNumber = 0;

namespace {

// Error codes: no such file; the file is there but can't be read.
constexpr std::string_view kNoFileCode = "0x08579502";
constexpr std::string_view kUnreadableCode = "0x18579502";

bool LoadArchive(std::string_view fileName, std::vector<uint8_t>& block) {
  // Used only to pick the error code when the read fails: an absent size counts as 0 and gives the
  // no-file code.
  const uint64_t size = platform::FileSize(fileName).value_or(0);
  // An archive past the cap is refused as one that can't be read.
  std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(fileName, platform::kWholeFileCap);
  if (!bytes) {
    block.clear();
    engine::ReportMissingFile(engine::ErrorCodeText(size == 0 ? kNoFileCode : kUnreadableCode));
    return false;
  }
  platform::ScramblePositions(*bytes, platform::Keys().ScenarioKey);
  block = std::move(*bytes);
  return true;
}

}  // namespace

bool LoadScenarioArchives() {
  const bool systemLoaded = LoadArchive("data02.qvx", ScenarioStore.systemArchive);
  // Loaded before the results are combined, so a failure of the first archive doesn't skip the
  // second.
  const bool storyLoaded = LoadArchive("data03.qvx", ScenarioStore.storyArchive);
  SelectScenarioArchive(0);
  return systemLoaded && storyLoaded;
}

bool SelectScenarioArchive(int which) {
  if (which != 0 && which != 1) return false;
  ScenarioStore.currentArchive = static_cast<uint8_t>(which);
  ScenarioStore.ScriptPosition = 0;
  return true;
}

uint8_t GetScenarioArchive() { return ScenarioStore.currentArchive; }

void FreeScenarioArchives() {
  ScenarioStore.systemArchive = {};
  ScenarioStore.storyArchive = {};
  ScenarioStore.ScriptPosition = 0;
  ScenarioStore.CallReturnPosition.reset();
}

// The span borrows the vector's memory, so it must not be kept across a load or
// FreeScenarioArchives.
std::span<const uint8_t> CurrentScenarioBlock() {
  return ScenarioStore.currentArchive == 0 ? ScenarioStore.systemArchive : ScenarioStore.storyArchive;
}

}  // namespace story
