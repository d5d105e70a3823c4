// The frame-movie file and its decoder: the index and size list, frames decoded upright in blue,
// green, red order, damaged frames and files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/Hex.h"
#include "platform/Keys.h"
#include "platform/ScratchFolder.h"
#include "render/JpegMovie.h"
#include "render/JpegMovieFiles.h"

namespace render {
namespace {

using namespace jpeg_test;

constexpr size_t kPictureBytes = 800 * 600 * 3;
constexpr uint8_t kUntouched = 0x5A;

class JpegMovie : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    ReleaseJpegMovie();
    std::memset(JpegMovieState.name, 0, sizeof JpegMovieState.name);
    picture_.assign(kPictureBytes, kUntouched);
  }
  void TearDown() override {
    ReleaseJpegMovie();
    ScratchFolder::TearDown();
  }

  bool Untouched() const {
    for (uint8_t b : picture_)
      if (b != kUntouched) return false;
    return true;
  }
  int Decode(int n) { return DecodeJpegMovieFrame(picture_.data(), n); }

  std::vector<uint8_t> picture_;
};

TEST_F(JpegMovie, FramesDecodeUprightInOrderAndWrap) {
  WriteMovieFile("movie.dat", MovieFile(HalvesMovies({3, 1, 2})));
  ASSERT_TRUE(LoadJpegMovie(0, "movie.dat"));
  EXPECT_EQ(GetJpegMovieFrameCount(), 2);
  EXPECT_STREQ(JpegMovieState.name, "movie.dat");
  // The next index comes back; after the last frame, 0.
  for (int k : {0, 1, 2, 1, 0}) {
    EXPECT_EQ(Decode(k), (k + 1) % 3) << k;
    EXPECT_TRUE(ShowsFrame(picture_.data(), 0, k)) << k;
  }
  // The top of the frame is the last row in memory; bytes are blue, green, red.
  const tools::Rgb top = TopColour(0, 0);
  Decode(0);
  const uint8_t* lastRow = picture_.data() + 599 * 2400;
  EXPECT_TRUE(Near({lastRow[0], lastRow[1], lastRow[2]}, top)) << int(lastRow[0]) << " " << int(lastRow[2]);

  // Another movie of the same file; a movie of one frame wraps at every frame.
  ASSERT_TRUE(LoadJpegMovie(1, "movie.dat"));
  EXPECT_EQ(GetJpegMovieFrameCount(), 0);
  EXPECT_EQ(Decode(0), 0);
  EXPECT_TRUE(ShowsFrame(picture_.data(), 1, 0));
  EXPECT_EQ(Decode(0), 0);
  ASSERT_TRUE(LoadJpegMovie(2, "movie.dat"));
  EXPECT_EQ(Decode(1), 0);
  EXPECT_TRUE(ShowsFrame(picture_.data(), 2, 1));
}

TEST_F(JpegMovie, IndicesOutsideTheMovieAndAClosedMovieDrawNothing) {
  picture_.assign(kPictureBytes, kUntouched);
  EXPECT_EQ(Decode(0), 0) << "nothing open";
  EXPECT_TRUE(Untouched());
  WriteMovieFile("movie.dat", MovieFile(HalvesMovies({2})));
  ASSERT_TRUE(LoadJpegMovie(0, "movie.dat"));
  for (int n : {2, 3, 1024, -1, -2147483647 - 1}) {
    EXPECT_EQ(Decode(n), 0) << n;
    EXPECT_TRUE(Untouched()) << n;
  }
  EXPECT_EQ(DecodeJpegMovieFrame(nullptr, 1), 0) << "no picture: nothing drawn, the index goes on";

  ReleaseJpegMovie();
  EXPECT_EQ(Decode(1), 0);
  EXPECT_TRUE(Untouched());
  EXPECT_EQ(GetJpegMovieFrameCount(), 0);
  EXPECT_EQ(JpegMovieState.open, 0);
  EXPECT_FALSE(JpegMovieState.file.IsOpen());
  EXPECT_STREQ(JpegMovieState.name, "movie.dat") << "the release keeps the name";
}

TEST_F(JpegMovie, AnOpenFileIsReadAgainOnlyForItsOwnPath) {
  WriteMovieFile("a.dat", MovieFile(HalvesMovies({1, 1})));
  WriteMovieFile("b.dat", MovieFile(HalvesMovies({1, 1, 1})));
  ASSERT_TRUE(LoadJpegMovie(1, "a.dat"));
  // b's movie 2 exists; a has no movie 2: a load that kept a open would refuse it.
  ASSERT_TRUE(LoadJpegMovie(2, "b.dat"));
  Decode(0);
  EXPECT_TRUE(ShowsFrame(picture_.data(), 2, 0));
  EXPECT_STREQ(JpegMovieState.name, "b.dat");

  // The same path rereads the open file: it needs no file of that name any more.
  std::filesystem::rename("b.dat", "gone.dat");
  ASSERT_TRUE(LoadJpegMovie(1, "b.dat"));
  Decode(0);
  EXPECT_TRUE(ShowsFrame(picture_.data(), 1, 0));
}

