// Parts animations on the standing slots, stepped by the compositor once a composed frame, and
// their saved state.
#include "SceneFixture.h"

#include <string>

#include "lib/PictureArchive.h"
#include "render/PartsAnimation.h"

namespace {

using render::EffectRecords;
using render::FrameBuffers;
using render::PartsAnimationRecords;

constexpr int32_t kPlayOnce = 0x2000;
constexpr int32_t kLoop = 0x4000;
constexpr int32_t kStopped = 0x60000;
constexpr int kFrameSide = 80;

// Sprite s of "data01.qvx" is a whole screen of SpriteColour(s), opaque.
Bgr SpriteColour(int s) { return {static_cast<uint8_t>(30 + 40 * s), static_cast<uint8_t>(220 - 30 * s), 90}; }

class PartsAnimation : public Scene {
 protected:
  void SetUp() override {
    Scene::SetUp();
    std::vector<tools::Picture> sprites;
    for (int s = 0; s < 6; ++s) {
      const Bgr c = SpriteColour(s);
      sprites.push_back(tools::SolidPicture(kW, kH, {c[2], c[1], c[0]}));
      sprites.back().alpha.assign(size_t{kW} * kH, 255);
    }
    const auto bytes = tools::BuildSpriteArchive(sprites);
    ASSERT_TRUE(bytes);
    Put("data01.qvx", std::string(bytes->begin(), bytes->end()));
  }

  // Frame i of animation n: sprite i + 1 in an 80-pixel square of its own.
  static void DefineFrames(int n, int count, int ticks) {
    for (int i = 0; i < count; ++i) render::DefineAnimationFrame(n, i + 1, i, ticks, FrameX(i), 100, 0, 0, kFrameSide, kFrameSide);
    render::SetAnimationFrameCount(count, n);
  }
  static int FrameX(int i) { return 20 + 100 * i; }
  // A blend at 255 lands within a step or two of its source.
  static bool Near(Bgr p, Bgr c) {
    for (size_t i = 0; i < 3; ++i)
      if (p[i] + 3 < c[i] || p[i] > c[i] + 3) return false;
    return true;
  }

  // The frame shown in the composed frame: the square showing its own sprite, -1 for none. Two
  // squares shown at once count as a fault (-2).
  static int ShownFrame(int count) {
    int shown = -1;
    for (int i = 0; i < count; ++i) {
      if (!Near(At(Frame(), FrameX(i) + 40, 140), SpriteColour(i + 1))) continue;
      if (shown != -1) return -2;
      shown = i;
    }
    return shown;
  }

  static void StartOnSlotA(int32_t kind) {
    auto& a = EffectRecords[render::SlotARecord];
    a = {};
    a.kind = kind;
    a.alpha = 255;
  }

  // Composes n frames and gives the frame each one showed.
  static std::vector<int> Compose(int n, int count) {
    std::vector<int> shown;
    for (int j = 0; j < n; ++j) {
      std::memset(Frame(), 0, kScreenBytes);
      ComposeFrame();
      shown.push_back(ShownFrame(count));
    }
    return shown;
  }
};

TEST_F(PartsAnimation, PlayOnceShowsEachFrameForItsTicksOneFrameBehindThenHoldsTheLast) {
  struct Case {
    int count, ticks;
  } cases[] = {{3, 2}, {1, 1}, {4, 1}, {2, 3}, {2, 0}, {3, -7}};
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count) + ", ticks " + std::to_string(c.ticks));
    std::memset(PartsAnimationRecords, 0, sizeof PartsAnimationRecords);
    DefineFrames(0, c.count, c.ticks);
    StartOnSlotA(kPlayOnce);
    engine::RunFlags.ScriptGoFlag = 0;
    const int t = std::max(c.ticks, 1);
    const int steps = c.count * t;
    // The first composed frame draws the record as the command left it; each later one what the
    // step before it prepared.
    std::vector<int> expected{-1};
    for (int j = 2; j <= steps + 4; ++j) expected.push_back(std::min((j - 2) / t, c.count - 1));
    for (int j = 1; j <= steps + 4; ++j) {
      std::memset(Frame(), 0, kScreenBytes);
      ComposeFrame();
      EXPECT_EQ(ShownFrame(c.count), expected[static_cast<size_t>(j - 1)]) << "composed frame " << j;
      const bool ended = j >= steps;
      EXPECT_EQ(EffectRecords[render::SlotARecord].kind, ended ? kStopped : kPlayOnce) << "composed frame " << j;
      EXPECT_EQ(engine::RunFlags.ScriptGoFlag, ended ? 1 : 0) << "composed frame " << j;
    }
  }
}

