#include "render/JpegMovie.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "engine/EngineLock.h"
#include "engine/RunFlags.h"
#include "movie/MovieControl.h"
#include "platform/Keys.h"
#include "render/EffectRecords.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace render {

JpegMovieStateRecord JpegMovieState{};

namespace {

constexpr uint64_t kIndexDigits = 8;
constexpr uint64_t kUnreadBytes = 192;
constexpr uint64_t kCountDigits = 4;
constexpr uint64_t kSizeDigits = 6;
constexpr int32_t kLoopsCounted = 0x800;

// The frame's bytes: read whole, so that a damaged frame's decode never reaches the next one.
std::vector<uint8_t> FrameBytes;

struct JpegErrorManager {
  jpeg_error_mgr standard;
  std::jmp_buf abandon;
};

// Warnings (a frame cut short, stray bytes) are not shown: movie failures are silent.
void QuietMessage(j_common_ptr) {}

// A number of the file: hexadecimal text, a byte below 0x40 worth itself minus '0', any other itself
// minus 'a' plus 10; damaged digits give a wrong number, never an overrun.
uint32_t DigitsValue(const uint8_t* digits, uint64_t count) {
  uint32_t value = 0;
  for (uint64_t i = 0; i < count; ++i) {
    const uint32_t b = digits[i];
    value = value * 16 + (b < 0x40 ? b - '0' : b - 'a' + 10);
  }
  return value;
}

bool ReadDigits(uint64_t at, uint64_t count, uint8_t* digits) {
  platform::InputFile& file = JpegMovieState.file;
  return at <= file.Size() && file.Size() - at >= count && file.Seek(at) && file.Read(digits, count) == count;
}

// Reads movie m's count and sizes; false when any of them, or a frame, lies past the file's end.
bool ReadMovieIndex(int m) {
  if (m < 0) return false;
  const platform::ScrambleKeys& keys = platform::Keys();
  uint8_t digits[kIndexDigits];
  if (!ReadDigits(kIndexDigits * static_cast<uint64_t>(m), kIndexDigits, digits)) return false;
  const uint64_t offset = DigitsValue(digits, kIndexDigits) ^ keys.JpegOffsetKey;
  if (!ReadDigits(offset + kUnreadBytes, kCountDigits, digits)) return false;
  const uint32_t c = DigitsValue(digits, kCountDigits) ^ keys.JpegCountKey;
  if (c >= JpegMovieMaxFrames) return false;
  const uint64_t listAt = offset + kUnreadBytes + kCountDigits;
  uint8_t list[JpegMovieMaxFrames * kSizeDigits];
  const uint64_t listBytes = kSizeDigits * (c + 1);
  if (!ReadDigits(listAt, listBytes, list)) return false;
  JpegMovieState.dataStart = listAt + listBytes;
  uint64_t end = JpegMovieState.dataStart;
  for (uint32_t k = 0; k <= c; ++k) {
    JpegMovieState.sizes[k] = DigitsValue(list + kSizeDigits * k, kSizeDigits) ^ keys.JpegSizeKey;
    end += JpegMovieState.sizes[k];
  }
  if (end > JpegMovieState.file.Size()) return false;
  JpegMovieState.frameCount = static_cast<int32_t>(c);
  return true;
}

// Decodes one JPEG file into the picture, its top row at the picture's last row. Only C objects
// live between the setjmp and the decode's end: JpegErrorExit jumps back over them.
void DecodeFrame(const uint8_t* data, size_t size, uint8_t* picture) {
  jpeg_decompress_struct info;
  std::memset(&info, 0, sizeof info);
  JpegErrorManager error;
  info.err = jpeg_std_error(&error.standard);
  error.standard.error_exit = JpegErrorExit;
  error.standard.output_message = QuietMessage;
  if (setjmp(error.abandon)) {
    jpeg_destroy_decompress(&info);
    return;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  info.dct_method = JDCT_IFAST;
  info.do_fancy_upsampling = FALSE;
  info.out_color_space = JCS_EXT_BGR;
  jpeg_calc_output_dimensions(&info);
  if (info.output_width > JpegMovieMaxWidth || info.output_height > JpegMovieMaxHeight) {
    jpeg_destroy_decompress(&info);
    return;
  }
  jpeg_start_decompress(&info);
  // Smaller frames keep their own pitch, so their rows fill the picture from its start.
  const size_t pitch = (size_t{info.output_width} * static_cast<size_t>(info.output_components) + 3) & ~size_t{3};
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture + pitch * (info.output_height - 1 - info.output_scanline);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

}  // namespace

void JpegErrorExit(jpeg_common_struct* info) {
  std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->abandon, 1);
}

bool LoadJpegMovie(int m, const char* path) {
  JpegMovieStateRecord& s = JpegMovieState;
  const size_t length = strnlen(path, JpegMovieNameBytes);
  const bool sameFile = length < JpegMovieNameBytes && std::strcmp(s.name, path) == 0;
  if (s.file.IsOpen() && !sameFile) ReleaseJpegMovie();
  std::memset(s.name, 0, sizeof s.name);
  std::memcpy(s.name, path, length < JpegMovieNameBytes ? length : JpegMovieNameBytes - 1);
  if (!s.file.IsOpen()) {
    s.file = platform::InputFile(path);
    if (!s.file.IsOpen()) return false;
  }
  s.open = 0;
  if (!ReadMovieIndex(m)) {
    ReleaseJpegMovie();
    return false;
  }
  s.open = 1;
  return true;
}

int DecodeJpegMovieFrame(uint8_t* picture, int n) {
  JpegMovieStateRecord& s = JpegMovieState;
  if (!s.open || n < 0 || n > s.frameCount) return 0;
  uint64_t at = s.dataStart;
  for (int k = 0; k < n; ++k) at += s.sizes[k];
  const size_t size = s.sizes[n];
  FrameBytes.resize(size);
  if (picture && s.file.Seek(at) && s.file.Read(FrameBytes.data(), size) == size)
    DecodeFrame(FrameBytes.data(), size, picture);
  return (n + 1) % (s.frameCount + 1);
}

int GetJpegMovieFrameCount() { return JpegMovieState.frameCount; }

void ReleaseJpegMovie() {
  JpegMovieStateRecord& s = JpegMovieState;
  s.file = platform::InputFile();
  std::memset(s.sizes, 0, sizeof s.sizes);
  s.dataStart = 0;
  s.frameCount = 0;
  s.open = 0;
}

bool AdvanceJpegMovieTick() {
  engine::EngineLockGuard guard(engine::EngineLock);
  movie::MovieScriptStateRecord& state = movie::MovieScriptState;
  if (EffectRecords[BackgroundRecord].kind & kLoopsCounted) {
    if (++state.alpha <= state.delay) return true;
    ++state.loopCount;
    state.alpha = 1;
    if (state.loopLimit != 0 && state.loopCount >= state.loopLimit) {
      state.active = 0;
    } else {
      story::SetScriptPointer(state.resumePosition);
    }
  } else if (++state.playCount >= state.playLimit) {
    state.active = 0;
    engine::RunFlags.ScriptGoFlag = 0;
  }
  return true;
}

bool CountJpegMovieLoop() {
  movie::MovieScriptStateRecord& state = movie::MovieScriptState;
  if (++state.loopCount == state.loopLimit) {
    // As written the counter restarts with the read position kept where it is.
    story::CommandCounter = 0;
    engine::RunFlags.ScriptGoFlag = 1;
  }
  return true;
}

}  // namespace render
