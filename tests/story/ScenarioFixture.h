#pragma once
// Scenario archives for tests: built by the fixture writer and installed as the loader keeps them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Keys.h"
#include "lib/ScenarioArchive.h"
#include "story/ScenarioStore.h"

namespace scenario_test {

constexpr uint8_t kFixtureKey = 0x5D;

// The archive's bytes as the loader holds them: built, then unscrambled.
inline std::vector<uint8_t> PlainArchive(const std::vector<std::string>& scripts, bool endEntry = false) {
  std::vector<uint8_t> bytes = tools::BuildScenarioArchive(scripts, kFixtureKey, endEntry);
  platform::ScramblePositions(bytes, kFixtureKey);
  return bytes;
}

// Makes block the story archive and the story archive current, at its first byte.
inline void UseStoryBlock(std::vector<uint8_t> block) {
  story::ScenarioStore.storyArchive = std::move(block);
  story::SelectScenarioArchive(1);
}

inline void UseStoryScripts(const std::vector<std::string>& scripts, bool endEntry = false) {
  UseStoryBlock(PlainArchive(scripts, endEntry));
}

// Where the data area starts in an archive of entries index entries (terminator excluded).
constexpr size_t DataOrigin(size_t entries) { return 8 + 16 * entries + 8; }

inline std::string_view BlockText() {
  const std::span<const uint8_t> block = story::CurrentScenarioBlock();
  return {reinterpret_cast<const char*>(block.data()), block.size()};
}

// The current block from the read position on.
inline std::string_view Rest() { return BlockText().substr(story::ScenarioStore.ScriptPosition); }

// Offset of the first occurrence of needle in the current block (it must be there).
inline size_t OffsetOf(std::string_view needle) { return BlockText().find(needle); }

}  // namespace scenario_test