TEST_F(PartsAnimation, LoopCyclesWithoutLettingTheScriptGo) {
  DefineFrames(1, 3, 2);
  auto& b = EffectRecords[render::SlotBRecord];
  b = {};
  b.kind = kLoop;
  b.alpha = 255;
  engine::RunFlags.ScriptGoFlag = 0;
  // Slot B draws from its own picture, which the step fills.
  EXPECT_EQ(Compose(14, 3), (std::vector<int>{-1, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0}));
  EXPECT_EQ(b.kind, kLoop);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
  EXPECT_EQ(render::FrameLoadRequests[1].picture, FrameBuffers.SlotBPicture);
  EXPECT_EQ(render::FrameLoadRequests[1].mask, FrameBuffers.SlotBMask);
}

TEST_F(PartsAnimation, AJumpToTheLastFrameShowsItAndEnds) {
  DefineFrames(0, 4, 2);
  StartOnSlotA(kPlayOnce);
  EXPECT_EQ(Compose(3, 4), (std::vector<int>{-1, 0, 0}));
  ASSERT_TRUE(render::GetAnimationLastFrame(0, EffectRecords[render::SlotARecord]));
  EXPECT_EQ(EffectRecords[render::SlotARecord].speed, 3);
  // The frame prepared before the jump is still shown once, then the last one; the jump keeps the
  // tick counter, so the step after it ends the animation.
  EXPECT_EQ(Compose(1, 4), (std::vector<int>{1}));
  EXPECT_EQ(EffectRecords[render::SlotARecord].kind, kStopped);
  EXPECT_EQ(Compose(3, 4), (std::vector<int>{3, 3, 3}));
}

TEST_F(PartsAnimation, IndicesFromLayoutsAndSavesStayWithinTheRecords) {
  DefineFrames(0, 2, 1);
  const render::PartsAnimationRecord before = PartsAnimationRecords[0];
  // Frames outside 0-127 and animations outside 0-2 are dropped.
  render::DefineAnimationFrame(0, 9, 128, 5, 1, 1, 1, 1, 1, 1);
  render::DefineAnimationFrame(0, 9, -1, 5, 1, 1, 1, 1, 1, 1);
  render::DefineAnimationFrame(3, 9, 0, 5, 1, 1, 1, 1, 1, 1);
  render::DefineAnimationFrame(-1, 9, 0, 5, 1, 1, 1, 1, 1, 1);
  EXPECT_EQ(std::memcmp(&before, &PartsAnimationRecords[0], sizeof before), 0);
  render::DefineAnimationFrame(2, 9, 127, 5, 1, 2, 3, 4, 5, 6);
  EXPECT_EQ(PartsAnimationRecords[2].frames[127].sprite, 9);
  EXPECT_EQ(PartsAnimationRecords[2].frames[127].height, 6);
  EXPECT_EQ(PartsAnimationRecords[2].ticksPerFrame, 5);

  for (auto [count, held] : {std::pair{500, 128}, std::pair{128, 128}, std::pair{-3, 0}, std::pair{7, 7}}) {
    render::SetAnimationFrameCount(count, 2);
    EXPECT_EQ(PartsAnimationRecords[2].frameCount, held) << count;
  }
  render::SetAnimationFrameCount(5, 3);  // no such animation: nothing

  // A frame index outside the frames starts the list again; the third animation has no slot.
  for (int32_t k : {2, 1000, -3}) {
    StartOnSlotA(kLoop);
    EffectRecords[render::SlotARecord].speed = k;
    ComposeFrame();
    EXPECT_EQ(EffectRecords[render::SlotARecord].x, FrameX(0)) << k;
    EXPECT_EQ(EffectRecords[render::SlotARecord].speed, 1) << k;
  }
  render::EffectRecord slot{};
  slot.kind = kLoop;
  slot.speed = 7;
  for (int n : {2, -1, 9}) {
    render::AdvanceAnimation(slot, n, FrameBuffers.SlideshowBuffer, FrameBuffers.SlideshowMask);
    EXPECT_EQ(slot.speed, 7) << n;
    EXPECT_EQ(slot.x, 0) << n;
  }
  EXPECT_TRUE(render::GetAnimationLastFrame(-2, slot));
  EXPECT_TRUE(render::GetAnimationLastFrame(60, slot));
  EXPECT_EQ(slot.speed, 7);
}

