/*
 * Encodes generated tones as Ogg Vorbis and checks what the decoder makes of them: length,
 * closeness to the source, and respect for the destination's limit. Most tests go through
 * DecodeAll, which opens a stream, steps it to its end and closes it; one test calls the
 * sound-effect and music wrappers directly. Truncated, damaged and empty streams cover the
 * refusals and the early end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "lib/SoundArchive.h"
#include "sound/OggDecoder.h"

namespace {

using sound::OggDecodeState;

// Decodes the whole stream into a destination of `limit` bytes followed by a canary, step by step.
struct Decoded {
  // 1 when the stream was opened, -1 when it was refused.
  int open = 0;
  size_t written = 0;
  int steps = 0;
  std::vector<uint8_t> bytes;
  // Cleared when any byte behind the limit was changed.
  bool canaryIntact = true;
};

// A refused stream skips the stepping but is still closed, so both outcomes share one path.
Decoded DecodeAll(const std::vector<uint8_t>& ogg, size_t limit, bool music) {
  Decoded d;
  std::vector<uint8_t> payload(ogg);
  // The decoder is told the true stream length, while the block itself is longer by the slack it
  // requires.
  payload.resize(ogg.size() + sound::OggPayloadSlack);
  auto s = std::make_unique<OggDecodeState>();
  d.open = sound::OggOpen(*s, payload.data(), ogg.size(), limit, music);
  std::vector<uint8_t> dest(limit + 64, 0xA5);
  if (d.open == 1) {
    // The cap turns a decoder that never reports its end into a failed test instead of a hang.
    while (d.steps < 100000) {
      ++d.steps;
      if (sound::OggDecodeStep(*s, dest.data())) break;
    }
  }
  d.written = s->bytesWritten;
  sound::OggClose(*s);
  for (size_t i = limit; i < dest.size(); ++i) d.canaryIntact &= dest[i] == 0xA5;
  // Cuts the canary off; bytes the decoder did not reach keep the value 0xA5.
  dest.resize(limit);
  d.bytes = std::move(dest);
  return d;
}

// Root mean square difference per sample. Samples are little-endian pairs, so 0x34 0x12 reads as
// 4660; bytes must hold at least two bytes for each expected sample.
double RmsError(const std::vector<uint8_t>& bytes, const std::vector<int16_t>& expected) {
  double sum = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    const int16_t v = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    sum += (v - expected[i]) * double(v - expected[i]);
  }
  return std::sqrt(sum / expected.size());
}

// Samples scale by 32767 and drop the fraction towards zero: 0.5 gives 16383.5 and so 16383, and
// -1.0 gives -32767. Only clamping, or NaN, reaches -32768.
TEST(OggDecoder, FloatSamplesTruncateAndClamp) {
  const struct {
    float in;
    int16_t out;
  } cases[] = {{1.5f, 32767}, {-1.5f, -32768}, {0.5f, 16383}, {-0.5f, -16383}, {1.0f, 32767},
               {-1.0f, -32767}, {0.0f, 0},   {0.99999f, 32766}, {NAN, -32768}};
  for (const auto& c : cases) EXPECT_EQ(sound::OggSampleToPcm16(c.in), c.out) << c.in;
}

TEST(OggDecoder, DecodesMonoAndStereoTonesToTheirLength) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const tools::Tone tone{channels, 5 * 44100, 440.0, 12000};
    auto entry = tools::ToneEntry(tone);
    ASSERT_TRUE(entry);
    // The mono case is opened as a sound effect, which needs all its headers within the first
    // input block.
    ASSERT_LE(tools::OggHeaderPagesEnd(entry->ogg), sound::OggInputBlock);
    const Decoded d = DecodeAll(entry->ogg, entry->decodedLength, channels == 2);
    ASSERT_EQ(d.open, 1);
    EXPECT_EQ(d.written, entry->decodedLength);
    EXPECT_TRUE(d.canaryIntact);
    // Vorbis is lossy, so an error of up to 5% of the amplitude, 600 here, is accepted.
    EXPECT_LT(RmsError(d.bytes, tools::ToneSamples(tone)), 12000 * 0.05);
  }
}

TEST(OggDecoder, ConvertsAFixedNumberOfSamplesAtATime) {
  for (int channels : {1, 2}) {
    auto entry = tools::ToneEntry({channels, 4410, 440.0, 8000});
    std::vector<uint8_t> payload(entry->ogg);
    payload.resize(payload.size() + sound::OggPayloadSlack);
    auto s = std::make_unique<OggDecodeState>();
    ASSERT_EQ(sound::OggOpen(*s, payload.data(), entry->ogg.size(), entry->decodedLength, false), 1);
    // One conversion fills 8192 bytes whatever the layout: 4096 samples per channel in mono, 2048
    // in stereo.
    EXPECT_EQ(s->samplesPerChannel * channels * 2, 8192);
    sound::OggClose(*s);
  }
}

// One second of mono is 88,200 bytes, far more than the 10,000 allowed.
TEST(OggDecoder, DropsWhatLiesBeyondTheLimit) {
  auto entry = tools::ToneEntry({1, 44100, 440.0, 8000});
  const Decoded d = DecodeAll(entry->ogg, 10000, false);
  ASSERT_EQ(d.open, 1);
  EXPECT_EQ(d.written, 10000u);
  EXPECT_TRUE(d.canaryIntact);
}

TEST(OggDecoder, OnlyMusicReadsHeadersBeyondTheFirstBlock) {
  const tools::Tone tone{1, 8820, 440.0, 8000};
  // The second argument enlarges the headers so that they end beyond the first input block.
  auto late = tools::ToneEntry(tone, 5000);
  ASSERT_GT(tools::OggHeaderPagesEnd(late->ogg), sound::OggInputBlock);
  std::vector<uint8_t> payload(late->ogg);
  payload.resize(payload.size() + sound::OggPayloadSlack);
  std::vector<uint8_t> dest(late->decodedLength);
  EXPECT_EQ(sound::SeOggOpen(payload.data(), late->ogg.size(), dest.size(), 2), -1);
  EXPECT_EQ(sound::SeOggDecode(dest.data(), 2), 1);  // closed: nothing decodes
  EXPECT_EQ(sound::SeOggWritten(2), 0u);
  ASSERT_EQ(sound::BgmOggOpen(payload.data(), late->ogg.size(), dest.size()), 1);
  // A zero result means that more remains to be decoded.
  while (!sound::BgmOggDecode(dest.data())) {
  }
  EXPECT_EQ(sound::BgmOggWritten(), late->decodedLength);
  sound::BgmOggClose();
  sound::BgmOggClose();  // closing twice is allowed
}

TEST(OggDecoder, RefusesWhatIsNotAVorbisStream) {
  auto entry = tools::ToneEntry({1, 4410, 440.0, 8000});
  std::vector<uint8_t> cut(entry->ogg.begin(), entry->ogg.begin() + 40);       // half an id page
  std::vector<uint8_t> noise(6000, 0x5A);
  std::vector<uint8_t> damagedId(entry->ogg);
  // The first page has a 27-byte header and a one-byte segment table, so its packet starts at 28;
  // the packet type comes first and the "v" follows at 29.
  damagedId[28 + 1] = 'x';  // "vorbis" of the identification header
  for (const auto* bytes : {&cut, &noise, &damagedId}) {
    for (bool music : {false, true}) EXPECT_EQ(DecodeAll(*bytes, 1000, music).open, -1);
  }
  EXPECT_EQ(DecodeAll({}, 1000, true).open, -1);
}

// The headers are whole, so the stream opens. Running out of input then ends decoding normally,
// with the samples of the complete pages kept.
TEST(OggDecoder, AStreamWithoutItsLastPageEndsWithItsBytes) {
  auto entry = tools::ToneEntry({1, 5 * 44100, 440.0, 8000});
  std::vector<uint8_t> cut(entry->ogg.begin(), entry->ogg.end() - 200);
  const Decoded d = DecodeAll(cut, entry->decodedLength, false);
  ASSERT_EQ(d.open, 1);
  EXPECT_LT(d.written, entry->decodedLength);
  EXPECT_GT(d.written, entry->decodedLength / 2);
  EXPECT_TRUE(d.canaryIntact);
}

}  // namespace
