// yomite: parses the command line, picks the backend and runs the game.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WinMain.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/EventLog.h"
#include "platform/GlyphSource.h"
#include "platform/HeadlessRun.h"
#include "platform/Rand15.h"
#include "platform/RunOptions.h"

namespace {

// Paths given on the command line mean the folder the program was started in, not the game folder.
void MakeAbsolute(std::string& path) {
  // An empty path stays empty, which main reads as no event log wanted.
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (!ec) path = absolute.string();
}

// Code 2 marks a failure before the game starts, apart from WinMain's 0, 1 and -1.
int Fail(const std::string& message) {
  std::fprintf(stderr, "yomite: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  platform::RunOptions options;
  std::string error;
  if (!platform::ParseRunOptions(args, options, error)) {
    std::fprintf(stderr, "yomite: %s\n%s", error.c_str(), platform::kRunUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(platform::kRunUsage, stdout);
    return 0;
  }
  // Has to run before the chdir below: "log.txt" given in /home/a becomes /home/a/log.txt and
  // still points there from the game folder.
  for (std::string* path : {&options.inputPath, &options.eventsPath, &options.wavPath, &options.fontPath}) {
    MakeAbsolute(*path);
  }
  for (platform::FrameDumpRequest& dump : options.frameDumps) MakeAbsolute(dump.path);
  platform::SetGlyphFontFile(options.fontPath);

  platform::SetBackend(options.headless ? platform::Backend::Headless : platform::Backend::Sdl);
  if (options.headless) {
    // Set before SeedRand15, so a headless run without a seed takes it from this clock, not from
    // real time.
    platform::UseVirtualClock(1'000'000);
    if (!platform::StartHeadlessRun(options, error)) return Fail(error);
  }
  // A given seed of 0 is used as it is; the clock steps in only when there is none.
  platform::SeedRand15(options.seed.value_or(platform::NowMs()));
  if (!options.eventsPath.empty() && !platform::OpenEventLog(options.eventsPath)) {
    return Fail("can't write the event log " + options.eventsPath);
  }
  // Nothing has changed the folder yet, so a relative game folder counts from the starting one.
  // Without one, WinMain chooses.
  if (!options.gameDir.empty() && chdir(options.gameDir.c_str()) != 0) {
    return Fail("can't enter the game folder " + options.gameDir);
  }

  const int code = engine::WinMain(options);
  // Logged after WinMain has shut down, so the exit code is the log's last entry.
  platform::LogEvent("exit", {std::to_string(code)});
  platform::CloseEventLog();
  return code;
}
