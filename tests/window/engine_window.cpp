// The engine in a real window under Xvfb: start-up from a game folder, the logic tick on the main
// thread and the real render thread presenting. Arguments: the number of ticks to run, and "640"
// for a 640 x 480 game (the window's client area must have that size).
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
// Last: Xlib defines names such as None.
#include "XClient.h"

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::atoi(argv[1]) : 90;
  const bool small = argc > 2 && std::string(argv[2]) == "640";
  const std::string title = "yomite-window-" + std::to_string(::getpid());
  const auto dir = engine_test::FreshFolder("window");
  engine_test::WriteGame(dir, title, small ? 0 : 1);
  std::filesystem::current_path(dir);

  // The window must carry the title from "System.ini" while the game runs, at the game's size.
  bool titleSeen = false;
  std::string geometry;
  std::thread watcher([&] {
    std::string id;
    for (int i = 0; i < 20 && id.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      id = window_test::Output("xdotool search --name '^" + title + "$' 2>/dev/null | head -n 1");
    }
    titleSeen = !id.empty();
    if (titleSeen) geometry = window_test::Output("xdotool getwindowgeometry --shell " + id + " | grep -E 'WIDTH|HEIGHT'");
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
  const std::string expected = small ? "WIDTH=640\nHEIGHT=480" : "WIDTH=800\nHEIGHT=600";
  if (geometry != expected) return std::fprintf(stderr, "window geometry %s\n", geometry.c_str()), 1;
  if (seconds >= 2.5 && frames < 10) return std::fprintf(stderr, "too few frames\n"), 1;
  return 0;
}
