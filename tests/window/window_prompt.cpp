// The close box of the real window under Xvfb: a window-close request (WM_DELETE_WINDOW, as a
// window manager sends it) opens the quit prompt instead of ending the game, and a click injected on
// Yes ends it.
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "../engine/GameFolder.h"
#include "XClient.h"
#include "engine/GameMode.h"
#include "engine/WinMain.h"
#include "platform/Backend.h"

namespace {

bool WaitFor(const std::atomic<bool>& stop, int ms, bool (*done)()) {
  for (int waited = 0; waited < ms && !stop; waited += 50) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

}  // namespace

int main() {
  const std::string title = "yomite-prompt-" + std::to_string(::getpid());
  const auto dir = engine_test::FreshFolder("window-prompt");
  engine_test::WriteGame(dir, title);
  std::filesystem::current_path(dir);

  std::atomic<bool> ended{false};
  bool promptOpened = false;
  bool clicked = false;
  std::thread driver([&] {
    std::string id;
    for (int i = 0; i < 100 && id.empty() && !ended; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      id = window_test::Output("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null | head -n 1");
    }
    if (id.empty()) return;
    // Let the game settle into its first screen before asking it to close.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    if (!window_test::SendCloseRequest(std::stoul(id))) return;
    promptOpened = WaitFor(ended, 3000, [] { return engine::GameMode == 70; });
    if (!promptOpened) return;
    // The pointer rests on Yes for a tick before the press, so the click lands there.
    std::system(("xdotool mousemove --window " + id + " 300 320").c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    clicked = std::system("xdotool click 1") == 0;
  });

  platform::SetBackend(platform::Backend::Sdl);
  platform::RunOptions options;
  options.ticks = 900;  // about 30 seconds: the run must end well before by the prompt's Yes
  const auto start = std::chrono::steady_clock::now();
  const int code = engine::WinMain(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ended = true;
  driver.join();
  std::filesystem::remove_all(dir);

  std::printf("prompt %s, Yes %s, ended after %.2f s with code %d\n", promptOpened ? "opened" : "not opened",
              clicked ? "clicked" : "not clicked", seconds, code);
  if (!promptOpened) return std::fprintf(stderr, "the close request did not open the prompt\n"), 1;
  if (!clicked) return std::fprintf(stderr, "no click was injected\n"), 1;
  if (code != 0) return std::fprintf(stderr, "exit code %d\n", code), 1;
  if (seconds > 25) return std::fprintf(stderr, "Yes did not end the game\n"), 1;
  return 0;
}
