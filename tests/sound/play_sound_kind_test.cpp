/*
 * Calls PlaySoundKind with the various kinds of sound and checks which buffer each one fills, from
 * which archive, and at what volume and pan. Results are read from SoundEngineState, from the
 * logged plays and, for failures, from QuitFlag and the raised message boxes. Buffers, the
 * rotation and the remembered voice persist between calls, so the order of calls within a test
 * matters. The later tests drive what happens after a sound has started: stopping by mask, fading,
 * random effects and muting, with the virtual clock supplying the time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SoundFixture.h"

namespace {

using soundtest::SoundFixture;
using sound::SoundEngineState;
using sound::SoundSettings;

using PlaySoundKind = SoundFixture;

TEST_F(PlaySoundKind, SystemSoundsLoadAtStartUp) {
  EXPECT_EQ(SoundEngineState.hover->LabelEntry(), 7);
  EXPECT_EQ(SoundEngineState.click->LabelEntry(), 9);
  EXPECT_EQ(SoundEngineState.prompt->LabelEntry(), 4);
  EXPECT_EQ(SoundEngineState.click->LabelArchive(), "data04.qvx");
  // The entry argument has no effect for this kind: 123 is passed, yet the log shows entry 9.
  EXPECT_TRUE(sound::PlaySoundKind(sound::KindClickSound, 123));
  EXPECT_EQ(Plays(), std::vector<std::string>{"data04.qvx 9 -1200 0 0"});
}

// The index read before a call names the buffer that call will fill. The fifth call wraps round to
// buffer 0 and replaces entry 10 with 14, while buffer 1 still holds entry 11.
TEST_F(PlaySoundKind, KindOneRotatesThroughFourBuffers) {
  for (int call = 0; call < 5; ++call) {
    SCOPED_TRACE(call);
    const int r = call % 4;
    EXPECT_EQ(sound::GetSeRoundRobinIndex(), r);
    ASSERT_TRUE(sound::PlaySoundKind(sound::KindSe, 10 + call));
    ASSERT_TRUE(SoundEngineState.se[r]);
    EXPECT_EQ(SoundEngineState.se[r]->LabelEntry(), 10 + call);
    EXPECT_TRUE(SoundEngineState.se[r]->IsPlaying());
  }
  EXPECT_EQ(SoundEngineState.se[1]->LabelEntry(), 11);
  const std::vector<std::string> expected = {"data04.qvx 10 -1200 0 0", "data04.qvx 11 -1200 0 0",
                                             "data04.qvx 12 -1200 0 0", "data04.qvx 13 -1200 0 0",
                                             "data04.qvx 14 -1200 0 0"};
  EXPECT_EQ(Plays(), expected);
}

// A switched-off setting acts differently by kind: music and KindSeOnBuffer0 play at silent
// volume, KindSe and KindExtraSe load without playing, and KindReusedExtraSe returns before it
// touches the archive. Only the silent plays reach the log.
TEST_F(PlaySoundKind, SwitchesOffKindByKind) {
  SoundSettings.on[sound::MusicSetting] = 0;
  SoundSettings.on[sound::EffectSetting] = 0;
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindMusic, 1));
  EXPECT_EQ(SoundEngineState.music->Volume(), platform::kSilentVolume);
  EXPECT_TRUE(SoundEngineState.music->IsLooping());
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindSe, 2));
  ASSERT_TRUE(SoundEngineState.se[0]);
  EXPECT_FALSE(SoundEngineState.se[0]->IsPlaying());  // loaded, not played
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindExtraSe, 3));
  ASSERT_TRUE(SoundEngineState.extraSe);
  EXPECT_FALSE(SoundEngineState.extraSe->IsPlaying());
  // Replaces entry 2, which the KindSe call left loaded in the same buffer.
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindSeOnBuffer0, 4));
  EXPECT_EQ(SoundEngineState.se[0]->LabelEntry(), 4);
  EXPECT_TRUE(SoundEngineState.se[0]->IsPlaying());
  EXPECT_EQ(SoundEngineState.se[0]->Volume(), platform::kSilentVolume);
  // With the archive gone, any attempt to open it would raise a message box, which the check below
  // would find.
  std::filesystem::remove("data04.qvx");
  EXPECT_TRUE(sound::PlaySoundKind(sound::KindReusedExtraSe, 5));  // nothing at all, not even opened
  EXPECT_TRUE(sound::PlaySoundKind(sound::KindHoverSound, 0));
  EXPECT_FALSE(SoundEngineState.hover->IsPlaying());
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());
  const std::vector<std::string> expected = {"data05.qvx 1 -10000 0 1", "data04.qvx 4 -10000 0 0"};
  EXPECT_EQ(Plays(), expected);
}

TEST_F(PlaySoundKind, RepeatedRawPcmPlaysFromOneBuffer) {
  const std::vector<uint8_t> a(300, 0x11), b(200, 0x22);
  // Overwrites the Ogg archive, because this kind reads raw PCM records.
  ASSERT_TRUE(tools::WriteFileBytes("data04.qvx", tools::BuildPcmSoundArchive({a, b})));
  SoundSettings.on[sound::EffectSetting] = 0;
  // The repeat count travels in the low bits of the kind: 3 copies of the 200-byte entry 1 make
  // one buffer of 600 bytes.
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindRepeatedPcmBit + 3, 1));
  const sound::Buffer& se0 = SoundEngineState.se[0];
  ASSERT_TRUE(se0);
  ASSERT_EQ(se0->Size(), 600u);
  for (uint8_t v : se0->Lock()) ASSERT_EQ(v, 0x22);
  EXPECT_EQ(se0->WrittenBytes(), 600u);
  EXPECT_TRUE(se0->IsPlaying());
  EXPECT_EQ(se0->Volume(), platform::kSilentVolume);
  // A repeat count whose buffer would be absurdly large gives no sound, and no failure.
  EXPECT_TRUE(sound::PlaySoundKind(sound::KindRepeatedPcmBit + 0xFFFFFF, 1));
  // 16,777,215 copies of 200 bytes would need about 3.36 billion bytes. The earlier 600-byte
  // buffer is not kept either.
  EXPECT_FALSE(SoundEngineState.se[0]);
}

TEST_F(PlaySoundKind, VoicesReplayWithoutReadingTheArchive) {
  // Speaker position 2 pans the voice fully right; position 1, used further down, pans it fully
  // left.
  story::MessageRecords[0].speakerPosition = 2;
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindFirstNumberedVoice, 5));
  ASSERT_TRUE(SoundEngineState.voice);
  EXPECT_EQ(SoundEngineState.voice->LabelArchive(), "snd\\data00.qvx");
  EXPECT_EQ(SoundEngineState.voice->Pan(), 10000);
  // From here on a request succeeds only if it is served from the held buffer.
  std::filesystem::remove_all("Snd");
  // A position other than 0 lets the next check prove that a replay rewinds the buffer.
  SoundEngineState.voice->SetPosition(400);
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindFirstNumberedVoice, 5));
  EXPECT_EQ(SoundEngineState.voice->Position(), 0u);
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());
  sound::ForgetLastVoice();
  EXPECT_FALSE(sound::PlaySoundKind(sound::KindFirstNumberedVoice, 5));  // read again: now missing
  EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
  // The third request failed before it could play, so only two lines are logged.
  const std::vector<std::string> expected = {"snd\\data00.qvx 5 -1000 10000 0", "snd\\data00.qvx 5 -1000 10000 0"};
  EXPECT_EQ(Plays(), expected);
}

TEST_F(PlaySoundKind, AVoiceSwitchedOffLoadsNothingAndKeepsTheHeldVoice) {
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindFirstNumberedVoice + 1, 3));  // voice setting 1
  const sound::Buffer held = SoundEngineState.voice;
  SoundSettings.on[sound::FirstVoiceSetting] = 0;
  // The second pass matters: had the first one remembered entry 6, this one would pass for a
  // replay and sound the wrong voice.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(sound::PlaySoundKind(sound::KindFirstNumberedVoice, 6));
    EXPECT_EQ(SoundEngineState.voice, held);
  }
  EXPECT_EQ(SoundEngineState.lastVoiceEntry, 3);
  EXPECT_EQ(Plays().size(), 1u);
}

// Each voice row takes its volume from its own setting, and the values here fit 100 * (level -
// 20): level 20 gives 0, level 5 gives -1500 and level 0 gives -2000. The log also keeps the
// spelling of each row's path, "Snd" for kind 3 and "snd" for the others.
TEST_F(PlaySoundKind, VoiceRowsTakeTheirSettings) {
  SoundSettings.level[3] = 20;
  SoundSettings.level[sound::AllVoicesSetting] = 5;
  SoundSettings.level[sound::FirstVoiceSetting + 4] = 0;
  story::MessageRecords[0].speakerPosition = 1;
  ASSERT_TRUE(sound::PlaySoundKind(3, 2));                        // "Snd\data01.qvx", level[3]
  EXPECT_EQ(SoundEngineState.lastVoiceArchiveNumber, 1);
  // Reaches the voice already held: level 4 gives 100 * (4 - 20) = -1600.
  sound::SetVolumeLevel(3, 4);
  EXPECT_EQ(SoundEngineState.voice->Volume(), -1600);
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindAllVoices + 1, 1));  // 102: archive 2, the all-voices setting
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindVoiceExBit + 4, 0));  // archive 4, voice setting 4
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindVoiceExBit + 4, 0));  // replays
  // Settings beyond the 32 of SoundSettings are no kinds: nothing plays, nothing fails.
  EXPECT_TRUE(sound::PlaySoundKind(sound::KindFirstNumberedVoice + 30, 0));
  EXPECT_TRUE(sound::PlaySoundKind(sound::KindVoiceExBit + 30, 0));
  const std::vector<std::string> expected = {"Snd\\data01.qvx 2 0 -10000 0", "snd\\data02.qvx 1 -1500 -10000 0",
                                             "snd\\data04.qvx 0 -2000 -10000 0", "snd\\data04.qvx 0 -2000 -10000 0"};
  EXPECT_EQ(Plays(), expected);
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
}

// The same entry plays again from the same buffer without its file; a different entry needs the
// archive and fails.
TEST_F(PlaySoundKind, ReusedExtraSoundReplaysItsEntry) {
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindReusedExtraSe, 3));
  const sound::Buffer first = SoundEngineState.extraSe;
  std::filesystem::remove("data04.qvx");
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindReusedExtraSe, 3));
  EXPECT_EQ(SoundEngineState.extraSe, first);
  EXPECT_FALSE(sound::PlaySoundKind(sound::KindReusedExtraSe, 4));
  EXPECT_EQ(Plays().size(), 2u);
}

// Several kinds share a code, so the code narrows down the failing row without always naming it.
// Each failure returns false, sets QuitFlag and raises exactly one box.
TEST_F(PlaySoundKind, MissingArchivesEndTheProgramWithTheirCodes) {
  std::filesystem::remove("data04.qvx");
  std::filesystem::remove("data05.qvx");
  std::filesystem::remove_all("Snd");
  const struct {
    int kind;
    const char* code;
  } cases[] = {{0, "0x18576503"},    {1, "0x18546504"},   {2, "0x18525410"},     {3, "0x18505420"},
               {4, "0x18512230"},    {5, "0x18546504"},   {6, "0x18546504"},     {4096, "0x18546504"},
               {0x1000002, "0x18546504"}, {7, "0x18512230"}, {150, "0x18512230"}, {0x10000001, "0x18512230"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Cleared for each row, so that an earlier failure cannot satisfy the check.
    engine::RunFlags.QuitFlag = 0;
    EXPECT_FALSE(sound::PlaySoundKind(c.kind, 0));
    EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
    const auto boxes = platform::TakeRaisedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box text is held in code page 932 and converted before it is compared.
    EXPECT_EQ(platform::Cp932ToUtf8(boxes[0].text), std::string("エラーコード[") + c.code + "]");
    EXPECT_EQ(platform::Cp932ToUtf8(boxes[0].caption), "ファイルが存在しません。");
  }
}

// Bits either stop or drop a buffer. 0x10 silences and stops SE buffer 0 but keeps it loaded; 1
// drops the voice, 2 drops SE buffer 0 and 8 drops SE buffer 2.
TEST_F(PlaySoundKind, StopSoundsByMask) {
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(sound::PlaySoundKind(sound::KindSe, i));
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindExtraSe, 5));
  ASSERT_TRUE(sound::PlaySoundKind(2, 1));
  sound::StopSounds(0x10);
  ASSERT_TRUE(SoundEngineState.se[0]);
  EXPECT_FALSE(SoundEngineState.se[0]->IsPlaying());
  EXPECT_EQ(SoundEngineState.se[0]->Volume(), platform::kSilentVolume);
  sound::StopSounds(1 | 8);
  EXPECT_FALSE(SoundEngineState.voice);
  EXPECT_FALSE(SoundEngineState.se[2]);
  EXPECT_TRUE(SoundEngineState.se[1]);
  sound::RandomSeState.mode = 1;
  // 0x6E contains bit 2, which would normally drop buffer 0. Random mode needs that buffer to
  // stay, as it switches itself off without one.
  sound::StopSounds(0x6E);  // random mode: SE buffer 0 only stopped
  EXPECT_TRUE(SoundEngineState.se[0]);
  EXPECT_FALSE(SoundEngineState.se[1] || SoundEngineState.se[3] || SoundEngineState.extraSe);
  sound::RandomSeState.mode = 0;
  sound::StopSounds(2);
  EXPECT_FALSE(SoundEngineState.se[0]);
}

TEST_F(PlaySoundKind, BuffersBeingDecodedAreReplacedSafely) {
  // Entry 15 takes its decode thread; each row that drops the buffer joins that thread first.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(sound::PlaySoundKind(sound::KindSeOnBuffer0, 15));
    ASSERT_TRUE(sound::PlaySoundKind(sound::KindSeOnBuffer0, 15));
    ASSERT_TRUE(sound::PlaySoundKind(sound::KindExtraSe, 15));
    ASSERT_TRUE(sound::PlaySoundKind(sound::KindRepeatedPcmBit + 1, 0));
    ASSERT_TRUE(sound::PlaySoundKind(sound::KindExtraSe, 15));
    // One call more than there are buffers, so the last one replaces a buffer filled by this same
    // loop.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(sound::PlaySoundKind(sound::KindSe, 15));
    sound::StopSounds(0x7F);
  }
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindSe, 15));
  // The index already points to the next buffer, so the one just filled is one back, and index 0
  // wraps to 3.
  ASSERT_TRUE(SoundEngineState.se[sound::GetSeRoundRobinIndex() == 0 ? 3 : sound::GetSeRoundRobinIndex() - 1]);
  // Entry 15 lasts 3 seconds, so 3100 ms takes it past its end.
  platform::SleepMs(3100);  // the headless mixer waits for the decoder; the sound ends
  for (const sound::Buffer& b : SoundEngineState.se) {
    EXPECT_FALSE(b && b->IsPlaying());
  }
}

// With a duration of 3500 the volume falls by 2 per millisecond and the music is released at
// -8000. From -1500 that takes 6500 / 2 = 3250 ms, and from 0 it takes 4000 ms.
TEST_F(PlaySoundKind, MusicFadeFollowsTheClock) {
  const struct {
    int level;
    int duration;
    int32_t atZero;
    int32_t atSecond;
    uint32_t stopsAt;  // first 33 ms tick at or after this
  } cases[] = {{10, 3500, -1500, -3500, 3250}, {20, 3500, 0, -2000, 4000}, {10, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    SoundSettings.level[sound::MusicSetting] = c.level;
    SoundSettings.fadeDuration = c.duration;
    ASSERT_TRUE(sound::PlaySoundKind(sound::KindMusic, 2));
    SoundSettings.fadeFlags = 1;
    // Fixes the time the fade counts from; the update that follows sees no time elapsed and so
    // gives the starting volume.
    sound::MarkBgmFadeStart();
    const uint32_t start = platform::NowMs();
    sound::UpdateBgmFade();
    if (c.duration == 0) {  // never set: the music stops at once
      EXPECT_FALSE(SoundEngineState.music);
      continue;
    }
    EXPECT_EQ(SoundEngineState.music->Volume(), c.atZero);
    platform::AdvanceVirtualClock(1000);
    sound::UpdateBgmFade();
    EXPECT_EQ(SoundEngineState.music->Volume(), c.atSecond);
    while (SoundEngineState.music) {
      platform::SleepMs(33);
      sound::UpdateBgmFade();
    }
    // Updates come at 1000 ms and every 33 ms after it, so a stop due at 3250 ms is seen at 1000 +
    // 69 * 33 = 3277 ms.
    const uint32_t stopped = platform::NowMs() - start;
    EXPECT_GE(stopped, c.stopsAt);
    EXPECT_LT(stopped, c.stopsAt + 33);
    EXPECT_EQ(SoundSettings.fadeFlags, 0);
  }
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindMusic, 1));
  // Flag 2 stops the music at the next update, with no fade and no start mark.
  SoundSettings.fadeFlags = 2;
  sound::UpdateBgmFade();
  EXPECT_FALSE(SoundEngineState.music);
  EXPECT_EQ(SoundSettings.fadeFlags, 0);
}

// Updates count only once the previous effect has ended. The first raises the counter to 1; the
// second plays an effect and returns it to 0, which the rotation moving on to 2 confirms.
TEST_F(PlaySoundKind, RandomSoundEffectsWaitForTheirInterval) {
  sound::RandomSeState = {{3, 4, 5}, 2, 3, 0, 1};
  sound::UpdateBgmFade();  // no SE buffer 0: the mode goes off
  EXPECT_EQ(sound::RandomSeState.mode, 0);
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindSe, 3));
  sound::RandomSeState.mode = 1;
  sound::UpdateBgmFade();  // still playing
  EXPECT_EQ(sound::RandomSeState.tickCounter, 0);
  platform::SleepMs(200);  // the 0.1 s sound ends
  sound::UpdateBgmFade();
  EXPECT_EQ(sound::RandomSeState.tickCounter, 1);
  sound::UpdateBgmFade();
  EXPECT_EQ(sound::RandomSeState.tickCounter, 0);
  EXPECT_EQ(sound::GetSeRoundRobinIndex(), 2);
  // In this mode counting is held: the effect has ended, yet the counter stays at 0 where it would
  // otherwise rise to 1.
  engine::GameMode = 51;
  platform::SleepMs(200);
  sound::UpdateBgmFade();
  EXPECT_EQ(sound::RandomSeState.tickCounter, 0);
}

// Passing 0 silences the music without stopping it, and 1 brings back the volume of its setting.
// SetVolumeLevel changes only what is heard; the stored level stays at 10.
TEST_F(PlaySoundKind, MusicFollowsActivationAndPreview) {
  ASSERT_TRUE(sound::PlaySoundKind(sound::KindMusic, 0));
  sound::MuteBgmOnDeactivate(0);
  EXPECT_EQ(SoundEngineState.music->Volume(), platform::kSilentVolume);
  sound::MuteBgmOnDeactivate(1);
  EXPECT_EQ(SoundEngineState.music->Volume(), -1500);
  sound::SetVolumeLevel(0, 20);
  EXPECT_EQ(SoundEngineState.music->Volume(), 0);
  EXPECT_EQ(SoundSettings.level[sound::MusicSetting], 10);
}

TEST_F(PlaySoundKind, AVoiceSetsTheAutoModeStartTime) {
  engine::RunFlags.AutoModeFlag = 1;
  screens::OptionSettings.AutoWait = 1;
  ASSERT_TRUE(sound::PlaySoundKind(2, 0));
  // Exact equality holds because virtual time does not move between the play and this check.
  EXPECT_EQ(SoundSettings.autoStartTime, platform::NowMs() + 1000);  // 8,836 bytes: under a second
}

class StartWithoutEffects : public SoundFixture {
 protected:
  // The base SetUp writes the archive, so it can be removed only afterwards, and the engine must
  // not have loaded its system sounds by then. Clearing startEngine_ first leaves that gap.
  void SetUp() override {
    startEngine_ = false;
    SoundFixture::SetUp();
    std::filesystem::remove("data04.qvx");
    ASSERT_TRUE(sound::InitSound());
  }
};

// A missing effect archive is tolerated at start-up: the three buffers stay empty, and playing
// them reports success without a sound or a request to quit. The countdown tick behaves likewise.
TEST_F(StartWithoutEffects, LeavesTheSystemSoundsEmpty) {
  EXPECT_FALSE(SoundEngineState.hover || SoundEngineState.click || SoundEngineState.prompt);
  EXPECT_TRUE(sound::PlaySoundKind(sound::KindHoverSound, 0));
  EXPECT_TRUE(sound::PlaySoundKind(sound::KindClickSound, 0));
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
  sound::LoadCountdownTickSe();
  sound::PlayCountdownTick();
  EXPECT_TRUE(Plays().empty());
}

}  // namespace
