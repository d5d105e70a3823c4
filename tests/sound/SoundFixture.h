/*
 * Puts the sound engine into one known state for each test and lets the test read back what was
 * played. The archives are encoded once per process but written to disk again by every SetUp, so a
 * test is free to delete or overwrite them. SetUp puts the backend, clock, settings and event log
 * in place before it starts the engine, and TearDown resets globals that would otherwise carry
 * over into the next test. Tests look at the engine's state directly or compare the lines that
 * Plays extracts from the event log.
 */
#pragma once
// A game folder with every sound archive, made from generated tones, and the sound engine started
// on the headless device with the default settings; the event log records each "play".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "lib/FileBytes.h"
#include "lib/SoundArchive.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/EventLog.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "platform/ScratchFolder.h"
#include "screens/OptionSettings.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundChannels.h"
#include "sound/SoundEngine.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"
#include "story/MessageRecords.h"

namespace soundtest {

// Entry i of every archive: a tone of its own pitch. Sound effects and voices are 0.1 s, music 0.5 s.
inline tools::Tone EffectTone(int i) { return {1, 4410, 200.0 + 50 * i, 8000}; }
inline tools::Tone MusicTone(int i) { return {2, 22050, 300.0 + 30 * i, 8000}; }
// Entry 15 of "data04.qvx": long and noisy, so that it spans many pages and needs its decode thread.
inline tools::Tone LongEffectTone() { return {1, 3 * 44100, 500.0, 6000, 4000}; }

// With headersInFirstBlock the builder refuses an entry whose Vorbis headers run past the first
// 4096 bytes; music archives are built without that check.
inline std::vector<uint8_t> Archive(const std::vector<tools::Tone>& tones, bool headersInFirstBlock) {
  std::vector<tools::OggSoundEntry> entries;
  for (const tools::Tone& t : tones) entries.push_back(*tools::ToneEntry(t));
  std::string error;
  return *tools::BuildOggSoundArchive(entries, headersInFirstBlock, error);
}

// Built on the first call and shared by later tests. Entries 0 to 14 are short tones, so entry 9
// sounds at 200 + 50 * 9 = 650 Hz.
inline const std::vector<uint8_t>& EffectArchive() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<tools::Tone> tones;
    for (int i = 0; i < 15; ++i) tones.push_back(EffectTone(i));
    tones.push_back(LongEffectTone());
    return Archive(tones, true);
  }();
  return bytes;
}

inline const std::vector<uint8_t>& MusicArchive() {
  static const std::vector<uint8_t> bytes = Archive({MusicTone(0), MusicTone(1), MusicTone(2), MusicTone(3)}, false);
  return bytes;
}

inline const std::vector<uint8_t>& VoiceArchive() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<tools::Tone> tones;
    for (int i = 0; i < 12; ++i) tones.push_back(EffectTone(i));
    return Archive(tones, true);
  }();
  return bytes;
}

class SoundFixture : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    WriteArchives();
    platform::SetBackend(platform::Backend::Headless);
    // Virtual time lets tests compare times exactly instead of within a tolerance.
    platform::UseVirtualClock(1'000'000);
    engine::ApplyDefaultSettings();
    engine::RunFlags.QuitFlag = 0;
    engine::RunFlags.AutoModeFlag = 0;
    engine::GameMode = 0;
    story::MessageRecords[0].speakerPosition = 0;
    // Discards boxes left by earlier code, because tests count the ones they raise themselves.
    platform::TakeRaisedMessageBoxes();
    ASSERT_TRUE(platform::OpenEventLog((root_ / "events.txt").string()));
    if (startEngine_) {
      ASSERT_TRUE(sound::InitSound());
    }
  }

  void TearDown() override {
    sound::ShutdownSound();
    platform::CloseEventLog();
    // A remembered entry makes the next request for it a replay, so it must not outlive the test.
    sound::SoundEngineState.lastVoiceEntry = -1;
    sound::SoundEngineState.lastVoiceArchive = -1;
    sound::SoundEngineState.lastVoiceExEntry = 0;
    sound::SoundEngineState.lastExtraSeEntry = 0;
    sound::SoundEngineState.lastVoiceArchiveNumber = 0;
    sound::SoundEngineState.rotation = 0;
    sound::RandomSeState = {};
    sound::SoundSettings.currentMusicNumber = 0;
    sound::ResetSoundChannels();
    for (sound::SoundChannel& ch : sound::SoundChannels) ch.lastPick = 0;
    ScratchFolder::TearDown();
  }

  void WriteArchives() {
    ASSERT_TRUE(tools::WriteFileBytes("data04.qvx", EffectArchive()));
    ASSERT_TRUE(tools::WriteFileBytes("data05.qvx", MusicArchive()));
    std::filesystem::create_directories("Snd");
    // All six archives hold the same bytes; only the archive name in the log tells them apart.
    for (int i = 0; i < 6; ++i) {
      ASSERT_TRUE(tools::WriteFileBytes("Snd/data0" + std::to_string(i) + ".qvx", VoiceArchive()));
    }
  }

  // The "play" lines logged so far, each as "ARCHIVE ENTRY VOLUME PAN LOOP".
  std::vector<std::string> Plays() {
    // The log is closed while it is read and opened again at the end, so that later sounds are
    // still logged.
    platform::CloseEventLog();
    std::ifstream in(root_ / "events.txt");
    std::vector<std::string> plays;
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      std::string tick, kind, rest, field;
      fields >> tick >> kind;
      if (kind != "play") continue;
      // Extraction stops at the tab after the kind, so the first field read is empty and skipped.
      // Tabs become single spaces and the tick is dropped, giving "data04.qvx 9 -1200 0 0".
      while (std::getline(fields, field, '\t')) {
        if (field.empty()) continue;
        rest += (rest.empty() ? "" : " ") + field;
      }
      plays.push_back(rest);
    }
    platform::OpenEventLog((root_ / "events.txt").string());
    return plays;
  }

  // A derived fixture clears this before calling SetUp when it must change the folder before the
  // engine starts.
  bool startEngine_ = true;
};

}  // namespace soundtest
