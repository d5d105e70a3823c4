/*
 * Encodes small movies of known colours, decodes them into a picture held in memory and checks
 * which colour is visible at which movie time. Most tests step the decoder by hand on a virtual
 * clock, which makes the timing exact, while the last one lets the decode thread follow the clock.
 * The shared cases run for both container formats. A decoder is opened with a sink, then run, then
 * stepped, and its end is polled. At 25 frames a second each frame lasts 40 ms, and the expected
 * times follow from that.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "movie/MovieClips.h"
#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/MovieDecoder.h"
#include "platform/MovieReference.h"

namespace {

using platform::MovieFormat;

// An 800 x 600 frame picture, or the video's own size in texture form.
class PictureSink : public platform::MovieSink {
 public:
  explicit PictureSink(platform::MoviePixels format = platform::MoviePixels::Bgr24BottomUp, int width = 800,
                       int height = 600)
      : format_(format), width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4) {}

  bool BeginFrame(int videoWidth, int videoHeight, platform::MovieFrameTarget& target) override {
    // The lock stays held when this returns true, so readers cannot see a half-drawn picture.
    // EndFrame releases it and must run on the same thread. When a frame is dropped the lock is
    // released here, and EndFrame must not be called.
    mutex_.lock();
    videoWidth_ = videoWidth;
    videoHeight_ = videoHeight;
    if (dropping_) {
      mutex_.unlock();
      return false;
    }
    target.pixels = pixels_.data();
    target.width = width_;
    target.height = height_;
    target.format = format_;
    // Rows are packed without padding: 800 pixels take 2400 bytes in the 24-bit form.
    target.stride = width_ * (format_ == platform::MoviePixels::Bgr24BottomUp ? 3 : 4);
    return true;
  }
  void EndFrame() override {
    ++frames_;
    mutex_.unlock();
  }

  // The pixel at screen (x, y), rows counted from the top.
  std::vector<uint8_t> At(int x, int y) {
    std::lock_guard lock(mutex_);
    const bool bottomUp = format_ == platform::MoviePixels::Bgr24BottomUp;
    const int bytes = bottomUp ? 3 : 4;
    // The 24-bit picture stores its bottom row first, so screen row 0 of 600 is stored as row 599.
    const int row = bottomUp ? height_ - 1 - y : y;
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(row) * width_ + x) * bytes;
    // The pixel is copied while the lock is held, so the result stays the same when later frames
    // are drawn.
    return {p, p + bytes};
  }
  int Frames() {
    std::lock_guard lock(mutex_);
    return frames_;
  }
  void Drop(bool on) {
    std::lock_guard lock(mutex_);
    dropping_ = on;
  }

 private:
  std::mutex mutex_;
  platform::MoviePixels format_;
  int width_, height_;
  std::vector<uint8_t> pixels_;
  int frames_ = 0;
  int videoWidth_ = 0, videoHeight_ = 0;
  bool dropping_ = false;
};

class MovieDecoderTest : public ::testing::TestWithParam<MovieFormat> {
 protected:
  void SetUp() override {
    platform::SetBackend(platform::Backend::Headless);
    platform::UseVirtualClock(1'000'000);
    // Closes a device an earlier test may have left open, so only the test that opens one itself
    // plays sound.
    platform::CloseAudioDevice();
  }
  void TearDown() override { platform::CloseAudioDevice(); }

  // Red for 0.2 s, then blue for 0.2 s (25 frames a second).
  static std::shared_ptr<const std::vector<uint8_t>> RedThenBlue(MovieFormat format, double toneHz = 0) {
    return std::make_shared<const std::vector<uint8_t>>(ColourMovie(format, {kRed, kBlue}, 5, 160, 120, toneHz));
  }
  static const char* Demuxer(MovieFormat format) { return format == MovieFormat::Mpeg1System ? "mpeg" : "asf"; }

  static bool Open(platform::MovieDecoder& d, MovieFormat format, std::shared_ptr<const std::vector<uint8_t>> bytes,
                   platform::MovieSink* sink) {
    return d.OpenSource(platform::MakeMemoryByteSource(std::move(bytes)), Demuxer(format), sink);
  }

  // Moves the virtual clock to `ms` after `start` and steps.
  static void StepAt(platform::MovieDecoder& d, uint32_t start, uint32_t ms) {
    // The target is counted from start, not from the last step. With 190 ms gone, a target of 210
    // advances the clock by 20. Targets must not go backwards, because the unsigned difference
    // would wrap to a huge step.
    platform::AdvanceVirtualClock(start + ms - platform::NowMs());
    d.Step();
  }
};

TEST_P(MovieDecoderTest, ShowsEachColourAtItsTimeAndCompletesOnceAfterTheLastFrame) {
  const auto bytes = RedThenBlue(GetParam());
  ASSERT_FALSE(bytes->empty());
  PictureSink sink;
  platform::MovieDecoder d(platform::MoviePacing::Stepped);
  ASSERT_TRUE(Open(d, GetParam(), bytes, &sink));
  d.Step();
  EXPECT_EQ(sink.Frames(), 0) << "nothing before Run";
  const uint32_t start = platform::NowMs();
  d.Run();
  StepAt(d, start, 0);
  EXPECT_EQ(sink.Frames(), 1);
  EXPECT_TRUE(Near(sink.At(400, 300).data(), kRed));
  EXPECT_TRUE(Near(sink.At(0, 0).data(), kRed)) << "160 x 120 scaled over the whole frame";
  EXPECT_TRUE(Near(sink.At(799, 599).data(), kRed));
  // 190 ms falls in the fifth red frame, which covers 160 to 200 ms. 210 ms falls in the first
  // blue one, from 200 to 240.
  StepAt(d, start, 190);
  EXPECT_TRUE(Near(sink.At(400, 300).data(), kRed));
  EXPECT_FALSE(d.PollComplete());
  StepAt(d, start, 210);
  EXPECT_TRUE(Near(sink.At(400, 300).data(), kBlue));
  // 370 ms is inside the tenth and last frame, which starts at 360 and is over at 400.
  StepAt(d, start, 370);
  EXPECT_FALSE(d.PollComplete()) << "the last frame's time is not over yet";
  StepAt(d, start, 400);
  EXPECT_TRUE(d.PollComplete());
  EXPECT_FALSE(d.PollComplete()) << "one end, reported once";
  // An upper bound is enough here: the jumps between steps pass over several frames, and those
  // need not all be drawn.
  EXPECT_LE(sink.Frames(), 10);
  EXPECT_TRUE(Near(sink.At(400, 300).data(), kBlue)) << "the last frame stays";
}

TEST_P(MovieDecoderTest, RewindPlaysFromTheFirstFrameAndEndsAgain) {
  PictureSink sink;
  platform::MovieDecoder d(platform::MoviePacing::Stepped);
  ASSERT_TRUE(Open(d, GetParam(), RedThenBlue(GetParam()), &sink));
  uint32_t start = platform::NowMs();
  d.Run();
  StepAt(d, start, 400);
  ASSERT_TRUE(d.PollComplete());
  // Rewind alone starts the movie again, with no second Run, and it also lets the end be reported
  // a second time.
  d.Rewind();
  start = platform::NowMs();
  d.Step();
  EXPECT_TRUE(Near(sink.At(10, 10).data(), kRed));
  StepAt(d, start, 250);
  EXPECT_TRUE(Near(sink.At(10, 10).data(), kBlue));
  EXPECT_FALSE(d.PollComplete());
  StepAt(d, start, 400);
  EXPECT_TRUE(d.PollComplete());
}

TEST_P(MovieDecoderTest, StopHoldsTheMovieTimeAndRunResumesIt) {
  PictureSink sink;
  platform::MovieDecoder d(platform::MoviePacing::Stepped);
  ASSERT_TRUE(Open(d, GetParam(), RedThenBlue(GetParam()), &sink));
  uint32_t start = platform::NowMs();
  d.Run();
  StepAt(d, start, 100);
  d.Stop();
  StepAt(d, start, 5000);
  EXPECT_TRUE(Near(sink.At(10, 10).data(), kRed));
  EXPECT_FALSE(d.PollComplete()) << "a stopped movie never ends";
  // The 4900 ms spent stopped do not count as movie time, so the later steps are measured from
  // here on top of the 100 ms already played.
  start = platform::NowMs();
  d.Run();
  StepAt(d, start, 80);  // movie time 180
  EXPECT_TRUE(Near(sink.At(10, 10).data(), kRed));
  StepAt(d, start, 130);  // movie time 230
  EXPECT_TRUE(Near(sink.At(10, 10).data(), kBlue));
}

TEST_P(MovieDecoderTest, TheSoundPlaysAsTheClockAndTheEndWaitsForIt) {
  ASSERT_TRUE(platform::OpenAudioDevice());
  PictureSink sink;
  platform::MovieDecoder d(platform::MoviePacing::Stepped);
  ASSERT_TRUE(Open(d, GetParam(), RedThenBlue(GetParam(), 440), &sink));
  const uint32_t start = platform::NowMs();
  d.Run();
  StepAt(d, start, 100);
  // 64 frames last about 1.45 ms, longer than the 1.14 ms half period of 440 Hz, so the block
  // contains a crest of the tone wherever it starts.
  std::vector<float> mix(2 * 64);
  platform::MixAudio(mix.data(), 64);
  float peak = 0;
  for (float v : mix) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.05f) << "the tone is mixed";
  StepAt(d, start, 250);
  EXPECT_TRUE(Near(sink.At(10, 10).data(), kBlue));
  // The encoder pads its last sound frame, so the sound may outlast the pictures a little.
  bool ended = false;
  // PollComplete reports the end only once, so the loop stops at the first true result.
  for (uint32_t ms = 400; ms <= 600 && !ended; ms += 10) {
    StepAt(d, start, ms);
    ended = d.PollComplete();
  }
  EXPECT_TRUE(ended);
}

TEST_P(MovieDecoderTest, TheTextureFormIsUprightWithFullAlpha) {
  // Top half red, bottom half blue.
  platform::MovieClip clip;
  clip.format = GetParam();
  clip.width = 64;
  clip.height = 48;
  clip.frames = 2;
  clip.draw = [](int, uint8_t* bgr, int stride) {
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        // Rows are drawn from the top here, with the colour change at row 24. The checks below
        // read rows 4 and 44, well away from that edge, where lossy compression could blend the
        // two colours.
        const Bgr c = y < 24 ? kRed : kBlue;
        uint8_t* p = bgr + y * stride + x * 3;
        p[0] = c[0], p[1] = c[1], p[2] = c[2];
      }
  };
  auto bytes = std::make_shared<const std::vector<uint8_t>>(platform::EncodeMovie(clip));
  PictureSink sink(platform::MoviePixels::Bgra32TopDown, 64, 48);
  platform::MovieDecoder d(platform::MoviePacing::Stepped);
  ASSERT_TRUE(Open(d, GetParam(), bytes, &sink));
  d.Run();
  // The clock has not moved since Run, so this step shows the first frame and no other.
  d.Step();
  ASSERT_EQ(sink.Frames(), 1);
  EXPECT_TRUE(Near(sink.At(32, 4).data(), kRed));
  EXPECT_TRUE(Near(sink.At(32, 44).data(), kBlue));
  EXPECT_EQ(sink.At(32, 4)[3], 255);
}

TEST_P(MovieDecoderTest, ADroppedFrameLeavesThePictureAlone) {
  PictureSink sink;
  // Dropping is turned on before the movie opens, so no frame is ever accepted and the picture
  // keeps its initial zeros. FramesShown has to leave refused frames out as well.
  sink.Drop(true);
  platform::MovieDecoder d(platform::MoviePacing::Stepped);
  ASSERT_TRUE(Open(d, GetParam(), RedThenBlue(GetParam()), &sink));
  d.Run();
  d.Step();
  EXPECT_EQ(sink.Frames(), 0);
  EXPECT_EQ(sink.At(10, 10), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_EQ(d.FramesShown(), 0u);
}

TEST_P(MovieDecoderTest, IdenticalRunsShowIdenticalFrames) {
  auto bytes = std::make_shared<const std::vector<uint8_t>>(
      ColourMovie(GetParam(), {kRed, kGreen, kBlue, kWhite}, 3, 96, 64));
  auto run = [&] {
    PictureSink sink;
    platform::MovieDecoder d(platform::MoviePacing::Stepped);
    EXPECT_TRUE(Open(d, GetParam(), bytes, &sink));
    const uint32_t start = platform::NowMs();
    d.Run();
    std::vector<std::vector<uint8_t>> seen;
    // The 33 ms steps do not line up with the 40 ms frames, so the choice of frame is tested at
    // uneven times. The clock is not set back between the runs, so the second starts 495 ms later
    // and must still match.
    for (uint32_t ms = 0; ms < 500; ms += 33) {
      StepAt(d, start, ms);
      seen.push_back(sink.At(50, 30));
    }
    return seen;
  };
  EXPECT_EQ(run(), run());
}

TEST_P(MovieDecoderTest, ShowsEveryFrameAsAPlainDecodeLoopMakesIt) {
  platform::MovieClip clip;
  clip.format = GetParam();
  clip.width = 96;
  clip.height = 64;
  clip.frames = 12;
  clip.draw = [](int n, uint8_t* bgr, int stride) {
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x) {
        uint8_t* p = bgr + y * stride + x * 3;
        // The red value rises by 20 with each frame, which gives the 12 frames different pixels. A
        // frame shown too early or too late would then fail the comparison.
        p[0] = static_cast<uint8_t>(x * 2 + n * 9), p[1] = static_cast<uint8_t>(y * 3), p[2] = static_cast<uint8_t>(n * 20);
      }
  };
  const auto bytes = std::make_shared<const std::vector<uint8_t>>(platform::EncodeMovie(clip));
  std::vector<uint8_t> frame(800 * 600 * 3);
  std::vector<std::vector<uint8_t>> plain;
  // The plain loop reuses one frame buffer, so the callback has to store a copy before the next
  // frame overwrites it.
  ASSERT_EQ(platform::DecodeMovieFramesPlain(*bytes, Demuxer(GetParam()), frame.data(), 800, 600,
                                             [&](int) { plain.push_back(frame); }),
            12);
  PictureSink sink;
  platform::MovieDecoder d(platform::MoviePacing::Stepped);
  ASSERT_TRUE(Open(d, GetParam(), bytes, &sink));
  const uint32_t start = platform::NowMs();
  d.Run();
  for (uint32_t n = 0; n < 12; ++n) {
    StepAt(d, start, n * 40);
    // Stepping exactly at each frame's start must show one new frame. A skipped or repeated frame
    // would break this count.
    ASSERT_EQ(d.FramesShown(), n + 1);
    for (int y : {0, 31, 599})
      for (int x : {0, 400, 799}) {
        // The reference picture is also stored bottom row first, hence 599 - y. Both sides use the
        // same output size, so the bytes are compared for equality, not just for closeness.
        const uint8_t* p = plain[n].data() + (static_cast<size_t>(599 - y) * 800 + x) * 3;
        EXPECT_EQ(sink.At(x, y), std::vector<uint8_t>(p, p + 3)) << n << " " << x << "," << y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, MovieDecoderTest,
                         ::testing::Values(MovieFormat::Mpeg1System, MovieFormat::WindowsMedia),
                         [](const auto& info) { return info.param == MovieFormat::Mpeg1System ? "Mpeg1" : "Asf"; });

TEST(MovieDecoder, BadBytesOpenNothingAndEndAtOnceWhenRun) {
  platform::UseVirtualClock(1'000'000);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* demuxer;
  };
  std::vector<uint8_t> truncated = ColourMovie(MovieFormat::Mpeg1System, {kRed}, 5);
  // 40 bytes keep the beginning of a real stream but not enough to open it.
  truncated.resize(40);
  const Case cases[] = {
      {"empty", {}, "mpeg"},
      {"noise", std::vector<uint8_t>(5000, 0x5A), "asf"},
      {"a cut header", truncated, "mpeg"},
      {"an MPEG stream read as ASF", ColourMovie(MovieFormat::Mpeg1System, {kRed}, 5), "asf"},
      {"an unknown demuxer", ColourMovie(MovieFormat::Mpeg1System, {kRed}, 5), "no-such-format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureSink sink;
    platform::MovieDecoder d(platform::MoviePacing::Stepped);
    EXPECT_FALSE(d.OpenSource(platform::MakeMemoryByteSource(std::make_shared<const std::vector<uint8_t>>(c.bytes)),
                              c.demuxer, &sink));
    EXPECT_FALSE(d.PollComplete()) << "not before it runs";
    // Run is still allowed after a failed open and has to end at the next step. A caller that
    // waits for the end of the movie therefore does not wait forever.
    d.Run();
    d.Step();
    EXPECT_TRUE(d.PollComplete());
    EXPECT_FALSE(d.PollComplete());
    EXPECT_EQ(sink.Frames(), 0);
  }
}

TEST(MovieDecoder, VideoWiderThanTheLimitIsRefused) {
  platform::UseVirtualClock(1'000'000);
  PictureSink sink;
  platform::MovieDecoder d(platform::MoviePacing::Stepped);
  const auto bytes = ColourMovie(MovieFormat::WindowsMedia, {kRed}, 1, platform::kMaxMovieSide + 16, 16);
  // Shows that the oversized movie really was encoded, so the refusal below is not just the result
  // of empty input.
  ASSERT_FALSE(bytes.empty());
  EXPECT_FALSE(d.OpenSource(platform::MakeMemoryByteSource(std::make_shared<const std::vector<uint8_t>>(bytes)),
                            "asf", &sink));
}

// The decode thread shows frames by the clock without being stepped (run under ThreadSanitizer).
TEST(MovieDecoderThreads, TheDecodeThreadFollowsTheClock) {
  platform::UseVirtualClock(1'000'000);
  PictureSink sink;
  auto bytes = std::make_shared<const std::vector<uint8_t>>(
      ColourMovie(MovieFormat::Mpeg1System, {kRed, kBlue}, 5, 160, 120));
  // The decoder is declared after the sink and so is destroyed before it. Its thread may draw into
  // the sink until then.
  platform::MovieDecoder d(platform::MoviePacing::Threads);
  ASSERT_TRUE(d.OpenSource(platform::MakeMemoryByteSource(bytes), "mpeg", &sink));
  d.Run();
  auto waitFor = [&](auto done) {
    // The deadline uses real time because the virtual clock moves only when the test advances it.
    // The 20 seconds are spent only when a check fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };
  EXPECT_TRUE(waitFor([&] { return sink.Frames() >= 1; }));
  EXPECT_TRUE(Near(sink.At(10, 10).data(), kRed));
  platform::AdvanceVirtualClock(250);
  EXPECT_TRUE(waitFor([&] { return Near(sink.At(10, 10).data(), kBlue); }));
  // This brings the movie time to 450 ms, past the end of the 400 ms clip.
  platform::AdvanceVirtualClock(200);
  EXPECT_TRUE(waitFor([&] { return d.PollComplete(); }));
  d.Rewind();
  // The clock stands still after the rewind, so the red picture has to come from the decode thread
  // starting again at movie time 0.
  EXPECT_TRUE(waitFor([&] { return Near(sink.At(10, 10).data(), kRed); }));
}

}  // namespace
