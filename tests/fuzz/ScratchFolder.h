#pragma once
// A fresh folder under /tmp that becomes a fuzz target's working folder, removed when it exits.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_support {

inline std::filesystem::path& Scratch() {
  static std::filesystem::path folder;
  return folder;
}

inline void EnterScratchFolder(const std::string& name) {
  std::string pattern = "/tmp/yomite-fuzz-" + name + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  Scratch() = pattern;
  std::filesystem::current_path(Scratch());
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Scratch(), ignored);
  });
}

}  // namespace fuzz_support
