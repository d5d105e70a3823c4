/*
 * Checks the archive index readers against archives made by the tools' builders and against
 * hand-written damaged ones. An Ogg index follows an 8-byte signature with 24-byte records of
 * three 8-digit lowercase hex fields, beginning with the offset and the decoded length. No size is
 * stored: it is the next record's offset minus the entry's own, which is why a terminal record
 * closes the index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/FileBytes.h"
#include "lib/Hex.h"
#include "lib/SoundArchive.h"
#include "platform/ScratchFolder.h"
#include "sound/SoundArchive.h"

namespace {

using SoundArchive = ScratchFolder;

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST_F(SoundArchive, OggIndexGivesOffsetsLengthsAndSizes) {
  std::vector<tools::OggSoundEntry> entries;
  for (uint32_t frames : {4410u, 8820u, 2205u, 4410u}) entries.push_back(*tools::ToneEntry({1, frames, 440.0, 8000}));
  std::string error;
  auto archive = tools::BuildOggSoundArchive(entries, true, error);
  ASSERT_TRUE(archive) << error;
  ASSERT_TRUE(tools::WriteFileBytes("data04.qvx", *archive));
  // The file was written in lower case; opening it this way requires a lookup that ignores case.
  platform::InputFile file("DATA04.QVX");
  // Payloads start after the signature and five records, four entries and the terminal one: 8 +
  // 120 = 128. They follow one another without gaps.
  uint32_t offset = 8 + 24 * 5;
  for (int i = 0; i < 4; ++i) {
    sound::SoundArchiveEntry e;
    ASSERT_TRUE(sound::ReadOggEntry(file, i, e)) << i;
    EXPECT_EQ(e.offset, offset);
    EXPECT_EQ(e.size, entries[i].ogg.size());
    EXPECT_EQ(e.decodedLength, entries[i].decodedLength);
    std::vector<uint8_t> block;
    ASSERT_TRUE(sound::ReadSoundPayload(file, e, 8192, block));
    // The block is longer than the payload by the slack asked for, which a decoder needs behind
    // its input.
    EXPECT_EQ(block.size(), e.size + 8192u);
    EXPECT_TRUE(std::equal(entries[i].ogg.begin(), entries[i].ogg.end(), block.begin()));
    offset += e.size;
  }
  sound::SoundArchiveEntry e;
  EXPECT_FALSE(sound::ReadOggEntry(file, 4, e));  // the terminal record has no record behind it
  EXPECT_FALSE(sound::ReadOggEntry(file, -1, e));
}

TEST_F(SoundArchive, RawPcmIndexUsesSixteenByteRecords) {
  const std::vector<std::vector<uint8_t>> payloads = {std::vector<uint8_t>(100, 1), std::vector<uint8_t>(50, 2)};
  ASSERT_TRUE(tools::WriteFileBytes("pcm.qvx", tools::BuildPcmSoundArchive(payloads)));
  platform::InputFile file("pcm.qvx");
  sound::SoundArchiveEntry e;
  ASSERT_TRUE(sound::ReadPcmEntry(file, 1, e));
  // Two entries and a terminal record take 48 bytes, so entry 1 starts at 8 + 48 + 100 = 156.
  EXPECT_EQ(e.offset, 8u + 16 * 3 + 100);
  EXPECT_EQ(e.size, 50u);
}

// A sound index here would give offset 0x38, which is 56, or 8 + 2 * 24, and a next offset of
// 0x48, making a size of 16. Each row breaks one thing: entry 5, for example, would have its
// record at 8 + 5 * 24 = 128, past the 120 bytes of the file.
TEST_F(SoundArchive, DamagedIndicesAreRefused) {
  const std::string head = "yomitesn";
  // Supplies payload bytes, so that a row fails for its named damage and not because the file is
  // too short.
  const std::string pad(64, '\0');
  const struct {
    const char* what;
    std::string bytes;
    int entry;
  } cases[] = {
      {"next offset below the current", head + "00000040" "00000010" "00000000" "00000030" "00000000" "00000000" + pad, 0},
      {"entry past the index", head + "00000038" "00000010" "00000000" "00000048" "00000000" "00000000" + pad, 5},
      {"uppercase digits", head + "0000003A" "00000010" "00000000" "00000048" "00000000" "00000000" + pad, 0},
      {"not a digit", head + "0000 038" "00000010" "00000000" "00000048" "00000000" "00000000" + pad, 0},
      {"payload past the end of the file", head + "00000038" "00000010" "00000000" "00100000" "00000000" "00000000" + pad, 0},
      {"index cut short", head + "00000038" "00000010" "00000000" "000000", 0},
  };
  for (const auto& c : cases) {
    Put("bad.qvx", c.bytes);
    platform::InputFile file("bad.qvx");
    sound::SoundArchiveEntry e;
    EXPECT_FALSE(sound::ReadOggEntry(file, c.entry, e)) << c.what;
  }
  // A missing file still yields an InputFile object; the failure shows when the entry is read.
  platform::InputFile missing("none.qvx");
  sound::SoundArchiveEntry e;
  EXPECT_FALSE(sound::ReadOggEntry(missing, 0, e));
}

TEST_F(SoundArchive, WriterChecksTheHeadersOfEveryArchiveButMusic) {
  std::vector<tools::OggSoundEntry> entries = {*tools::ToneEntry({1, 4410, 440.0, 8000}, 5000)};
  std::string error;
  EXPECT_FALSE(tools::BuildOggSoundArchive(entries, true, error));
  EXPECT_NE(error.find("past the first 4096"), std::string::npos);
  auto music = tools::BuildOggSoundArchive(entries, false, error);
  ASSERT_TRUE(music);
  // With one entry and the terminal record, the payload starts at 8 + 48 = 56, written as
  // 00000038.
  EXPECT_EQ(Text(*music).substr(8, 24), "00000038" + tools::Hex8(entries[0].decodedLength) + "00000000");
}

}  // namespace
