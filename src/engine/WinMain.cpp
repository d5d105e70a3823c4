#include "engine/WinMain.h"

#include <cstdint>
#include <vector>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/HeadlessRun.h"
#include "platform/MessageBox.h"
#include "platform/Presenter.h"
#include "platform/Window.h"

namespace engine {

int WinMain(const platform::RunOptions& options) {
  constexpr int kWidth = 800;
  constexpr int kHeight = 600;
  if (!platform::CreateMainWindow("yomite", kWidth, kHeight)) return 1;
  platform::ShowMainWindow();

  const std::vector<uint8_t> frame(kWidth * kHeight * 3, 0);
  const bool headless = platform::IsHeadless();
  bool running = true;
  for (int64_t tick = 0; running && (!options.ticks || tick < *options.ticks); ++tick) {
    if (headless) platform::BeginHeadlessTick(tick);
    platform::WindowEvent event;
    while (platform::PollWindowEvent(event)) {
      if (event.kind == platform::WindowEventKind::Close || event.kind == platform::WindowEventKind::Destroyed) {
        running = false;
      }
    }
    platform::FlushMessageBoxes();
    if (!running) break;

    platform::SleepMs(33);  // the tick has nothing to do yet but keep its pace
    platform::Present(frame.data(), kWidth, kHeight);
    if (headless) platform::EndHeadlessTick(tick);
  }

  platform::FlushMessageBoxes();
  platform::DestroyMainWindow();
  return 0;
}

}  // namespace engine
