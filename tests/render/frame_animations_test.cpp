// The looping frame animations of FrameTable on the virtual clock, and the raw frames they read into
// WorkBuffer as seen through a cover that draws with WorkBuffer as its mask.
#include "SceneFixture.h"

#include <fstream>
#include <string>

#include "platform/TextCodec.h"

namespace {

using render::FrameBuffers;
using screens::FrameTable;

constexpr size_t kFrameBytes = kScreenBytes;
constexpr int kRawFrames = 4;
constexpr int kBandRows = 50;
constexpr uint32_t kStart = 1'000'000;

// Raw frame n of "data05.qvx" is black but for a white band of rows from screen row 100 n.
int BandRow(int n) { return 100 * n + kBandRows / 2; }

class FrameAnimations : public Scene {
 protected:
  void SetUp() override {
    Scene::SetUp();
    std::ofstream out("data05.qvx", std::ios::binary);
    const std::string band(size_t{kBandRows} * kW * 3, '\xFF');
    for (int n = 0; n < kRawFrames; ++n) {
      const size_t lastBufferRow = static_cast<size_t>(kH - 1 - 100 * n);
      out.seekp(static_cast<std::streamoff>(n * kFrameBytes + (lastBufferRow - kBandRows + 1) * kW * 3));
      out.write(band.data(), static_cast<std::streamsize>(band.size()));
    }
    out.seekp(static_cast<std::streamoff>(kRawFrames * kFrameBytes - 1));
    out.put('\0');
  }

  // The raw frame WorkBuffer holds: the band that is white, -1 for none, -2 for more than one.
  static int RawFrameInWork() {
    int shown = -1;
    for (int n = 0; n < kRawFrames; ++n) {
      if (At(FrameBuffers.WorkBuffer, 400, BandRow(n))[0] != 0xFF) continue;
      if (shown != -1) return -2;
      shown = n;
    }
    return shown;
  }

  // Slot 0 in state, frames 0 to last of duration ms each, raw frame f for frame f, last changed now.
  static screens::FrameSlot& Slot(int32_t state, int32_t last, int32_t duration = 100, int32_t pause = 0) {
    screens::FrameSlot& s = FrameTable[0];
    s = {};
    s.state = state;
    s.lastFrame = last;
    s.pause = pause;
    s.changedAt = static_cast<int32_t>(platform::NowMs());
    for (int f = 0; f < screens::FramesPerSlot; ++f) {
      s.frames[f].duration = duration;
      s.frames[f].pictureNumber = f;
    }
    return s;
  }

  static void Step(uint32_t ms) {
    platform::AdvanceVirtualClock(ms);
    ASSERT_TRUE(render::UpdateFrameAnimations());
  }

  // The current frame after each of n steps of 100 ms.
  static std::vector<int> Frames(int n) {
    std::vector<int> f;
    for (int i = 0; i < n; ++i) {
      Step(100);
      f.push_back(FrameTable[0].currentFrame);
    }
    return f;
  }
  // The raw frame WorkBuffer holds after each of n steps of 100 ms.
  static std::vector<int> RawFrames(int n) {
    std::vector<int> f;
    for (int i = 0; i < n; ++i) {
      Step(100);
      f.push_back(RawFrameInWork());
    }
    return f;
  }

