#pragma once
// The command line of yomite, parsed into a plain record the engine reads.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FrameDumpRequest {
  int64_t tick = 0;
  std::string path;
};

struct RunOptions {
  std::string gameDir;        // --game; empty: the start-up rule picks the folder
  bool headless = false;      // --headless
  std::optional<int64_t> ticks;  // --ticks: stop after this many ticks
  std::string inputPath;      // --input (headless)
  std::vector<FrameDumpRequest> frameDumps;  // --dump-frame T:PATH (headless, repeatable)
  std::string eventsPath;     // --events
  std::optional<uint32_t> seed;  // --seed; default: the clock
  std::string wavPath;        // --wav (headless)
  std::string fontPath;       // --font
  bool help = false;          // --help
};

// args: the arguments after the program name. False with a one-line reason on any unknown option,
// missing or malformed value, repeated single option, or headless-only option without --headless.
bool ParseRunOptions(std::span<const std::string_view> args, RunOptions& options, std::string& error);

extern const char kRunUsage[];

}  // namespace platform
