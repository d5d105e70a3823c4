/*
 * Packs settings and flags into their two byte layouts and masks them with single title
 * characters. Settings are masked as they are appended, so the order of the loops is the file
 * format. Flags are first set as bits in a zeroed buffer and masked in a final pass, since OR-ing
 * into masked bytes would give wrong bits.
 */
#include "lib/SettingsFiles.h"

namespace tools {
namespace {

constexpr int kScripts = 512;
constexpr int kMessages = 1024;
constexpr int kPages = 3;
constexpr int kUnlocksPerPage = 1024;
// One bit a message: 512 x 1024 / 8 = 65,536 bytes, 128 to a script.
constexpr size_t kReadMarkBytes = kScripts * kMessages / 8;

}  // namespace

uint8_t TitleKeyChar(std::string_view title, size_t i) {
  return i < title.size() ? static_cast<uint8_t>(title[i]) : 0;
}

std::vector<uint8_t> BuildSettingsFile(const SettingsContents& contents, std::string_view title) {
  const uint8_t k0 = TitleKeyChar(title, 0);
  const uint8_t k1 = TitleKeyChar(title, 1);
  const uint8_t k2 = TitleKeyChar(title, 2);
  std::vector<uint8_t> out;
  out.reserve(kSettingsFileBytes);
  for (uint8_t v : contents.level) out.push_back(v ^ k0);
  for (uint8_t v : contents.on) out.push_back(v ^ k0);
  for (uint8_t v : {contents.AutoRank, contents.FontFlag, contents.FontRank, contents.FontShadow}) out.push_back(v ^ k1);
  for (uint8_t v : {contents.FullScreenFlag, contents.wideOption, contents.EffectFlag, contents.SkipFlag, contents.AutoWait}) {
    out.push_back(v ^ k2);
  }
  for (uint8_t v : {contents.MovieRepeatFlag, contents.MovieMenu, contents.WindowToggleFlag, contents.QuickSaveMark}) out.push_back(v);
  for (uint8_t v : contents.WindowColor) out.push_back(v);
  // Four 32-bit numbers, low byte first, bring the file from 79 to 95 bytes.
  for (int32_t v : contents.BgSoundSettings) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
  }
  return out;
}

std::optional<std::vector<uint8_t>> BuildFlagFile(const std::vector<ReadMark>& marks,
                                                  const std::vector<UnlockFlag>& unlocks, std::string_view title) {
  std::vector<uint8_t> out(kFlagFileBytes, 0);
  for (const ReadMark& m : marks) {
    if (m.script < 0 || m.script >= kScripts || m.message < 0 || m.message >= kMessages) return std::nullopt;
    // Script 2, message 10 sets bit 2 of byte 2 x 128 + 1 = 257. A repeated mark changes nothing.
    out[static_cast<size_t>(m.script) * (kMessages / 8) + static_cast<size_t>(m.message >> 3)] |=
        static_cast<uint8_t>(1u << (m.message & 7));
  }
  for (const UnlockFlag& u : unlocks) {
    if (u.page < 0 || u.page >= kPages || u.index < 0 || u.index >= kUnlocksPerPage) return std::nullopt;
    // The three pages are interleaved: page 1, index 20 sets bit 4 of byte 65,536 + 2 x 3 + 1 =
    // 65,543.
    out[kReadMarkBytes + static_cast<size_t>(u.index >> 3) * kPages + static_cast<size_t>(u.page)] |=
        static_cast<uint8_t>(1u << (u.index & 7));
  }
  const uint8_t k0 = TitleKeyChar(title, 0);
  const uint8_t k3 = TitleKeyChar(title, 3);
  for (size_t j = 0; j < kReadMarkBytes; ++j) out[j] ^= k0;
  for (size_t j = kReadMarkBytes; j < kFlagFileBytes; ++j) {
    size_t record = (j - kReadMarkBytes) / kPages;
    // The cast wraps the sum: K3 200 and record 100 give 44.
    out[j] ^= static_cast<uint8_t>(k3 + record);
  }
  return out;
}

}  // namespace tools
