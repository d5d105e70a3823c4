// The engine in a real window under Xvfb, with a second X client beside it.
//   focus: the other client takes the focus and gives it back twice (Alt+Tab away and back): the game
//          goes on in its window and "data\System.qvx" keeps full screen off.
//   box:   a message box raised by a tick while no event comes is shown all the same (where the
//          display has no means to show it, SDL gives up at once; the loop's turn is what counts).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "../engine/GameFolder.h"
#include "engine/Config.h"
#include "engine/RunFlags.h"
#include "engine/WinMain.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "screens/OptionSettings.h"
// Last: Xlib defines names such as None.
#include "XClient.h"

namespace {

using namespace std::chrono_literals;

// "data\System.qvx" as the next start reads it: whether it turns full screen on.
bool StoredFullScreen() {
  engine::LoadSystemIni();
  const auto bytes = platform::ReadFileStart("data\\System.qvx", engine::kSettingsFileSize);
  return !bytes || !engine::ParseSettingsFile(*bytes) || screens::OptionSettings.FullScreenFlag != 0;
}

// Two rounds of focus away and back.
int FocusAwayAndBack(const std::string& id, Display* display) {
  const Window game = std::stoul(id);
  const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 200, 0, 0, 0);
  XMapWindow(display, other);
  XSync(display, False);
  std::this_thread::sleep_for(800ms);
  int rounds = 0;
  for (int round = 0; round < 2; ++round) {
    XSetInputFocus(display, other, RevertToParent, CurrentTime);
    XSync(display, False);
    if (!window_test::WaitUntil(3s, [] { return engine::RunFlags.RenderEnable == 0; })) break;
    XSetInputFocus(display, game, RevertToParent, CurrentTime);
    XSync(display, False);
    if (!window_test::WaitUntil(3s, [] { return engine::RunFlags.RenderEnable != 0; })) break;
    // Past the activation's pause, when the desktop has been compared.
    std::this_thread::sleep_for(800ms);
    ++rounds;
  }
  XDestroyWindow(display, other);
  XSync(display, False);
  return rounds;
}

// The box comes after the game's 1.5 s wait. Where the display can show it, it is closed as a
// window manager would close it, so that the modal box returns.
bool BoxShown(Display* display, Window game) {
  const auto end = std::chrono::steady_clock::now() + 6s;
  while (std::chrono::steady_clock::now() < end) {
    if (platform::ShownMessageBoxCount() > 0) return true;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (children[i] != game && XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable)
          window_test::SendCloseRequest(children[i]);
      }
      if (children) XFree(children);
    }
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "focus";
  const std::string title = "yomite-" + mode + "-" + std::to_string(::getpid());
  const auto dir = engine_test::FreshFolder("window-" + mode);
  engine_test::WriteGame(dir, title);
  // A wait, an empty message (its box), and a long wait in which nothing else happens.
  if (mode == "box")
    engine_test::WriteSystemScript(dir, "%SetWait(1500,0);%SetMessage(255,255,255,0,0,\"\");%SetWait(60000,0);");
  std::filesystem::current_path(dir);

  int rounds = 0;
  bool boxShown = false;
  std::thread driver([&] {
    const std::string id = window_test::WaitForWindow(title, 10000);
    Display* display = id.empty() ? nullptr : XOpenDisplay(nullptr);
    if (display) {
      if (mode == "box") boxShown = BoxShown(display, std::stoul(id));
      else rounds = FocusAwayAndBack(id, display);
      XCloseDisplay(display);
    }
    std::this_thread::sleep_for(300ms);
    engine::RunFlags.QuitFlag = 1;
  });

  platform::SetBackend(platform::Backend::Sdl);
  const int code = engine::WinMain(platform::RunOptions{});
  driver.join();
  const bool fullScreenAtEnd = screens::OptionSettings.FullScreenFlag != 0;
  const bool storedFullScreen = StoredFullScreen();
  std::filesystem::current_path(dir.parent_path());
  std::filesystem::remove_all(dir);

  if (code != 0) return std::fprintf(stderr, "exit code %d\n", code), 1;
  if (mode == "box") {
    std::printf("box %s\n", boxShown ? "shown" : "not shown");
    return boxShown ? 0 : 1;
  }
  std::printf("%d rounds away and back; full screen %s, stored %s\n", rounds, fullScreenAtEnd ? "on" : "off",
              storedFullScreen ? "on" : "off");
  if (rounds != 2) return std::fprintf(stderr, "the focus did not go away and come back twice\n"), 1;
  return fullScreenAtEnd || storedFullScreen ? 1 : 0;
}
