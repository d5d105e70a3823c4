/*
 * Drives the sound script commands directly or through small scripts and checks what they leave
 * behind: the play log, the buffers in the engine and background slots, the settings and the
 * message records. Most tests call a command with a hand-built argument record, then compare
 * Plays(), which reports the sounds started since it was last asked. The commands share global
 * state, so the fixture resets input, skip flags and slot numbers around each test. The channel
 * tests use short real sounds and real sleeps, and a sound that has ended is replaced or dropped
 * when PollSoundChannels runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "SoundFixture.h"
#include "platform/Input.h"
#include "platform/Rand15.h"
#include "sound/Commands.h"
#include "story/GameVariables.h"
#include "story/ScenarioFixture.h"
#include "story/ScenarioStore.h"
#include "story/ScriptReader.h"

namespace {

using soundtest::SoundFixture;
using sound::BgSoundSlots;
using sound::SoundEngineState;
using sound::SoundSettings;

// Builds the record by position, so Args({3, 2}) gives integers[0] = 3 and integers[1] = 2 and
// leaves the rest 0. Nothing bounds i: the list must fit the integers array.
story::ScriptArgs Args(std::initializer_list<int32_t> integers, const char* text = "") {
  story::ScriptArgs a{};
  int i = 0;
  for (int32_t v : integers) a.integers[i++] = v;
  std::strncpy(a.strings[0], text, story::kScriptStringBytes);
  return a;
}

// Puts the globals that can hold a sound back into a neutral state, after the base fixture is up
// and before it goes down.
class SoundCommands : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    platform::ResetInputState();
    engine::RunFlags.AutoSkipFlag = 0;
    engine::RunFlags.SkipForbidden = 0;
    screens::OptionSettings.SkipFlag = 0;
    story::CurrentScriptNumber = 1;
    story::MessageNumber = 1;
    // Message 1 of script 1 counts as read, so a held Ctrl silences voices by default. A test
    // about unread text clears this flag itself.
    story::ReadFlags[1][1] = 1;
  }
  void TearDown() override {
    platform::ResetInputState();
    // The slot numbers and the last random picks are globals and would otherwise carry over into
    // the next test.
    std::memset(BgSoundSlots.effectNumbers, 0, sizeof BgSoundSlots.effectNumbers);
    std::memset(BgSoundSlots.voiceNumbers, 0, sizeof BgSoundSlots.voiceNumbers);
    std::memset(sound::RandomizeLastPick, 0, sizeof sound::RandomizeLastPick);
    SoundFixture::TearDown();
  }
  static void HoldCtrl(bool down) { platform::NoteKeyState(platform::Key::Ctrl, down); }
};

// Music 2 is already current at the second call, so the buffer stays the same and the log shows a
// single start.
TEST_F(SoundCommands, SetBgmOfTheCurrentMusicDoesNothing) {
  EXPECT_EQ(sound::SetBGM(Args({2})), 0);
  const sound::Buffer first = SoundEngineState.music;
  EXPECT_EQ(sound::SetBGM(Args({2})), 1);
  EXPECT_EQ(SoundEngineState.music, first);
  EXPECT_EQ(SoundSettings.currentMusicNumber, 2);
  // A log line gives the archive, the entry, the volume, the pan and 1 for a looping sound.
  EXPECT_EQ(Plays(), std::vector<std::string>{"data05.qvx 2 -1500 0 1"});
}

// Mode 0, a held Ctrl and music switched off each drop the buffer at once. Otherwise the buffer
// stays, fadeFlags becomes 1 and the fade runs for 3500 or 2500 ms by mode. The current music
// number is 0 straight away in both cases.
TEST_F(SoundCommands, StopBgmFadesOrStopsAtOnce) {
  const struct {
    int mode;
    bool ctrl;
    bool musicOn;
    bool stoppedAtOnce;
    // The duration is recorded even where the stop is immediate. Row order matters: mode 7 sets no
    // duration of its own, so its 3500 comes from the mode 1 row before it.
    int32_t duration;
  } cases[] = {{0, false, true, true, 0},    {1, false, true, false, 3500}, {2, false, true, false, 2500},
               {1, true, true, true, 3500},  {1, false, false, true, 3500}, {7, false, true, false, 3500}};  // 7 keeps the last
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    SoundSettings.on[sound::MusicSetting] = c.musicOn;
    HoldCtrl(c.ctrl);
    sound::SetBGM(Args({1}));
    EXPECT_EQ(sound::StopBGM(Args({c.mode})), 1);
    EXPECT_EQ(SoundSettings.currentMusicNumber, 0);
    EXPECT_EQ(static_cast<bool>(SoundEngineState.music), !c.stoppedAtOnce);
    EXPECT_EQ(SoundSettings.fadeFlags, c.stoppedAtOnce ? 0 : 1);
    if (c.mode != 0) {
      EXPECT_EQ(SoundSettings.fadeDuration, c.duration);
    }
    EXPECT_EQ(sound::StopBGM(Args({1})), 1);  // no music: nothing
    // Drops the buffer a fade left playing and clears its flag, so that the next row starts
    // without a fade under way.
    sound::StopBgm();
    SoundSettings.fadeFlags = 0;
  }
}

// The message record is written in every row; the conditions decide only whether a sound starts.
// Ctrl holds the effect back unless SkipForbidden is set, as the last row shows.
TEST_F(SoundCommands, SetSeRecordsAndPlaysUnlessHeldBack) {
  const struct {
    bool random, seOff, skipping, ctrl, forbidden, plays;
  } cases[] = {{false, false, false, false, false, true}, {true, false, false, false, false, false},
               {false, true, false, false, false, false}, {false, false, true, false, false, false},
               {false, false, false, true, false, false}, {false, false, false, true, true, true}};
  for (const auto& c : cases) {
    sound::RandomSeState.mode = c.random;
    SoundSettings.on[sound::EffectSetting] = !c.seOff;
    engine::RunFlags.AutoSkipFlag = c.skipping;
    engine::RunFlags.SkipForbidden = c.forbidden;
    HoldCtrl(c.ctrl);
    // Read before the call, because the record's seKind takes the round-robin index as it stood
    // then.
    const int before = sound::GetSeRoundRobinIndex();
    EXPECT_EQ(sound::SetSE(Args({12, 0})), 1);
    EXPECT_EQ(story::MessageRecords[0].seNumber, 12);
    EXPECT_EQ(story::MessageRecords[0].seKind, before);
    EXPECT_EQ(Plays().size(), c.plays ? 1u : 0u);
  }
}

// The repeats are laid out in one buffer: 64 bytes of PCM with a repeat of 2 give 128 bytes.
TEST_F(SoundCommands, SetSeWithARepeatPlaysRawPcm) {
  ASSERT_TRUE(tools::WriteFileBytes("data04.qvx", tools::BuildPcmSoundArchive({std::vector<uint8_t>(64, 7)})));
  sound::SetSE(Args({0, 2}));
  ASSERT_TRUE(SoundEngineState.se[0]);
  EXPECT_EQ(SoundEngineState.se[0]->Size(), 128u);
}

// With no current music SetCV first starts music entry 0, and the current number is still 0
// afterwards. Character 1 selects data01, and position 2 gives the voice a pan of 10000.
TEST_F(SoundCommands, SetCvStartsMusicFirstAndPansTheVoice) {
  EXPECT_EQ(sound::SetCV(Args({10, 1, 2})), 1);
  EXPECT_EQ(story::MessageRecords[0].voiceNumber, 10);
  EXPECT_EQ(story::MessageRecords[0].voiceCharacter, 1);
  EXPECT_EQ(story::MessageRecords[0].speakerPosition, 2);
  EXPECT_EQ(SoundSettings.currentMusicNumber, 0);
  const std::vector<std::string> expected = {"data05.qvx 0 -1500 0 1", "Snd\\data01.qvx 10 -1000 10000 0"};
  EXPECT_EQ(Plays(), expected);
}

TEST_F(SoundCommands, CtrlLetsVoicesThroughOnlyForUnreadText) {
  SoundSettings.currentMusicNumber = 3;  // no music start in between
  HoldCtrl(true);
  EXPECT_EQ(sound::SetCV(Args({1, 0, 0})), 1);
  EXPECT_EQ(sound::SetCVEx(Args({1, 0, 0})), 0);
  EXPECT_TRUE(Plays().empty());  // read text
  story::ReadFlags[1][1] = 0;
  // The message is now unread and SkipFlag is 1, so both voice commands play although Ctrl is
  // still down.
  screens::OptionSettings.SkipFlag = 1;
  sound::SetCV(Args({1, 0, 0}));
  sound::SetCVEx(Args({2, 0, 0}));
  engine::GameMode = 1;
  sound::SetCV(Args({3, 0, 0}));  // mode 1 holds SetCV back
  // Counts voice 1 from SetCV and voice 2 from SetCVEx; voice 3 was held back.
  EXPECT_EQ(Plays().size(), 2u);
  engine::RunFlags.AutoSkipFlag = 1;
  EXPECT_EQ(sound::SetCVEx(Args({1, 0, 0})), 1);
}

// The arguments are the flag table (1 for GameFlags, 2 for OmakeFlags page 0), the first entry,
// the first flag, the number of flags and the character. A set flag makes its entry a candidate:
// flag 44 is 4 past flag 40, so entry 2 + 4 = 6 plays. With all five flags clear nothing plays,
// which is why the log has two lines for three calls.
TEST_F(SoundCommands, SetCvRandamPlaysOnlyCandidates) {
  for (int seed = 0; seed < 20; ++seed) {
    platform::SeedRand15(seed);
    std::memset(story::GameVariables.GameFlags, 0, sizeof story::GameVariables.GameFlags);
    sound::SetCVRandam(Args({1, 2, 40, 5, 0}));
    story::GameVariables.GameFlags[44] = 1;
    sound::SetCVRandam(Args({1, 2, 40, 5, 0}));  // only the last flag: always its entry
    story::OmakeFlags[0][7] = 1;
    sound::SetCVRandam(Args({2, 0, 7, 1, 0}));
    sound::ForgetLastVoiceEx();
    const std::vector<std::string> expected = {"snd\\data00.qvx 6 -1000 0 0", "snd\\data00.qvx 0 -1000 0 0"};
    ASSERT_EQ(Plays(), expected) << seed;
  }
  story::OmakeFlags[0][7] = 0;
}

// The arguments are a count, an interval and that many entries, here 4, 5 and 6. A count of 0
// leaves random mode off.
TEST_F(SoundCommands, RandomSoundEffectsStartAndStop) {
  platform::SeedRand15(3);
  EXPECT_EQ(sound::SetRandSE(Args({3, 5, 4, 5, 6})), 0);
  EXPECT_EQ(sound::RandomSeState.mode, 1);
  EXPECT_EQ(sound::RandomSeState.interval, 5);
  ASSERT_TRUE(SoundEngineState.se[0]);
  // The pick depends on the random sequence, so it is read back from the buffer and compared with
  // the message record.
  const int entry = SoundEngineState.se[0]->LabelEntry();
  EXPECT_TRUE(entry >= 4 && entry <= 6);
  EXPECT_EQ(story::MessageRecords[0].seNumber, entry);
  EXPECT_EQ(sound::SetSE(Args({9})), 1);
  EXPECT_EQ(Plays().size(), 1u);  // random mode holds SetSE back
  sound::StopSE(Args({}));
  EXPECT_EQ(sound::RandomSeState.mode, 0);
  EXPECT_FALSE(SoundEngineState.se[0]);
  EXPECT_EQ(sound::SetRandSE(Args({0, 5})), 0);
  EXPECT_EQ(sound::RandomSeState.mode, 0);
}

TEST_F(SoundCommands, BackgroundEffectsLoopAndStop) {
  EXPECT_EQ(sound::SetBGSE(Args({3, 2})), 0);
  EXPECT_EQ(BgSoundSlots.effectNumbers[2], 3);
  ASSERT_TRUE(BgSoundSlots.effects[2]);
  EXPECT_TRUE(BgSoundSlots.effects[2]->IsLooping());
  // Passing false stops the sound but keeps its buffer in the slot. Passing true starts it again
  // as a loop, which is why entry 3 is in the log twice.
  sound::ResumeBgSoundEffects(false);
  EXPECT_FALSE(BgSoundSlots.effects[2]->IsPlaying());
  sound::ResumeBgSoundEffects(true);
  EXPECT_TRUE(BgSoundSlots.effects[2]->IsLooping());
  EXPECT_EQ(sound::StopBGSE(Args({2})), 0);
  EXPECT_FALSE(BgSoundSlots.effects[2]);
  EXPECT_EQ(BgSoundSlots.effectNumbers[2], 0);
  EXPECT_EQ(sound::SetBGCV(Args({4, 1}, "snd\\data03.qvx")), 0);
  ASSERT_TRUE(BgSoundSlots.voices[1]);
  EXPECT_STREQ(BgSoundSlots.voiceArchives[1], "snd\\data03.qvx");
  sound::StopBGCVAll(Args({}));
  EXPECT_FALSE(BgSoundSlots.voices[1]);
  const std::vector<std::string> expected = {"data04.qvx 3 -1200 0 1", "data04.qvx 3 -1200 0 1",
                                             "snd\\data03.qvx 4 -1500 0 1"};
  EXPECT_EQ(Plays(), expected);
}

// Commands 5 and 6 fill extraA and extraB without starting them. With effectOn at 0, command 0
// leaves extraA silent and its volume at 0 despite the level of 20, while extraB still starts.
TEST_F(SoundCommands, ExtraSamplesFollowTheirSwitches) {
  sound::BgSoundCommand(5, 1000, 3);
  sound::BgSoundCommand(6, 2000, 0);
  ASSERT_TRUE(BgSoundSlots.extraA && BgSoundSlots.extraB);
  EXPECT_FALSE(BgSoundSlots.extraA->IsPlaying());
  sound::BgSoundSettings.effectOn = 0;
  sound::BgSoundSettings.effectLevel = 20;
  sound::BgSoundCommand(0, 4000, 0);
  EXPECT_EQ(BgSoundSlots.extraA->Volume(), 0);
  EXPECT_FALSE(BgSoundSlots.extraA->IsPlaying());
  sound::BgSoundCommand(0, 8000, 0);
  EXPECT_TRUE(BgSoundSlots.extraB->IsPlaying());
  EXPECT_EQ(BgSoundSlots.extraB->Volume(), -1500);
}

TEST_F(SoundCommands, LineChannelsNeverRepeatAPickAndSingleEntriesPlayOnce) {
  platform::SeedRand15(11);
  sound::InitializeLineEnd(Args({}));
  // Gives channel 2 three entries, 1 to 3, in file slots 0 to 2, so that a different pick is
  // possible each time.
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(sound::MovieScript_SetSound(Args({slot + 1, 0, 2, 0, slot}, "data02.qvx")), 1);
  }
  sound::MovieScript_SetSound(Args({5, 0, 4, 0, 0}, "data03.qvx"));
  EXPECT_EQ(sound::LineStart(Args({2})), 1);
  EXPECT_EQ(sound::LineStart(Args({4})), 1);
  int last = sound::SoundChannels[2].buffer->LabelEntry();
  for (int i = 0; i < 12; ++i) {
    // The sleep must outlast the entry, because the poll picks a new one only after the current
    // sound has ended.
    platform::SleepMs(150);  // every entry lasts 0.1 s
    sound::PollSoundChannels();
    ASSERT_TRUE(sound::SoundChannels[2].buffer);
    const int entry = sound::SoundChannels[2].buffer->LabelEntry();
    EXPECT_NE(entry, last);
    last = entry;
  }
  EXPECT_FALSE(sound::SoundChannels[4].buffer);  // played once, not restarted
  sound::MovieScript_StopALL(Args({}));
  EXPECT_FALSE(sound::SoundChannels[2].buffer);
  EXPECT_EQ(sound::GetSoundChannelPosition(2), 0u);
}

TEST_F(SoundCommands, RawPcmChannelsLoopOrPlayOnce) {
  // 882 bytes last 10 ms, which means 88,200 bytes a second, so a 50 ms sleep outlasts each entry.
  ASSERT_TRUE(tools::WriteFileBytes("line.qvx", tools::BuildPcmSoundArchive({std::vector<uint8_t>(882, 1),
                                                                              std::vector<uint8_t>(882, 2)})));
  // The second argument is 0 for the looping channel and 1 for the one that plays its entries
  // once; the third is the channel and the fourth its file slot.
  sound::RegisterSoundChannelFile(0, 0, 0, 0, "line.qvx", true);
  sound::RegisterSoundChannelFile(1, 0, 0, 1, "line.qvx", true);
  sound::RegisterSoundChannelFile(0, 1, 1, 0, "line.qvx", true);
  sound::RegisterSoundChannelFile(1, 1, 1, 1, "line.qvx", true);
  ASSERT_TRUE(sound::StartSoundChannel(0));
  EXPECT_FALSE(sound::StartSoundChannel(0));  // it holds a sound
  ASSERT_TRUE(sound::StartSoundChannel(1));
  const sound::Buffer looping = sound::SoundChannels[0].buffer;
  const sound::Buffer once = sound::SoundChannels[1].buffer;
  EXPECT_TRUE(looping->IsLooping());
  platform::SleepMs(50);  // 10 ms sounds
  sound::PollSoundChannels();
  EXPECT_EQ(sound::SoundChannels[0].buffer, looping);
  EXPECT_NE(sound::SoundChannels[1].buffer, once);
  // A 0x80000 wait polls the cursor; it is 0 once the sound has ended and nothing restarted it.
  sound::SoundChannelSetState = 1;
  // No poll follows this sleep, so the restarted sound ends without a successor and the position
  // reads 0.
  platform::SleepMs(50);
  EXPECT_EQ(sound::GetSoundChannelPosition(1), 0u);
  sound::SoundChannelSetState = 0;
}

TEST_F(SoundCommands, InitializeLineRunsItsBlockAndRandmizeSkipsTheGroups) {
  scenario_test::UseStoryScripts(
      {"%InitializeLine();%MovieScript_SetSound(1,0,1,0,0,\"data02.qvx\");%MovieScript_SetSound(2,0,1,0,1,"
       "\"data02.qvx\");%InitializeLineEnd();%LineStart(1);"});
  // One call runs the whole block: both files are registered, and LineStart is still ahead.
  story::ExecuteScriptCommand();
  EXPECT_EQ(sound::SoundChannels[1].fileCount, 2);
  EXPECT_EQ(scenario_test::Rest().substr(0, 1), ";");
  EXPECT_NE(scenario_test::Rest().find("LineStart"), std::string::npos);

  std::string groups;
  // Each group is two commands. SetBGSE writes the group's number into slot 0, which shows which
  // group was picked.
  for (int g = 0; g < 3; ++g) groups += "%SetBGSE(" + std::to_string(g + 1) + ",0);%StopBGSE(4);";
  scenario_test::UseStoryScripts({"%MovieScript_Randmize(3,2,0);" + groups + "%StopCV();"});
  std::set<int> seen;
  int previous = -1;
  for (int seed = 0; seed < 30; ++seed) {
    platform::SeedRand15(seed * 7919);
    // Returns the read position to the start of the archive, so that the same Randmize runs again
    // under the next seed.
    story::SelectScenarioArchive(1);
    story::ExecuteScriptCommand();
    const int picked = BgSoundSlots.effectNumbers[0];
    EXPECT_NE(picked, previous);
    previous = picked;
    seen.insert(picked);
    // The read position stands at the second command of the picked group, so the groups before it
    // were skipped and its first command has run.
    EXPECT_EQ(scenario_test::Rest().substr(0, 12), "StopBGSE(4);");
  }
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
