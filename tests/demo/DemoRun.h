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

// Frames alike but for the one step a full-alpha blend keeps of what the frame held before.
inline bool Alike(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(int{a[i]} - int{b[i]}) > 1) return false;
  return true;
}

// The story's page clicks of the save runs (a click every 100 ticks on a place that before the
// choice only turns the page) up to the classroom page, shown from 945; the pointer rests at
// (400, kRestRow) between clicks, clear of the window's buttons. Their ticks count from the end of
// the opening movie.
inline constexpr int kFirstPageClick = 150;
inline constexpr int kClassroomClick = 850;
inline constexpr int kRestRow = 192;

inline std::string MoveAt(int tick, int x, int y) {
  return std::to_string(tick + kOpeningTicks) + " move " + std::to_string(x) + ' ' + std::to_string(y) + '\n';
}

// A click with the pointer moved there the tick before and back to its rest after.
inline std::string ClickAt(int tick, int x, int y) {
  tick += kOpeningTicks;
  std::ostringstream in;
  in << tick - 1 << " move " << x << ' ' << y << '\n' << tick << " click " << x << ' ' << y << '\n';
  in << tick + 2 << " move 400 " << kRestRow << '\n';
  return in.str();
}

inline std::string PagesToClassroom() {
  std::string input;
  for (int t = kFirstPageClick; t <= kClassroomClick; t += 100) input += ClickAt(t, 400, kRestRow);
  return input;
}

// The run's event log, whole.
inline std::string Events(const fs::path& dir) {
  std::ostringstream out;
  out << std::ifstream(dir / "events.txt").rdbuf();
  return out.str();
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
