#pragma once
// A fresh working folder for a fuzz target's archives, removed when the target exits.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzing {

inline std::filesystem::path& ScratchFolder() {
  static std::filesystem::path folder;
  return folder;
}

// name: the target's own part of the folder's name. Targets write files for every input: a memory
// file system keeps that cheap where there is one (a disk's file system may flush a rewritten file
// at each close).
inline void EnterScratchFolder(const std::string& name) {
  std::string pattern = "/dev/shm/yomite-fuzz-" + name + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    pattern = "/tmp/yomite-fuzz-" + name + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  }
  ScratchFolder() = pattern;
  std::filesystem::current_path(ScratchFolder());
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);
  });
}

}  // namespace fuzzing