TEST_F(JpegMovie, NamesAreCopiedBounded) {
  const std::string longPath(120, 'x');
  EXPECT_FALSE(LoadJpegMovie(0, longPath.c_str()));
  EXPECT_EQ(std::strlen(JpegMovieState.name), 47u);
  EXPECT_EQ(std::string(JpegMovieState.name), longPath.substr(0, 47));
}

// A damaged frame spoils that frame alone: the rows decoded before the damage stay, the index goes
// on and the next frame is whole.
TEST_F(JpegMovie, DamagedFramesKeepTheirRowsAndTheMovieGoesOn) {
  Movies movies = HalvesMovies({4});
  std::vector<uint8_t>& cut = movies[0][1];
  cut.resize(cut.size() / 2);
  // Frame 2: the header alone, with no scan: the decode gives up before any row.
  std::vector<uint8_t>& headerOnly = movies[0][2];
  headerOnly.resize(200);
  // Frame 3: a second frame header behind the first one's scan, which ends the decode with an error.
  std::vector<uint8_t>& twice = movies[0][3];
  const std::vector<uint8_t> copy = twice;
  twice.pop_back();
  twice.pop_back();
  twice.insert(twice.end(), copy.begin(), copy.end());
  WriteMovieFile("movie.dat", MovieFile(movies));
  ASSERT_TRUE(LoadJpegMovie(0, "movie.dat"));

  EXPECT_EQ(Decode(0), 1);
  EXPECT_EQ(Decode(1), 2);
  EXPECT_TRUE(Near(PixelAt(picture_.data(), 400, 20), TopColour(0, 1))) << "the rows before the cut";
  picture_.assign(kPictureBytes, kUntouched);
  EXPECT_EQ(Decode(2), 3);
  EXPECT_TRUE(Untouched());
  EXPECT_EQ(Decode(3), 0);
  EXPECT_TRUE(ShowsFrame(picture_.data(), 0, 3));
  EXPECT_EQ(Decode(0), 1);
  EXPECT_TRUE(ShowsFrame(picture_.data(), 0, 0));
}

TEST_F(JpegMovie, FramesLargerThanThePictureAreNotDrawnSmallerOnesKeepTheirPitch) {
  const tools::Rgb red{250, 10, 10};
  Movies movies = {{Encode(tools::SolidPicture(801, 600, red)), Encode(tools::SolidPicture(800, 601, red)),
                    Encode(tools::SolidPicture(10, 8, red)), MovieFrame(0, 0)}};
  WriteMovieFile("movie.dat", MovieFile(movies));
  ASSERT_TRUE(LoadJpegMovie(0, "movie.dat"));
  EXPECT_EQ(Decode(0), 1);
  EXPECT_EQ(Decode(1), 2);
  EXPECT_TRUE(Untouched());
  // 10 pixels of 3 bytes: rows of 32 bytes, the frame's top row at row 7 of that pitch.
  EXPECT_EQ(Decode(2), 3);
  for (int row = 0; row < 8; ++row) {
    const uint8_t* p = picture_.data() + 32 * row;
    EXPECT_TRUE(Near({p[0], p[1], p[2]}, red)) << row;
    EXPECT_TRUE(Near({p[27], p[28], p[29]}, red)) << row;
    EXPECT_EQ(p[30], kUntouched) << row;
    EXPECT_EQ(p[31], kUntouched) << row;
  }
  EXPECT_EQ(picture_[32 * 8], kUntouched);
  EXPECT_EQ(Decode(3), 0);
  EXPECT_TRUE(ShowsFrame(picture_.data(), 0, 0));
}

// The numbers of a movie at the start of the file (index of one entry).
struct Layout {
  uint32_t offset = 8;
  uint32_t count = 0;
  std::vector<uint32_t> sizes;
};

