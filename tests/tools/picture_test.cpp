/*
 * Checks the pixel buffer behind tools::Picture and the PNG files made from it. Expected buffers
 * are worked out by hand: rows run bottom to top, without padding, and each pixel is stored blue,
 * green, red. SetPixel and GetPixel count y from the top instead. A save and load pair would hide
 * a flip made in both directions, so one test reads the saved file through libpng itself.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/FileBytes.h"
#include "lib/Picture.h"
#include "lib/Png.h"

namespace {

using Bytes = std::vector<uint8_t>;

bool Same(tools::Rgb a, tools::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(Picture, TopLeftIsTheLastBufferRow) {
  tools::Picture p = tools::SolidPicture(2, 2, {0, 0, 0});
  // Rows take 2 * 3 = 6 bytes and the top row is the second one stored, so pixel (1, 0) starts at
  // byte 6 + 3 = 9.
  tools::SetPixel(p, 1, 0, {10, 20, 30});  // top right
  EXPECT_EQ(p.pixels, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 20, 10}));
  EXPECT_TRUE(Same(tools::GetPixel(p, 1, 0), {10, 20, 30}));
}

TEST(Picture, Generators) {
  // The middle pixel lies halfway: red 127.5 is cut to 127 and blue is 50, which the buffer holds
  // as 50, 0, 127.
  const tools::Picture h = tools::GradientPicture(3, 1, {0, 0, 0}, {255, 0, 100}, false);
  EXPECT_EQ(h.pixels, (Bytes{0, 0, 0, 50, 0, 127, 100, 0, 255}));
  const tools::Picture v = tools::GradientPicture(1, 3, {9, 9, 9}, {1, 1, 1}, true);
  EXPECT_EQ(v.pixels, (Bytes{1, 1, 1, 5, 5, 5, 9, 9, 9}));  // the top row (from) is stored last
  // With a single pixel there is no distance to divide by; the result has to be the first colour.
  const tools::Picture one = tools::GradientPicture(1, 1, {4, 5, 6}, {7, 8, 9}, false);
  EXPECT_TRUE(Same(tools::GetPixel(one, 0, 0), {4, 5, 6}));

  // Cells are 2 pixels wide, and an even sum of cell column and row takes the first colour: (0, 3)
  // is in cell 0, 1 and gets the second, (3, 3) in cell 1, 1 gets the first.
  const tools::Picture c = tools::CheckerPicture(4, 4, 2, {255, 0, 0}, {0, 0, 255});
  EXPECT_TRUE(Same(tools::GetPixel(c, 0, 0), {255, 0, 0}));
  EXPECT_TRUE(Same(tools::GetPixel(c, 1, 1), {255, 0, 0}));
  EXPECT_TRUE(Same(tools::GetPixel(c, 2, 0), {0, 0, 255}));
  EXPECT_TRUE(Same(tools::GetPixel(c, 0, 3), {0, 0, 255}));
  EXPECT_TRUE(Same(tools::GetPixel(c, 3, 3), {255, 0, 0}));

  const tools::Picture d = tools::DiscPicture(4, 4, {1, 2, 3});
  ASSERT_EQ(d.alpha.size(), 16u);
  // One alpha byte per pixel. A corner's centre is 1.5 from the middle both ways, 4.5 squared
  // against a squared radius of 4, so it falls outside; its neighbours on the edge come to 2.5.
  const Bytes expectedAlpha = {0, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 0};
  EXPECT_EQ(d.alpha, expectedAlpha);
  EXPECT_TRUE(Same(tools::GetPixel(d, 0, 0), {0, 0, 0}));
  EXPECT_TRUE(Same(tools::GetPixel(d, 1, 1), {1, 2, 3}));

  // A negative size gives an empty picture that still counts as valid, though SavePng refuses an
  // empty one further down.
  const tools::Picture none = tools::SolidPicture(-3, 5, {1, 1, 1});
  EXPECT_TRUE(tools::IsValidPicture(none));
  EXPECT_TRUE(none.pixels.empty());
}

class PngTest : public ::testing::Test {
 protected:
  // Makes the folder on each call, so a returned path can be written at once. Nothing clears the
  // folder afterwards, so no test may ever save missing.png.
  std::string Path(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "yomite-png-test";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }
};

TEST_F(PngTest, RoundTripWithAndWithoutAlpha) {
  // Widths 5 and 9 make rows of 15 and 27 bytes, neither a multiple of 4, so row padding left in
  // on either side would show.
  const tools::Picture pictures[] = {
      tools::CheckerPicture(5, 3, 1, {255, 128, 0}, {1, 2, 3}),
      tools::DiscPicture(9, 7, {20, 40, 60}),
  };
  for (const tools::Picture& p : pictures) {
    const std::string path = Path("round.png");
    ASSERT_TRUE(tools::SavePng(path, p));
    std::optional<tools::Picture> back = tools::LoadPng(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, p.width);
    EXPECT_EQ(back->height, p.height);
    EXPECT_EQ(back->pixels, p.pixels);
    EXPECT_EQ(back->alpha, p.alpha);
  }
}

TEST_F(PngTest, FirstPngRowIsThePictureTop) {
  tools::Picture p = tools::SolidPicture(2, 2, {0, 0, 0});
  tools::SetPixel(p, 0, 0, {200, 100, 50});
  const std::string path = Path("top.png");
  ASSERT_TRUE(tools::SavePng(path, p));
  // Read with libpng's own top-down row order.
  png_image image;
  // libpng wants the struct zeroed and its version set before reading begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  // Set after the header is read, since that call fills in the file's own format, and before
  // PNG_IMAGE_SIZE, which depends on it: 2 * 2 * 3 = 12 bytes.
  image.format = PNG_FORMAT_RGB;
  Bytes rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  EXPECT_EQ(Bytes(rgb.begin(), rgb.begin() + 3), (Bytes{200, 100, 50}));
}

TEST_F(PngTest, BadFilesAndPictures) {
  EXPECT_FALSE(tools::LoadPng(Path("missing.png")));
  const std::string junk = Path("junk.png");
  // The file exists and can be read, so the refusal has to come from its content.
  ASSERT_TRUE(tools::WriteFileBytes(junk, Bytes{'n', 'o', 't', ' ', 'p', 'n', 'g'}));
  EXPECT_FALSE(tools::LoadPng(junk));
  // A 2x2 picture needs 12 pixel bytes; this one has 3.
  EXPECT_FALSE(tools::SavePng(Path("bad.png"), tools::Picture{2, 2, Bytes(3), {}}));
  EXPECT_FALSE(tools::SavePng(Path("empty.png"), tools::Picture{}));
}

}  // namespace
