/*
 * Checks the packing of pictures into runs and the archives built from them, byte by byte against
 * hand-written data. Pictures become runs, runs become groups under a control byte, and the packed
 * items are placed behind an index in the screen or the sprite layout. Unpack is a second,
 * independent reading of the format, so generated pictures too large to write out can be checked
 * by decoding them back. Raw frames skip the packing and are only joined.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/PictureArchive.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Decodes as the engine's readers do: groups of a control byte and eight runs, stopping at the last pixel.
Bytes Unpack(const Bytes& packed, size_t pixels, bool withAlpha, Bytes* alpha) {
  Bytes colour;
  size_t at = 0;
  // Past the end of the data this yields 0, so short input decodes to black pixels and the loops
  // still finish.
  auto next = [&]() -> uint8_t { return at < packed.size() ? packed[at++] : 0; };
  while (colour.size() < pixels * 3) {
    const uint8_t control = next();
    // The lowest bit belongs to the first run of the group. Decoding may stop inside a group, so
    // unused bits are not looked at.
    for (int bit = 0; bit < 8 && colour.size() < pixels * 3; ++bit) {
      const uint8_t b = next(), g = next(), r = next();
      // Alpha follows the three colour bytes only in sprite data; for screens no byte is read and
      // the pixel counts as opaque.
      const uint8_t a = withAlpha ? next() : 255;
      size_t times = 1;
      if (control & (1u << bit)) {
        // The high byte is read in a statement of its own, because the order of two next() calls
        // within one expression is not fixed.
        const uint8_t hi = next();
        // The stored count is one less than the pixels: 0x00 0x01 stands for 2, and 0xFF 0xFF for
        // 65,536.
        times = ((size_t{hi} << 8) | next()) + 1;
      }
      // A run longer than the rest of the picture is cut at the last pixel.
      for (size_t k = 0; k < times && colour.size() < pixels * 3; ++k) {
        colour.insert(colour.end(), {b, g, r});
        if (alpha) alpha->push_back(a);
      }
    }
  }
  return colour;
}

// Takes size and bytes as given without checking that they fit, which the refusal tests rely on.
tools::Picture Raw(int width, int height, Bytes pixels, Bytes alpha = {}) {
  return {width, height, std::move(pixels), std::move(alpha)};
}

struct RunsCase {
  const char* name;
  std::vector<tools::PackedRun> runs;
  bool withAlpha;
  Bytes expected;
};

TEST(PackRuns, GroupsAndCounts) {
  std::vector<tools::PackedRun> eightSingles, eightCountedZero;
  Bytes singles{0x00}, countedZero{0xFF}, countedZeroAlpha{0xFF};
  for (uint8_t i = 0; i < 8; ++i) {
    // No count at all leaves the control bit clear, while a count of 0 sets it and costs two more
    // bytes, though both stand for one pixel.
    eightSingles.push_back({i, 0x10, 0x20, 0x30, std::nullopt});
    eightCountedZero.push_back({i, 0x10, 0x20, 0x30, 0});
    singles.insert(singles.end(), {i, 0x10, 0x20});
    // The alpha of 0x30 is left out here, as it is written only when alpha is asked for: 5 bytes a
    // run against 6 below.
    countedZero.insert(countedZero.end(), {i, 0x10, 0x20, 0x00, 0x00});
    countedZeroAlpha.insert(countedZeroAlpha.end(), {i, 0x10, 0x20, 0x30, 0x00, 0x00});
  }
  // In the short last group only the second run has a count, so the control byte is 0x02; the five
  // missing runs leave clear bits and no padding.
  const RunsCase cases[] = {
      {"no runs", {}, false, {}},
      {"control byte 0: eight single pixels, 25 bytes", eightSingles, false, singles},
      {"control byte 255, counts 0: 41 bytes", eightCountedZero, false, countedZero},
      {"control byte 255 with alpha: 49 bytes", eightCountedZero, true, countedZeroAlpha},
      {"count 65,535, high byte first", {{1, 2, 3, 255, 65535}}, false, {0x01, 1, 2, 3, 0xFF, 0xFF}},
      {"count 258", {{1, 2, 3, 255, 258}}, false, {0x01, 1, 2, 3, 0x01, 0x02}},
      {"short last group", {{1, 1, 1, 9, {}}, {2, 2, 2, 8, 4}, {3, 3, 3, 7, {}}}, true,
       {0x02, 1, 1, 1, 9, 2, 2, 2, 8, 0x00, 0x04, 3, 3, 3, 7}},
      {"ninth run opens a second group",
       [&] { auto r = eightSingles; r.push_back({9, 9, 9, 255, 1}); return r; }(), false,
       Cat({singles, {0x01, 9, 9, 9, 0x00, 0x01}})},
  };
  for (const RunsCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tools::PackRuns(c.runs, c.withAlpha), c.expected);
  }
}

TEST(PackRuns, LongLastRunIsWrittenAsGiven) {
  // A decoder fixture: the last run stands for more pixels than the picture has left.
  const Bytes packed = tools::PackRuns({{5, 6, 7, 255, {}}, {8, 9, 10, 255, 99}}, false);
  EXPECT_EQ(packed, (Bytes{0x02, 5, 6, 7, 8, 9, 10, 0x00, 0x63}));
  // 99 stands for 100 pixels, but only two of the three are left after the first run, so 8, 9, 10
  // comes out twice.
  EXPECT_EQ(Unpack(packed, 3, false, nullptr), (Bytes{5, 6, 7, 8, 9, 10, 8, 9, 10}));
}

struct PackCase {
  const char* name;
  tools::Picture picture;
  bool withAlpha;
  Bytes expected;
};

TEST(PackPicture, RunsInBufferOrder) {
  Bytes sixteenPairs;  // 16 runs of 2 pixels: two groups with control byte 255
  Bytes sixteenPacked;
  for (uint8_t i = 0; i < 16; ++i) {
    // Six equal bytes are two pixels, which pack to one run with a stored count of 1.
    sixteenPairs.insert(sixteenPairs.end(), {i, i, i, i, i, i});
    // A new control byte is due before runs 0 and 8, and it is 0xFF because all eight runs of the
    // group have counts.
    if (i % 8 == 0) sixteenPacked.push_back(0xFF);
    sixteenPacked.insert(sixteenPacked.end(), {i, i, i, 0x00, 0x01});
  }
  // Equal neighbours form a run only if their alpha matches too, and only where alpha is packed. A
  // run holds at most 65,536 pixels, so the 65,537th opens a second run without a count.
  const PackCase cases[] = {
      {"empty picture", Raw(0, 0, {}), false, {}},
      {"single pixels, bottom row first as stored", Raw(1, 2, {1, 2, 3, 4, 5, 6}), false, {0x00, 1, 2, 3, 4, 5, 6}},
      {"a run ends at the last pixel", Raw(3, 1, {7, 7, 7, 7, 7, 7, 7, 7, 7}), false, {0x01, 7, 7, 7, 0x00, 0x02}},
      {"65,536 equal pixels: count 65,535", tools::SolidPicture(256, 256, {3, 2, 1}), false, {0x01, 1, 2, 3, 0xFF, 0xFF}},
      {"65,537 equal pixels: a second run of one", tools::SolidPicture(65537, 1, {3, 2, 1}), false,
       {0x01, 1, 2, 3, 0xFF, 0xFF, 1, 2, 3}},
      {"control byte 255 twice", Raw(32, 1, sixteenPairs), false, sixteenPacked},
      {"sprite without alpha is opaque", Raw(2, 1, {1, 2, 3, 1, 2, 3}), true, {0x01, 1, 2, 3, 255, 0x00, 0x01}},
      {"alpha splits runs", Raw(2, 1, {1, 2, 3, 1, 2, 3}, {0, 128}), true, {0x00, 1, 2, 3, 0, 1, 2, 3, 128}},
      {"alpha ignored for screens", Raw(2, 1, {1, 2, 3, 1, 2, 3}, {0, 128}), false, {0x01, 1, 2, 3, 0x00, 0x01}},
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Bytes> packed = tools::PackPicture(c.picture, c.withAlpha);
    ASSERT_TRUE(packed);
    EXPECT_EQ(*packed, c.expected);
  }
}

TEST(PackPicture, GeneratedPicturesDecodeBack) {
  const tools::Picture pictures[] = {
      tools::GradientPicture(800, 600, {0, 0, 0}, {255, 128, 1}, false),
      tools::GradientPicture(37, 90, {200, 10, 0}, {0, 10, 200}, true),
      tools::CheckerPicture(100, 75, 7, {255, 255, 255}, {0, 0, 64}),
      tools::DiscPicture(64, 48, {10, 200, 30}),
  };
  for (const tools::Picture& p : pictures) {
    for (bool withAlpha : {false, true}) {
      std::optional<Bytes> packed = tools::PackPicture(p, withAlpha);
      ASSERT_TRUE(packed);
      Bytes alpha;
      EXPECT_EQ(Unpack(*packed, p.pixels.size() / 3, withAlpha, &alpha), p.pixels);
      // A picture without alpha is packed as opaque and has nothing to compare with.
      if (withAlpha && !p.alpha.empty()) {
        EXPECT_EQ(alpha, p.alpha);
      }
    }
  }
}

TEST(PackPicture, RefusesInvalidPictures) {
  // In turn: 3 bytes where 2 x 2 pixels need 12, two alpha values for a single pixel, and a
  // negative width.
  EXPECT_FALSE(tools::PackPicture(Raw(2, 2, {1, 2, 3}), false));
  EXPECT_FALSE(tools::PackPicture(Raw(1, 1, {1, 2, 3}, {1, 2}), true));
  EXPECT_FALSE(tools::PackPicture(Raw(-1, 1, {}), false));
}

struct IndexCase {
  const char* name;
  std::vector<Bytes> items;
  bool sprite;
  Bytes expected;
};

TEST(ArchiveIndex, ScreenAndSpriteLayouts) {
  const Bytes zero8(8, 0);
  // Offsets are eight hexadecimal digits, each followed by eight zeros. Screen offsets count from
  // the end of the index: items of 3, 0 and 2 bytes start at 0, 3 and 3 and end at 5. Sprite
  // offsets count from the start of the file: two items give 8 + 3 x 16 = 56, or 0x38. Both have
  // an end entry, so an item's length is the difference to the next offset.
  const IndexCase cases[] = {
      {"screen, no items: end entry and terminator", {}, false, Cat({zero8, Text("00000000" "00000000" "ffffffff")})},
      {"screen, origin at 16N + 32 behind an 8-byte terminator",
       {Text("abc"), {}, Text("de")},
       false,
       Cat({zero8, Text("00000000" "00000000" "00000003" "00000000" "00000003" "00000000" "00000005" "00000000"
                        "ffffffff" "abcde")})},
      {"screen, offsets in lowercase hexadecimal",
       {Bytes(0x1AB, 'x'), Text("y")},
       false,
       Cat({zero8, Text("00000000" "00000000" "000001ab" "00000000" "000001ac" "00000000" "ffffffff"), Bytes(0x1AB, 'x'),
            Text("y")})},
      {"sprite, no items: the end entry only", {}, true, Cat({zero8, Text("00000018" "00000000")})},
      {"sprite, absolute offsets and no terminator",
       {Text("abc"), Text("de")},
       true,
       Cat({zero8, Text("00000038" "00000000" "0000003b" "00000000" "0000003d" "00000000" "abcde")})},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.sprite ? tools::IndexSpriteItems(c.items) : tools::IndexScreenItems(c.items), c.expected);
  }
}

TEST(ArchiveIndex, PicturesArePackedIntoItems) {
  const tools::Picture red = tools::SolidPicture(1, 1, {255, 0, 0});
  const tools::Picture disc = tools::DiscPicture(4, 4, {0, 0, 255});
  std::optional<Bytes> screens = tools::BuildScreenArchive({red, disc});
  ASSERT_TRUE(screens);
  EXPECT_EQ(*screens, tools::IndexScreenItems({*tools::PackPicture(red, false), *tools::PackPicture(disc, false)}));
  // The first item is a single red pixel without a count: control byte 0, then blue, green, red.
  EXPECT_EQ(Bytes(screens->begin() + 64, screens->begin() + 68), (Bytes{0x00, 0, 0, 255}));  // origin 16 * 2 + 32
  std::optional<Bytes> sprites = tools::BuildSpriteArchive({red, disc});
  ASSERT_TRUE(sprites);
  EXPECT_EQ(*sprites, tools::IndexSpriteItems({*tools::PackPicture(red, true), *tools::PackPicture(disc, true)}));
  // One invalid picture refuses the whole archive, even behind a valid one.
  EXPECT_FALSE(tools::BuildScreenArchive({red, Raw(1, 1, {})}));
  EXPECT_FALSE(tools::BuildSpriteArchive({Raw(1, 1, {})}));
}

TEST(RawFrames, FramesBackToBack) {
  std::optional<Bytes> small = tools::BuildRawFrames({Raw(2, 1, {1, 2, 3, 4, 5, 6}), Raw(2, 1, {7, 8, 9, 10, 11, 12})});
  ASSERT_TRUE(small);
  EXPECT_EQ(*small, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  std::optional<Bytes> screen = tools::BuildRawFrames({tools::SolidPicture(800, 600, {0, 0, 10}),
                                                       tools::SolidPicture(800, 600, {0, 0, 20}),
                                                       tools::SolidPicture(800, 600, {0, 0, 30})});
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->size(), 3u * 1'440'000);
  // The first byte of frame 1's last pixel, three before frame 2 begins. Pixels are blue first, so
  // the blue value of 20 stands here.
  EXPECT_EQ((*screen)[2'879'997], 20);
  EXPECT_EQ((*screen)[2'880'000], 30);  // frame 2 starts at 2 x 1,440,000
  // Both frames have six bytes, but their sizes differ, so comparing byte counts alone would not
  // be enough.
  EXPECT_FALSE(tools::BuildRawFrames({Raw(2, 1, Bytes(6)), Raw(1, 2, Bytes(6))}));
  EXPECT_FALSE(tools::BuildRawFrames({Raw(2, 1, Bytes(5))}));
  // No frames give an empty result, not a refusal.
  EXPECT_EQ(tools::BuildRawFrames({}), Bytes{});
}

}  // namespace
