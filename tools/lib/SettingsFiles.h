#pragma once
// "data\System.qvx" (the player's settings) and "data\Flag.qvx" (read marks and unlock flags),
// keyed with the characters of the title string of "System.ini".
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tools {

inline constexpr size_t kSettingsFileBytes = 95;
inline constexpr size_t kFlagFileBytes = 65'920;

// Title character i as a key; characters beyond the title's end count as 0.
uint8_t TitleKeyChar(std::string_view title, size_t i);

// The values stored in "data\System.qvx", one byte each as the file holds them (a keyed byte is
// the value XOR its key, so a switch of 2 is written as key ^ 2). Defaults are the engine's own.
struct SettingsContents {
  // Index 0 music, 1 sound effects, 2 + k voice k (k = 0..28).
  std::array<uint8_t, 31> level = [] {
    std::array<uint8_t, 31> l{};
    l[0] = 10;
    l[1] = 12;
    for (size_t i = 2; i <= 22; ++i) l[i] = 10;
    return l;
  }();
  std::array<uint8_t, 31> on = [] {
    std::array<uint8_t, 31> o{};
    for (size_t i = 0; i <= 22; ++i) o[i] = 1;
    return o;
  }();
  uint8_t AutoRank = 1;
  uint8_t FontFlag = 1;
  uint8_t FontRank = 2;
  uint8_t FontShadow = 1;
  uint8_t FullScreenFlag = 0;
  uint8_t wideOption = 0;
  uint8_t EffectFlag = 0;
  uint8_t SkipFlag = 0;
  uint8_t AutoWait = 1;
  uint8_t MovieRepeatFlag = 1;
  uint8_t MovieMenu = 0;
  uint8_t WindowToggleFlag = 1;
  uint8_t QuickSaveMark = 0;
  std::array<uint8_t, 4> WindowColor{};  // R, G, B, A
  std::array<int32_t, 4> BgSoundSettings{12, 1, 10, 1};
};

// Bytes 0-61 XOR K0, 62-65 XOR K1, 66-70 XOR K2, the rest plain.
std::vector<uint8_t> BuildSettingsFile(const SettingsContents& contents, std::string_view title);

struct ReadMark {
  int script;   // 0..511
  int message;  // 0..1023
};

struct UnlockFlag {
  int page;   // 0..2
  int index;  // 0..1023
};

// The 65,536 read-mark bytes XOR K0, then 128 records of 3 bytes (one a page) XOR (K3 + r) mod 256.
// Empty when a mark or flag is out of range.
std::optional<std::vector<uint8_t>> BuildFlagFile(const std::vector<ReadMark>& marks,
                                                  const std::vector<UnlockFlag>& unlocks, std::string_view title);

}  // namespace tools
