// Arbitrary bytes as the one script of a story archive, read command after command to its end. Each
// read must move forward, stay inside the block and leave a terminated name and strings; the name is
// then looked up as the dispatcher does. Handlers are not run: they are not this reader's concern.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Keys.h"
#include "lib/ScenarioArchive.h"
#include "story/ScenarioStore.h"
#include "story/ScriptReader.h"
#include "story/Vocabulary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr uint8_t kKey = 0x5D;
  std::vector<uint8_t> block =
      tools::BuildScenarioArchive({std::string(reinterpret_cast<const char*>(data), size)}, kKey);
  platform::ScramblePositions(block, kKey);
  story::ScenarioStore.storyArchive = std::move(block);
  story::SelectScenarioArchive(1);

  const size_t end = story::CurrentScenarioBlock().size();
  story::ScriptArgs args;
  // Every command takes at least its '%', so the block's size bounds the reads.
  for (size_t reads = 0; reads <= end; ++reads) {
    const size_t before = story::ScenarioStore.ScriptPosition;
    if (!story::ReadScriptCommand(args)) {
      if (story::ScenarioStore.ScriptPosition != end) std::abort();
      return 0;
    }
    const size_t after = story::ScenarioStore.ScriptPosition;
    if (after <= before || after > end) std::abort();
    if (::strnlen(args.name, sizeof args.name) > story::kScriptNameBytes) std::abort();
    for (const auto& string : args.strings) {
      if (::strnlen(string, sizeof string) > story::kScriptStringBytes) std::abort();
    }
    const story::ScriptCommand* command = story::FindScriptCommand(args.name);
    if (command != nullptr && command->name != std::string_view(args.name)) std::abort();
  }
  std::abort();  // more commands than bytes
}