std::vector<uint8_t> FileOf(const Layout& layout, const std::vector<uint8_t>& frameBytes) {
  const platform::ScrambleKeys keys;
  std::vector<uint8_t> out;
  tools::AppendText(out, tools::JpegMovieNumber(layout.offset, keys.JpegOffsetKey, 8));
  out.insert(out.end(), 192, '0');
  tools::AppendText(out, tools::JpegMovieNumber(layout.count, keys.JpegCountKey, 4));
  for (uint32_t size : layout.sizes) tools::AppendText(out, tools::JpegMovieNumber(size, keys.JpegSizeKey, 6));
  out.insert(out.end(), frameBytes.begin(), frameBytes.end());
  return out;
}

TEST_F(JpegMovie, FilesWhoseNumbersDoNotFitAreNotOpened) {
  const std::vector<uint8_t> frame = Encode(tools::SolidPicture(8, 8, {250, 10, 10}));
  const uint32_t size = static_cast<uint32_t>(frame.size());
  std::vector<uint8_t> frames;
  for (int i = 0; i < 1024; ++i) frames.insert(frames.end(), frame.begin(), frame.end());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int movie;
    bool opens;
  };
  const std::vector<uint32_t> sizes1024(1024, size), sizes1025(1025, size);
  std::vector<uint8_t> shortList = FileOf({8, 3, {size, size}}, {});
  const std::vector<Case> cases = {
      {"1,024 frames", FileOf({8, 1023, sizes1024}, frames), 0, true},
      {"a count of 1,024", FileOf({8, 1024, sizes1025}, frames), 0, false},
      {"a count of 65,535", FileOf({8, 0xFFFF, {size}}, frame), 0, false},
      {"the offset past the end", FileOf({0x10000000, 0, {size}}, frame), 0, false},
      {"the count past the end", FileOf({8 + 10, 0, {}}, {}), 0, false},
      {"the size list past the end", shortList, 0, false},
      {"a frame past the end", FileOf({8, 0, {size + 1}}, frame), 0, false},
      {"a movie past the index", FileOf({8, 0, {size}}, frame), 200000, false},
      {"a negative movie", FileOf({8, 0, {size}}, frame), -1, false},
      {"an empty file", {}, 0, false},
  };
  for (const Case& c : cases) {
    WriteMovieFile("good.dat", MovieFile(HalvesMovies({1})));
    ASSERT_TRUE(LoadJpegMovie(0, "good.dat"));
    WriteMovieFile("bad.dat", c.bytes);
    EXPECT_EQ(LoadJpegMovie(c.movie, "bad.dat"), c.opens) << c.what;
    EXPECT_EQ(JpegMovieState.open, c.opens) << c.what;
    EXPECT_EQ(JpegMovieState.file.IsOpen(), c.opens) << c.what;
    picture_.assign(kPictureBytes, kUntouched);
    if (c.opens) {
      EXPECT_EQ(GetJpegMovieFrameCount(), 1023) << c.what;
      EXPECT_EQ(Decode(1023), 0) << c.what;
      EXPECT_TRUE(Near({picture_[0], picture_[1], picture_[2]}, {250, 10, 10})) << c.what;
    } else {
      EXPECT_EQ(GetJpegMovieFrameCount(), 0) << c.what;
      EXPECT_EQ(Decode(0), 0) << c.what;
      EXPECT_TRUE(Untouched()) << c.what;
    }
  }
  EXPECT_FALSE(LoadJpegMovie(0, "missing.dat"));
  EXPECT_FALSE(JpegMovieState.file.IsOpen());
  EXPECT_STREQ(JpegMovieState.name, "missing.dat");
}

TEST_F(JpegMovie, NumbersAreScrambledHexadecimalText) {
  // The digits of the file as written: lowercase text of each value XOR its key.
  const std::vector<uint8_t> frame = {1, 2, 3};
  const std::vector<uint8_t> bytes = *tools::BuildJpegMovieFile({{frame, frame}});
  const platform::ScrambleKeys keys;
  const std::string text(bytes.begin(), bytes.begin() + 8 + 192 + 4 + 12);
  EXPECT_EQ(text.substr(0, 8), tools::Hex8(8 ^ keys.JpegOffsetKey));
  EXPECT_EQ(text.substr(200, 4), tools::Hex8(1 ^ keys.JpegCountKey).substr(4));
  EXPECT_EQ(text.substr(204, 6), tools::Hex8(3 ^ keys.JpegSizeKey).substr(2));
  EXPECT_EQ(text.substr(210, 6), text.substr(204, 6));
  EXPECT_EQ(tools::JpegMovieFrameOffset({{frame, frame}}, 0, 1), 8u + 192 + 4 + 12 + 3);
  EXPECT_FALSE(tools::BuildJpegMovieFile({{}}));
  EXPECT_FALSE(tools::BuildJpegMovieFile({Frames(1025, frame)}));
}

}  // namespace
}  // namespace render
