/*
 * Pins the byte layout of two movie records in a save, so that a change which would make existing
 * saves unreadable fails here. Records are written through a save writer, checked at fixed
 * offsets, then read back from the same bytes. Writer and reader work in sequence, so both sides
 * must take the fields in the same order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "movie/MovieControl.h"
#include "savedata/SaveLayout.h"

namespace {

using movie::MovieScriptStateRecord;

// The values differ from field to field, so two swapped fields show up. The negative and extreme
// ones check that all 32 bits and the sign survive.
MovieScriptStateRecord DistinctState() {
  MovieScriptStateRecord s;
  s.active = 2;
  s.startScript = 0x01020304;
  s.startCounterOrFadeSpeed = -2;
  s.playCount = 3;
  s.playLimit = 4;
  s.loopLimit = 5;
  s.loopCount = 6;
  s.alpha = 255;
  s.delay = 8;
  s.resumePosition = 0x7FFFFFFF;
  s.fadeStart = static_cast<int32_t>(0x80000000u);
  return s;
}

TEST(MovieSaveLayout, MovieScriptStateIsFortyFourBytesAtTheirOffsetsAndReadsBack) {
  savedata::SaveLayoutWriter out;
  out.PutByte(0xEE);  // the block starts wherever the save has got to
  movie::WriteMovieScriptState(out, DistinctState());
  const auto& b = out.Bytes();
  ASSERT_EQ(b.size(), 1 + movie::MovieScriptStateSaveBytes);
  // Offsets count from the record's start, one byte into the buffer: offset 4 is b[5].
  const auto at = [&](size_t offset) { return savedata::GetLe32(std::span(b).subspan(1), offset); };
  EXPECT_EQ(b[1], 2);
  EXPECT_EQ(b[2] | b[3] | b[4], 0) << "padding after the kind byte";
  EXPECT_EQ(b[5], 0x04);
  EXPECT_EQ(b[8], 0x01) << "least significant byte first";
  const int32_t expected[] = {0x01020304, -2, 3, 4, 5, 6, 255, 8, 0x7FFFFFFF,
                              static_cast<int32_t>(0x80000000u)};
  // One kind byte, three of padding and ten 4-byte fields make 44; the last field sits at offset
  // 40.
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(at(4 + 4 * i), expected[i]) << i;

  savedata::SaveLayoutReader in(b);
  EXPECT_EQ(in.TakeByte(), 0xEE);
  const MovieScriptStateRecord back = movie::ReadMovieScriptState(in);
  EXPECT_FALSE(in.Failed());
  // Writing the record a second time compares all fields at once through their bytes.
  savedata::SaveLayoutWriter again;
  again.PutByte(0xEE);
  movie::WriteMovieScriptState(again, back);
  EXPECT_EQ(again.Bytes(), b);
}

TEST(MovieSaveLayout, BackgroundMovieRecordRoundTripsAndTheFakeResumeNumberGoesOnlyToTheFile) {
  uint8_t record[movie::BackgroundMovieRecordBytes];
  // Multiplying by 7 gives 100 different bytes modulo 256, so a shifted or swapped byte is
  // noticed.
  for (int i = 0; i < movie::BackgroundMovieRecordBytes; ++i) record[i] = static_cast<uint8_t>(i * 7 + 1);
  uint8_t kept[movie::BackgroundMovieRecordBytes];
  std::memcpy(kept, record, sizeof record);

  for (const uint8_t set : {0, 1}) {
    SCOPED_TRACE(set);
    movie::FakeResumePointRecord fake{.counter = 12, .set = set, .movieNumber = 0x10000000};
    savedata::SaveLayoutWriter out;
    movie::WriteBackgroundMovieRecord(out, record, fake);
    const auto& b = out.Bytes();
    ASSERT_EQ(b.size(), 100u);
    EXPECT_EQ(0, std::memcmp(b.data(), record, movie::BackgroundMovieNumberAt));
    // The last four bytes hold the movie number: the fake one when set is 1, the record's own when
    // it is 0.
    EXPECT_EQ(savedata::GetLe32(b, movie::BackgroundMovieNumberAt),
              set ? 0x10000000 : savedata::GetLe32(std::span<const uint8_t>(record), 96));
    EXPECT_EQ(0, std::memcmp(record, kept, sizeof record)) << "the live record stays as it was";

    uint8_t back[movie::BackgroundMovieRecordBytes]{};
    savedata::SaveLayoutReader in(b);
    // Reading does not undo the substitution: the loaded record carries the number that was in the
    // file.
    movie::ReadBackgroundMovieRecord(in, back);
    EXPECT_EQ(0, std::memcmp(back, b.data(), sizeof back));
  }
}

TEST(MovieSaveLayout, AShortSaveReadsZerosAndMarksTheReaderFailed) {
  const std::array<uint8_t, 10> tooShort{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  savedata::SaveLayoutReader in(tooShort);
  // The first byte is present and holds 1, yet active comes back as 0: a record that is cut short
  // yields none of its partial contents.
  const MovieScriptStateRecord s = movie::ReadMovieScriptState(in);
  EXPECT_TRUE(in.Failed());
  EXPECT_EQ(s.active, 0);
  EXPECT_EQ(s.fadeStart, 0);
}

}  // namespace
