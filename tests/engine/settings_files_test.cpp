/*
 * Checks how the engine reads and writes its two saved files, the settings and the read marks with
 * unlocks, first in memory and then on disk. The tools build a file from known values, the engine
 * parses it into global records, and the records or the file the engine builds from them are
 * compared with the source. Both sides depend on the game title, so UseTitle must come before a
 * parse or a build, and ClearRecords before a load whose result is counted. The disk tests add
 * missing, cut, oversized and unreadable files, failed writes, and the message boxes these raise.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "lib/SettingsFiles.h"
#include "lib/SystemIni.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "platform/Unprivileged.h"
#include "platform/ScratchFolder.h"
#include "render/EffectRecords.h"
#include "screens/OptionSettings.h"
#include "sound/SoundSettings.h"
#include "story/GameVariables.h"

namespace {

// The four colour bytes are 75 to 78, directly before the background-sound values, which take four
// bytes each from 79 to the end at 94.
constexpr size_t kWindowColorAt = 75;
constexpr size_t kBgSoundAt = 79;
// 512 scripts of 128 bytes each, one bit for each of 1024 messages; the unlock bits follow.
constexpr size_t kReadMarkBytes = 65536;

// Zero is not the default state: the first level is 10 after ApplyDefaultSettings, so a test can
// tell a refused file from one that brought in defaults.
void ClearRecords() {
  sound::SoundSettings = {};
  sound::BgSoundSettings = {};
  screens::OptionSettings = {};
  std::memset(story::ReadFlags, 0, sizeof story::ReadFlags);
  std::memset(story::OmakeFlags, 0, sizeof story::OmakeFlags);
  render::EffectRecords[render::QuickButtonArea] = {};
}

// Puts the title into engine::SystemIni by way of a real System.ini image, so the engine works
// from the same bytes that are handed to the tools. A failed ASSERT_TRUE leaves only this helper,
// not the calling test.
void UseTitle(const std::string& title) {
  tools::SystemIniContents contents;
  contents.title = title;
  ASSERT_TRUE(engine::ParseSystemIni(tools::BuildSystemIni(contents, platform::Keys().SystemIniKey), engine::SystemIni));
}

// Every value away from its default: all switches on, every level 20.
tools::SettingsContents Stored() {
  tools::SettingsContents s;
  s.level.fill(20);
  s.on.fill(1);
  s.AutoRank = 2;
  s.FontFlag = 0;
  s.FontRank = 3;
  s.FontShadow = 0;
  s.FullScreenFlag = 1;
  s.wideOption = 1;
  s.EffectFlag = 1;
  s.SkipFlag = 1;
  s.AutoWait = 0;
  s.MovieRepeatFlag = 0;
  s.MovieMenu = 1;
  s.WindowToggleFlag = 0;
  s.QuickSaveMark = 1;
  s.WindowColor = {10, 20, 30, 40};
  // In order: effect level, effect switch, voice level, voice switch. The levels 20 and 19 differ,
  // so exchanging them would show.
  s.BgSoundSettings = {20, 0, 19, 0};
  return s;
}

// Read marks at both ends and in between; unlocks on every page, the last record among them.
const std::vector<tools::ReadMark> kMarks = {{0, 0}, {0, 7}, {3, 8}, {100, 513}, {300, 1000}, {511, 1023}};
const std::vector<tools::UnlockFlag> kUnlocks = {{0, 0}, {1, 100}, {2, 1023}, {1, 1016}};

// Eight messages share a byte: script 100, message 513 lies at 100 * 128 + 64 = 12864.
size_t MarkOffset(const tools::ReadMark& m) { return static_cast<size_t>(m.script) * 128 + (m.message >> 3); }
// The three pages alternate byte by byte: page 1, index 100 lies at 65536 + 12 * 3 + 1 = 65573,
// and page 2, index 1023 at 65919, the last byte of the file.
size_t UnlockOffset(const tools::UnlockFlag& u) { return kReadMarkBytes + (u.index >> 3) * 3 + u.page; }

// Uses EXPECT_TRUE because a function that returns a value cannot hold an ASSERT; a failed build
// is reported and gives an empty vector.
std::vector<uint8_t> FlagBytes(const std::string& title) {
  std::optional<std::vector<uint8_t>> bytes = tools::BuildFlagFile(kMarks, kUnlocks, title);
  EXPECT_TRUE(bytes);
  return bytes.value_or(std::vector<uint8_t>{});
}

// Counts any non-zero byte, not only 1, so a stray value anywhere in the two tables is noticed.
size_t CountSet() {
  size_t n = 0;
  for (const auto& row : story::ReadFlags)
    for (uint8_t b : row) n += b != 0;
  for (const auto& page : story::OmakeFlags)
    for (uint8_t b : page) n += b != 0;
  return n;
}

// Exactly the marks and unlocks that lie within the first `size` bytes of the flag file are set.
void ExpectFlagsWithin(size_t size, const std::string& context) {
  size_t expected = 0;
  for (const tools::ReadMark& m : kMarks) {
    const bool present = MarkOffset(m) < size;
    expected += present;
    EXPECT_EQ(story::ReadFlags[m.script][m.message], present ? 1 : 0) << context << " mark " << m.script << "/" << m.message;
  }
  for (const tools::UnlockFlag& u : kUnlocks) {
    const bool present = UnlockOffset(u) < size;
    expected += present;
    EXPECT_EQ(story::OmakeFlags[u.page][u.index], present ? 1 : 0) << context << " unlock " << u.page << "/" << u.index;
  }
  // The checks above look only at the known places; the total shows that nothing else was set.
  EXPECT_EQ(CountSet(), expected) << context;
}

// Works on its own copy. Bytes 75 to 78 are cut out and the rest closes up, so a 95-byte file
// compares as 91; a vector shorter than 79 bytes comes back whole.
std::vector<uint8_t> WithoutColor(std::vector<uint8_t> bytes) {
  // The colour's owner is not built yet; its bytes are not compared.
  if (bytes.size() >= kWindowColorAt + 4) bytes.erase(bytes.begin() + kWindowColorAt, bytes.begin() + kWindowColorAt + 4);
  return bytes;
}

struct Title {
  const char* name;
  std::string bytes;
};

// K3 in the names is the title's fourth byte, 0xC0 in the third case and 0xFF in the fourth. The
// title Q is too short to have one.
const Title kTitles[] = {
    {"ASCII", "Yomite"},
    {"bytes of 0x80 and above", "\x83\x65\x83\x58\x83\x67\x82\xA0"},
    {"K3 + r wrapping past 255", std::string("\x01\xFE\x80\xC0", 4)},
    {"K3 of 0xFF", std::string("abc\xFF", 4)},
    {"short title, missing keys 0", "Q"},
};

// Tests both directions: the tool's file is parsed and read field by field, then the engine's own
// file must match the tool's outside the colour bytes.
TEST(SettingsFile, StoredValuesReadBackExactly) {
  for (const Title& t : kTitles) {
    UseTitle(t.bytes);
    ClearRecords();
    const std::vector<uint8_t> file = tools::BuildSettingsFile(Stored(), t.bytes);
    ASSERT_TRUE(engine::ParseSettingsFile(file)) << t.name;
    for (int i = 0; i < 31; ++i) {
      EXPECT_EQ(sound::SoundSettings.level[i], 20) << t.name << " level " << i;
      EXPECT_EQ(sound::SoundSettings.on[i], 1) << t.name << " switch " << i;
    }
    const screens::OptionSettingsRecord& o = screens::OptionSettings;
    EXPECT_EQ(o.AutoRank, 2) << t.name;
    EXPECT_EQ(o.FontFlag, 0) << t.name;
    EXPECT_EQ(o.FontRank, 3) << t.name;
    EXPECT_EQ(o.FontShadow, 0) << t.name;
    EXPECT_EQ(o.FullScreenFlag, 1) << t.name;
    EXPECT_EQ(o.WideOption, 1) << t.name;
    EXPECT_EQ(o.EffectFlag, 1) << t.name;
    EXPECT_EQ(o.SkipFlag, 1) << t.name;
    EXPECT_EQ(o.AutoWait, 0) << t.name;
    EXPECT_EQ(o.MovieRepeatFlag, 0) << t.name;
    EXPECT_EQ(o.MovieMenu, 1) << t.name;
    EXPECT_EQ(o.WindowToggleFlag, 0) << t.name;
    // This mark is kept in the quick button's effect record, not among the options, which is why
    // ClearRecords resets that record as well.
    EXPECT_EQ(render::EffectRecords[render::QuickButtonArea].subKind, 1) << t.name;
    EXPECT_EQ(sound::BgSoundSettings.effectLevel, 20) << t.name;
    EXPECT_EQ(sound::BgSoundSettings.effectOn, 0) << t.name;
    EXPECT_EQ(sound::BgSoundSettings.voiceLevel, 19) << t.name;
    EXPECT_EQ(sound::BgSoundSettings.voiceOn, 0) << t.name;
    EXPECT_EQ(WithoutColor(engine::BuildSettingsFile()), WithoutColor(file)) << t.name;
  }
}

// Two outcomes are told apart: switches end as 0 or 1, so 0x80 and 3 both read as 1, while
// EffectFlag and QuickSaveMark keep 7 and 9.
TEST(SettingsFile, SwitchesNormaliseAndPlainBytesFollowTheirRules) {
  UseTitle("Yomite");
  tools::SettingsContents s;
  s.on[0] = 2;             // stored as K0 ^ 2: any byte but the key is "on"
  s.on[5] = 0;
  s.FontShadow = 0x80;
  s.AutoWait = 3;
  s.EffectFlag = 7;        // taken as its value, not as a switch
  s.MovieRepeatFlag = 5;   // plain switches: non-zero is on
  s.MovieMenu = 0xFF;
  s.WindowToggleFlag = 0;
  s.QuickSaveMark = 9;     // taken as it is
  ClearRecords();
  ASSERT_TRUE(engine::ParseSettingsFile(tools::BuildSettingsFile(s, "Yomite")));
  EXPECT_EQ(sound::SoundSettings.on[0], 1);
  EXPECT_EQ(sound::SoundSettings.on[5], 0);
  EXPECT_EQ(screens::OptionSettings.FontShadow, 1);
  EXPECT_EQ(screens::OptionSettings.AutoWait, 1);
  EXPECT_EQ(screens::OptionSettings.EffectFlag, 7);
  EXPECT_EQ(screens::OptionSettings.MovieRepeatFlag, 1);
  EXPECT_EQ(screens::OptionSettings.MovieMenu, 1);
  EXPECT_EQ(screens::OptionSettings.WindowToggleFlag, 0);
  EXPECT_EQ(render::EffectRecords[render::QuickButtonArea].subKind, 9);
}

// Cuts one stored file at every length from 0 to its full size. From 66 bytes on it is accepted;
// below that the records must stay as they were.
TEST(SettingsFile, EverySizeKeepsWhatItHoldsAndDefaultsTheRest) {
  const std::string title = "\x82\xA0xy";
  UseTitle(title);
  const std::vector<uint8_t> stored = tools::BuildSettingsFile(Stored(), title);
  const std::vector<uint8_t> defaults = tools::BuildSettingsFile(tools::SettingsContents{}, title);
  for (size_t size = 0; size <= stored.size(); ++size) {
    ClearRecords();
    const bool accepted = engine::ParseSettingsFile(std::span(stored.data(), size));
    EXPECT_EQ(accepted, size >= 66) << size << " bytes";
    if (!accepted) {
      EXPECT_EQ(sound::SoundSettings.level[0], 0) << "a refused file changes nothing, " << size << " bytes";
      continue;
    }
    // The expected file is the default one overlaid with the stored bytes that survive the cut;
    // both were built for the same title, so they can be mixed.
    std::vector<uint8_t> expected = defaults;
    for (size_t at = 0; at < size; ++at) {
      // A background-sound value is taken only when all four of its bytes are there.
      const bool whole = at < kBgSoundAt || kBgSoundAt + ((at - kBgSoundAt) / 4 + 1) * 4 <= size;
      // With 85 bytes, the value at 79 to 82 ends at 83 and is taken, while the one from 83 would
      // need 87, so bytes 83 and 84 stay at their defaults.
      if (whole) expected[at] = stored[at];
    }
    EXPECT_EQ(WithoutColor(engine::BuildSettingsFile()), WithoutColor(expected)) << size << " bytes";
  }
}

TEST(FlagFile, RoundTripsForEveryTitle) {
  for (const Title& t : kTitles) {
    UseTitle(t.bytes);
    ClearRecords();
    const std::vector<uint8_t> file = FlagBytes(t.bytes);
    engine::ParseFlagFile(file);
    ExpectFlagsWithin(file.size(), t.name);
    EXPECT_EQ(engine::BuildFlagFile(), file) << t.name;
  }
}

// In memory a mark is a whole byte, on disk one bit. Messages 5 and 6 of script 3 share a file
// byte, 384, so this also shows that a dropped mark does not disturb its neighbour.
TEST(FlagFile, OnlyAByteOfExactlyOneIsSaved) {
  UseTitle("Yomite");
  ClearRecords();
  story::ReadFlags[3][5] = 2;
  story::ReadFlags[3][6] = 1;
  story::ReadFlags[7][0] = 0xFF;
  story::OmakeFlags[1][9] = 2;
  story::OmakeFlags[1][10] = 1;
  const std::vector<uint8_t> file = engine::BuildFlagFile();
  ASSERT_EQ(file.size(), engine::kFlagFileSize);
  ClearRecords();
  engine::ParseFlagFile(file);
  EXPECT_EQ(story::ReadFlags[3][5], 0);
  EXPECT_EQ(story::ReadFlags[3][6], 1);
  EXPECT_EQ(story::ReadFlags[7][0], 0);
  EXPECT_EQ(story::OmakeFlags[1][9], 0);
  EXPECT_EQ(story::OmakeFlags[1][10], 1);
  EXPECT_EQ(CountSet(), 2u);
}

// A load merges into what is set already: the two marks made here are not in the file, yet they
// stay, which makes 6 + 4 + 2 = 12 in all.
TEST(FlagFile, LoadingSetsAndNeverClears) {
  UseTitle("Yomite");
  ClearRecords();
  story::ReadFlags[9][9] = 1;
  story::OmakeFlags[2][2] = 1;
  engine::ParseFlagFile(FlagBytes("Yomite"));
  EXPECT_EQ(story::ReadFlags[9][9], 1);
  EXPECT_EQ(story::OmakeFlags[2][2], 1);
  EXPECT_EQ(CountSet(), kMarks.size() + kUnlocks.size() + 2);
}

// Runs in a scratch folder, so the relative data/ paths belong to the test. The engine remembers
// between calls which files it could not read and which failure it has told, so SetUp starts each
// test from a load that finds nothing.
class SystemFiles : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    // Nothing found: no file is kept from an earlier start-up, no failure is pending.
    engine::LoadSystemFiles();
    platform::TakeRaisedMessageBoxes();
  }
  // The boxes raised so far, as UTF-8 "caption|text".
  static std::vector<std::string> Boxes() {
    // Taking the boxes also empties the queue, so each call gives only those raised since the last
    // one.
    std::vector<std::string> out;
    for (const platform::QueuedMessageBox& box : platform::TakeRaisedMessageBoxes())
      out.push_back(platform::Cp932ToUtf8(box.caption) + "|" + platform::Cp932ToUtf8(box.text));
    return out;
  }
  static void PutBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    Put(path, std::string(bytes.begin(), bytes.end()));
  }
  static std::optional<std::vector<uint8_t>> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives no value, and the .value() of the callers then throws and
    // fails the test.
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // What start-up does with the two files.
  static bool StartUp() {
    // A failed load is followed by the defaults, and the save comes in both cases, so missing or
    // cut files are written whole here.
    const bool loaded = engine::LoadSystemFiles();
    if (!loaded) engine::ApplyDefaultSettings();
    EXPECT_TRUE(engine::SaveSystemFiles());
    return loaded;
  }
};

TEST_F(SystemFiles, SaveThenLoadRoundTripsForEveryTitle) {
  for (const Title& t : kTitles) {
    UseTitle(t.bytes);
    const std::vector<uint8_t> settings = tools::BuildSettingsFile(Stored(), t.bytes);
    const std::vector<uint8_t> flags = FlagBytes(t.bytes);
    PutBytes("data/System.qvx", settings);
    PutBytes("data/Flag.qvx", flags);
    ClearRecords();
    ASSERT_TRUE(engine::LoadSystemFiles()) << t.name;
    ASSERT_TRUE(engine::SaveSystemFiles()) << t.name;
    EXPECT_EQ(WithoutColor(Read("data/System.qvx").value()), WithoutColor(settings)) << t.name;
    EXPECT_EQ(Read("data/Flag.qvx").value(), flags) << t.name;

    // The second round starts from a file the engine wrote itself, so the colour bytes can be
    // compared too: saving what was loaded must change nothing.
    const std::vector<uint8_t> saved = Read("data/System.qvx").value();
    ClearRecords();
    ASSERT_TRUE(engine::LoadSystemFiles()) << t.name;
    ASSERT_TRUE(engine::SaveSystemFiles()) << t.name;
    EXPECT_EQ(Read("data/System.qvx").value(), saved) << t.name;
    EXPECT_EQ(Read("data/Flag.qvx").value(), flags) << t.name;
  }
}

TEST_F(SystemFiles, TruncatedFilesLoseNoMarks) {
  const std::string title = std::string("\xC1k\x02\xF8", 4);
  UseTitle(title);
  const std::vector<uint8_t> settings = tools::BuildSettingsFile(Stored(), title);
  const std::vector<uint8_t> defaults = tools::BuildSettingsFile(tools::SettingsContents{}, title);
  const std::vector<uint8_t> flags = FlagBytes(title);
  // 65 and 66 lie on either side of the smallest accepted size, 67 is just past it, and 95 is the
  // whole file. 0 is an empty file, which is not the same case as a missing one.
  const std::optional<size_t> settingsSizes[] = {std::nullopt, 0, 65, 66, 67, 95};
  // 30000 bytes hold the marks at 0, 0, 385 and 12864 but not those at 38525 and 65535; 40 bytes
  // into the unlocks hold the ones at 0 and 37 but not those at 382 and 383.
  const std::optional<size_t> flagSizes[] = {std::nullopt, 0, 30000, kReadMarkBytes + 40, flags.size()};
  for (std::optional<size_t> settingsSize : settingsSizes) {
    for (std::optional<size_t> flagSize : flagSizes) {
      const std::string context = "System.qvx " + (settingsSize ? std::to_string(*settingsSize) : "missing") +
                                  ", Flag.qvx " + (flagSize ? std::to_string(*flagSize) : "missing");
      std::filesystem::remove_all("data");
      std::filesystem::create_directory("data");
      if (settingsSize) PutBytes("data/System.qvx", {settings.begin(), settings.begin() + *settingsSize});
      if (flagSize) PutBytes("data/Flag.qvx", {flags.begin(), flags.begin() + *flagSize});
      ClearRecords();

      // flagSize is tested for presence, not for its value: an empty Flag.qvx is enough to keep
      // the settings, and a missing one resets them however good they are.
      const bool settingsKept = settingsSize && *settingsSize >= 66 && flagSize;
      EXPECT_EQ(StartUp(), settingsKept) << context;
      ExpectFlagsWithin(flagSize.value_or(0), context);

      std::vector<uint8_t> expectedSettings = defaults;
      if (settingsKept) {
        for (size_t at = 0; at < *settingsSize; ++at) expectedSettings[at] = settings[at];
      }
      EXPECT_EQ(WithoutColor(Read("data/System.qvx").value()), WithoutColor(expectedSettings)) << context;
      // What start-up wrote holds every mark the old file held.
      ClearRecords();
      engine::ParseFlagFile(Read("data/Flag.qvx").value());
      ExpectFlagsWithin(flagSize.value_or(0), context + ", as rewritten");
    }
  }
}

TEST_F(SystemFiles, WritesReplaceAndFailWithoutTheFolder) {
  UseTitle("Yomite");
  ClearRecords();
  engine::ApplyDefaultSettings();
  EXPECT_FALSE(engine::SaveSystemFiles());
  EXPECT_FALSE(std::filesystem::exists("data"));

  std::filesystem::create_directory("data");
  ASSERT_TRUE(engine::SaveSystemFiles());
  EXPECT_EQ(std::filesystem::file_size("data/System.qvx"), engine::kSettingsFileSize);
  EXPECT_EQ(std::filesystem::file_size("data/Flag.qvx"), engine::kFlagFileSize);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("data")) ++entries;
  EXPECT_EQ(entries, 2u) << "no temporary file is left behind";
}

// The settings file is written first, and its failure ends the save. The directory standing at its
// path causes that failure.
TEST_F(SystemFiles, FlagFileIsNotWrittenWhenTheSettingsFileCannotBe) {
  UseTitle("Yomite");
  ClearRecords();
  std::filesystem::create_directories("data/System.qvx/blocked");
  EXPECT_FALSE(engine::SaveSystemFiles());
  EXPECT_FALSE(std::filesystem::exists("data/Flag.qvx"));
}

const char kUnreadableFlags[] =
    "ファイルを読み込めません|data\\Flag.qvx を読み込めません。通常のファイルではありません。\n"
    "このファイルは書き換えずに、初期値のまま続けます。";
const char kUnreadableSettings[] =
    "ファイルを読み込めません|data\\System.qvx を読み込めません。通常のファイルではありません。\n"
    "このファイルは書き換えずに、初期値のまま続けます。";

// A file that is there but can't be read (here a pipe, which the engine never opens) is said once
// and never written over; the other file is read and written as always. An unreadable flag file
// keeps the stored settings, which only a missing one resets.
TEST_F(SystemFiles, FilesThatCannotBeReadAreKeptAndSaidOnce) {
  const std::string title = "Yomite";
  UseTitle(title);
  const std::vector<uint8_t> settings = tools::BuildSettingsFile(Stored(), title);
  const std::vector<uint8_t> flags = FlagBytes(title);
  std::filesystem::create_directory("data");

  PutBytes("data/System.qvx", settings);
  ASSERT_EQ(::mkfifo("data/Flag.qvx", 0644), 0);
  ClearRecords();
  EXPECT_TRUE(engine::LoadSystemFiles());
  EXPECT_EQ(screens::OptionSettings.FontRank, 3) << "the stored settings stay";
  EXPECT_EQ(CountSet(), 0u);
  EXPECT_EQ(Boxes(), std::vector<std::string>{kUnreadableFlags});
  // Both saves succeed although the pipe is passed over, and neither raises the box again.
  EXPECT_TRUE(engine::SaveSystemFiles());
  EXPECT_TRUE(engine::SaveSystemFiles());
  EXPECT_TRUE(std::filesystem::is_fifo("data/Flag.qvx"));
  EXPECT_EQ(WithoutColor(Read("data/System.qvx").value()), WithoutColor(settings));
  EXPECT_TRUE(Boxes().empty());

  std::filesystem::remove_all("data");
  std::filesystem::create_directory("data");
  // The roles are exchanged. This time the load reports false, so the defaults are applied as
  // StartUp does, while the marks from the flag file are loaded all the same.
  ASSERT_EQ(::mkfifo("data/System.qvx", 0644), 0);
  PutBytes("data/Flag.qvx", flags);
  ClearRecords();
  EXPECT_FALSE(engine::LoadSystemFiles());
  engine::ApplyDefaultSettings();
  ExpectFlagsWithin(flags.size(), "beside an unreadable settings file");
  EXPECT_EQ(Boxes(), std::vector<std::string>{kUnreadableSettings});
  story::ReadFlags[200][3] = 1;
  EXPECT_TRUE(engine::SaveSystemFiles());
  EXPECT_TRUE(std::filesystem::is_fifo("data/System.qvx"));
  ClearRecords();
  engine::ParseFlagFile(Read("data/Flag.qvx").value());
  EXPECT_EQ(story::ReadFlags[200][3], 1) << "the progress is saved";
}

// The same for a file the player may not read: nothing of it is lost.
TEST_F(SystemFiles, AFlagFileWithoutReadPermissionIsKept) {
  UseTitle("Yomite");
  const std::vector<uint8_t> flags = FlagBytes("Yomite");
  PutBytes("data/System.qvx", tools::BuildSettingsFile(Stored(), "Yomite"));
  PutBytes("data/Flag.qvx", flags);
  ::chmod("data/Flag.qvx", 0);
  // Permission bits do not bind a superuser, so the checks run through RunBoundByPermissions,
  // which gives no value when it cannot arrange that; the test is then skipped. All checks fold
  // into one bool, and the save runs last, after the others have held.
  const std::optional<bool> kept = test_support::RunBoundByPermissions([] {
    ClearRecords();
    const bool loaded = engine::LoadSystemFiles();
    const std::vector<std::string> boxes = Boxes();
    return loaded && screens::OptionSettings.FontRank == 3 && CountSet() == 0 && boxes.size() == 1 &&
           boxes[0].find("data\\Flag.qvx を読み込めません。アクセスが許可されていません。") != std::string::npos &&
           engine::SaveSystemFiles();
  });
  if (!kept) GTEST_SKIP() << "no process bound by the permission bits";
  EXPECT_TRUE(*kept);
  EXPECT_EQ(Read("data/Flag.qvx").value(), flags);
}

// A write that fails is said once, with its reason, and tried again at the next write; after a
// write that succeeds, a new failure is said again.
TEST_F(SystemFiles, AFailedWriteIsSaidOnceAndTriedAgain) {
  UseTitle("Yomite");
  std::filesystem::create_directories("data/System.qvx");  // in the way of the rename
  EXPECT_FALSE(engine::SaveSystemFiles());
  EXPECT_FALSE(engine::SaveSystemFiles());
  EXPECT_EQ(Boxes(), std::vector<std::string>{
                         "保存できません|進行状況を保存できませんでした。\n"
                         "data\\System.qvx: 通常のファイルではありません。\n次に保存するときにもう一度試みます。"});
  EXPECT_FALSE(std::filesystem::exists("data/Flag.qvx"));

  // The save that succeeds now re-arms the message, and the next failure, this time at Flag.qvx,
  // is told again.
  std::filesystem::remove("data/System.qvx");
  EXPECT_TRUE(engine::SaveSystemFiles());
  EXPECT_TRUE(std::filesystem::exists("data/Flag.qvx"));
  std::filesystem::remove("data/Flag.qvx");
  std::filesystem::create_directories("data/Flag.qvx");
  EXPECT_FALSE(engine::SaveSystemFiles());
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("data\\Flag.qvx: "), std::string::npos) << boxes[0];
}

// A folder the player may not write into: one box, and nothing on disk changes.
TEST_F(SystemFiles, AReadOnlyFolderLosesNothing) {
  UseTitle("Yomite");
  const std::vector<uint8_t> settings = tools::BuildSettingsFile(Stored(), "Yomite");
  const std::vector<uint8_t> flags = FlagBytes("Yomite");
  PutBytes("data/System.qvx", settings);
  PutBytes("data/Flag.qvx", flags);
  ::chmod("data", 0555);
  const std::optional<bool> said = test_support::RunBoundByPermissions([] {
    ClearRecords();
    if (!engine::LoadSystemFiles()) return false;
    story::ReadFlags[5][5] = 1;
    const bool first = engine::SaveSystemFiles(), second = engine::SaveSystemFiles();
    const std::vector<std::string> boxes = Boxes();
    return !first && !second && boxes.size() == 1 &&
           boxes[0].find("data\\System.qvx: アクセスが許可されていません。") != std::string::npos;
  });
  ::chmod("data", 0755);
  // The folder is made writable before any way out from here, the skip included, so that it can be
  // cleaned up.
  if (!said) GTEST_SKIP() << "no process bound by the permission bits";
  EXPECT_TRUE(*said);
  EXPECT_EQ(Read("data/System.qvx").value(), settings);
  EXPECT_EQ(Read("data/Flag.qvx").value(), flags);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("data")) ++entries;
  EXPECT_EQ(entries, 2u);
}

// A file far larger than its format: only its fixed size is read, and start-up writes it anew.
TEST_F(SystemFiles, OversizedFilesAreReadToTheirFixedSize) {
  UseTitle("Yomite");
  const std::vector<uint8_t> flags = FlagBytes("Yomite");
  PutBytes("data/System.qvx", tools::BuildSettingsFile(Stored(), "Yomite"));
  PutBytes("data/Flag.qvx", flags);
  // Sets the size to 64 GiB; the added part reads as zeros. Loading the whole file would ask for
  // that much memory, so the load must stop at the format's size.
  std::filesystem::resize_file("data/System.qvx", uint64_t{64} << 30);
  std::filesystem::resize_file("data/Flag.qvx", uint64_t{64} << 30);
  ClearRecords();
  EXPECT_TRUE(StartUp());
  EXPECT_EQ(screens::OptionSettings.FontRank, 3);
  ExpectFlagsWithin(flags.size(), "an oversized flag file");
  EXPECT_EQ(std::filesystem::file_size("data/System.qvx"), engine::kSettingsFileSize);
  EXPECT_EQ(std::filesystem::file_size("data/Flag.qvx"), engine::kFlagFileSize);
}

TEST(DefaultSettings, TheStartUpDefaults) {
  ClearRecords();
  // Values that are not defaults go in first, so the zeros expected below prove that
  // ApplyDefaultSettings writes these fields.
  sound::SoundSettings.on[25] = 1;
  sound::SoundSettings.level[25] = 7;
  sound::SoundSettings.fadeFlags = 1;
  sound::SoundSettings.fadeDuration = 3500;
  sound::SoundSettings.autoStartTime = 1234;
  sound::SoundSettings.autoDelay = 800;
  story::ReadFlags[1][1] = 1;
  engine::ApplyDefaultSettings();
  EXPECT_EQ(sound::SoundSettings.level[0], 10);
  EXPECT_EQ(sound::SoundSettings.level[1], 12);
  for (int i = 0; i < 31; ++i) {
    // Indexes 2 to 22 are on at level 10, and 23 to 30 are off at level 0, so entry 25, set above
    // to on at 7, must fall back to 0.
    const bool voiceBeyond20 = i > 22;
    EXPECT_EQ(sound::SoundSettings.on[i], voiceBeyond20 ? 0 : 1) << i;
    if (i >= 2) {
      EXPECT_EQ(sound::SoundSettings.level[i], voiceBeyond20 ? 0 : 10) << i;
    }
  }
  EXPECT_EQ(sound::SoundSettings.fadeFlags, 0);
  EXPECT_EQ(sound::SoundSettings.fadeDuration, 0);
  EXPECT_EQ(sound::SoundSettings.autoStartTime, 0u);
  EXPECT_EQ(sound::SoundSettings.autoDelay, 0);
  EXPECT_EQ(sound::BgSoundSettings.effectLevel, 12);
  EXPECT_EQ(sound::BgSoundSettings.effectOn, 1);
  EXPECT_EQ(sound::BgSoundSettings.voiceLevel, 10);
  EXPECT_EQ(sound::BgSoundSettings.voiceOn, 1);
  const screens::OptionSettingsRecord& o = screens::OptionSettings;
  EXPECT_EQ(o.FullScreenFlag, 0);
  EXPECT_EQ(o.WideOption, 0);
  EXPECT_EQ(o.AutoRank, 1);
  EXPECT_EQ(o.FontFlag, 1);
  EXPECT_EQ(o.FontRank, 2);
  EXPECT_EQ(o.FontShadow, 1);
  EXPECT_EQ(o.EffectFlag, 0);
  EXPECT_EQ(o.SkipFlag, 0);
  EXPECT_EQ(o.AutoWait, 1);
  EXPECT_EQ(o.MovieRepeatFlag, 1);
  EXPECT_EQ(o.MovieMenu, 0);
  EXPECT_EQ(o.WindowToggleFlag, 1);
  EXPECT_EQ(render::EffectRecords[render::QuickButtonArea].subKind, 0);
  EXPECT_EQ(story::ReadFlags[1][1], 1) << "the read marks are the flag file's, not a setting";
}

}  // namespace
