/*
 * Checks the software mixer by filling sound buffers with known samples, pulling mixed stereo
 * floats out of it and comparing levels, samples and cursor positions. The first fixture calls
 * MixAudio itself, so a test decides exactly how many frames are consumed. The second lets the
 * virtual clock pull the mix into a WAV file, which is complete only after the audio device is
 * closed. Buffer positions count bytes while the mix counts frames, so the expected numbers
 * convert between the two.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "lib/FileBytes.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A sine of `hz` at `amplitude` (0-32767), `frames` long, into a fresh buffer (same on every channel).
std::shared_ptr<platform::SoundBuffer> Tone(int channels, size_t frames, double hz, int amplitude) {
  // Samples are 16 bits wide, hence two bytes for each channel of each frame.
  auto buffer = platform::CreateSoundBuffer(channels, frames * channels * 2);
  if (!buffer) return nullptr;
  std::span<uint8_t> bytes = buffer->Lock();
  for (size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * kPi * hz * i / platform::kSampleRate)));
    for (int c = 0; c < channels; ++c) {
      bytes[(i * channels + c) * 2] = static_cast<uint8_t>(v);
      // Samples are stored low byte first. The cast to unsigned makes the shift work on the plain
      // bit pattern: -2 is 0xFFFE and is stored as FE FF.
      bytes[(i * channels + c) * 2 + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
    }
  }
  buffer->Unlock();
  return buffer;
}

struct Levels {
  double left = 0;
  double right = 0;
};

// Root-mean-square level of each side over `frames` frames of the mix.
Levels Mix(size_t frames, std::vector<float>* keep = nullptr) {
  std::vector<float> out(frames * 2);
  // The output is interleaved, left then right. Mixing also moves the cursor of each playing
  // buffer on by this many frames, so two calls in a row hear different parts of a sound.
  platform::MixAudio(out.data(), frames);
  Levels l;
  for (size_t i = 0; i < frames; ++i) {
    l.left += out[2 * i] * out[2 * i];
    l.right += out[2 * i + 1] * out[2 * i + 1];
  }
  l.left = std::sqrt(l.left / frames);
  l.right = std::sqrt(l.right / frames);
  if (keep) *keep = std::move(out);
  return l;
}

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetBackend(platform::Backend::Headless);
    ASSERT_TRUE(platform::OpenAudioDevice());
  }
  void TearDown() override { platform::CloseAudioDevice(); }
};

TEST_F(Mixer, VolumeAndPanScaleTheSides) {
  struct Case {
    int channels;
    int32_t volume;
    int32_t pan;
    double left;   // expected gain of each side
    double right;
  };
  // Volume and pan are in hundredths of a decibel, so a gain is 10^(value / 2000). -1500 gives
  // 10^-0.75, about 0.178, and a pan of 2000 lowers the left side to 10^-1 = 0.1.
  const double quiet = std::pow(10.0, -0.75);
  const Case cases[] = {
      {1, 0, 0, 1.0, 1.0},          {1, -1500, 0, quiet, quiet},  {2, -1500, 0, quiet, quiet},
      {1, 0, 10000, 0.0, 1.0},      {1, 0, -10000, 1.0, 0.0},     {2, -1500, 10000, 0.0, quiet},
      {1, 0, 2000, 0.1, 1.0},       {1, -10000, 0, 0.0, 0.0},     {1, -20000, 0, 0.0, 0.0},
      {1, 400, 0, 1.0, 1.0},  // above full clamps to full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.channels << " ch, volume " << c.volume << ", pan " << c.pan);
    auto reference = Tone(c.channels, 44100, 441.0, 16000);
    reference->Play(true);
    const Levels full = Mix(4410);
    reference->Stop();
    // Stop keeps the cursor, so it is set back by hand. Both measurements then cover the same 4410
    // frames and differ only in gain.
    reference->SetPosition(0);
    reference->SetVolume(c.volume);
    reference->SetPan(c.pan);
    reference->Play(true);
    const Levels got = Mix(4410);
    // The tolerance is one percent of the expected level. The small constant keeps it above zero
    // where the expected gain is 0.
    EXPECT_NEAR(got.left, full.left * c.left, full.left * c.left * 0.01 + 1e-6);
    EXPECT_NEAR(got.right, full.right * c.right, full.right * c.right * 0.01 + 1e-6);
  }
}

TEST_F(Mixer, BuffersAddUp) {
  auto a = Tone(1, 4410, 441.0, 8000);
  auto b = Tone(1, 4410, 441.0, 8000);
  a->Play(false);
  const Levels one = Mix(1000);
  // The first tone is still playing after 1000 of its 4410 frames. Moving it back to the start
  // puts it in phase with the second one, so the samples add and the level doubles exactly.
  a->SetPosition(0);
  b->Play(false);
  const Levels two = Mix(1000);
  EXPECT_NEAR(two.left, 2 * one.left, one.left * 0.001);
}

TEST_F(Mixer, OneShotEndsStoppedAtZeroAndLoopsWrap) {
  auto once = Tone(1, 1000, 441.0, 8000);
  auto loop = Tone(2, 1000, 441.0, 8000);
  once->Play(false);
  loop->Play(true);
  Mix(600);
  // Positions are in bytes: 600 frames are 1200 bytes in the mono buffer and 2400 in the stereo
  // one.
  EXPECT_EQ(once->Position(), 1200u);
  EXPECT_EQ(loop->Position(), 2400u);
  std::vector<float> out;
  Mix(600, &out);
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_EQ(once->Position(), 0u);
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_EQ(loop->Position(), 200u * 4);  // 1200 frames into a 1000-frame loop
  // The one-shot buffer is silent after its end; the looping one goes on from its start.
  const float loopFirst = 8000 * std::sin(2 * kPi * 441.0 * 1 / platform::kSampleRate) / 32768.0f;
  // The second mix starts at source frame 600, so both buffers reach their end at output frame
  // 400. Output frame 401 is therefore frame 1 of the restarted loop, with nothing added by the
  // one-shot buffer.
  EXPECT_NEAR(out[2 * 401 + 1], loopFirst, 1e-4);
  EXPECT_NEAR(out[2 * 401], loopFirst, 1e-4);
  // Played again it starts from the cursor, which is 0.
  once->Play(false);
  Mix(10);
  EXPECT_EQ(once->Position(), 20u);
}

TEST_F(Mixer, StopKeepsTheCursorAndUnpublishedBytesPlaySilent) {
  auto buffer = platform::CreateSoundBuffer(1, 2000);
  std::span<uint8_t> bytes = buffer->Lock();
  for (size_t i = 0; i < bytes.size(); i += 2) bytes[i + 1] = 0x40;  // 16384
  // 1000 bytes are 500 mono frames, so frame 499 is the last one heard. Its value is 16384 / 32768
  // = 0.5.
  buffer->MarkWritten(1000);
  buffer->Play(false);
  std::vector<float> out;
  Mix(1000, &out);
  EXPECT_NEAR(out[2 * 499], 0.5f, 1e-4);
  EXPECT_EQ(out[2 * 500], 0.0f);  // beyond the published half
  buffer->Stop();
  EXPECT_EQ(buffer->Position(), 0u);  // a 1000-frame one-shot buffer ended exactly
  buffer->SetPosition(100);
  buffer->Play(false);
  buffer->Stop();
  // A stopped buffer is not advanced by the mix, so the cursor has to stay where it was set.
  Mix(10);
  EXPECT_EQ(buffer->Position(), 100u);
}

class HeadlessMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time from writing to the same file.
    wav_ = std::filesystem::temp_directory_path() / ("yomite-mix-" + std::to_string(::getpid()) + ".wav");
    platform::SetBackend(platform::Backend::Headless);
    platform::UseVirtualClock(1'000'000);
    platform::SetAudioCapturePath(wav_.string());
    ASSERT_TRUE(platform::OpenAudioDevice());
  }
  void TearDown() override {
    platform::CloseAudioDevice();
    platform::SetAudioCapturePath("");
    std::filesystem::remove(wav_);
  }

  // The samples of the finished WAV file, after checking its header.
  std::vector<int16_t> Finish() {
    // Closing the device completes the file, so this must come before reading it. TearDown closes
    // it once more, which has to be harmless.
    platform::CloseAudioDevice();
    auto bytes = tools::ReadFileBytes(wav_.string());
    if (!bytes || bytes->size() < 44) return {};
    // Reads an n-byte number stored low byte first, as WAV files hold them.
    auto le = [&](size_t at, int n) {
      uint32_t v = 0;
      for (int i = 0; i < n; ++i) v |= uint32_t{(*bytes)[at + i]} << (8 * i);
      return v;
    };
    // These are EXPECT checks because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "RIFF");
    EXPECT_EQ(le(4, 4), bytes->size() - 8);
    EXPECT_EQ(le(22, 2), 2u);
    EXPECT_EQ(le(24, 4), 44100u);
    EXPECT_EQ(le(34, 2), 16u);
    EXPECT_EQ(le(40, 4), bytes->size() - 44);
    std::vector<int16_t> samples((bytes->size() - 44) / 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(le(44 + 2 * i, 2));
    return samples;
  }

  std::filesystem::path wav_;
};

TEST_F(HeadlessMixer, TheVirtualClockPullsTheMixIntoTheWavFile) {
  auto buffer = Tone(1, 441, 441.0, 10000);  // 10 ms
  buffer->SetPan(10000);
  buffer->Play(false);
  platform::SleepMs(5);
  EXPECT_TRUE(buffer->IsPlaying());
  // 5 ms at 44.1 frames a millisecond is 220.5 frames, and only the 220 whole ones are taken.
  EXPECT_EQ(buffer->Position(), 2u * 220);
  for (int i = 0; i < 3; ++i) platform::SleepMs(33);
  EXPECT_FALSE(buffer->IsPlaying());
  EXPECT_EQ(buffer->Position(), 0u);
  const std::vector<int16_t> samples = Finish();
  // 5 + 3 * 33 = 104 ms. The integer division cuts 4586.4 to 4586 frames, so the half frame left
  // over from the first sleep is carried on, not lost.
  ASSERT_EQ(samples.size(), 2u * (104 * 441 / 10));  // 104 ms of stereo frames
  for (size_t i = 0; i < 441; ++i) {
    // The factor reflects the trip from 16 bits to float and back, which divides by 32768 and
    // multiplies by 32767.
    const double expected = 10000 * std::sin(2 * kPi * 441.0 * i / 44100) * 32767.0 / 32768.0;
    ASSERT_EQ(samples[2 * i], 0) << i;  // panned right
    ASSERT_NEAR(samples[2 * i + 1], expected, 1.5) << i;
  }
  for (size_t i = 441; i < samples.size() / 2; ++i) ASSERT_EQ(samples[2 * i + 1], 0) << i;
}

TEST_F(HeadlessMixer, WaitsForAWriterThatLagsBehindTheCursor) {
  constexpr size_t kFrames = 44100;
  auto buffer = platform::CreateSoundBuffer(1, kFrames * 2);
  std::span<uint8_t> bytes = buffer->Lock();
  std::thread writer([&] {
    for (size_t at = 0; at < bytes.size(); at += 8820) {
      for (size_t i = at; i < at + 8820; i += 2) bytes[i + 1] = 0x20;  // 8192
      // Publishing comes after the bytes are filled in, so the mixer cannot read a part still
      // being written. Each step is 4410 frames, or 100 ms of sound.
      buffer->MarkWritten(at + 8820);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    buffer->Unlock();
  });
  buffer->Play(false);
  // The mix asks for a full second while the writer needs about 200 ms of real time. If it did not
  // wait, zeros would appear among the 8192 samples.
  platform::SleepMs(1000);
  writer.join();
  const std::vector<int16_t> samples = Finish();
  ASSERT_EQ(samples.size(), 2 * kFrames);
  for (size_t i = 0; i < kFrames; ++i) ASSERT_EQ(samples[2 * i], 8192) << i;
}

}  // namespace
