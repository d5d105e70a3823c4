#pragma once
// Movies played by scripts, headless on the virtual clock, with the mix captured to a WAV file and
// the observable events logged.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "lib/FileBytes.h"
#include "movie/MovieClips.h"
#include "platform/Audio.h"
#include "platform/EventLog.h"
#include "platform/MovieDecoder.h"
#include "platform/Presenter.h"
#include "sound/SoundSettings.h"
#include "engine/RenderThread.h"
#include "story/SceneScript.h"

class MovieScene : public SceneScript {
 protected:
  void SetUp() override {
    SceneScript::SetUp();
    platform::CloseAudioDevice();
    platform::SetAudioCapturePath((root_ / "mix.wav").string());
    ASSERT_TRUE(platform::OpenAudioDevice());
    ASSERT_TRUE(platform::OpenEventLog((root_ / "events.txt").string()));
  }
  void TearDown() override {
    platform::CloseEventLog();
    platform::CloseAudioDevice();
    platform::SetAudioCapturePath("");
    platform::ResetDefaultMoviePacing();
    SceneScript::TearDown();
  }

  // Pixel (x, y) of the last presented frame, the movie overlays drawn in.
  static Bgr Shown(int x, int y) {
    const platform::PresentedFrame f = platform::LastPresentedFrame();
    if (x < 0 || y < 0 || x >= f.width || y >= f.height) {
      ADD_FAILURE() << "no presented pixel at " << x << "," << y;
      return {};
    }
    const uint8_t* p = f.bgrBottomUp.data() + (static_cast<size_t>(f.height - 1 - y) * f.width + x) * 3;
    return {p[0], p[1], p[2]};
  }

  // Movie time (ms since the tick that started it) of the frame composed in the last tick.
  int MovieMs(int startTick) const { return static_cast<int>(TimeOfTick(tick_ - 1) - TimeOfTick(startTick)); }
  // Ticks until movie time `ms`.
  void TicksTo(int startTick, int ms) {
    while (MovieMs(startTick) < ms) Tick();
  }

  // With real movie threads: frames composed and presented while the virtual clock moves on, until
  // done() or 30 s of real time.
  static bool WaitWhilePresenting(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine::RenderFrame();
      platform::AdvanceVirtualClock(5);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // `start` starts a movie with a tone with music on at level 20, at level 10, then with music off:
  // its sound in the mix must scale by 10^(-0.75) and 10^(-1.575) against the first (within 10 %).
  void ExpectSoundAtTheMusicLevel(const std::function<void()>& start) {
    const struct {
      bool on;
      int level;
      double gain;
    } cases[] = {{true, 20, 1.0}, {true, 10, std::pow(10.0, -0.75)}, {false, 20, std::pow(10.0, -1.575)}};
    double full = 0;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.level + (c.on ? 0 : 100));
      platform::CloseAudioDevice();
      ASSERT_TRUE(platform::OpenAudioDevice());
      sound::SoundSettings.on[sound::MusicSetting] = c.on;
      sound::SoundSettings.level[sound::MusicSetting] = c.level;
      start();
      Ticks(15);
      const double level = MixLevel(100, 450);
      if (c.gain == 1.0) {
        full = level;
        EXPECT_GT(full, 2000.0);
      } else {
        EXPECT_NEAR(level / full, c.gain, c.gain * 0.1);
      }
    }
  }

  std::string Events() {
    platform::CloseEventLog();
    std::ifstream in(root_ / "events.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Root-mean-square of the captured mix from..to ms after the audio device opened.
  double MixLevel(uint32_t fromMs, uint32_t toMs) {
    platform::CloseAudioDevice();
    auto bytes = tools::ReadFileBytes((root_ / "mix.wav").string());
    EXPECT_TRUE(bytes && bytes->size() > 44);
    if (!bytes) return 0;
    double sum = 0;
    size_t n = 0;
    for (size_t f = fromMs * 441 / 10; f < toMs * 441 / 10 && 44 + f * 4 + 3 < bytes->size(); ++f, ++n) {
      const auto v = static_cast<int16_t>((*bytes)[44 + f * 4] | ((*bytes)[45 + f * 4] << 8));
      sum += static_cast<double>(v) * v;
    }
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
  }
};
