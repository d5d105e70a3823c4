/*
 * Runs the packing tool as a separate process and compares the files it writes with what the
 * library builders return for the same input. This covers the command line: specs, options,
 * defaults, text conversion and exit codes. Each test works in its own folder, emptied before and
 * removed after. The byte formats are largely taken from the builders, so a mistake inside a
 * builder would appear on both sides and go unnoticed here.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/FileBytes.h"
#include "lib/Hex.h"
#include "lib/MoviePack.h"
#include "lib/NameList.h"
#include "lib/PictureArchive.h"
#include "lib/ScenarioArchive.h"
#include "lib/SoundArchive.h"
#include "lib/SystemIni.h"
#include "platform/Keys.h"

namespace {

class YomitePack : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process too: test runs of other checkouts may run side by side.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("yomite-pack-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run may have left a folder with the same process number, and its old files could
    // pass for fresh output.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The tool's exit code; its output goes to files so the test output stays clean.
  int Run(const std::string& arguments) const {
    // YOMITE_PACK has to be defined by the build as a string literal. The arguments reach the
    // shell as they are, so callers quote their paths, and no path may contain a single quote.
    // Both output files are overwritten by each run.
    const std::string command = std::string("'") + YOMITE_PACK + "' " + arguments + " >'" + Path("stdout") + "' 2>'" + Path("stderr") + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A tool ended by a signal may thus give
    // -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A file that cannot be read comes back empty, so a comparison with real content fails without
  // further checks.
  std::vector<uint8_t> Read(const std::string& name) const { return tools::ReadFileBytes(Path(name)).value_or(std::vector<uint8_t>{}); }

  // A failed ASSERT leaves only this helper; the calling test carries on.
  void WriteText(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(tools::WriteFileBytes(Path(name), std::vector<uint8_t>(text.begin(), text.end())));
  }

  std::filesystem::path dir_;
};

TEST_F(YomitePack, ScenarioFromUtf8AndCp932Scripts) {
  WriteText("title.txt", "%SetMessage(\"\xE3\x81\x82\");");  // UTF-8
  WriteText("story.txt", "%SetMessage(\"\x82\xA2\");");      // CP932
  // Both scripts must end up in CP932: the first is converted from UTF-8 to 82 A0, the second is
  // not valid UTF-8 and passes through unchanged.
  ASSERT_EQ(Run("scenario '" + Path("data02.qvx") + "' '" + Path("title.txt") + "' '" + Path("story.txt") + "'"), 0);
  // Without --key the tool has to use the default of ScrambleKeys.
  const uint8_t key = platform::ScrambleKeys{}.ScenarioKey;
  EXPECT_EQ(Read("data02.qvx"),
            tools::BuildScenarioArchive({"%SetMessage(\"\x82\xA0\");", "%SetMessage(\"\x82\xA2\");"}, key));

  // The key is read as hex without a prefix, and options stand between the output path and the
  // scripts.
  ASSERT_EQ(Run("scenario '" + Path("key.qvx") + "' --key 3c --end-entry '" + Path("story.txt") + "'"), 0);
  EXPECT_EQ(Read("key.qvx"), tools::BuildScenarioArchive({"%SetMessage(\"\x82\xA2\");"}, 0x3C, true));
}

TEST_F(YomitePack, SystemIniPicturesAndNames) {
  // --caption2 fills captions[1], and its UTF-8 character becomes 89 B9 in CP932. Everything not
  // given must match the defaults of SystemIniContents.
  ASSERT_EQ(Run("systemini '" + Path("System.ini") + "' --title 'demo' --caption2 '\xE9\x9F\xB3' --first x"), 0);
  tools::SystemIniContents contents;
  contents.first = "x";
  contents.title = "demo";
  contents.captions[1] = "\x89\xB9";
  EXPECT_EQ(Read("System.ini"), tools::BuildSystemIni(contents, platform::ScrambleKeys{}.SystemIniKey));

  // A generated picture is written as kind, width x height and RRGGBB colours; the closing v makes
  // the gradient vertical.
  ASSERT_EQ(Run("screens '" + Path("Data00.qvx") + "' fill:4x2:ff0000 gradient:3x3:000000:ffffff:v"), 0);
  // The builder's result is dereferenced unchecked, here and below, so use only input that it
  // accepts.
  EXPECT_EQ(Read("Data00.qvx"), *tools::BuildScreenArchive({tools::SolidPicture(4, 2, {255, 0, 0}),
                                                             tools::GradientPicture(3, 3, {0, 0, 0}, {255, 255, 255}, true)}));

  const std::string png = Path("disc.png");
  // The disc has alpha, so the comparison also fails if the tool loses alpha when it loads a PNG.
  // The second argument shows that files and generated pictures can be mixed.
  ASSERT_TRUE(tools::SavePng(png, tools::DiscPicture(6, 4, {1, 2, 3})));
  ASSERT_EQ(Run("sprites '" + Path("data01.qvx") + "' '" + png + "' checker:4x4:2:ffffff:000000"), 0);
  EXPECT_EQ(Read("data01.qvx"), *tools::BuildSpriteArchive({tools::DiscPicture(6, 4, {1, 2, 3}),
                                                             tools::CheckerPicture(4, 4, 2, {255, 255, 255}, {})}));

  ASSERT_EQ(Run("namelist '" + Path("data01.lst") + "' a '\xE3\x81\x82'"), 0);
  EXPECT_EQ(Read("data01.lst"), tools::BuildNameList({"a", "\x82\xA0"}));
}

TEST_F(YomitePack, SoundArchivesFromGeneratedTones) {
  // A tone is frequency, milliseconds and an optional third number, 8000 when left out. At 44100
  // samples a second, 100 ms is 4410, 50 ms is 2205 and 20 ms is 882. Silence becomes a tone with
  // both other values 0.
  ASSERT_EQ(Run("sounds '" + Path("data04.qvx") + "' tone:440:100 silence:50 tone:880:20:1000"), 0);
  std::string error;
  // Comparing whole archives needs an encoder that gives the same bytes for the same tone in two
  // different processes.
  EXPECT_EQ(Read("data04.qvx"), *tools::BuildOggSoundArchive({*tools::ToneEntry({1, 4410, 440, 8000}),
                                                              *tools::ToneEntry({1, 2205, 0, 0}),
                                                              *tools::ToneEntry({1, 882, 880, 1000})},
                                                             true, error));
  ASSERT_EQ(Run("music '" + Path("data05.qvx") + "' tone:330:500"), 0);
  // Music entries start with 2 where sounds have 1, yet 500 ms still counts as 22050.
  EXPECT_EQ(Read("data05.qvx"), *tools::BuildOggSoundArchive({*tools::ToneEntry({2, 22050, 330, 8000})}, false, error));
  ASSERT_EQ(Run("pcmsounds '" + Path("pcm.qvx") + "' tone:440:10"), 0);
  EXPECT_EQ(Read("pcm.qvx"), tools::BuildPcmSoundArchive({tools::TonePcmBytes({1, 441, 440, 8000})}));
  // In turn: no duration, a frequency that is no number, a zero duration, an unknown kind, and a
  // third number that is too large.
  for (const char* bad : {"tone:440", "tone:x:10", "silence:0", "noise:10", "tone:440:10:40000"}) {
    EXPECT_EQ(Run("sounds '" + Path("bad.qvx") + "' " + bad), 1) << bad;
  }
}

TEST_F(YomitePack, BadInputExitsWithOne) {
  WriteText("s.txt", "%A();");
  const std::string out = "'" + Path("out") + "'";
  // Each command has one thing wrong. Among them, key 1ff does not fit in a byte, --title is left
  // out, a title of 48 bytes is too long, two frames differ in size, and a name has no CP932 form.
  const std::string bad[] = {
      "",
      "unknown " + out,
      "scenario " + out,
      "scenario " + out + " '" + Path("missing.txt") + "'",
      "scenario " + out + " --key 1ff '" + Path("s.txt") + "'",
      "systemini " + out + " --first x",
      "systemini " + out + " --title t --size 2",
      "systemini " + out + " --title " + std::string(48, 't'),
      "screens " + out + " fill:4x:ff0000",
      "screens " + out + " fill:4x4:red",
      "sprites " + out + " '" + Path("s.txt") + "'",
      "frames " + out + " fill:1x1:000000 fill:2x1:000000",
      "namelist " + out + " '\xF0\x9F\x98\x80'",
  };
  for (const std::string& args : bad) {
    // Exactly 1 matters: a crash or a tool the shell cannot find gives another number.
    EXPECT_EQ(Run(args), 1) << args;
    EXPECT_FALSE(Read("stderr").empty()) << args;  // a message says what was wrong
  }
  // Asking for help succeeds, while the empty command line above is an error.
  EXPECT_EQ(Run("--help"), 0);
}

}  // namespace

namespace {

TEST_F(YomitePack, MoviePackOfGeneratedAndFileMovies) {
  const std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  ASSERT_TRUE(tools::WriteFileBytes(Path("clip.bin"), file));
  ASSERT_EQ(Run("moviepack '" + Path("movie.pak") + "' mpeg:64x48:80:ff0000,0000ff asf:32x32:40:00ff00:440 '" +
                Path("clip.bin") + "'"),
            0);
  const std::vector<uint8_t> pack = Read("movie.pak");
  const platform::ScrambleKeys keys;
  // Guards the reads below, which take 8 bytes from the front and 14 from the end.
  ASSERT_GE(pack.size(), 32u);
  // The pack opens with its entry count, 3, XORed with the constant and written as eight hex
  // digits.
  EXPECT_EQ(std::string(pack.begin(), pack.begin() + 8), tools::Hex8(3 ^ keys.PackConstant));
  // The last entry is the file, its head scrambled from the seed.
  std::vector<uint8_t> tail(pack.end() - static_cast<ptrdiff_t>(file.size()), pack.end());
  // Scrambling a second time restores the bytes. The plain PackSeed works on the third entry, so
  // the seed starts afresh there and does not carry over from the movies before it.
  platform::ScrambleMovieEntryHead(tail, keys.PackSeed);
  EXPECT_EQ(tail, file);

  // Here the constant is given with a 0x prefix.
  ASSERT_EQ(Run("moviepack '" + Path("key.pak") + "' --constant 0x1234 --seed 7 '" + Path("clip.bin") + "'"), 0);
  EXPECT_EQ(Read("key.pak"), tools::BuildMoviePack({file}, 0x1234, 7));
  // A colour that is not hex, a zero width, a duration of 10 where 80 passes above, and a file
  // that does not exist.
  for (const char* bad : {"mpeg:64x48:80:red", "asf:0x48:80:ff0000", "mpeg:64x48:10:ff0000", "missing.bin"})
    EXPECT_EQ(Run("moviepack '" + Path("bad.pak") + "' " + bad), 1) << bad;
}

}  // namespace
