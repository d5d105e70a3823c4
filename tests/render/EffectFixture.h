#pragma once
// A story screen for the effect steps: records cleared, an 800 x 600 screen with its pictures,
// the virtual clock, and nothing awaited.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/WaitMarkList.h"
#include "screens/OptionSettings.h"
#include "story/MessageRecords.h"
#include "story/RevealCopy.h"

namespace effects_test {

constexpr int kW = 800;
constexpr int kH = 600;
constexpr size_t kPictureBytes = static_cast<size_t>(kW) * kH * 3;
constexpr uint32_t kStart = 1'000'000;

// Record fields by name, the rest 0.
struct Fields {
  int32_t x = 0, y = 0, sourceX = 0, sourceY = 0, width = 0, height = 0, alpha = 0, subKind = 0, kind = 0,
          speed = 0;
};
inline render::EffectRecord Rec(Fields f) {
  return {f.x, f.y, f.sourceX, f.sourceY, f.width, f.height, f.alpha, f.subKind, f.kind, f.speed};
}

class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = render::FrameBuffers;
    ResetScene();
  }
  void TearDown() override {
    render::FrameBuffers = saved_;
    platform::ResetInputState();
  }

  // Records, cells and pictures as at the start of a test.
  void ResetScene() {
    platform::UseVirtualClock(kStart);
    platform::ResetInputState();
    engine::SystemIni.Width = kW;
    engine::SystemIni.Height = kH;
    for (auto& r : render::EffectRecords) r = {};
    for (auto& r : render::ExtraEffectRecords) r = {};
    render::WindowToggleMark = {};
    render::AwaitedEffect = 0;
    render::EffectStartTime = kStart;
    render::WipeDirection = 0;
    std::memset(render::WaitMarkList, 0, sizeof render::WaitMarkList);
    std::memset(story::RevealCopy, 0, sizeof story::RevealCopy);
    story::MessageRecords[0].layoutFlag = 0;
    story::MessageRecords[0].namePlateIndex = 0;
    screens::OptionSettings.FontRank = 2;
    engine::RunFlags.ScriptGoFlag = 0;
    engine::RunFlags.ClickWaitCount = 0;
    engine::GameMode = 0;
    engine::ReturnMode = 0;
    for (auto* slot : {&background_, &previous_, &work_, &rule_, &slideshow_, &slideshowMask_, &slotB_,
                       &slotBMask_, &frame_})
      slot->assign(kPictureBytes + 8, 0);
    auto& f = render::FrameBuffers;
    f.BackgroundBuffer = background_.data();
    f.PreviousPicture = previous_.data();
    f.WorkBuffer = work_.data();
    f.RulePicture = rule_.data();
    f.SlideshowBuffer = slideshow_.data();
    f.SlideshowMask = slideshowMask_.data();
    f.SlotBPicture = slotB_.data();
    f.SlotBMask = slotBMask_.data();
    f.FrameBuffer = frame_.data();
  }

  // Awaits record k from now, as a command that starts an effect does.
  render::EffectRecord& Await(int k) {
    render::AwaitedEffect = k;
    render::EffectStartTime = platform::NowMs();
    engine::RunFlags.ScriptGoFlag = 0;
    return render::EffectRecords[k];
  }
  // Sets the clock to ms after the effect's start.
  static void At(uint32_t ms) {
    const uint32_t target = static_cast<uint32_t>(render::EffectStartTime) + ms;
    platform::AdvanceVirtualClock(target - platform::NowMs());
  }
  static bool Finished() { return render::AwaitedEffect == 0 && engine::RunFlags.ScriptGoFlag == 1; }

  static void Fill(uint8_t* picture, uint8_t value) { std::memset(picture, value, kPictureBytes); }
  static uint8_t Mask(int pixel) { return render::FrameBuffers.WorkBuffer[3 * pixel]; }
  // Rule value of pixel p: p mod 256, a ramp along each row.
  void RampRule() {
    for (size_t p = 0; p < kPictureBytes / 3; ++p) std::memset(rule_.data() + 3 * p, static_cast<int>(p % 256), 3);
  }

  std::vector<uint8_t> background_, previous_, work_, rule_, slideshow_, slideshowMask_, slotB_, slotBMask_, frame_;
  render::FrameBuffersRecord saved_;
};

}  // namespace effects_test
