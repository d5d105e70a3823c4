/*
 * Checks the bytes of a 24-bit BMP encoded from a bottom-up frame of three-byte pixels. The
 * little-endian header fields are read back from the result, then the pixel bytes that start at
 * offset 54. One test uses a width whose rows need no padding, the other a width whose rows do.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Bmp.h"

namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is made unsigned before its shift, because a promoted int shifted by 24 would
  // reach the sign bit from 128 up.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

TEST(Bmp, FrameHeaderAndPixelPlacement) {
  // A row is 800 * 3 = 2400 bytes, already a multiple of four, so input offsets carry over
  // unchanged behind the header.
  std::vector<uint8_t> frame(800 * 600 * 3, 0);
  // Bottom-up input: row 0 is the bottom row. Pixel (x 5, bottom row 2) = B 1, G 2, R 3.
  const size_t at = (2 * 800 + 5) * 3;
  frame[at] = 1;
  frame[at + 1] = 2;
  frame[at + 2] = 3;
  std::vector<uint8_t> bmp = platform::EncodeBmp24(frame.data(), 800, 600);
  ASSERT_EQ(bmp.size(), 54u + 800 * 600 * 3);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(Le32(bmp, 2), bmp.size());
  EXPECT_EQ(Le32(bmp, 10), 54u);
  EXPECT_EQ(Le32(bmp, 14), 40u);
  EXPECT_EQ(Le32(bmp, 18), 800u);
  EXPECT_EQ(Le32(bmp, 22), 600u);  // positive height: bottom-up rows
  EXPECT_EQ(Le16(bmp, 26), 1);
  EXPECT_EQ(Le16(bmp, 28), 24);
  EXPECT_EQ(Le32(bmp, 30), 0u);  // uncompressed
  EXPECT_EQ(Le32(bmp, 34), 800u * 600 * 3);
  EXPECT_EQ(bmp[54 + at], 1);
  EXPECT_EQ(bmp[54 + at + 1], 2);
  EXPECT_EQ(bmp[54 + at + 2], 3);
}

TEST(Bmp, PadsRowsToFourBytes) {
  const std::vector<uint8_t> frame = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // two rows of two pixels: 6 bytes, padded to 8
  std::vector<uint8_t> bmp = platform::EncodeBmp24(frame.data(), 2, 2);
  ASSERT_EQ(bmp.size(), 54u + 8 * 2);
  EXPECT_EQ(Le32(bmp, 34), 16u);
  const std::vector<uint8_t> rows(bmp.begin() + 54, bmp.end());
  EXPECT_EQ(rows, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}));
}

}  // namespace
