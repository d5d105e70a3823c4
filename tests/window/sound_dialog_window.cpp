// The sound-settings dialog of the demo in a real window under Xvfb: a _YOMITE_COMMAND client
// message with the number 40005 sent to the game window opens the dialog's own window (kept as a
// screenshot), Esc closes it, and the game goes on presenting frames.
// Arguments: the demo builder, the demo's sources, where to keep the screenshot.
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
#include "engine/RenderThread.h"
#include "engine/WinMain.h"
#include "platform/Backend.h"

namespace {

// What another program sends to give the game a numbered command.
bool SendCommand(unsigned long window, long number) {
  return window_test::SendClientMessage(window, "_YOMITE_COMMAND", number, 0);
}

// The first visible window the search finds, other than except.
std::string FindWindow(const std::string& search, const std::string& except, const std::atomic<bool>& stop,
                       int tries = 100) {
  std::string id;
  for (int i = 0; i < tries && id.empty() && !stop; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    id = window_test::Output("xdotool search --onlyvisible " + search + " 2>/dev/null | grep -vx '" + except + "' | head -n 1");
  }
  return id;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return std::fprintf(stderr, "usage: DEMO_BUILD DEMO_DIR SCREENSHOT\n"), 2;
  const std::string screenshot = argv[3];
  std::filesystem::create_directories(std::filesystem::path(screenshot).parent_path());
  const std::string here = std::filesystem::path(__FILE__).parent_path().string();
  const auto dir = engine_test::FreshFolder("window-dialog");
  if (std::system(("'" + std::string(argv[1]) + "' '" + argv[2] + "' '" + dir.string() + "'").c_str()) != 0)
    return std::fprintf(stderr, "the demo could not be built\n"), 1;
  std::filesystem::current_path(dir);
  // The demo's single-instance lock in this run's own folder: other demo runs may be up beside it.
  ::unsetenv("XDG_RUNTIME_DIR");
  ::setenv("TMPDIR", dir.c_str(), 1);

  std::atomic<bool> ended{false};
  bool opened = false, captured = false, closed = false;
  uint64_t framesAtClose = 0;
  std::thread driver([&] {
    // xdotool can't match Japanese titles: the game is this program's window, the dialog its other one.
    const std::string game = FindWindow("--pid " + std::to_string(::getpid()), "-", ended);
    if (game.empty()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    if (!SendCommand(std::stoul(game), 40005)) return;
    const std::string dialog = FindWindow("--pid " + std::to_string(::getpid()), game, ended, 50);
    opened = !dialog.empty();
    if (!opened) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string xwd = (dir / "dialog.xwd").string();
    captured = std::system(("xwd -silent -id " + dialog + " -out '" + xwd + "'").c_str()) == 0 &&
               std::system(("python3 '" + here + "/xwd-to-png.py' '" + xwd + "' '" + screenshot + "'").c_str()) == 0;
    std::system(("xdotool key --window " + dialog + " Escape").c_str());
    for (int i = 0; i < 30 && !closed; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      closed = window_test::Output("xdotool search --onlyvisible --pid " + std::to_string(::getpid()) + " 2>/dev/null | grep -vx '" +
                      game + "'").empty();
    }
    framesAtClose = engine::FramesPresented();
  });

  platform::SetBackend(platform::Backend::Sdl);
  platform::RunOptions options;
  options.ticks = 240;
  const int code = engine::WinMain(options);
  ended = true;
  driver.join();
  const uint64_t frames = engine::FramesPresented();
  std::filesystem::remove_all(dir);

  std::printf("dialog %s, screenshot %s, %s; %llu frames after it, exit code %d\n", opened ? "opened" : "not opened",
              captured ? screenshot.c_str() : "not taken", closed ? "closed by Esc" : "not closed",
              static_cast<unsigned long long>(frames - framesAtClose), code);
  if (!opened) return std::fprintf(stderr, "the client message opened no dialog\n"), 1;
  if (!captured) return std::fprintf(stderr, "no screenshot\n"), 1;
  if (!closed) return std::fprintf(stderr, "Esc did not close the dialog\n"), 1;
  if (frames <= framesAtClose) return std::fprintf(stderr, "the game presented nothing after the dialog\n"), 1;
  if (code != 0) return std::fprintf(stderr, "exit code %d\n", code), 1;
  return 0;
}
