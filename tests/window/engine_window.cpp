// The engine in a real window under Xvfb: start-up from a game folder, the logic tick on the main
// thread and the real render thread presenting. Argument: the number of ticks to run.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "../engine/GameFolder.h"
#include "engine/RenderThread.h"
#include "engine/WinMain.h"
#include "platform/Backend.h"

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::atoi(argv[1]) : 90;
  const std::string title = "yomite-window-" + std::to_string(::getpid());
  const auto dir = engine_test::FreshFolder("window");
  engine_test::WriteGame(dir, title);
  std::filesystem::current_path(dir);

  // The window must carry the title from "System.ini" while the game runs.
  bool titleSeen = false;
  std::thread watcher([&] {
    for (int i = 0; i < 20 && !titleSeen; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      titleSeen = std::system(("xdotool search --name '^" + title + "$' >/dev/null 2>&1").c_str()) == 0;
    }
  });

  platform::SetBackend(platform::Backend::Sdl);
  platform::RunOptions options;
  options.ticks = ticks;
  const auto start = std::chrono::steady_clock::now();
  const int code = engine::WinMain(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  watcher.join();
  std::filesystem::remove_all(dir);

  const uint64_t frames = engine::FramesPresented();
  std::printf("%d ticks in %.2f s: %llu frames presented, %.1f a second; title %s\n", ticks, seconds,
              static_cast<unsigned long long>(frames), frames / seconds, titleSeen ? "seen" : "not seen");
  if (code != 0) return std::fprintf(stderr, "exit code %d\n", code), 1;
  if (!titleSeen) return std::fprintf(stderr, "no window titled %s\n", title.c_str()), 1;
  if (seconds >= 2.5 && frames < 10) return std::fprintf(stderr, "too few frames\n"), 1;
  return 0;
}
