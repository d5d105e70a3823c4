// The script's own end of the game, in a headless run of the built program.
#include <gtest/gtest.h>

#include <string>

#include "GameFolder.h"

namespace {

using namespace engine_test;

// The tick of the exit event and its code, from the events file.
std::pair<int, int> ExitEvent(const std::string& events) {
  const size_t at = events.find("\texit\t");
  if (at == std::string::npos) return {-1, -1};
  const size_t lineStart = events.rfind('\n', at);
  const int tick = std::stoi(events.substr(lineStart == std::string::npos ? 0 : lineStart + 1));
  return {tick, std::stoi(events.substr(at + 6))};
}

TEST(GameEnd, ForcedEndStopsTheProgramAtOnceWithExitCodeZero) {
  const fs::path dir = FreshFolder("GameEnd");
  const uint8_t key = platform::ScrambleKeys{}.ScenarioKey;
  for (const bool ends : {true, false}) {
    SCOPED_TRACE(ends);
    WritePromptArt(dir);
    WriteSystemIni(dir, "GameEnd-" + std::to_string(::getpid()));
    const std::string script = ends ? "%Game_END(1);\r\n" : "%Game_END(0);\r\n";
    WriteBytes(dir / "data02.qvx", tools::BuildScenarioArchive({script}, key));
    WriteBytes(dir / "data03.qvx", tools::BuildScenarioArchive({"%SetFlag(1);\r\n"}, key));
    const int code = RunIn(dir, "'" YOMITE_BINARY "' --headless --game . --ticks 60 --events e.txt 2>stderr.txt");
    EXPECT_EQ(code, 0) << ReadText(dir / "stderr.txt");
    const auto [tick, exitCode] = ExitEvent(ReadText(dir / "e.txt"));
    EXPECT_EQ(exitCode, 0);
    // Without force the script waits for the player, so only the tick limit ends the run.
    if (ends) {
      EXPECT_LT(tick, 5);
    } else {
      EXPECT_GE(tick, 59);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
