/*
 * Writes small movie packs to disk and checks that their entries come back as the original bytes,
 * first through the plain read and then through a seekable stream. Packs come either from a
 * builder or from a handwritten header with a body appended, which makes damaged tables possible.
 * Both kinds go into movie.pak in the test's own working folder and are read back by name. The
 * contents are mostly rising byte runs, so a returned value tells the position it came from.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "lib/Hex.h"
#include "lib/MoviePack.h"
#include "movie/MoviePack.h"
#include "platform/Keys.h"
#include "platform/ScratchFolder.h"

namespace {

using movie::CStreamInput;
using movie::PackRead;
using movie::StreamResult;

// Values wrap at 256: Bytes(300, 7) runs from 7 to 255 and then goes on from 0.
std::vector<uint8_t> Bytes(size_t n, uint8_t first) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(first + i);
  return v;
}

// The read takes no keys as arguments, so these defaults have to match the ones it uses itself, or
// the packs built here would not decode.
const platform::ScrambleKeys kKeys;

// A pack header written by hand: the count's and the sizes' digits as given, before the XOR.
std::string Header(uint32_t count, const std::vector<uint32_t>& sizes) {
  // Each number takes eight digits, so n sizes make a header of 8 + 8n bytes: 16 for one entry, 24
  // for two. Count and sizes are not compared, which lets a case claim three entries and list two.
  std::string h = tools::Hex8(count ^ kKeys.PackConstant);
  for (uint32_t s : sizes) h += tools::Hex8(s ^ kKeys.PackConstant);
  return h;
}

class MoviePack : public ScratchFolder {
 protected:
  void PutPack(const std::vector<std::vector<uint8_t>>& entries) {
    const auto bytes = tools::BuildMoviePack(entries, kKeys.PackConstant, kKeys.PackSeed);
    Put("movie.pak", std::string(bytes.begin(), bytes.end()));
  }
  static PackRead Read(int entry, std::vector<uint8_t>& data) { return movie::ReadMoviePackEntry("movie.pak", entry, data); }
};

TEST_F(MoviePack, EntriesComeBackUnscrambledWherePacksPutThem) {
  const auto a = Bytes(10, 1), b = Bytes(20, 50), c = Bytes(300, 7);
  PutPack({a, b, c});
  std::vector<uint8_t> data;
  // One vector serves all three reads, so a read has to replace what it holds, not add to it.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Read(i, data), PackRead::Ok);
    EXPECT_EQ(data, (std::vector<std::vector<uint8_t>>{a, b, c})[static_cast<size_t>(i)]);
  }
  // Entry 2 of sizes 10, 20, 300 starts at 8 + 24 + 30 = 62; its first bytes are stored scrambled.
  const auto raw = tools::BuildMoviePack({a, b, c}, kKeys.PackConstant, kKeys.PackSeed);
  EXPECT_EQ(raw[62] ^ kKeys.PackSeed, c[0]);
  // The shifted seed is cut back to a byte, since a bit pushed past bit 7 would stay in the wider
  // int and spoil the comparison.
  EXPECT_EQ(raw[63] ^ static_cast<uint8_t>(kKeys.PackSeed << 1), c[1]);
  EXPECT_EQ(raw[62 + 8], c[8]) << "from the ninth byte on nothing changes";
}

TEST_F(MoviePack, AOneEntryPackHasItsDataAtSixteen) {
  PutPack({Bytes(5, 9)});
  const auto raw = tools::BuildMoviePack({Bytes(5, 9)}, kKeys.PackConstant, kKeys.PackSeed);
  ASSERT_EQ(raw.size(), 16u + 5);
  std::vector<uint8_t> data;
  ASSERT_EQ(Read(0, data), PackRead::Ok);
  EXPECT_EQ(data, Bytes(5, 9));
}

TEST_F(MoviePack, AShortEntryIsUnscrambledOnlyAsFarAsItReaches) {
  // Three bytes end inside the eight-byte scrambled head, so unscrambling has to stop at the
  // entry's size.
  PutPack({Bytes(3, 0xA0)});
  std::vector<uint8_t> data;
  ASSERT_EQ(Read(0, data), PackRead::Ok);
  EXPECT_EQ(data, Bytes(3, 0xA0));
}

TEST_F(MoviePack, DigitsMayBeUpperCase) {
  std::string h = Header(1, {6});
  for (char& ch : h) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const std::vector<uint8_t> body = Bytes(6, 1);
  std::vector<uint8_t> scrambled = body;
  // Scrambling works in place, so it is done on a copy and body stays as the expected result.
  platform::ScrambleMovieEntryHead(scrambled, kKeys.PackSeed);
  Put("movie.pak", h + std::string(scrambled.begin(), scrambled.end()));
  std::vector<uint8_t> data;
  ASSERT_EQ(Read(0, data), PackRead::Ok);
  EXPECT_EQ(data, body);
}

TEST_F(MoviePack, BadTablesGiveNoMovieAndLongEntriesAreCut) {
  struct Case {
    const char* name;
    std::string file;
    int entry;
    PackRead result;
    size_t size;
  };
  // With sizes 10 and 1000, entry 1 starts 10 bytes into this body and 20 are left, hence the cut
  // to 20. In the overflow case entry 2 starts at 32 + 2 * 0xFFFFFFF0 = 0x200000000, which 32-bit
  // arithmetic would turn into 0, a start that looks valid. Three sizes need a 32-byte table and
  // the short file has 28, so even entry 0 is refused.
  const std::string body(30, 'x');
  const Case cases[] = {
      {"count 0", Header(0, {}) + body, 0, PackRead::Refused, 0},
      {"count 65", Header(65, std::vector<uint32_t>(65, 0)) + body, 0, PackRead::Refused, 0},
      {"a negative count", Header(0xFFFFFFFF, {}) + body, 0, PackRead::Refused, 0},
      {"entry = count", Header(2, {10, 10}) + body, 2, PackRead::Refused, 0},
      {"entry -1", Header(2, {10, 10}) + body, -1, PackRead::Refused, 0},
      {"the size table cut short", Header(3, {10, 10}) + "0000", 0, PackRead::Refused, 0},
      {"an entry starting past the end", Header(2, {100, 10}) + body, 1, PackRead::Refused, 0},
      {"sizes that overflow 32 bits", Header(3, {0xFFFFFFF0, 0xFFFFFFF0, 4}) + body, 2, PackRead::Refused, 0},
      {"an entry running past the end", Header(2, {10, 1000}) + body, 1, PackRead::Ok, 20},
      {"a last entry ending at the end", Header(2, {10, 20}) + body, 1, PackRead::Ok, 20},
      {"count 64", Header(64, std::vector<uint32_t>(64, 0)) + body, 63, PackRead::Ok, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("movie.pak", c.file);
    // The byte put in beforehand lets the size check show that a refused read empties the vector.
    std::vector<uint8_t> data{1};
    EXPECT_EQ(Read(c.entry, data), c.result);
    EXPECT_EQ(data.size(), c.size);
  }
  std::vector<uint8_t> data;
  EXPECT_EQ(movie::ReadMoviePackEntry("missing.pak", 0, data), PackRead::NoFile);
  EXPECT_EQ(movie::ReadMoviePackEntry(nullptr, 0, data), PackRead::NoFile);
}

TEST_F(MoviePack, TheStreamInputServesTheEntryAndNeverLeavesIt) {
  PutPack({Bytes(4, 1), Bytes(10, 100)});
  // After the name come the start position and the entry: this is entry 1 from its first byte,
  // values 100 to 109.
  CStreamInput s("movie.pak", 0, 1);
  movie::StreamStat stat;
  EXPECT_EQ(s.Stat(&stat), StreamResult::Ok);
  EXPECT_EQ(stat.size, 10u);
  EXPECT_EQ(s.Stat(nullptr), StreamResult::InvalidPointer);

  uint8_t buffer[16]{};
  uint32_t read = 99;
  EXPECT_EQ(s.Read(buffer, 4, &read), StreamResult::Ok);
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(buffer[0], 100);
  EXPECT_EQ(s.Read(buffer, 16, &read), StreamResult::Ok);
  EXPECT_EQ(read, 6u) << "cut at the entry's end";
  EXPECT_EQ(buffer[0], 104);

  uint64_t at = 0;
  EXPECT_EQ(s.Seek(0, movie::StreamSeekEnd, &at), StreamResult::Ok);
  EXPECT_EQ(at, 10u);
  EXPECT_EQ(s.Read(buffer, 4, &read), StreamResult::Ok);
  EXPECT_EQ(read, 0u);
  // A position past the end is accepted, and a read there still succeeds.
  EXPECT_EQ(s.Seek(50, movie::StreamSeekSet, &at), StreamResult::Ok);
  EXPECT_EQ(s.Read(buffer, 4, nullptr), StreamResult::Ok);
  EXPECT_EQ(s.Seek(0, 3, &at), StreamResult::InvalidFunction);
  // 50 - 60 would land at -10, before the entry's start.
  EXPECT_EQ(s.Seek(-60, movie::StreamSeekCur, &at), StreamResult::InvalidFunction);
  EXPECT_EQ(at, 50u) << "a refused seek moves nothing";
  EXPECT_EQ(s.Seek(-3, movie::StreamSeekEnd, &at), StreamResult::Ok);
  EXPECT_EQ(at, 7u);
  EXPECT_EQ(s.Read(buffer, 1, &read), StreamResult::Ok);
  EXPECT_EQ(buffer[0], 107);
}

TEST_F(MoviePack, AClonePicksUpTheSamePositionAndReadsThePackAgain) {
  PutPack({Bytes(10, 100)});
  CStreamInput s("movie.pak", 3, 0);
  EXPECT_EQ(s.Clone(static_cast<std::unique_ptr<CStreamInput>*>(nullptr)), StreamResult::InvalidPointer);
  // The pack changes while s is open. s keeps the bytes it loaded earlier and gives 103, while the
  // clone gives 203 from the same position 3. Reading the clone does not move s.
  PutPack({Bytes(10, 200)});
  std::unique_ptr<CStreamInput> copy;
  ASSERT_EQ(s.Clone(&copy), StreamResult::Ok);
  uint8_t b = 0;
  uint32_t read = 0;
  ASSERT_EQ(copy->Read(&b, 1, &read), StreamResult::Ok);
  EXPECT_EQ(b, 203) << "the clone's bytes come from the pack as it is now";
  ASSERT_EQ(s.Read(&b, 1, &read), StreamResult::Ok);
  EXPECT_EQ(b, 103);
}

TEST_F(MoviePack, AStreamOnAMissingPackIsEmpty) {
  // A missing file does not make the read fail: it succeeds with 0 bytes, just as at the end of a
  // real entry.
  CStreamInput s("missing.pak", 0, 0);
  EXPECT_EQ(s.TotalSize(), 0);
  uint8_t b;
  uint32_t read = 5;
  EXPECT_EQ(s.Read(&b, 1, &read), StreamResult::Ok);
  EXPECT_EQ(read, 0u);
}

}  // namespace
