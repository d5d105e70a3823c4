// The demo in full screen with the wide option, under Xvfb with a window manager, on a desktop of
// the Xvfb screen's size (its only mode):
//   picture: the window covers the desktop and the picture sits where the mode puts it (1280 x 720:
//            960 x 720 from x 160; 1280 x 768: from row 24; other desktops: the 800 x 600 screen
//            scaled to the full height and centred), black around; the screen is kept as a PNG; a
//            click on the quit prompt's Yes, at its place on the desktop, ends the game.
//   focus:   another window takes the focus: the game drops to an 800 x 600 window, full screen off.
// Arguments: the demo builder, the demo's sources, the mode, [where to keep the screenshot].
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "../engine/GameFolder.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "engine/WinMain.h"
#include "platform/Backend.h"
#include "platform/Presenter.h"
#include "screens/OptionSettings.h"
// Last: Xlib defines names such as None.
#include "XClient.h"

namespace {

using namespace std::chrono_literals;

struct Box {
  int x, y, w, h;
};

// Where the picture lands on a desktop of w x h that lists only its own size: the wide screen when
// the desktop is neither 4:3 nor 5:4 and is itself 1280 x 720 or 1280 x 768, else 800 x 600; the
// screen scaled uniformly to the desktop and centred.
struct Expected {
  double scale, screenX, screenY;  // the screen on the desktop
  Box picture;                     // in screen units
  Box OnDesktop() const {
    return {static_cast<int>(screenX + picture.x * scale), static_cast<int>(screenY + picture.y * scale),
            static_cast<int>(picture.w * scale), static_cast<int>(picture.h * scale)};
  }
  // A game point's desktop pixel.
  void ToDesktop(int gx, int gy, int& x, int& y) const {
    const double unit = picture.h / 600.0;
    x = static_cast<int>(screenX + (picture.x + gx * unit) * scale);
    y = static_cast<int>(screenY + (picture.y + gy * unit) * scale);
  }
};

Expected ExpectedFor(int w, int h) {
  const bool fourByThree = w / 4 == h / 3 || w / 5 == h / 4;
  const bool wide = !fourByThree && w == 1280 && (h == 720 || h == 768);
  const int sw = wide ? 1280 : 800;
  const int sh = wide ? h : 600;
  const double scale = std::min(static_cast<double>(w) / sw, static_cast<double>(h) / sh);
  const Box picture = wide ? Box{160, h == 768 ? 24 : 0, 960, 720} : Box{0, 0, 800, 600};
  return {scale, (w - sw * scale) / 2, (h - sh * scale) / 2, picture};
}

bool Lit(XImage* image, int x, int y) {
  const unsigned long p = XGetPixel(image, x, y);
  return (p & 0xFF) > 8 || ((p >> 8) & 0xFF) > 8 || ((p >> 16) & 0xFF) > 8;
}

// The lit span across the middle row and down the middle column of the desktop.
Box LitBox(Display* display, int w, int h) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, w, h, AllPlanes, ZPixmap);
  if (!image) return {};
  int left = -1, right = -1, top = -1, bottom = -1;
  for (int x = 0; x < w; ++x) {
    if (!Lit(image, x, h / 2)) continue;
    if (left < 0) left = x;
    right = x;
  }
  for (int y = 0; y < h; ++y) {
    if (!Lit(image, w / 2, y)) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  XDestroyImage(image);
  return {left, top, right - left + 1, bottom - top + 1};
}

bool Near(const Box& a, const Box& b) {
  auto near = [](int p, int q) { return p >= q - 1 && p <= q + 1; };
  return near(a.x, b.x) && near(a.y, b.y) && near(a.w, b.w) && near(a.h, b.h);
}

Box WindowBox(Display* display, Window window) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, window, &a)) return {};
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

