/*
 * Decodes run-length packed pictures, both plain screens and sprites with a mask, and compares the
 * output byte by byte. The table test builds its data from explicit runs with PackRuns and
 * describes the result as spans of equal pixels; the round trip starts from whole pictures
 * instead. Output buffers are filled with a marker value first and are a little too long, so both
 * missing and surplus writes show. The last test ties the size bound for a packed screen to what
 * the packer really produces.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lib/Picture.h"
#include "lib/PictureArchive.h"
#include "render/PackedPicture.h"

namespace render {
namespace {

using tools::PackedRun;

// No run in the decode table yields this byte: colours there stay at or below 82 and mask bytes
// between 129 and 208. Finding it therefore means the decoder left the place alone.
constexpr uint8_t kUnwritten = 0xEE;

struct Decoded {
  size_t written;
  std::vector<uint8_t> colour;  // pixels x 3 and 6 guard bytes
  std::vector<uint8_t> mask;
};

Decoded Decode(const std::vector<uint8_t>& data, bool sprite, size_t pixels) {
  // The mask buffer is allocated for screens too, but only a sprite decode is given it.
  Decoded out{0, std::vector<uint8_t>(pixels * 3 + 6, kUnwritten), std::vector<uint8_t>(pixels * 3 + 6, kUnwritten)};
  out.written = sprite ? DecodeSprite(data, out.colour.data(), out.mask.data(), pixels)
                       : DecodeScreenPicture(data, out.colour.data(), pixels);
  return out;
}

// Four different bytes per run, so swapped channels or a colour in the mask are noticed. Values
// below 128 keep their mask bytes distinct, since the top bit is set on all of them. Without a
// count the run is one pixel; a count of n stands for n + 1 pixels.
PackedRun MakeRun(uint8_t v, std::optional<uint16_t> count = std::nullopt) {
  return PackedRun{v, static_cast<uint8_t>(v + 1), static_cast<uint8_t>(v + 2), static_cast<uint8_t>(0x80 | v), count};
}

// The colour bytes a list of (value, pixels) spans gives, then unwritten bytes up to the buffer's end.
std::vector<uint8_t> Expected(const std::vector<std::pair<uint8_t, size_t>>& spans, size_t bufferBytes, bool mask) {
  std::vector<uint8_t> out;
  for (auto [v, n] : spans)
    for (size_t i = 0; i < n; ++i) {
      if (mask) {
        out.insert(out.end(), 3, static_cast<uint8_t>(0x80 | v));
      } else {
        out.insert(out.end(), {v, static_cast<uint8_t>(v + 1), static_cast<uint8_t>(v + 2)});
      }
    }
  // Everything behind the last span, guard bytes included, is expected untouched.
  out.resize(bufferBytes, kUnwritten);
  return out;
}

struct DecodeCase {
  std::string what;
  std::vector<uint8_t> data;
  size_t pixels;
  std::vector<std::pair<uint8_t, size_t>> spans;  // what is written, in order
};

std::vector<DecodeCase> Cases(bool sprite) {
  // A sprite run carries one alpha byte after its three colour bytes.
  const size_t runBytes = sprite ? 4 : 3;
  std::vector<PackedRun> single, counted0;
  for (uint8_t v = 1; v <= 8; ++v) {
    single.push_back(MakeRun(v * 10));
    counted0.push_back(MakeRun(v * 10, 0));
  }
  std::vector<std::pair<uint8_t, size_t>> eight;
  for (uint8_t v = 1; v <= 8; ++v) eight.push_back({static_cast<uint8_t>(v * 10), 1});
  std::vector<uint8_t> truncated = tools::PackRuns({MakeRun(1), MakeRun(2), MakeRun(3)}, sprite);
  // Keeps the control byte, two whole runs and a single byte of the third. For a screen that is 1
  // + 6 + 1 = 8 bytes.
  truncated.resize(1 + 2 * runBytes + 1);
  std::vector<uint8_t> countCut = tools::PackRuns({MakeRun(1), MakeRun(2, 9)}, sprite);
  // Takes one of the two count bytes away. The run's colour is still complete, yet the decoder has
  // to write none of it.
  countCut.pop_back();
  // One control byte leads each group of up to eight runs and says which of them have counts. In
  // the overlong case, count 2 gives 3 pixels, and count 100 would give 101 but only 7 of the 10
  // are left, so the third run is never reached. In the two-group case the ninth run needs a
  // second control byte, and its count of 1 makes 2 pixels.
  return {
      {"control 0: eight single pixels", tools::PackRuns(single, sprite), 8, eight},
      {"control 255 with counts 0: eight single pixels", tools::PackRuns(counted0, sprite), 8, eight},
      {"count 65,535 writes 65,536 pixels", tools::PackRuns({MakeRun(5, 65535), MakeRun(6)}, sprite), 65537, {{5, 65536}, {6, 1}}},
      {"a last run longer than the pixels left stops at the last pixel",
       tools::PackRuns({MakeRun(1, 2), MakeRun(2, 100), MakeRun(3)}, sprite), 10, {{1, 3}, {2, 7}}},
      {"the last pixel ends a group midway", tools::PackRuns(single, sprite), 5,
       {{10, 1}, {20, 1}, {30, 1}, {40, 1}, {50, 1}}},
      {"groups follow one another", tools::PackRuns({MakeRun(1), MakeRun(2), MakeRun(3), MakeRun(4), MakeRun(5), MakeRun(6), MakeRun(7), MakeRun(8), MakeRun(9, 1)}, sprite),
       10, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 2}}},
      {"data that ends inside a run draws the runs before it", truncated, 5, {{1, 1}, {2, 1}}},
      {"a counted run without its count is dropped", countCut, 20, {{1, 1}}},
      {"no data writes nothing", {}, 4, {}},
  };
}

TEST(PackedPicture, DecodeTable) {
  for (bool sprite : {false, true}) {
    for (const DecodeCase& c : Cases(sprite)) {
      SCOPED_TRACE((sprite ? "sprite: " : "screen: ") + c.what);
      const Decoded d = Decode(c.data, sprite, c.pixels);
      size_t expectedPixels = 0;
      for (auto span : c.spans) expectedPixels += span.second;
      EXPECT_EQ(d.written, expectedPixels);
      EXPECT_EQ(d.colour, Expected(c.spans, d.colour.size(), false));
      if (sprite) {
        EXPECT_EQ(d.mask, Expected(c.spans, d.mask.size(), true));
      }
    }
  }
}

// Pictures as the archive builder packs them come back byte for byte, with the alpha in all three
// mask bytes.
TEST(PackedPicture, BuilderPicturesRoundTrip) {
  // 37 x 23 is 851 pixels, which is not a multiple of eight.
  tools::Picture disc = tools::DiscPicture(37, 23, {200, 100, 50});
  tools::Picture checker = tools::CheckerPicture(64, 48, 5, {1, 2, 3}, {250, 251, 252});
  for (const tools::Picture& picture : {disc, checker}) {
    for (bool sprite : {false, true}) {
      const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
      std::optional<std::vector<uint8_t>> packed = tools::PackPicture(picture, sprite);
      ASSERT_TRUE(packed);
      Decoded d = Decode(*packed, sprite, pixels);
      ASSERT_EQ(d.written, pixels);
      // Drops the guard bytes, which the source picture does not have.
      d.colour.resize(pixels * 3);
      EXPECT_EQ(d.colour, picture.pixels);
      if (!sprite) continue;
      for (size_t i = 0; i < pixels; ++i) {
        // A picture without alpha counts as fully opaque.
        const uint8_t a = picture.alpha.empty() ? 255 : picture.alpha[i];
        ASSERT_EQ(d.mask[i * 3], a);
        ASSERT_EQ(d.mask[i * 3 + 1], a);
        ASSERT_EQ(d.mask[i * 3 + 2], a);
      }
    }
  }
}

TEST(PackedPicture, WorstCaseSizeHoldsEveryRunCounted) {
  // Count 0 is the most wasteful form: two count bytes for a single pixel. 480,000 runs of 5 bytes
  // plus 60,000 control bytes make 2,460,000. A buffer of MaxPackedScreenBytes thus holds this
  // worst case exactly.
  std::vector<PackedRun> runs(800 * 600, MakeRun(7, 0));
  EXPECT_EQ(tools::PackRuns(runs, false).size(), MaxPackedScreenBytes(800 * 600));
  EXPECT_EQ(MaxPackedScreenBytes(800 * 600), 2'460'000u);
}

}  // namespace
}  // namespace render
