// The built program plays a small game's sound commands headless; the sounds are checked through
// the "play" events and the mixed WAV file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameFolder.h"
#include "lib/SoundArchive.h"
#include "platform/Keys.h"

namespace {

using namespace engine_test;

std::vector<uint8_t> Archive(const std::vector<tools::Tone>& tones, bool music) {
  std::vector<tools::OggSoundEntry> entries;
  for (const tools::Tone& t : tones) entries.push_back(*tools::ToneEntry(t));
  std::string error;
  return *tools::BuildOggSoundArchive(entries, !music, error);
}

class HeadlessSound : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = FreshFolder("sound-" + name);
    game_ = dir_ / "game";
    WritePromptArt(game_);
    WriteSystemIni(game_, "snd-" + name.substr(0, 20) + "-" + std::to_string(::getpid()));
    // Music entry 0 is silent, so that a voice's pan shows in the mix.
    WriteBytes(game_ / "data05.qvx", Archive({{2, 4410, 300.0, 0}, {2, 44100, 330.0, 4000}}, true));
    std::vector<tools::Tone> effects;
    for (int i = 0; i < 12; ++i) effects.push_back({1, 2205, 400.0 + 40 * i, 6000});
    WriteBytes(game_ / "data04.qvx", Archive(effects, false));
    WriteBytes(game_ / "Snd" / "data01.qvx", Archive(effects, false));
    WriteBytes(game_ / "Snd" / "data02.qvx", Archive(effects, false));
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Script(const std::string& text) {
    const uint8_t key = platform::ScrambleKeys{}.ScenarioKey;
    WriteBytes(game_ / "data02.qvx", tools::BuildScenarioArchive({text}, key));
    WriteBytes(game_ / "data03.qvx", tools::BuildScenarioArchive({"%StopCV();"}, key));
  }

  int Run(int ticks) {
    return RunIn(dir_, "'" YOMITE_BINARY "' --headless --game game --seed 5 --events e.txt --wav out.wav --ticks " +
                           std::to_string(ticks) + " 2>stderr.txt");
  }

  // "TICK ARCHIVE ENTRY VOLUME PAN LOOP" of every play event.
  std::vector<std::string> Plays() {
    std::vector<std::string> plays;
    std::istringstream lines(ReadText(dir_ / "e.txt"));
    for (std::string line; std::getline(lines, line);) {
      const size_t tab = line.find('\t');
      if (line.compare(tab + 1, 5, "play\t") != 0) continue;
      std::string fields = line.substr(0, tab) + " " + line.substr(tab + 6);
      for (char& c : fields) c = c == '\t' ? ' ' : c;
      plays.push_back(fields);
    }
    return plays;
  }

  // Left and right samples of the WAV file.
  std::vector<int16_t> Samples() {
    const std::string wav = ReadText(dir_ / "out.wav");
    std::vector<int16_t> samples;
    for (size_t at = 44; at + 1 < wav.size(); at += 2) {
      samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(wav[at]) | static_cast<uint8_t>(wav[at + 1]) << 8));
    }
    return samples;
  }

  fs::path dir_;
  fs::path game_;
};

TEST_F(HeadlessSound, ScriptCommandsStartTheirSounds) {
  Script("%SetBGM(1);%SetSE(3,0);%SetCV(10,1,2);%SetBGSE(4,0);%InitializeLine();"
         "%MovieScript_SetSound(1,0,2,0,0,\"data02.qvx\");%MovieScript_SetSound(2,0,2,0,1,\"data02.qvx\");"
         "%InitializeLineEnd();%LineStart(2);%StopBGM(1);%SetBGSE(0,1);");
  ASSERT_EQ(Run(150), 0) << ReadText(dir_ / "stderr.txt");
  // A command a tick where it yields. The voice is panned right; the background effect loops with
  // the voice's pan; the line channel's first pick (seeded) plays at the sound-effect setting's
  // voice level.
  const std::vector<std::string> expected = {
      "0 data05.qvx 1 -1500 0 1",        "1 data04.qvx 3 -1200 0 0",          "2 Snd\\data01.qvx 10 -1000 10000 0",
      "3 data04.qvx 4 -1200 10000 1",    "5 snd\\data02.qvx 2 -800 10000 0", "7 data04.qvx 0 -1200 10000 1"};
  EXPECT_EQ(Plays(), expected);
  const std::string events = ReadText(dir_ / "e.txt");
  EXPECT_EQ(events.find("msgbox"), std::string::npos) << events;
  const std::vector<int16_t> samples = Samples();
  EXPECT_EQ(samples.size(), 2u * (150 * 33 * 441 / 10));
  // StopBGM(1) faded the centred music out after 3,250 ms; in the last second only the looping
  // background effect sounds, panned right like the voice before it.
  double left = 0;
  double right = 0;
  for (size_t i = samples.size() - 2 * 44100; i < samples.size(); i += 2) {
    left += std::abs(samples[i]);
    right += std::abs(samples[i + 1]);
  }
  EXPECT_EQ(left, 0.0);
  EXPECT_GT(right, 0.0);
}

TEST_F(HeadlessSound, AVoiceOnTheLeftLeavesTheRightSideSilent) {
  Script("%SetCV(3,1,1);");
  ASSERT_EQ(Run(30), 0) << ReadText(dir_ / "stderr.txt");
  const std::vector<std::string> expected = {"0 data05.qvx 0 -1500 0 1", "0 Snd\\data01.qvx 3 -1000 -10000 0"};
  EXPECT_EQ(Plays(), expected);
  const std::vector<int16_t> samples = Samples();
  ASSERT_EQ(samples.size(), 2u * (30 * 33 * 441 / 10));
  double left = 0;
  for (size_t i = 0; i < samples.size(); i += 2) {
    ASSERT_EQ(samples[i + 1], 0) << i;
    left += std::abs(samples[i]);
  }
  EXPECT_GT(left / 2205, 1000.0);  // the 50 ms voice at -10 dB
}

// A looping background effect long enough to be still decoding when a sound effect starts in the
// next tick: the effect's decoder is not the loop's, so the loop keeps sounding after its first
// block.
TEST_F(HeadlessSound, ASoundEffectLeavesALongLoopingBackgroundEffectPlaying) {
  std::vector<tools::Tone> effects;
  for (int i = 0; i < 12; ++i) effects.push_back({1, 2205, 400.0 + 40 * i, 6000});
  effects.push_back({1, 20 * 44100, 500.0, 6000});
  WriteBytes(game_ / "data04.qvx", Archive(effects, false));
  Script("%SetBGSE(12,0);%SetSE(3,0);");
  ASSERT_EQ(Run(200), 0) << ReadText(dir_ / "stderr.txt");
  const std::vector<int16_t> samples = Samples();
  ASSERT_EQ(samples.size(), 2u * (200 * 33 * 441 / 10));
  // Every tenth of a second from the first half second on.
  for (size_t from = 44100 / 2; 2 * (from + 4410) <= samples.size(); from += 4410) {
    double level = 0;
    for (size_t i = 2 * from; i < 2 * (from + 4410); ++i) level += std::abs(samples[i]);
    EXPECT_GT(level, 0.0) << "silent from sample " << from;
  }
}

}  // namespace
