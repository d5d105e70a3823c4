// Arbitrary bytes as an unscrambled scenario archive, with every navigation operation run over them
// from positions and numbers the input chooses. The read position must stay inside the block.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace {

void CheckInside() {
  // A position equal to the size passes: it is the end of the block, with nothing left to read.
  if (story::ScenarioStore.ScriptPosition > story::CurrentScenarioBlock().size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const size_t operations = input.ConsumeIntegralInRange<size_t>(1, 16);
  std::vector<uint8_t> choices = input.ConsumeBytes<uint8_t>(operations * 6);
  // A short input yields fewer bytes than asked for; the zeros added here keep all six bytes of
  // each operation readable, and an all-zero one runs JumpToScript(0).
  choices.resize(operations * 6);
  const std::vector<uint8_t> block = input.ConsumeRemainingBytes<uint8_t>();
  // Both archives hold the same bytes, so block.size() below fits whichever one case 10 selects.
  story::ScenarioStore.systemArchive = block;
  story::ScenarioStore.storyArchive = block;
  story::SelectScenarioArchive(1);
  // The store outlives a run, so a return position left by the previous input is dropped.
  story::ScenarioStore.CallReturnPosition.reset();

  for (size_t i = 0; i < operations; ++i) {
    const uint8_t* op = &choices[i * 6];
    // Little-endian; the top byte is shifted unsigned to keep out of the sign bit, and four 0xFF
    // bytes give -1.
    const int32_t value = static_cast<int32_t>(op[1] | op[2] << 8 | op[3] << 16 | uint32_t{op[4]} << 24);
    const int small = static_cast<int8_t>(op[5]);
    switch (op[0] % 11) {
      case 0: story::JumpToScript(value); break;
      case 1: story::JumpToScript(small); break;
      case 2: story::SkipCommands(small); break;
      case 3: story::SkipToChar(static_cast<char>(op[1]), small); break;
      case 4: story::FindCheckpoint(small); break;
      case 5: story::SetScriptPointer(value); break;
      // Aims around the end: small 1 is the last byte, 0 the end, -1 one past it.
      case 6: story::SetScriptPointer(static_cast<int64_t>(block.size()) - small); break;
      case 7: story::RestoreVoiceFromScript(); break;
      case 8: story::BackToAddLoadPos(); break;
      case 9:
        story::ScenarioStore.CallReturnPosition = story::ScriptPointer{0, story::ScenarioStore.ScriptPosition};
        break;
      case 10:
        story::RestoreScriptPointer();
        story::SelectScenarioArchive(op[1] & 1);
        break;
    }
    CheckInside();
  }
  return 0;
}
