#include <optional>

#include "engine/Config.h"
#include "platform/Files.h"
#include "platform/Keys.h"

namespace engine {

SystemIniStrings SystemIni;
char TitleString[kTitleStringBytes] = {};
ScreenSizeRecord ScreenSize;

namespace {

constexpr size_t kLengthDigits = 4;
constexpr uint8_t kSize800x600 = 1;
// The most the reader takes: two lengths with the longest strings, the size byte, the digit and the
// captions. Bytes beyond are never read, so a longer file costs no more.
constexpr size_t kLongestSystemIni = 2 * (kLengthDigits + kIniStringSize - 1) + 2 + 3 * kIniCaptionSize;

// A cursor over the file that refuses to read past its end.
struct IniReader {
  std::span<const uint8_t> bytes;
  size_t pos = 0;

  std::optional<uint8_t> Byte() {
    if (pos >= bytes.size()) return std::nullopt;
    return bytes[pos++];
  }

  // Four decimal digits, most significant first.
  std::optional<size_t> Length() {
    size_t value = 0;
    for (size_t i = 0; i < kLengthDigits; ++i) {
      std::optional<uint8_t> b = Byte();
      if (!b || *b < '0' || *b > '9') return std::nullopt;
      value = value * 10 + (*b - '0');
    }
    return value;
  }

  // A length and that many scrambled bytes into a terminated buffer.
  bool String(char (&dest)[kIniStringSize], uint8_t key) {
    std::optional<size_t> length = Length();
    if (!length || *length >= kIniStringSize || bytes.size() - pos < *length) return false;
    for (size_t i = 0; i < *length; ++i) dest[i] = static_cast<char>(bytes[pos++] ^ key);
    dest[*length] = '\0';
    return true;
  }
};

}  // namespace

bool ParseSystemIni(std::span<const uint8_t> bytes, SystemIniStrings& out) {
  const uint8_t key = platform::Keys().SystemIniKey;
  SystemIniStrings ini;
  IniReader reader{bytes};
  if (!reader.String(ini.FirstString, key) || !reader.String(ini.Title, key)) return false;

  // 640 x 480 is refused too: the presenter and the screen buffers are made for 800 x 600 only.
  std::optional<uint8_t> size = reader.Byte();
  if (!size || *size != kSize800x600) return false;
  ini.Width = 800;
  ini.Height = 600;

  std::optional<uint8_t> digit = reader.Byte();
  if (!digit) return false;
  ini.Digit = *digit;

  constexpr size_t kCaptionBytes = 3 * kIniCaptionSize;
  if (bytes.size() - reader.pos < kCaptionBytes) return false;
  for (size_t k = 0; k < kIniCaptionSize; ++k) {
    for (size_t c = 0; c < 3; ++c) ini.Captions[c][k] = static_cast<char>(bytes[reader.pos + 3 * k + c]);
  }
  out = ini;
  return true;
}

bool LoadSystemIni() {
  std::optional<std::vector<uint8_t>> bytes = platform::ReadFileStart("System.ini", kLongestSystemIni);
  if (!bytes || !ParseSystemIni(*bytes, SystemIni)) return false;
  ScreenSize.Width = SystemIni.Width;
  ScreenSize.Height = SystemIni.Height;
  return true;
}

int GetScreenWidth() { return SystemIni.Width; }
int GetScreenHeight() { return SystemIni.Height; }
bool IsNarrowScreen() { return SystemIni.Width == 640; }

uint8_t GetTitleKeyChar(int i) {
  if (i < 0 || static_cast<size_t>(i) >= kIniStringSize) return 0;
  return static_cast<uint8_t>(SystemIni.Title[i]);
}

}  // namespace engine
