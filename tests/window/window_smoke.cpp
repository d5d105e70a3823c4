// Real-window smoke test: opens the SDL window, presents a colour pattern every 33 ms from a
// second thread (as the render thread does), takes one click injected with xdotool, captures the
// window with xwd and checks the picture. Exit code 0 on success.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/Backend.h"
#include "platform/Presenter.h"
#include "platform/Window.h"
#include "XwdCapture.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
const char kTitle[] = "yomite window smoke";

using window_test::Rgb;

// Quadrants of the client area, top-left, top-right, bottom-left, bottom-right.
constexpr Rgb kQuadrants[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// Row half adds 2 and column half adds 1, so (399, 299) gives index 0, red, while (400, 300) gives
// 3, white: the midlines belong to the right and bottom halves.
Rgb Expected(int x, int y) { return kQuadrants[(y >= kHeight / 2 ? 2 : 0) + (x >= kWidth / 2 ? 1 : 0)]; }

// The texture's layout: blue, green, red, alpha, the top row first.
std::vector<uint8_t> PatternFrame() {
  std::vector<uint8_t> frame(kWidth * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Rgb c = Expected(x, y);
      // Rows are packed without padding: pixel (400, 300) starts at byte (300 * 800 + 400) * 4 =
      // 961600.
      uint8_t* p = &frame[(static_cast<size_t>(y) * kWidth + x) * 4];
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
      p[3] = 255;
    }
  }
  return frame;
}

// Blocks until the command closes its output. Trailing newlines and spaces are cut so that a
// window id can be spliced into the next command; a pipe that can't be opened gives the same empty
// string as no output.
std::string Output(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

int Fail(const char* what) {
  std::fprintf(stderr, "window smoke: %s\n", what);
  return 1;
}

// The main thread owns the window and its events, the render thread the presenter. Results are
// only gathered while both run; the checks that return early wait until the threads are joined,
// since destroying a joinable std::thread terminates the program.
int Run() {
  platform::SetBackend(platform::Backend::Sdl);
  if (!platform::CreateMainWindow(kTitle, kWidth, kHeight)) return Fail("no window");
  platform::ShowMainWindow();

  std::atomic<bool> stop{false};
  std::atomic<int> frames{0};
  std::thread render([&] {
    const std::vector<uint8_t> frame = PatternFrame();
    platform::BecomePresentingThread();
    // If either step fails the loop below still runs but counts nothing, so the window is never
    // searched for and the wait ends at its deadline.
    const bool ready = platform::CreatePresenterDevice() && platform::CreateFrameTexture(kWidth, kHeight);
    const platform::SpriteDraw whole{kWidth, kHeight, 1.0f, 0.0f, 0.0f};
    while (!stop) {
      if (ready && platform::UploadFrameTexture(frame.data(), kWidth, kHeight, kWidth * 4) &&
          platform::PresentScreen(whole, {}))
        ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
    platform::ReleasePresenterDevice();
  });

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string windowId;
  std::thread injector;
  bool clicked = false;
  int clickX = -1;
  int clickY = -1;
  while (!clicked && std::chrono::steady_clock::now() < deadline) {
    platform::WindowEvent e;
    while (platform::PollWindowEvent(e)) {
      // Pulling the deadline to now ends the outer loop once the queued events are drained.
      if (e.kind == platform::WindowEventKind::Destroyed) deadline = std::chrono::steady_clock::now();
      if (e.kind == platform::WindowEventKind::ButtonDown && e.key == platform::Key::LeftButton) {
        clicked = true;
        clickX = e.x;
        clickY = e.y;
      }
    }
    // Three presented frames come before the search, which is repeated each pass until an id is
    // found; the filled id then keeps a second injector from starting.
    if (windowId.empty() && frames >= 3) {
      windowId = Output(std::string("xdotool search --onlyvisible --name '") + kTitle + "' | head -n 1");
      if (!windowId.empty()) {
        // xdotool gets its own thread so that this loop goes on polling for the click it sends.
        injector = std::thread([&] {
          std::system(("xdotool mousemove --window " + windowId + " 600 450 click 1").c_str());
        });
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (injector.joinable()) injector.join();

  // Frames keep coming while the main thread does not pump.
  const int before = frames;
  // At 33 ms a frame about 30 fit in this second; the check below asks for 3.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  const int during = frames - before;

  window_test::XwdCapture capture;
  const std::string path = "/tmp/yomite-window-smoke-" + std::to_string(::getpid()) + ".xwd";
  // Taken while the render thread still presents and the window exists, so it must come before the
  // stop.
  const bool captured = !windowId.empty() &&
                        std::system(("xwd -silent -id " + windowId + " -out " + path).c_str()) == 0 &&
                        capture.Load(path);
  std::remove(path.c_str());

  stop = true;
  // The presenter device is released on its own thread before the window goes.
  render.join();
  platform::DestroyMainWindow();

  // A missing id comes first because without it there is neither a click nor a capture.
  if (windowId.empty()) return Fail("the window was not found on the display");
  if (!clicked) return Fail("no click arrived");
  std::printf("click at %d,%d; %d frames while not pumping\n", clickX, clickY, during);
  if (clickX != 600 || clickY != 450) return Fail("the click arrived at the wrong place");
  if (during < 3) return Fail("frames stopped while the main thread was busy");
  if (!captured) return Fail("no capture");
  if (capture.width != kWidth || capture.height != kHeight) return Fail("the window is not 800 x 600");
  // Four points near the corners, then two that touch diagonally at the centre: a picture shifted
  // by one pixel right and down would put red at (400, 300), where white is expected.
  const int probes[][2] = {{10, 10}, {790, 10}, {10, 590}, {790, 590}, {399, 299}, {400, 300}};
  for (const auto& p : probes) {
    Rgb got = capture.At(p[0], p[1]);
    Rgb want = Expected(p[0], p[1]);
    if (got.r != want.r || got.g != want.g || got.b != want.b) {
      std::fprintf(stderr, "pixel %d,%d is %d,%d,%d, not %d,%d,%d\n", p[0], p[1], got.r, got.g, got.b, want.r, want.g,
                   want.b);
      return Fail("the picture on screen is not the frame presented");
    }
  }
  return 0;
}

}  // namespace

int main() { return Run(); }
