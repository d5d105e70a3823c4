#include <algorithm>
#include <cerrno>
#include <optional>

#include "engine/Config.h"
#include "engine/FileProblems.h"
#include "platform/Files.h"
#include "render/EffectRecords.h"
#include "savedata/SaveLayout.h"
#include "screens/OptionScreen.h"
#include "screens/OptionSettings.h"
#include "sound/SoundSettings.h"
#include "story/GameVariables.h"

namespace engine {

namespace {

constexpr char kSettingsFileName[] = "data\\System.qvx";
constexpr char kFlagFileName[] = "data\\Flag.qvx";

// Offsets in "data\System.qvx".
constexpr size_t kLevelsAt = 0;      // music, effects, voices 0-28 (K0)
constexpr size_t kSwitchesAt = 31;   // the same order (K0)
constexpr size_t kStoredSoundEntries = 31;
constexpr size_t kAutoRankAt = 62;   // K1 section
constexpr size_t kFontFlagAt = 63;
constexpr size_t kFontRankAt = 64;
constexpr size_t kFontShadowAt = 65;
constexpr size_t kFullScreenAt = 66;  // K2 section
constexpr size_t kWideAt = 67;
constexpr size_t kEffectFlagAt = 68;
constexpr size_t kSkipFlagAt = 69;
constexpr size_t kAutoWaitAt = 70;
constexpr size_t kMovieRepeatAt = 71;  // plain from here on
constexpr size_t kMovieMenuAt = 72;
constexpr size_t kWindowToggleAt = 73;
constexpr size_t kQuickSaveMarkAt = 74;
constexpr size_t kWindowColorAt = 75;
constexpr size_t kBgSoundAt = 79;

// A settings file must hold everything up to the first byte of the K2 section.
constexpr size_t kSettingsMinimum = kFullScreenAt;

// Offsets in "data\Flag.qvx".
constexpr size_t kReadMarkBytes = size_t{story::ReadFlagScripts} * story::ReadFlagMessages / 8;
constexpr size_t kOmakeRecords = story::OmakeFlagsPerPage / 8;
constexpr size_t kReadMarkBytesPerScript = story::ReadFlagMessages / 8;
constexpr size_t kOmakePages = story::OmakePages;
constexpr size_t kOmakeAt = kReadMarkBytes;

uint8_t K0() { return GetTitleKeyChar(0); }
uint8_t K1() { return GetTitleKeyChar(1); }
uint8_t K2() { return GetTitleKeyChar(2); }
uint8_t OmakeKey(size_t record) { return static_cast<uint8_t>(GetTitleKeyChar(3) + record); }

// The quick-save notice record keeps in its sub-kind whether a quick save exists.
int32_t& QuickSaveMark() { return render::EffectRecords[render::QuickButtonArea].subKind; }

uint8_t Low(int value) { return static_cast<uint8_t>(value); }

// The defaults of every value "data\System.qvx" stores, except the window colour, which keeps
// the value it has.
void ApplyStoredDefaults() {
  for (size_t i = 0; i < kStoredSoundEntries; ++i) {
    sound::SoundSettings.on[i] = 0;
    sound::SoundSettings.level[i] = 0;
  }
  // Music, sound effects and voice settings 0-20; the other voices stay off at level 0.
  constexpr int kLastDefaultVoice = sound::FirstVoiceSetting + 20;
  for (int i = sound::MusicSetting; i <= kLastDefaultVoice; ++i) {
    sound::SoundSettings.on[i] = 1;
    sound::SoundSettings.level[i] = 10;
  }
  sound::SoundSettings.level[sound::EffectSetting] = 12;
  sound::BgSoundSettings = {12, 1, 10, 1};

  screens::OptionSettings.FullScreenFlag = 0;
  screens::OptionSettings.WideOption = 0;
  screens::OptionSettings.AutoRank = 1;
  screens::OptionSettings.FontFlag = 1;
  screens::OptionSettings.FontRank = 2;
  screens::OptionSettings.FontShadow = 1;
  screens::OptionSettings.EffectFlag = 0;
  screens::OptionSettings.SkipFlag = 0;
  screens::OptionSettings.AutoWait = 1;
  screens::OptionSettings.MovieRepeatFlag = 1;
  screens::OptionSettings.MovieMenu = 0;
  screens::OptionSettings.WindowToggleFlag = 1;
  QuickSaveMark() = 0;
}

}  // namespace

void ApplyDefaultSettings() {
  ApplyStoredDefaults();
  sound::SoundSettings.fadeDuration = 0;
  sound::SoundSettings.fadeFlags = 0;
  sound::SoundSettings.autoStartTime = 0;
  sound::SoundSettings.autoDelay = 0;
}

bool ParseSettingsFile(std::span<const uint8_t> bytes) {
  if (bytes.size() < kSettingsMinimum) return false;
  // A file cut short after the minimum keeps what it holds; the rest takes the defaults.
  ApplyStoredDefaults();
  const auto has = [&](size_t at, size_t n = 1) { return bytes.size() >= at + n; };
  const uint8_t k0 = K0(), k1 = K1(), k2 = K2();

  for (size_t i = 0; i < kStoredSoundEntries; ++i) {
    sound::SoundSettings.level[i] = bytes[kLevelsAt + i] ^ k0;
    sound::SoundSettings.on[i] = bytes[kSwitchesAt + i] != k0;
  }
  screens::OptionSettings.AutoRank = bytes[kAutoRankAt] ^ k1;
  screens::OptionSettings.FontFlag = bytes[kFontFlagAt] ^ k1;
  screens::OptionSettings.FontRank = bytes[kFontRankAt] ^ k1;
  screens::OptionSettings.FontShadow = bytes[kFontShadowAt] != k1;

  if (has(kFullScreenAt)) screens::OptionSettings.FullScreenFlag = bytes[kFullScreenAt] != k2;
  if (has(kWideAt)) screens::OptionSettings.WideOption = bytes[kWideAt] != k2;
  if (has(kEffectFlagAt)) screens::OptionSettings.EffectFlag = bytes[kEffectFlagAt] ^ k2;
  if (has(kSkipFlagAt)) screens::OptionSettings.SkipFlag = bytes[kSkipFlagAt] != k2;
  if (has(kAutoWaitAt)) screens::OptionSettings.AutoWait = bytes[kAutoWaitAt] != k2;
  if (has(kMovieRepeatAt)) screens::OptionSettings.MovieRepeatFlag = bytes[kMovieRepeatAt] != 0;
  if (has(kMovieMenuAt)) screens::OptionSettings.MovieMenu = bytes[kMovieMenuAt] != 0;
  if (has(kWindowToggleAt)) screens::OptionSettings.WindowToggleFlag = bytes[kWindowToggleAt] != 0;
  if (has(kQuickSaveMarkAt)) QuickSaveMark() = bytes[kQuickSaveMarkAt];
  if (has(kWindowColorAt, 4)) {
    const uint8_t* c = &bytes[kWindowColorAt];
    screens::RestoreWindowColor(c[0], c[1], c[2], c[3]);
  }
  int32_t* bg[4] = {&sound::BgSoundSettings.effectLevel, &sound::BgSoundSettings.effectOn,
                    &sound::BgSoundSettings.voiceLevel, &sound::BgSoundSettings.voiceOn};
  for (size_t i = 0; i < 4; ++i) {
    if (has(kBgSoundAt + 4 * i, 4)) *bg[i] = savedata::GetLe32(bytes, kBgSoundAt + 4 * i);
  }
  return true;
}

std::vector<uint8_t> BuildSettingsFile() {
  std::vector<uint8_t> out(kSettingsFileSize);
  const uint8_t k0 = K0(), k1 = K1(), k2 = K2();
  for (size_t i = 0; i < kStoredSoundEntries; ++i) {
    out[kLevelsAt + i] = Low(sound::SoundSettings.level[i]) ^ k0;
    out[kSwitchesAt + i] = sound::SoundSettings.on[i] ^ k0;
  }
  const screens::OptionSettingsRecord& o = screens::OptionSettings;
  out[kAutoRankAt] = Low(o.AutoRank) ^ k1;
  out[kFontFlagAt] = Low(o.FontFlag) ^ k1;
  out[kFontRankAt] = Low(o.FontRank) ^ k1;
  out[kFontShadowAt] = o.FontShadow ^ k1;
  out[kFullScreenAt] = o.FullScreenFlag ^ k2;
  out[kWideAt] = o.WideOption ^ k2;
  out[kEffectFlagAt] = Low(o.EffectFlag) ^ k2;
  out[kSkipFlagAt] = o.SkipFlag ^ k2;
  out[kAutoWaitAt] = o.AutoWait ^ k2;
  out[kMovieRepeatAt] = o.MovieRepeatFlag;
  out[kMovieMenuAt] = o.MovieMenu;
  out[kWindowToggleAt] = o.WindowToggleFlag;
  out[kQuickSaveMarkAt] = Low(QuickSaveMark());
  out[kWindowColorAt + 0] = Low(screens::GetWindowColorR());
  out[kWindowColorAt + 1] = Low(screens::GetWindowColorG());
  out[kWindowColorAt + 2] = Low(screens::GetWindowColorB());
  out[kWindowColorAt + 3] = Low(screens::GetWindowColorA());
  const sound::BgSoundSettingsRecord& bg = sound::BgSoundSettings;
  savedata::PutLe32(out, kBgSoundAt + 0, bg.effectLevel);
  savedata::PutLe32(out, kBgSoundAt + 4, bg.effectOn);
  savedata::PutLe32(out, kBgSoundAt + 8, bg.voiceLevel);
  savedata::PutLe32(out, kBgSoundAt + 12, bg.voiceOn);
  return out;
}

void ParseFlagFile(std::span<const uint8_t> bytes) {
  // Only set bits act: a flag already set stays set. Bytes the file lacks set nothing.
  const uint8_t k0 = K0();
  const size_t marks = std::min(bytes.size(), kReadMarkBytes);
  for (size_t j = 0; j < marks; ++j) {
    const uint8_t bits = bytes[j] ^ k0;
    uint8_t* row = story::ReadFlags[j / kReadMarkBytesPerScript];
    for (int k = 0; k < 8; ++k) {
      if (bits & (1u << k)) row[(j % kReadMarkBytesPerScript) * 8 + k] = 1;
    }
  }
  for (size_t r = 0; r < kOmakeRecords; ++r) {
    for (size_t p = 0; p < kOmakePages; ++p) {
      const size_t at = kOmakeAt + 3 * r + p;
      if (at >= bytes.size()) return;
      const uint8_t bits = bytes[at] ^ OmakeKey(r);
      for (int k = 0; k < 8; ++k) {
        if (bits & (1u << k)) story::OmakeFlags[p][8 * r + k] = 1;
      }
    }
  }
}

std::vector<uint8_t> BuildFlagFile() {
  std::vector<uint8_t> out(kFlagFileSize);
  const uint8_t k0 = K0();
  for (size_t j = 0; j < kReadMarkBytes; ++j) {
    const uint8_t* row = story::ReadFlags[j / kReadMarkBytesPerScript];
    uint8_t bits = 0;
    for (int k = 0; k < 8; ++k) {
      if (row[(j % kReadMarkBytesPerScript) * 8 + k] == 1) bits |= static_cast<uint8_t>(1u << k);
    }
    out[j] = bits ^ k0;
  }
  for (size_t r = 0; r < kOmakeRecords; ++r) {
    for (size_t p = 0; p < kOmakePages; ++p) {
      uint8_t bits = 0;
      for (int k = 0; k < 8; ++k) {
        if (story::OmakeFlags[p][8 * r + k] == 1) bits |= static_cast<uint8_t>(1u << k);
      }
      out[kOmakeAt + 3 * r + p] = bits ^ OmakeKey(r);
    }
  }
  return out;
}

namespace {

// Files found at start-up that exist but can't be read: they are never written over.
bool settingsFileKept = false;
bool flagFileKept = false;
// A failed write is reported once, until a write succeeds again.
bool writeFailureReported = false;

// The file's bytes, or nothing; a file that is there but can't be read is kept and reported.
std::optional<std::vector<uint8_t>> ReadDataFile(const char* name, size_t size, bool& kept) {
  int error = 0;
  std::optional<std::vector<uint8_t>> bytes = platform::ReadFileStart(name, size, &error);
  kept = !bytes && error != ENOENT;
  if (kept) ReportUnreadableFile(name, error);
  return bytes;
}

bool WriteDataFile(const char* name, const std::vector<uint8_t>& bytes) {
  int error = 0;
  if (platform::WriteFileReplacing(name, bytes, &error)) return true;
  if (!writeFailureReported) ReportUnsavedProgress(name, error);
  writeFailureReported = true;
  return false;
}

}  // namespace

bool LoadSystemFiles() {
  writeFailureReported = false;
  // Each is read to its fixed size: whatever a longer file holds beyond is never read.
  std::optional<std::vector<uint8_t>> settings = ReadDataFile(kSettingsFileName, kSettingsFileSize, settingsFileKept);
  const bool settingsRead = settings && ParseSettingsFile(*settings);
  // The flag file is read whatever became of the settings, so that no progress is lost.
  std::optional<std::vector<uint8_t>> flags = ReadDataFile(kFlagFileName, kFlagFileSize, flagFileKept);
  if (flags) ParseFlagFile(*flags);
  // A missing flag file resets the settings; one that is there but can't be read does not.
  return settingsRead && (flags || flagFileKept);
}

bool SaveSystemFiles() {
  if (!settingsFileKept && !WriteDataFile(kSettingsFileName, BuildSettingsFile())) return false;
  if (!flagFileKept && !WriteDataFile(kFlagFileName, BuildFlagFile())) return false;
  writeFailureReported = false;
  return true;
}

}  // namespace engine
