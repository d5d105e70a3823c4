#pragma once
// The two scenario archives, held unscrambled for the whole run, and the interpreter's read position.
// The position is an offset into the current archive's block and never lies past its end, so no
// scan over a script can leave the block.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace story {

// A read position in a named archive (0 system, 1 story).
struct ScriptPointer {
  uint8_t archive = 0;
  size_t offset = 0;
};

struct ScenarioStoreRecord {
  std::vector<uint8_t> systemArchive;  // "data02.qvx", unscrambled
  std::vector<uint8_t> storyArchive;   // "data03.qvx", unscrambled
  uint8_t currentArchive = 0;          // 0 system, 1 story
  size_t ScriptPosition = 0;           // offset into the current block, at most its size
  std::optional<ScriptPointer> CallReturnPosition;  // saved by CallScript for CP_End
};

extern ScenarioStoreRecord ScenarioStore;

// The story position, stored in every save.
extern int32_t CurrentScriptNumber;
extern int32_t CommandCounter;
extern int32_t MessageNumber;

// Reads, unscrambles and keeps both archives; the system archive becomes current at its first byte.
// Each archive that can't be read raises its own box and sets QuitFlag; false when either failed.
bool LoadScenarioArchives();

// which: 0 system, 1 story; the position goes to the block's first byte. False for any other value.
bool SelectScenarioArchive(int which);
uint8_t GetScenarioArchive();
void FreeScenarioArchives();

// The block of the current archive.
std::span<const uint8_t> CurrentScenarioBlock();

}  // namespace story