TEST_F(PartsAnimation, NoFramesOrSpritesPastTheArchiveDecodeNothing) {
  // A play-once list of no frames ends at its first step.
  render::SetAnimationFrameCount(0, 0);
  StartOnSlotA(kPlayOnce);
  ComposeFrame();
  EXPECT_EQ(EffectRecords[render::SlotARecord].kind, kStopped);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);

  render::DefineAnimationFrame(0, 40, 0, 1, 0, 0, 0, 0, kW, kH);
  render::SetAnimationFrameCount(1, 0);
  Fill(FrameBuffers.SlideshowBuffer, {7, 7, 7});
  StartOnSlotA(kLoop);
  ComposeFrame();
  EXPECT_EQ(At(FrameBuffers.SlideshowBuffer, 400, 300), (Bgr{7, 7, 7}));
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());
}

TEST_F(PartsAnimation, ASavedTickCounterAtOrPastItsFrameEndsTheFrameAtTheNextStep) {
  for (int32_t counter : {1, 5, INT32_MAX}) {
    SCOPED_TRACE(counter);
    DefineFrames(0, 3, 2);
    PartsAnimationRecords[0].tickCounter = counter;
    StartOnSlotA(kLoop);
    ComposeFrame();
    EXPECT_EQ(EffectRecords[render::SlotARecord].speed, 1);
    EXPECT_EQ(PartsAnimationRecords[0].tickCounter, 0);
    EXPECT_EQ(Compose(3, 3), (std::vector<int>{0, 1, 1}));
  }
}

TEST_F(PartsAnimation, SavedStateIsTheHeadsOfTheThreeRecordsLittleEndian) {
  for (int n = 0; n < 3; ++n) {
    auto& a = PartsAnimationRecords[n];
    a.tickCounter = 10 * n + 1;
    a.frameCount = 10 * n + 2;
    a.ticksPerFrame = -(10 * n + 3);
    a.reserved = 0x01020304 + n;
  }
  savedata::SaveLayoutWriter writer;
  writer.PutByte(0xEE);
  ASSERT_TRUE(render::SaveAnimationState(writer));
  std::vector<uint8_t> file = writer.Bytes();
  ASSERT_EQ(file.size(), 1 + render::SavedAnimationStateBytes);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 1, file.begin() + 5), (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 9, file.begin() + 17),
            (std::vector<uint8_t>{0xFD, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(file[33], 21);

  // Damaged values: a count past the record and a counter below 0.
  file[5] = 0xFF;
  file[6] = 0x7F;
  file[17] = 0xF0;
  file[20] = 0xFF;
  std::memset(PartsAnimationRecords, 0, sizeof PartsAnimationRecords);
  savedata::SaveLayoutReader reader(file);
  EXPECT_EQ(reader.TakeByte(), 0xEE);
  ASSERT_TRUE(render::LoadAnimationState(reader));
  EXPECT_EQ(reader.Position(), file.size());
  EXPECT_EQ(PartsAnimationRecords[0].frameCount, 128);
  EXPECT_EQ(PartsAnimationRecords[1].tickCounter, 0);
  EXPECT_EQ(PartsAnimationRecords[0].ticksPerFrame, -3);
  EXPECT_EQ(PartsAnimationRecords[2].tickCounter, 21);
  EXPECT_EQ(PartsAnimationRecords[2].frameCount, 22);
  EXPECT_EQ(PartsAnimationRecords[2].reserved, 0x01020306);

  const std::vector<uint8_t> shortSave(47, 1);
  savedata::SaveLayoutReader shortReader(shortSave);
  EXPECT_FALSE(render::LoadAnimationState(shortReader));
  EXPECT_EQ(PartsAnimationRecords[2].frameCount, 22);
}

}  // namespace
