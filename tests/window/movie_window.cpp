// The engine in a real window under Xvfb with a file movie in the overlay and a child-window movie
// beside it: xwd captures of the window show both at their places, and frames keep coming while
// they play. Exit code 0 on success.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "../engine/GameFolder.h"
#include "engine/LogicTick.h"
#include "engine/RenderThread.h"
#include "engine/RunFlags.h"
#include "engine/WinMain.h"
#include "lib/MovieClip.h"
#include "movie/MovieControl.h"
#include "platform/Backend.h"
// Last: Xlib defines names such as None.
#include "XClient.h"
#include "XwdCapture.h"

namespace {

using namespace std::chrono_literals;

constexpr tools::Rgb kRed{250, 20, 20};
constexpr tools::Rgb kBlue{20, 20, 250};
constexpr tools::Rgb kGreen{20, 250, 20};
constexpr tools::Rgb kWhite{250, 250, 250};
// The tick at which the child-window movie is started, as the option screen's return would.
constexpr int kWindowMovieTick = 15;

std::atomic<int> ticks{0};

void OnTick(uint32_t) {
  if (++ticks == kWindowMovieTick) {
    movie::SetCurrentMovieName("snd\\window.mpg");
    movie::RestartWindowMovie();
  }
}

bool Near(window_test::Rgb a, tools::Rgb b) {
  auto close = [](int x, int y) { return x - y <= 40 && y - x <= 40; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// Pixel probes of one capture; false with a line on standard error for each that is off.
bool Probe(const std::string& id, const std::filesystem::path& dir) {
  const std::string path = (dir / "window.xwd").string();
  window_test::XwdCapture c;
  if (std::system(("xwd -silent -id " + id + " -out '" + path + "'").c_str()) != 0 || !c.Load(path) ||
      c.width != 800 || c.height != 600) {
    std::fprintf(stderr, "no capture of the 800 x 600 window\n");
    return false;
  }
  const struct {
    int x, y;
    tools::Rgb colour;
    const char* what;
  } probes[] = {{410, 310, kRed, "the file movie's top"},       {710, 530, kBlue, "the file movie's bottom"},
                {32, 53, kGreen, "the window movie's top"},     {342, 283, kWhite, "the window movie's bottom"},
                {399, 310, {0, 0, 0}, "left of the file movie"}, {20, 53, {0, 0, 0}, "left of the window movie"}};
  bool ok = true;
  for (const auto& p : probes) {
    const window_test::Rgb got = c.At(static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y));
    if (!Near(got, p.colour)) {
      std::fprintf(stderr, "%s at %d,%d is %d,%d,%d\n", p.what, p.x, p.y, got.r, got.g, got.b);
      ok = false;
    }
  }
  return ok;
}

}  // namespace

int main() {
  const std::string title = "yomite-movie-" + std::to_string(::getpid());
  const auto dir = engine_test::FreshFolder("window-movie");
  engine_test::WriteGame(dir, title);
  // Six seconds of each: red over blue in the overlay, green over white in the window.
  engine_test::WriteBytes(dir / "snd" / "overlay.mpg",
                          tools::BandMovie(platform::MovieFormat::Mpeg1System, {{kRed, kBlue}}, 150, 320, 240));
  engine_test::WriteBytes(dir / "snd" / "window.mpg",
                          tools::BandMovie(platform::MovieFormat::Mpeg1System, {{kGreen, kWhite}}, 150, 160, 120));
  engine_test::WriteSystemScript(dir, "%LoadMovie(\"overlay.mpg\");%StartMovie(400,300,320,240,0,0);%SetWait(60000,0);");
  std::filesystem::current_path(dir);
  engine::LogicTickObserver = OnTick;

  bool probed = false;
  uint64_t framesWhilePlaying = 0;
  std::thread driver([&] {
    const std::string id = window_test::WaitForWindow(title, 10000);
    if (!id.empty()) {
      while (ticks < kWindowMovieTick + 30) std::this_thread::sleep_for(20ms);
      const uint64_t before = engine::FramesPresented();
      std::this_thread::sleep_for(1000ms);
      framesWhilePlaying = engine::FramesPresented() - before;
      probed = Probe(id, dir);
    }
    engine::RunFlags.QuitFlag = 1;
  });

  platform::SetBackend(platform::Backend::Sdl);
  const int code = engine::WinMain(platform::RunOptions{});
  driver.join();
  engine::LogicTickObserver = nullptr;
  std::filesystem::current_path(dir.parent_path());
  std::filesystem::remove_all(dir);

  std::printf("%llu frames in the second while both movies played\n", static_cast<unsigned long long>(framesWhilePlaying));
  if (code != 0) return std::fprintf(stderr, "exit code %d\n", code), 1;
  if (framesWhilePlaying < 10) return std::fprintf(stderr, "frames stopped while the movies played\n"), 1;
  return probed ? 0 : 1;
}
