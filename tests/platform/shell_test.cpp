/*
 * Checks how mount tables and disc labels lead to a mount point, and how requests to open a folder
 * or address are handed on. The volume tests pass text through ParseMounts into the lookups, with
 * empty files and symbolic links in a scratch folder playing the devices. The opening tests drive
 * ShellOpen under two backends: Headless keeps requests for TakeShellRequests and logs them, while
 * Sdl starts an xdg-open found through PATH. PATH and the backend are process-wide, so the fixture
 * puts them back after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "ScratchFolder.h"
#include "platform/Backend.h"
#include "platform/EventLog.h"
#include "platform/Shell.h"

namespace {

std::string Slurp(const std::filesystem::path& path) {
  // A file that does not exist yet reads as an empty string, which the polling loop for the
  // opener's calls relies on.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool SameMount(const platform::MountEntry& a, const platform::MountEntry& b) {
  return a.device == b.device && a.mountPoint == b.mountPoint && a.fileSystem == b.fileSystem;
}

}  // namespace

TEST(ParseMounts, ReadsThreeFieldsAndDecodesEscapes) {
  auto mounts = platform::ParseMounts(
      "proc /proc proc rw,relatime 0 0\n"
      "/dev/sr0 /media/user/My\\040Disc iso9660 ro,nosuid 0 0\n"
      "\n"
      "broken-line-with-two fields\n"
      "/dev/sda1\t/mnt/back\\134slash\text4 rw 0 0\n"
      "/dev/sdb1 /mnt/tab\\011in udf ro 0 0");  // no final line break
  // Six lines give four entries, because the blank line and the one with two fields are skipped.
  // Escapes are octal: \040 is 32, a space; \134 is 92, a backslash; \011 is 9, a tab. They must
  // be decoded after the split into fields, or the space in "My Disc" would end the mount point
  // early.
  ASSERT_EQ(mounts.size(), 4u);
  EXPECT_TRUE(SameMount(mounts[0], {"proc", "/proc", "proc"}));
  EXPECT_TRUE(SameMount(mounts[1], {"/dev/sr0", "/media/user/My Disc", "iso9660"}));
  EXPECT_TRUE(SameMount(mounts[2], {"/dev/sda1", "/mnt/back\\slash", "ext4"}));
  EXPECT_TRUE(SameMount(mounts[3], {"/dev/sdb1", "/mnt/tab\tin", "udf"}));
  EXPECT_TRUE(platform::ParseMounts("").empty());
}

TEST(DecodeLabelName, DecodesHexEscapesOnly) {
  struct Case {
    const char* encoded;
    const char* decoded;
  };
  // An escape needs \x and two hex digits; anything less stays as written. In the last case the
  // first backslash is followed by another backslash, so it is kept, and the \x41 after it becomes
  // A.
  const Case cases[] = {
      {"QUENDRIL", "QUENDRIL"},
      {"My\\x20Disc", "My Disc"},
      {"a\\x2fb", "a/b"},
      {"\\xe8\\xa1\\xa8", "\xE8\xA1\xA8"},  // UTF-8 label
      {"bad\\xZZ", "bad\\xZZ"},
      {"cut\\x2", "cut\\x2"},
      {"\\\\x41", "\\A"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DecodeLabelName(c.encoded), c.decoded) << c.encoded;
}

class VolumeTest : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    // Canonical, since the lookups compare resolved paths and the temporary folder may itself lie
    // behind a symbolic link.
    base_ = std::filesystem::canonical(root_).string();
    for (const char* device : {"dev/sr0", "dev/sr1", "dev/sda1", "dev/sdb1"}) Put(device, "");
    // A relative link target is resolved from the link's own folder, so this is dev/sr0; the links
    // in by-label need "../dev/" for the same reason.
    std::filesystem::create_symlink("sr0", "dev/cdrom");
    std::filesystem::create_directory("by-label");
    Label("QUENDRIL", "sr0");
    Label("quendril", "sda1");  // another case is another label
    Label("My\\x20Disc", "sdb1");
    Label("\\xe8\\xa1\\xa8", "sr1");
    Label("Dangling", "nothing");
  }
  static void Label(const std::string& name, const std::string& device) {
    std::filesystem::create_symlink("../dev/" + device, "by-label/" + name);
  }
  std::string Dev(const std::string& name) const { return base_ + "/dev/" + name; }

  std::string base_;
};

TEST_F(VolumeTest, FindsTheMountOfAnExactLabel) {
  const std::string byLabel = base_ + "/by-label";
  const auto mounts = platform::ParseMounts(
      "sysfs /sys sysfs rw 0 0\n" +
      Dev("sda1") + " /media/lower ext4 rw 0 0\n" +
      Dev("cdrom") + " /media/QUEN\\040DRIL iso9660 ro 0 0\n" +  // the device through its alias
      Dev("sr0") + " /media/second iso9660 ro 0 0\n" +
      Dev("sdb1") + " /media/disc/ udf ro 0 0\n" +
      Dev("sr1") + " / iso9660 ro 0 0\n");

  struct Case {
    std::string label;
    std::optional<std::string> root;
  };
  // A label is matched to a decoded link name, the link is followed to its device, and that device
  // is sought in the table. QUENDRIL leads to dev/sr0, and the cdrom line resolves to the same
  // file, so it wins over the later sr0 line. Each root ends in exactly one slash, whether the
  // table had one or not.
  const Case cases[] = {
      {"QUENDRIL", "/media/QUEN DRIL/"},  // the first mount in table order
      {"quendril", "/media/lower/"},
      {"Quendril", std::nullopt},
      {"My Disc", "/media/disc/"},
      {"\x95\x5C", "/"},  // CP932 label against the UTF-8 name
      {"Dangling", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FindVolumeMountByLabel(c.label, byLabel, mounts), c.root) << c.label;

  EXPECT_EQ(platform::FindVolumeMountByLabel("QUENDRIL", byLabel, {}), std::nullopt);  // not mounted
  EXPECT_EQ(platform::FindVolumeMountByLabel("QUENDRIL", base_ + "/no-such-folder", mounts), std::nullopt);
}

TEST_F(VolumeTest, RecognisesOpticalMountPoints) {
  for (const char* folder : {"iso", "udf", "sr", "ext", "stacked", "iso/sub"}) std::filesystem::create_directories(folder);
  // The first two discs are known by file system alone, as their devices are named sda; the third
  // only by its sr device, as its type is auto. For a folder mounted twice the last line counts,
  // unlike the label lookup, which takes the first.
  const auto mounts = platform::ParseMounts(
      "/dev/sda2 " + base_ + "/iso iso9660 ro 0 0\n" +
      "/dev/sda3 " + base_ + "/udf udf ro 0 0\n" +
      "/dev/sr3 " + base_ + "/sr auto ro 0 0\n" +
      "/dev/sda1 " + base_ + "/ext ext4 rw 0 0\n" +
      "/dev/sr0 " + base_ + "/stacked iso9660 ro 0 0\n" +
      "/dev/sda4 " + base_ + "/stacked ext4 rw 0 0\n");

  struct Case {
    std::string folder;
    bool cdrom;
  };
  const Case cases[] = {
      {base_ + "/iso", true},
      {base_ + "/iso/", true},
      {base_ + "/udf", true},
      {base_ + "/sr", true},
      {base_ + "/ext", false},
      {base_ + "/stacked", false},  // the later mount hides the disc
      {base_ + "/iso/sub", false},  // a folder on the disc is not its root
      {base_ + "/ext/../iso", true},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsCdromRoot(c.folder, mounts), c.cdrom) << c.folder;
}

TEST_F(VolumeTest, CurrentFolderIsTheWorkingFolder) {
  // This holds because ScratchFolder makes its root the working folder; the relative paths in
  // these tests depend on that too.
  EXPECT_EQ(platform::CurrentFolder(), base_);
}

class ShellOpenTest : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    platform::SetBackend(platform::Backend::Headless);
    // Empties the request list, so that a test which counts requests does not see those of an
    // earlier one.
    platform::TakeShellRequests();
    ScratchFolder::TearDown();
  }

  // A stand-in opener that appends "ARGC|ARG1" to a file beside itself.
  std::filesystem::path InstallFakeOpener() {
    std::filesystem::path bin = std::filesystem::canonical(root_) / "bin";
    std::filesystem::create_directory(bin);
    // The temporary stream is closed at the end of this statement. The script must be complete and
    // no longer open for writing before anything tries to run it.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> \"$(dirname \"$0\")/calls\"\n";
    ::chmod((bin / "xdg-open").c_str(), 0755);
    ::setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
    // The file appears only with the first call. The system folders stay in PATH because the
    // script itself needs dirname.
    return bin / "calls";
  }

  std::string savedPath_;
};

TEST_F(ShellOpenTest, HeadlessRecordsAndLogs) {
  platform::SetBackend(platform::Backend::Headless);
  ASSERT_TRUE(platform::OpenEventLog("events.txt"));
  platform::SetEventTick(12);
  EXPECT_TRUE(platform::ShellOpen("explore", "/media/disc/\x95\x5C\\"));
  EXPECT_TRUE(platform::ShellOpen("open", "http://example.com/"));
  // Closed before the file is read below, so that both lines are on disk.
  platform::CloseEventLog();
  platform::SetEventTick(0);

  auto recorded = platform::TakeShellRequests();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].verb, "explore");
  // The request keeps its CP932 bytes while the log holds UTF-8. The first 0x5C is the trail byte
  // of a character and the second is a real backslash, so the log shows E8 A1 A8 followed by one
  // backslash.
  EXPECT_EQ(recorded[0].target, "/media/disc/\x95\x5C\\");
  EXPECT_EQ(recorded[1].target, "http://example.com/");
  EXPECT_TRUE(platform::TakeShellRequests().empty());
  EXPECT_EQ(Slurp("events.txt"),
            "12\tshell\texplore\t/media/disc/\xE8\xA1\xA8\\\n"
            "12\tshell\topen\thttp://example.com/\n");
}

TEST_F(ShellOpenTest, SdlStartsTheOpenerWithOneArgument) {
  const std::filesystem::path calls = InstallFakeOpener();
  Put("Docs/read me.txt", "x");
  platform::SetBackend(platform::Backend::Sdl);

  // The leading 1 is the argument count: a space in the target must not split it in two.
  const std::set<std::string> expected = {
      "1|Docs/read me.txt",                  // resolved like a game path
      "1|./-help",                           // never taken for an option
      "1|http://example.com/a b?q=$(id);x",  // no shell sees it
  };
  EXPECT_TRUE(platform::ShellOpen("open", "docs\\READ ME.TXT"));
  EXPECT_TRUE(platform::ShellOpen("open", "-help"));
  EXPECT_TRUE(platform::ShellOpen("open", "http://example.com/a b?q=$(id);x"));
  EXPECT_TRUE(platform::TakeShellRequests().empty());

  // The openers run on their own after ShellOpen returns, so their lines can come in any order; a
  // set ignores it. The wait ends at three distinct lines or after 500 rounds of 20 ms. Each round
  // starts from an empty set, or a line caught half written would stay in it and fail the
  // comparison.
  std::set<std::string> seen;
  for (int waited = 0; waited < 10'000 && seen.size() < expected.size(); waited += 20) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::istringstream lines(Slurp(calls));
    seen.clear();
    for (std::string line; std::getline(lines, line);) seen.insert(line);
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(ShellOpenTest, SdlFailsWithoutAnOpener) {
  std::filesystem::create_directory("empty");
  ::setenv("PATH", (std::filesystem::canonical(root_) / "empty").c_str(), 1);
  platform::SetBackend(platform::Backend::Sdl);
  // With no xdg-open in the only PATH folder, the failure has to reach the caller as the return
  // value.
  EXPECT_FALSE(platform::ShellOpen("open", "readme.txt"));
}
