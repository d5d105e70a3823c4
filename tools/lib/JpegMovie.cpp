/*
 * Compresses pictures to JPEG in memory and lays encoded frames out as a movie file.
 * BuildJpegMovieFile passes over the movies twice, first for the offset index and then for the
 * bodies. MovieBytes gives the body length both to that index and to JpegMovieFrameOffset, so a
 * change to the body layout must be made there, in the second pass and in JpegMovieFrameOffset's
 * own header sum.
 */
#include "lib/JpegMovie.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "lib/Hex.h"

namespace tools {

namespace {

constexpr size_t kIndexDigits = 8;
constexpr size_t kUnreadBytes = 192;
constexpr size_t kCountDigits = 4;
constexpr size_t kSizeDigits = 6;
constexpr size_t kMaxFrames = 1024;
constexpr uint64_t kMaxFrameBytes = 0xFFFFFF;

// Length of one movie's body without its index entry: frames of 100 and 50 bytes take 192 + 4 + 2
// * 6 + 150 = 358.
size_t MovieBytes(const std::vector<std::vector<uint8_t>>& frames) {
  size_t bytes = kUnreadBytes + kCountDigits + kSizeDigits * frames.size();
  for (const std::vector<uint8_t>& frame : frames) bytes += frame.size();
  return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeJpeg(const Picture& picture, int quality, bool fullChroma) {
  if (!IsValidPicture(picture) || picture.width == 0 || picture.height == 0) return std::nullopt;
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  // The library allocates the output with malloc and may replace it as it grows, so out is
  // released with std::free below.
  jpeg_mem_dest(&info, &out, &outSize);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  info.input_components = 3;
  // Takes the picture's byte order as it is. It must be set before jpeg_set_defaults, which picks
  // the file's colour space from it.
  info.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // The defaults sample brightness 2 x 2 against 1 x 1 for colour; 1 x 1 here gives all components
  // the same resolution. Set any earlier, jpeg_set_defaults would overwrite it.
  if (fullChroma) {
    info.comp_info[0].h_samp_factor = 1;
    info.comp_info[0].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  const size_t pitch = static_cast<size_t>(picture.width) * 3;
  while (info.next_scanline < info.image_height) {
    // The picture keeps its bottom row first; the file starts at the top.
    const size_t row = static_cast<size_t>(picture.height) - 1 - info.next_scanline;
    JSAMPROW rows[1] = {const_cast<JSAMPLE*>(picture.pixels.data() + row * pitch)};
    jpeg_write_scanlines(&info, rows, 1);
  }
  // Writes the last bytes and sets out and outSize, so the copy has to come after it.
  jpeg_finish_compress(&info);
  std::vector<uint8_t> bytes(out, out + outSize);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

std::string JpegMovieNumber(uint32_t value, uint32_t key, int digits) {
  // Hex8 always gives 8 digits, so digits must be 0 to 8: value 0x1a with key 0 and 4 digits gives
  // "001a".
  return Hex8(value ^ key).substr(static_cast<size_t>(8 - digits));
}

std::optional<std::vector<uint8_t>> BuildJpegMovieFile(const std::vector<std::vector<std::vector<uint8_t>>>& movies,
                                                       const platform::ScrambleKeys& keys) {
  std::vector<uint8_t> out;
  // The first movie starts right behind the index: with two movies at 16.
  uint64_t offset = kIndexDigits * movies.size();
  for (const auto& frames : movies) {
    if (frames.empty() || frames.size() > kMaxFrames) return std::nullopt;
    AppendText(out, JpegMovieNumber(static_cast<uint32_t>(offset), keys.JpegOffsetKey, kIndexDigits));
    offset += MovieBytes(frames);
  }
  // offset is now the end of the file, so this one test covers every offset cast to 32 bits above.
  if (offset > 0xFFFFFFFFu) return std::nullopt;
  for (const auto& frames : movies) {
    out.insert(out.end(), kUnreadBytes, '0');
    // The field holds the last frame's number, one less than the count; the first pass refused
    // empty movies, so this can't wrap.
    AppendText(out, JpegMovieNumber(static_cast<uint32_t>(frames.size() - 1), keys.JpegCountKey, kCountDigits));
    for (const std::vector<uint8_t>& frame : frames) {
      if (frame.size() > kMaxFrameBytes) return std::nullopt;
      AppendText(out, JpegMovieNumber(static_cast<uint32_t>(frame.size()), keys.JpegSizeKey, kSizeDigits));
    }
    for (const std::vector<uint8_t>& frame : frames) out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}

// m must be below movies.size(), as its header is added; k may equal the frame count, which gives
// the movie's end.
uint64_t JpegMovieFrameOffset(const std::vector<std::vector<std::vector<uint8_t>>>& movies, size_t m, size_t k) {
  uint64_t at = kIndexDigits * movies.size();
  for (size_t i = 0; i < m; ++i) at += MovieBytes(movies[i]);
  at += kUnreadBytes + kCountDigits + kSizeDigits * movies[m].size();
  for (size_t i = 0; i < k; ++i) at += movies[m][i].size();
  return at;
}

}  // namespace tools
