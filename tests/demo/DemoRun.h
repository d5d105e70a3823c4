#pragma once
// The demo game built into a fresh folder and played by the built program, headless with a fixed
// seed and scripted input; its frame dumps and the sounds it started, read back.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lib/FileBytes.h"

namespace demo_run {

namespace fs = std::filesystem;

// Ticks the opening movie takes before each title, with its cross-fade: every tick of a run after
// the first title counts from here.
constexpr int kOpeningTicks = 60;

inline int RunCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh folder for one run, named by the process and the run.
inline fs::path FreshRunFolder(const std::string& run) {
  const fs::path dir = fs::temp_directory_path() / ("yomite-demo-" + std::to_string(::getpid()) + "-" + run);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Builds the demo into dir/game (with the builder's options, such as "--full-screen") and plays it
// for ticks ticks with the input, dumping a frame "NAME.bmp" into dir after each named tick. The
// exit status of the run (-1 when the build failed).
inline int PlayDemo(const fs::path& dir, const std::string& input, int ticks,
                    const std::vector<std::pair<std::string, int>>& dumps, const std::string& buildOptions = "") {
  const fs::path game = dir / "game";
  if (RunCommand(std::string(YOMITE_DEMO_BUILD) + " " + buildOptions + " '" + YOMITE_SOURCE_DIR + "/demo' '" +
                 game.string() + "'") != 0)
    return -1;
  std::ofstream(dir / "input.txt") << input;
  // The single-instance lock lives in the run's own folder, so that runs can play side by side.
  std::string command = "env -u XDG_RUNTIME_DIR TMPDIR='" + dir.string() + "' " + std::string(YOMITE_BINARY) +
                        " --headless --seed 1 --game '" + game.string() + "' --ticks " + std::to_string(ticks) +
                        " --input '" + (dir / "input.txt").string() + "' --events '" + (dir / "events.txt").string() +
                        "'";
  for (const auto& [name, tick] : dumps)
    command += " --dump-frame " + std::to_string(tick) + ":'" + (dir / (name + ".bmp")).string() + "'";
  return RunCommand(command);
}

// A BMP dump (54-byte header, 24-bit rows bottom first), empty when it is not a whole frame.
inline std::vector<uint8_t> Frame(const fs::path& bmp) {
  std::optional<std::vector<uint8_t>> bytes = tools::ReadFileBytes(bmp.string());
  if (!bytes || bytes->size() < 54 + 800 * 600 * 3) return {};
  return *bytes;
}

// Blue, green, red of pixel (x, y from the top).
inline const uint8_t* At(const std::vector<uint8_t>& frame, int x, int y) {
  return frame.data() + 54 + (static_cast<size_t>(599 - y) * 800 + static_cast<size_t>(x)) * 3;
}

// The sounds started, as "tick archive entry" lines.
inline std::string Plays(const fs::path& events) {
  std::ifstream in(events);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string tick, kind, archive, entry;
    if (f >> tick >> kind >> archive >> entry && kind == "play") out << tick << ' ' << archive << ' ' << entry << '\n';
  }
  return out.str();
}

}  // namespace demo_run
