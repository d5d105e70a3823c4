#pragma once
// Save files ("data\save%.2d.qvx", and the quick layout of "data\save99.qvx" and "data\Auto.qvx")
// from named values; every field not named is zero. Written at the layout's own offsets, apart
// from the engine's writer, so the engine's reader is tested against an independent copy.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tools {

inline constexpr size_t kSaveSlotBytes = 160'790;
inline constexpr size_t kQuickSaveBytes = 13'318;
// Offsets shared by both layouts.
inline constexpr size_t kSaveModeAt = 0;
inline constexpr size_t kSaveFlagsAt = 1;
inline constexpr size_t kSaveCountsAt = 101;
inline constexpr size_t kSaveCounterAt = 202;
inline constexpr size_t kSaveFrameTableAt = 462;
inline constexpr size_t kSaveMusicAt = 10'950;
inline constexpr size_t kSaveMessageNumberAt = 10'953;
inline constexpr size_t kSaveVoiceFlagAt = 10'956;
inline constexpr size_t kSaveStampAt = 10'958;     // slot layout
inline constexpr size_t kSaveThumbnailAt = 10'974; // slot layout
// The title and everything after it: the slot offset; the quick one is 147,472 lower.
inline constexpr size_t kSaveTitleAt = 158'430;
inline constexpr size_t kSaveScriptAt = 158'480;
inline constexpr size_t kSaveMovieStateAt = 158'482;
inline constexpr size_t kSaveMovieRecordAt = 158'526;
inline constexpr size_t kSaveAnimationAt = 158'626;
inline constexpr size_t kSaveRandomSeAt = 158'674;
inline constexpr size_t kSaveOverlayAt = 158'730;
inline constexpr size_t kSaveFadeAt = 158'850;
inline constexpr size_t kSaveBgSoundAt = 159'454;
inline constexpr size_t kQuickShift = 147'472;

// An effect record's ten numbers: x, y, source x, source y, width, height, alpha, sub-kind, kind,
// speed.
using SaveRecord = std::array<int32_t, 10>;

struct SaveFileContents {
  bool slotLayout = true;
  uint8_t keyA = 0x53, keyB = 0x9D, keyC = 0xE1;
  int mode = 0;
  std::array<uint8_t, 100> gameFlags{};
  std::array<uint8_t, 100> gameCounts{};
  int script = 0;  // the low byte at 201 and the pair at 158,480
  int commandCounter = 0;
  std::string title;  // at most 47 bytes
  int background = 0;
  int systemParts = 0;
  int music = 0;
  int namePlate = 0;
  int menuScript = 0;
  int messageNumber = 0;
  int voice = 0;
  int voiceFlag = 0;
  int windowStyle = 0;
  // EffectRecords 3, 4, 5, 6, 13, 23 and 40-45 by number; ExtraEffectRecords 2 (the fade, as in
  // memory) and 11 as 102 and 111.
  std::map<int, SaveRecord> records;
  std::array<uint16_t, 8> stamp{};  // year, month, day of week, day, hour, minute, second, ms
  std::vector<uint8_t> thumbnail;    // 147,456 bytes, or empty for black
  std::array<int32_t, 10> randomSeEntries{};
  int randomSeCount = 0;
  int randomSeMode = 0;
  std::string movieName;  // BackgroundMovieRecord's file name
  uint8_t movieKind = 0;  // its byte 0
  std::array<int32_t, 5> bgEffects{};
};

// Offset of a field of the title block and after for the contents' layout.
size_t SaveOffset(const SaveFileContents& contents, size_t slotOffset);
// A pair: v div 255, v mod 255.
std::array<uint8_t, 2> SavePair(int v);
std::vector<uint8_t> SaveFileBytes(const SaveFileContents& contents);

}  // namespace tools
