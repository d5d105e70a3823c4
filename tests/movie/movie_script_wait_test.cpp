// The movie script's waits on a background-sound channel: MovieScript_SetWait until the channel has
// stopped, MovieScript_Wait also until its time has passed.
#include <gtest/gtest.h>

#include "engine/RunFlags.h"
#include "lib/FileBytes.h"
#include "lib/SoundArchive.h"
#include "movie/Commands.h"
#include "render/EffectRecords.h"
#include "render/EffectStepper.h"
#include "sound/SoundFixture.h"
#include "story/SceneScript.h"

namespace {

class MovieScriptWait : public soundtest::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    render::EffectRecords[render::ScreenEffectRecord] = {};
    render::AwaitedEffect = 0;
    // Channel 0 loops a 1 s sound; channel 1 plays a 10 ms one once. A tick later both cursors
    // have left 0, as when a script waits on a channel it started.
    ASSERT_TRUE(tools::WriteFileBytes("line.qvx", tools::BuildPcmSoundArchive({std::vector<uint8_t>(88200, 1),
                                                                                std::vector<uint8_t>(882, 2)})));
    sound::RegisterSoundChannelFile(0, 0, 0, 0, "line.qvx", true);
    sound::RegisterSoundChannelFile(1, 1, 1, 0, "line.qvx", true);
    ASSERT_TRUE(sound::StartSoundChannel(0));
    ASSERT_TRUE(sound::StartSoundChannel(1));
    platform::SleepMs(5);
  }
  void TearDown() override {
    render::EffectRecords[render::ScreenEffectRecord] = {};
    render::AwaitedEffect = 0;
    SoundFixture::TearDown();
  }
  static bool Waiting() { return render::AwaitedEffect == render::ScreenEffectRecord; }
  // Steps the wait once each ms for ms milliseconds.
  static void StepFor(uint32_t ms) {
    for (uint32_t i = 0; i < ms && Waiting(); ++i) {
      platform::SleepMs(1);
      render::StepEffectRecord();
    }
  }
};

TEST_F(MovieScriptWait, SetWaitHoldsTheScriptUntilItsChannelStops) {
  engine::RunFlags.ScriptGoFlag = 1;
  EXPECT_EQ(movie::MovieScript_SetWait(Args({1, 3})), 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 3);
  EXPECT_EQ(render::EffectRecords[render::ScreenEffectRecord].kind, 0x80000);
  EXPECT_EQ(render::EffectRecords[render::ScreenEffectRecord].subKind, 1);
  render::StepEffectRecord();
  EXPECT_TRUE(Waiting());
  StepFor(200);
  EXPECT_FALSE(Waiting()) << "the channel played once and stopped";
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0);
  EXPECT_EQ(render::EffectRecords[render::ScreenEffectRecord].kind, 0);

  // A looping channel does not stop by itself (this one is a second long).
  engine::RunFlags.ClickWaitCount = 5;
  movie::MovieScript_SetWait(Args({0, 0}));
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 5) << "0 clicks leave the count";
  StepFor(600);
  EXPECT_TRUE(Waiting());
}

TEST_F(MovieScriptWait, WaitEndsOnceItsTimeHasPassedEvenOnALoopingChannel) {
  movie::MovieScript_SetWait(Args({0, 0}));
  StepFor(50);
  ASSERT_TRUE(Waiting());
  EXPECT_EQ(movie::MovieScript_Wait(Args({300})), 0);
  EXPECT_EQ(render::EffectRecords[render::ScreenEffectRecord].subKind, 0) << "the channel named before";
  const uint32_t start = platform::NowMs();
  StepFor(299);
  EXPECT_TRUE(Waiting());
  StepFor(5);
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(platform::NowMs() - start, 300u);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_EQ(render::EffectRecords[render::ScreenEffectRecord].kind, 0);
}

}  // namespace