  static int32_t Pause(uint32_t seed) {
    platform::SeedRand15(seed);
    return static_cast<int32_t>(platform::Rand15() / 32767.0 * 3000.0 + 32.0);
  }
};

TEST_F(FrameAnimations, EachStateStepsOnItsFramesDurations) {
  struct Case {
    const char* what;
    int32_t state;
    std::vector<int> frames;     // the current frame after each 100 ms
    std::vector<int> rawFrames;  // what WorkBuffer holds meanwhile
  } cases[] = {
      {"0x1 wraps past the last frame", 0x1, {1, 2, 0, 1, 2, 0}, {-1, -1, -1, -1, -1, -1}},
      {"0x100 wraps on reaching it", 0x100, {1, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 1}},
      {"0x101: the first bit decides", 0x101, {1, 2, 0, 1, 2, 0}, {-1, -1, -1, -1, -1, -1}},
      {"0x8 does not step", 0x8, {0, 0, 0}, {-1, -1, -1}},
      {"nor does 0", 0, {0, 0, 0}, {-1, -1, -1}},
      {"nor any other bit", 0x10, {0, 0, 0}, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(FrameBuffers.WorkBuffer, 0, kFrameBytes);
    Slot(c.state, 2);
    std::vector<int> frames, raw;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      Step(100);
      frames.push_back(FrameTable[0].currentFrame);
      raw.push_back(RawFrameInWork());
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(raw, c.rawFrames);
    EXPECT_EQ(FrameTable[0].state, c.state);
  }
  // A frame changes when its duration has passed, not before.
  Slot(0x1, 2, 120);
  Step(119);
  EXPECT_EQ(FrameTable[0].currentFrame, 0);
  Step(1);
  EXPECT_EQ(FrameTable[0].currentFrame, 1);
  EXPECT_EQ(static_cast<uint32_t>(FrameTable[0].changedAt), platform::NowMs());
}

TEST_F(FrameAnimations, PausedStatesWaitARandomPauseBeforeEachReplay) {
  for (int32_t state : {0x2, 0x200}) {
    SCOPED_TRACE(state);
    const bool raw = state == 0x200;
    const int32_t expectedPause = Pause(41);
    platform::SeedRand15(41);
    std::memset(FrameBuffers.WorkBuffer, 0, kFrameBytes);
    Slot(state, 2);
    EXPECT_EQ(Frames(2), (std::vector<int>{1, 2}));
    if (raw) {
      EXPECT_EQ(RawFrameInWork(), 1);
    }
    Step(100);
    EXPECT_EQ(FrameTable[0].currentFrame, 0) << "past the last frame";
    if (raw) {
      EXPECT_EQ(RawFrameInWork(), 2) << "the last frame is read too";
    }
    EXPECT_EQ(FrameTable[0].state, state * 2);
    EXPECT_EQ(FrameTable[0].pause, expectedPause);
    Step(static_cast<uint32_t>(expectedPause) - 1);
    EXPECT_EQ(FrameTable[0].state, state * 2);
    Step(1);
    EXPECT_EQ(FrameTable[0].state, state);
    EXPECT_EQ(FrameTable[0].currentFrame, 0);
    EXPECT_EQ(Frames(1), (std::vector<int>{1}));
  }
  // The pause is rand / 32767 x 3000 + 32 in floating point: 32 to 3,032 ms, not always 32.
  int32_t lowest = 1 << 30, highest = 0;
  platform::SeedRand15(1);
  Slot(0x2, 0);
  for (int replay = 0; replay < 200; ++replay) {
    Step(100);
    ASSERT_EQ(FrameTable[0].state, 0x4);
    lowest = std::min(lowest, FrameTable[0].pause);
    highest = std::max(highest, FrameTable[0].pause);
    Step(static_cast<uint32_t>(FrameTable[0].pause));
  }
  EXPECT_GE(lowest, 32);
  EXPECT_LE(highest, 3032);
  EXPECT_GT(highest, 2000);
}

TEST_F(FrameAnimations, PlayOnceWaitsItsModeThenLoopsWithRandomPauses) {
  platform::SeedRand15(5);
  const int32_t randomPause = Pause(5);
  platform::SeedRand15(5);
  Slot(0x800, 2, 100, 250);
  EXPECT_EQ(RawFrames(3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(FrameTable[0].state, 0x1000);
  EXPECT_EQ(FrameTable[0].pause, 250) << "the mode is the first wait";
  Step(249);
  EXPECT_EQ(FrameTable[0].state, 0x1000);
  Step(1);
  EXPECT_EQ(FrameTable[0].state, 0x200);
  EXPECT_EQ(RawFrames(3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(FrameTable[0].state, 0x400);
  EXPECT_EQ(FrameTable[0].pause, randomPause);
}

TEST_F(FrameAnimations, IndicesFromSavesAndLayoutsStayWithinTheSlot) {
  struct Case {
    const char* what;
    int32_t current, last;
    std::vector<int> raw;
  } cases[] = {
      {"a current frame past 31 starts at 0", 99, 3, {0, 1, 2, 0}},
      {"a negative one too", -4, 3, {0, 1, 2, 0}},
      {"a last frame past 31 is 31", 0, 40, {0, 1, 2, 3}},
      {"a negative last frame is 0", 0, -5, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Slot(0x100, c.last).currentFrame = c.current;
    EXPECT_EQ(RawFrames(4), c.raw);
    EXPECT_GE(FrameTable[0].currentFrame, 0);
    EXPECT_LE(FrameTable[0].currentFrame, 31);
  }
  // Running past the slot's 32 frames with the last one held to 31: back to 0, never frame 32.
  Slot(0x1, 40, 10);
  for (int i = 0; i < 40; ++i) {
    Step(10);
    ASSERT_LE(FrameTable[0].currentFrame, 31);
  }
  // A raw frame past the end of the file and a negative duration.
  std::memset(FrameBuffers.WorkBuffer, 0x55, kFrameBytes);
  screens::FrameSlot& s = Slot(0x100, 2);
  s.frames[0].pictureNumber = 50;
  s.frames[0].duration = -20;
  Step(0);
  EXPECT_EQ(FrameTable[0].currentFrame, 1);
  EXPECT_EQ(At(FrameBuffers.WorkBuffer, 400, BandRow(0))[0], 0x55);
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
}

TEST_F(FrameAnimations, AMissingArchiveQuitsWithItsCode) {
  std::filesystem::remove("data05.qvx");
  Slot(0x100, 2);
  Step(100);
  EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
  const auto boxes = platform::TakeRaisedMessageBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, *platform::Utf8ToCp932("エラーコード[0x18947805]"));
}

TEST_F(FrameAnimations, RawFramesShowThroughACoverMaskedByWorkBuffer) {
  const Bgr cover{30, 200, 240};
  Fill(FrameBuffers.PreviousPicture, cover);
  std::memset(FrameBuffers.WorkBuffer, 0, kFrameBytes);
  auto& record = render::EffectRecords[render::ScreenTransitionRecord];
  record.kind = 1;
  record.alpha = 255;
  record.subKind = 1;
  // Frames of 66 ms on ticks of 33: each lasts two composed frames.
  Slot(0x100, 3, 66);
  std::vector<int> shown;
  for (int tick = 0; tick < 12; ++tick) {
    platform::AdvanceVirtualClock(33);
    render::UpdateFrameAnimations();
    std::memset(Frame(), 0, kScreenBytes);
    ComposeFrame();
    int band = -1;
    for (int n = 0; n < kRawFrames; ++n)
      if (At(Frame(), 300, BandRow(n))[1] > 150) band = band == -1 ? n : -2;
    shown.push_back(band);
  }
  EXPECT_EQ(shown, (std::vector<int>{-1, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2}));
  EXPECT_EQ(At(Frame(), 300, 90), (Bgr{0, 0, 0})) << "outside the bands the mask hides the cover";
}

}  // namespace
