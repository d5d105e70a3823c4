#pragma once
// A small game folder for runs of the built program: scenario archives and "System.ini" written by
// the fixture writers with the default keys.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/PromptArt.h"
#include "lib/ScenarioArchive.h"
#include "lib/SoundArchive.h"
#include "lib/SystemIni.h"
#include "platform/Keys.h"

namespace engine_test {

namespace fs = std::filesystem;

inline void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// The Yes/No prompt's art, which start-up loads.
inline void WritePromptArt(const fs::path& folder) {
  WriteBytes(folder / "Data00.qvx", *tools::BuildPromptArtArchive());
}

inline void WriteArchives(const fs::path& folder) {
  const uint8_t key = platform::ScrambleKeys{}.ScenarioKey;
  WriteBytes(folder / "data02.qvx", tools::BuildScenarioArchive({"%SetBGM(1);\r\n"}, key));
  WriteBytes(folder / "data03.qvx", tools::BuildScenarioArchive({"%SetBGM(2);\r\n"}, key));
  // The music both scripts start: entries 0-2, a short stereo tone each.
  std::vector<tools::OggSoundEntry> music;
  for (int i = 0; i < 3; ++i) music.push_back(*tools::ToneEntry({2, 4410, 300.0 + 100 * i, 6000}));
  std::string error;
  WriteBytes(folder / "data05.qvx", *tools::BuildOggSoundArchive(music, false, error));
  WritePromptArt(folder);
}

// Script 0 of the system archive, the one the game starts with.
inline void WriteSystemScript(const fs::path& folder, const std::string& script) {
  WriteBytes(folder / "data02.qvx", tools::BuildScenarioArchive({script}, platform::ScrambleKeys{}.ScenarioKey));
}

// screenSize: 1 for 800 x 600, 0 for 640 x 480.
inline void WriteSystemIni(const fs::path& folder, const std::string& title, uint8_t screenSize = 1) {
  tools::SystemIniContents contents;
  contents.first = "yomite";
  contents.title = title;
  contents.screenSize = screenSize;
  WriteBytes(folder / "System.ini", tools::BuildSystemIni(contents, platform::ScrambleKeys{}.SystemIniKey));
}

inline void WriteGame(const fs::path& folder, const std::string& title, uint8_t screenSize = 1) {
  WriteArchives(folder);
  WriteSystemIni(folder, title, screenSize);
}

inline std::string ReadText(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// Runs command in folder through the shell; the exit status, or -1 when it did not exit.
inline int RunIn(const fs::path& folder, const std::string& command) {
  const std::string line = "cd '" + folder.string() + "' && " + command;
  const int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh folder for one test, removed afterwards.
inline fs::path FreshFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("yomite-engine-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace engine_test
