/*
 * Moves pictures between PNG files and the frame layout through libpng's simplified interface. The
 * requested format and a negative stride leave channel order and row order to libpng. What remains
 * here is the alpha channel, which is split into its own plane on loading and interleaved again on
 * saving.
 */
#include "lib/Png.h"

#include <png.h>

#include <cstring>

namespace tools {
namespace {

// Far beyond any picture of the game; keeps a damaged header from asking for gigabytes.
constexpr png_uint_32 kMaxSide = 8192;

}  // namespace

std::optional<Picture> LoadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Reads only the header, which fills in width, height and format; the pixels follow in
  // png_image_finish_read.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Has to come before the buffer is sized. Leaving between the two reads needs png_image_free to
  // release what the first one holds.
  if (image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    return std::nullopt;
  }
  // Must be read before the next line replaces the file's format with the wanted one. libpng then
  // converts grey, palette and 16-bit files to 8-bit colour.
  const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = hasAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  const int channels = hasAlpha ? 4 : 3;
  const size_t count = static_cast<size_t>(image.width) * image.height;
  std::vector<uint8_t> buffer(count * channels);
  // A negative stride stores the last PNG row first: the bottom-up order of the frame layout.
  const png_int_32 stride = -static_cast<png_int_32>(image.width * channels);
  if (!png_image_finish_read(&image, nullptr, buffer.data(), stride, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  if (!hasAlpha) {
    // Without alpha the buffer already has the layout of pixels, so it is moved and not copied.
    picture.pixels = std::move(buffer);
    return picture;
  }
  picture.pixels.resize(count * 3);
  picture.alpha.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // The first three bytes of each BGRA pixel are B G R in the picture's own order; the fourth
    // goes to the alpha plane at the same index.
    std::memcpy(&picture.pixels[i * 3], &buffer[i * 4], 3);
    picture.alpha[i] = buffer[i * 4 + 3];
  }
  return picture;
}

bool SavePng(const std::string& path, const Picture& picture) {
  // PNG has no pictures of zero width or height, so an empty one is refused although it is valid.
  if (!IsValidPicture(picture) || picture.width == 0 || picture.height == 0) return false;
  const bool hasAlpha = !picture.alpha.empty();
  const int channels = hasAlpha ? 4 : 3;
  const size_t count = picture.pixels.size() / 3;
  std::vector<uint8_t> buffer;
  if (hasAlpha) {
    buffer.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
      std::memcpy(&buffer[i * 4], &picture.pixels[i * 3], 3);
      buffer[i * 4 + 3] = picture.alpha[i];
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = hasAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  // The data pointer stays at the start of the buffer; with a negative stride libpng finds the top
  // row at its end.
  const png_int_32 stride = -static_cast<png_int_32>(picture.width * channels);
  // An opaque picture is written straight from pixels; buffer is filled only for alpha.
  const void* data = hasAlpha ? buffer.data() : picture.pixels.data();
  // The 0 turns off conversion to 8 bits, which the samples already have.
  return png_image_write_to_file(&image, path.c_str(), 0, data, stride, nullptr) != 0;
}

}  // namespace tools
