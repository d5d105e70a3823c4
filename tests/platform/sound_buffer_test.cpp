/*
 * Checks sound buffers without listening to them: which sizes and channel counts are accepted, how
 * volume, pan and position are limited, and what playing writes to the event log. Buffers can be
 * created only while the audio device is open, so each test opens it first and closes it at the
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Audio.h"
#include "platform/EventLog.h"

namespace {

TEST(SoundBuffer, CreatesOnlySensibleBuffers) {
  // An earlier test in the process may have left the device open.
  platform::CloseAudioDevice();
  EXPECT_EQ(platform::CreateSoundBuffer(1, 100), nullptr);  // no device open
  ASSERT_TRUE(platform::OpenAudioDevice());
  EXPECT_EQ(platform::CreateSoundBuffer(0, 100), nullptr);
  EXPECT_EQ(platform::CreateSoundBuffer(3, 100), nullptr);
  EXPECT_EQ(platform::CreateSoundBuffer(1, 0), nullptr);
  EXPECT_EQ(platform::CreateSoundBuffer(2, platform::kMaxSoundBufferBytes + 1), nullptr);
  auto buffer = platform::CreateSoundBuffer(2, 1000);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->Size(), 1000u);
  EXPECT_EQ(buffer->Lock().size(), 1000u);
  platform::CloseAudioDevice();
}

TEST(SoundBuffer, BufferStateIsClampedAndKept) {
  ASSERT_TRUE(platform::OpenAudioDevice());
  auto buffer = platform::CreateSoundBuffer(2, 1000);  // 250 frames of 4 bytes
  ASSERT_NE(buffer, nullptr);
  buffer->SetVolume(-20000);
  EXPECT_EQ(buffer->Volume(), platform::kSilentVolume);
  buffer->SetVolume(500);
  EXPECT_EQ(buffer->Volume(), 0);
  buffer->SetPan(12000);
  EXPECT_EQ(buffer->Pan(), 10000);
  // Positions round down to a frame: 7 / 4 is 1, and 1 * 4 is byte 4.
  buffer->SetPosition(7);
  EXPECT_EQ(buffer->Position(), 4u);  // a whole frame
  buffer->SetPosition(1000);
  EXPECT_EQ(buffer->Position(), 0u);  // the end is the start
  buffer->Play(true);
  EXPECT_TRUE(buffer->IsPlaying());
  EXPECT_TRUE(buffer->IsLooping());
  buffer->Stop();
  EXPECT_FALSE(buffer->IsPlaying());
  EXPECT_FALSE(buffer->IsLooping());
  platform::CloseAudioDevice();
}

TEST(SoundBuffer, PlayingALabelledBufferIsLogged) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time from sharing a log.
  const fs::path log = fs::temp_directory_path() / ("yomite-play-" + std::to_string(::getpid()) + ".txt");
  ASSERT_TRUE(platform::OpenEventLog(log.string()));
  platform::SetEventTick(12);
  ASSERT_TRUE(platform::OpenAudioDevice());
  auto unnamed = platform::CreateSoundBuffer(1, 64);
  // A buffer without a label leaves no line, so the expected text holds only the second Play.
  unnamed->Play(false);
  auto buffer = platform::CreateSoundBuffer(1, 64);
  buffer->SetLabel("data04.qvx", 9);
  buffer->SetVolume(-1200);
  buffer->SetPan(-10000);
  buffer->Play(false);
  platform::CloseEventLog();
  platform::CloseAudioDevice();
  std::stringstream text;
  // The temporary stream lives until the end of this statement, so the file is read and closed
  // before it is removed.
  text << std::ifstream(log).rdbuf();
  fs::remove(log);
  EXPECT_EQ(text.str(), "12\tplay\tdata04.qvx\t9\t-1200\t-10000\t0\n");
}

}  // namespace