void Print(const char* what, const Box& b) { std::printf("%s: %d x %d at %d, %d\n", what, b.w, b.h, b.x, b.y); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return std::fprintf(stderr, "usage: DEMO_BUILD DEMO_DIR picture|focus [SCREENSHOT]\n"), 2;
  const std::string mode = argv[3];
  const std::string screenshot = argc > 4 ? argv[4] : "";
  const std::string here = std::filesystem::path(__FILE__).parent_path().string();
  if (!window_test::WaitForWindowManager(5000)) return std::fprintf(stderr, "no window manager runs\n"), 1;
  const auto dir = engine_test::FreshFolder("window-full-screen-" + mode);
  if (std::system(("'" + std::string(argv[1]) + "' --full-screen --wide '" + argv[2] + "' '" + dir.string() + "'").c_str()) != 0)
    return std::fprintf(stderr, "the demo could not be built\n"), 1;
  std::filesystem::current_path(dir);
  // The demo's single-instance lock in this run's own folder.
  ::unsetenv("XDG_RUNTIME_DIR");
  ::setenv("TMPDIR", dir.c_str(), 1);

  std::atomic<bool> ended{false};
  bool covered = false, placed = false, prompted = false, dropped = false;
  Box window{}, lit{}, expected{};
  std::thread driver([&] {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    const int w = DisplayWidth(display, DefaultScreen(display));
    const int h = DisplayHeight(display, DefaultScreen(display));
    const Expected e = ExpectedFor(w, h);
    expected = e.OnDesktop();
    // xdotool can't match Japanese titles: the game is this program's window.
    std::string id;
    window_test::WaitUntil(10s, [&] {
      id = window_test::Output("xdotool search --onlyvisible --pid " + std::to_string(::getpid()) + " 2>/dev/null | head -n 1");
      return !id.empty() || ended;
    });
    if (!id.empty()) {
      const Window game = std::stoul(id);
      covered = window_test::WaitUntil(10s, [&] {
        window = WindowBox(display, game);
        return (window.x == 0 && window.y == 0 && window.w == w && window.h == h) || ended;
      });
      // The opening movie fades in from black; the title's sky is lit to the picture's edges.
      placed = covered && window_test::WaitUntil(20s, [&] {
        lit = LitBox(display, w, h);
        return Near(lit, expected) || ended;
      });
      if (placed && !screenshot.empty()) {
        std::this_thread::sleep_for(1s);
        const std::string xwd = (dir / "screen.xwd").string();
        std::filesystem::create_directories(std::filesystem::path(screenshot).parent_path());
        std::system(("xwd -root -silent -out '" + xwd + "' && python3 '" + here + "/xwd-to-png.py' '" + xwd + "' '" +
                     screenshot + "'").c_str());
      }
      if (placed && mode == "picture") {
        window_test::SendCloseRequest(game);
        prompted = window_test::WaitUntil(3s, [] { return engine::GameMode == 70; });
        int x = 0, y = 0;
        e.ToDesktop(300, 320, x, y);
        std::printf("Yes at %d, %d on the desktop\n", x, y);
        // The pointer rests on Yes for a tick before the press.
        std::system(("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y)).c_str());
        std::this_thread::sleep_for(400ms);
        std::system("xdotool click 1");
      }
      if (placed && mode == "focus") {
        const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 200, 0, 0, 0);
        XMapWindow(display, other);
        XSync(display, False);
        std::this_thread::sleep_for(500ms);
        XSetInputFocus(display, other, RevertToParent, CurrentTime);
        XSync(display, False);
        dropped = window_test::WaitUntil(5s, [&] {
          window = WindowBox(display, game);
          const platform::ScreenMode screen = platform::CurrentScreenMode();
          return (screens::OptionSettings.FullScreenFlag == 0 && screen.windowed && window.w == 800 &&
                  window.h == 600) ||
                 ended;
        });
        XDestroyWindow(display, other);
        XSync(display, False);
      }
    }
    XCloseDisplay(display);
    if (mode != "picture" || !prompted) engine::RunFlags.QuitFlag = 1;
  });

  platform::SetBackend(platform::Backend::Sdl);
  platform::RunOptions options;
  options.ticks = 1800;  // a minute: the run must end well before by Yes or the driver
  const auto start = std::chrono::steady_clock::now();
  const int code = engine::WinMain(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ended = true;
  driver.join();
  std::filesystem::current_path(dir.parent_path());
  std::filesystem::remove_all(dir);

  Print("window", window);
  Print("picture lit", lit);
  Print("expected", expected);
  std::printf("ended after %.1f s with code %d\n", seconds, code);
  if (code != 0) return std::fprintf(stderr, "exit code %d\n", code), 1;
  if (!covered) return std::fprintf(stderr, "the window does not cover the desktop\n"), 1;
  if (!placed) return std::fprintf(stderr, "the picture is not where the mode puts it\n"), 1;
  if (mode == "picture") {
    if (!prompted) return std::fprintf(stderr, "the close request did not open the prompt\n"), 1;
    if (seconds > 50) return std::fprintf(stderr, "Yes did not end the game\n"), 1;
  }
  if (mode == "focus" && !dropped) return std::fprintf(stderr, "the focus loss did not drop to the window\n"), 1;
  return 0;
}
