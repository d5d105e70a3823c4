/*
 * Tests the file layer on real files: splitting game paths, finding names without regard to case,
 * reading whole files, starts and offsets, replacing files and making folders. Fixture tests work
 * inside a scratch folder that is also the working directory, so the relative names given to Put,
 * to std::filesystem and to the platform calls meet in the same place. Put or plain POSIX calls
 * set up the native spelling, the platform call gets a game spelling, and the result is checked
 * through Slurp or Listing.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "Unprivileged.h"
#include "platform/EventLog.h"
#include "platform/Files.h"

namespace {

using Strings = std::vector<std::string>;

// Reads in binary so that bytes compare exactly; a file that cannot be opened gives an empty
// string, just as an empty file does.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Names of one folder level, dot files included, so a leftover temporary shows up. The set makes
// the result independent of the order in which the system lists entries.
std::set<std::string> Listing(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Borrows the characters without copying, so the source must outlive the span; the callers here
// pass string literals.
std::span<const uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

TEST(SplitGamePath, SeparatesOnlyOutsideDoubleByteCharacters) {
  struct Case {
    std::string path;
    Strings components;
  };
  // In the fourth case 0x95 is a lead byte and takes the 0x5C after it as its trail, so only the
  // second backslash separates. In the seventh 0x81 is a lead byte too, but '/' (0x2F) lies below
  // the trail-byte range and still splits.
  const Case cases[] = {
      {"Snd\\data00.qvx", {"Snd", "data00.qvx"}},
      {"a/b\\c", {"a", "b", "c"}},
      {"\\a\\\\b\\", {"a", "b"}},
      {"\x95\x5C\\x", {"\x95\x5C", "x"}},                // "表" ends in 0x5C
      {"\x95\x5C\x95\x5C", {"\x95\x5C\x95\x5C"}},
      {"\xE0\x5C/y", {"\xE0\x5C", "y"}},                 // upper lead-byte range
      {"a\x81/b", {"a\x81", "b"}},                       // '/' is no trail byte
      {"x\x95", {"x\x95"}},                              // lead byte at the end
      {"\xB6\\b", {"\xB6", "b"}},                        // half-width kana are single bytes
      {"", {}},
      {"\\", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SplitGamePath(c.path), c.components) << c.path;
}

class FilesTest : public ScratchFolder {};

TEST_F(FilesTest, ResolvesEachComponentWithoutRegardToCase) {
  Put("snd/DATA00.QVX", "v");
  Put("\x95\x5C/a.txt", "sjis folder");
  Put("\x83\x41.txt", "a-kana");         // "ア"; its trail byte is 'A'
  Put("\xE8\xA1\xA8\xE7\xA4\xBA.txt", "utf8 name");  // "表示" as written by a Linux tool
  Put("Mix.txt", "upper");
  Put("mix.txt", "lower");

  struct Case {
    std::string gamePath;
    std::optional<std::string> native;
  };
  // Each component is matched by itself, and "." and ".." pass through as they are. MIX.TXT fits
  // both Mix.txt and mix.txt, and 'M' (0x4D) sorts before 'm' (0x6D). The length 16 covers 14
  // characters of an existing path, a NUL and an 'x'; without it the string would end at the NUL
  // and name the real file.
  const Case cases[] = {
      {"Snd\\data00.qvx", "snd/DATA00.QVX"},
      {"SND/Data00.Qvx", "snd/DATA00.QVX"},
      {"snd\\\\data00.qvx", "snd/DATA00.QVX"},
      {"snd\\..\\Snd/data00.qvx", "snd/../snd/DATA00.QVX"},
      {".\\snd\\data00.qvx", "./snd/DATA00.QVX"},
      {"\x95\x5C\\A.TXT", "\x95\x5C/a.txt"},
      {"\x95\x5C/a.txt", "\x95\x5C/a.txt"},
      {"\x83\x41.TXT", "\x83\x41.txt"},
      {"\x83\x61.txt", std::nullopt},  // a different character, not a letter case
      {"\x95\x5C\x8E\xA6.TXT", "\xE8\xA1\xA8\xE7\xA4\xBA.txt"},
      {"mix.txt", "mix.txt"},          // an exact name wins
      {"MIX.TXT", "Mix.txt"},          // else the first in byte order
      {"snd", "snd"},
      {"snd\\missing.qvx", std::nullopt},
      {"nosuch\\data00.qvx", std::nullopt},
      {"snd\\data00.qvx\\inner", std::nullopt},
      {std::string("snd\\data00.qvx\0x", 16), std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ResolveExisting(c.gamePath), c.native) << c.gamePath;
}

TEST_F(FilesTest, AbsolutePathsAreMatchedFromTheRoot) {
  Put("snd/DATA00.QVX", "v");
  std::string root = root_.string();
  EXPECT_EQ(platform::ResolveExisting(root + "\\SND\\data00.qvx"), root + "/snd/DATA00.QVX");
  EXPECT_EQ(platform::ResolveExisting(root + "/snd/nothing"), std::nullopt);
}

TEST_F(FilesTest, NativePathKeepsTheExistingSpellingAndAppendsTheRest) {
  std::filesystem::create_directory("Data");
  // Only Data exists, so the first component takes its spelling and save01.qvx stays as given.
  EXPECT_EQ(platform::ToNativePath("data\\save01.qvx"), "Data/save01.qvx");
  EXPECT_EQ(platform::ToNativePath("new\\Sub\\f.qvx"), "new/Sub/f.qvx");
}

TEST_F(FilesTest, ReadsWholeFilesAndSizes) {
  Put("Data/System.qvx", "0123456789");
  Put("empty.bin", "");
  // The limit equals the file's size and is still enough; a file one byte over its limit is
  // refused in the next test.
  auto bytes = platform::ReadWholeFile("data\\system.QVX", 10);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "0123456789");
  EXPECT_EQ(platform::FileSize("DATA\\SYSTEM.QVX"), 10u);

  // An empty file is a success holding no bytes, which callers can tell from the empty optional of
  // a failure.
  auto empty = platform::ReadWholeFile("EMPTY.BIN", 0);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());

  int error = 0;
  EXPECT_FALSE(platform::ReadWholeFile("data\\missing.qvx", 10, &error));
  EXPECT_EQ(error, ENOENT);
  // The name does resolve, to the folder Data, so the error is EISDIR and not ENOENT.
  EXPECT_FALSE(platform::ReadWholeFile("data", 10, &error));
  EXPECT_EQ(error, EISDIR);
  EXPECT_FALSE(platform::FileSize("data"));
  EXPECT_FALSE(platform::FileSize("missing"));
}

// A sparse file far larger than memory: the capped read refuses it, the start read takes its head.
TEST_F(FilesTest, HugeFilesAreRefusedOrReadOnlyAsFarAsAsked) {
  const uint64_t huge = uint64_t{64} << 30;
  int fd = ::open("huge.qvx", O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, "HEAD", 4, 0), 4);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(huge)), 0);
  ::close(fd);

  int error = 0;
  EXPECT_FALSE(platform::ReadWholeFile("huge.qvx", platform::kWholeFileCap, &error));
  EXPECT_EQ(error, EFBIG);
  Put("eleven.bin", "01234567890");
  EXPECT_FALSE(platform::ReadWholeFile("eleven.bin", 10, &error));
  EXPECT_EQ(error, EFBIG);

  // error still holds EFBIG from the refusals above, so the 0 expected below shows that a
  // successful call resets it.
  auto head = platform::ReadFileStart("HUGE.qvx", 4, &error);
  ASSERT_TRUE(head);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(std::string(head->begin(), head->end()), "HEAD");
  auto shorter = platform::ReadFileStart("eleven.bin", 100);
  ASSERT_TRUE(shorter);
  EXPECT_EQ(shorter->size(), 11u);
}

TEST_F(FilesTest, UnreadableFilesSayWhy) {
  Put("locked.qvx", "secret");
  ::chmod("locked.qvx", 0);
  // Only the child's yes or no comes back, through its exit code. The error check is therefore
  // part of the answer: an EXPECT failing inside the child would be lost with that process.
  const std::optional<bool> denied = test_support::RunBoundByPermissions([] {
    int why = 0;
    return !platform::ReadFileStart("locked.qvx", 10, &why) && why == EACCES;
  });
  // Where no such child can be had, the check is left out and the test does not fail for it.
  if (denied) {
    EXPECT_TRUE(*denied);
  }
  int error = 0;
  // A plain open of a FIFO for reading blocks until a writer appears, so the call has to refuse
  // the pipe without waiting, or the test would hang.
  ASSERT_EQ(::mkfifo("pipe.qvx", 0644), 0);
  EXPECT_FALSE(platform::ReadFileStart("pipe.qvx", 10, &error));
  EXPECT_EQ(error, EINVAL);
  std::vector<uint8_t> buffer;
  // A plain resize to SIZE_MAX throws length_error; here it has to come back as false with the
  // buffer untouched.
  EXPECT_FALSE(platform::TryResize(buffer, SIZE_MAX));
  EXPECT_TRUE(buffer.empty());
  EXPECT_TRUE(platform::TryResize(buffer, 3, 7));
  EXPECT_EQ(buffer, (std::vector<uint8_t>{7, 7, 7}));
}

TEST_F(FilesTest, InputFileReadsAtOffsetsAndShortAtTheEnd) {
  Put("Data00.qvx", "0123456789");
  platform::InputFile file("data00.QVX");
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), 10u);
  char buf[8] = {};
  ASSERT_TRUE(file.Seek(3));
  ASSERT_EQ(file.Read(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "3456");
  // Two bytes remain after offset 8, so a request for four returns 2. Seeking to the very end, 10,
  // is still allowed and then reads nothing.
  ASSERT_TRUE(file.Seek(8));
  ASSERT_EQ(file.Read(buf, 4), 2u);
  EXPECT_EQ(std::string(buf, 2), "89");
  ASSERT_TRUE(file.Seek(10));
  EXPECT_EQ(file.Read(buf, 4), 0u);
  ASSERT_TRUE(file.Seek(0));
  // This read leaves the position at 1, which the read through moved relies on further down.
  EXPECT_EQ(file.Read(buf, 1), 1u);
  EXPECT_EQ(buf[0], '0');

  // The move carries the open file along with its position, so the next two bytes are "12". The
  // moved-from object is used on purpose, to see that it reports itself closed.
  platform::InputFile moved(std::move(file));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(moved.IsOpen());
  EXPECT_EQ(moved.Read(buf, 2), 2u);
  EXPECT_EQ(std::string(buf, 2), "12");

  EXPECT_FALSE(platform::InputFile("missing.qvx").IsOpen());
  std::filesystem::create_directory("folder");
  EXPECT_FALSE(platform::InputFile("folder").IsOpen());
  platform::InputFile closed;
  EXPECT_FALSE(closed.Seek(0));
  EXPECT_EQ(closed.Read(buf, 1), 0u);
}

TEST_F(FilesTest, InputFileSeeksPastFourGigabytes) {
  // Cut to 32 bits this offset would become 4, inside the zero-filled start of the file, and the
  // read would give zeros in place of "XY".
  const uint64_t far = (uint64_t{1} << 32) + 4;
  int fd = ::open("big.qvx", O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(far + 12)), 0);  // sparse: nothing is really written
  ASSERT_EQ(::pwrite(fd, "XY", 2, static_cast<off_t>(far)), 2);
  ::close(fd);

  platform::InputFile file("BIG.qvx");
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), far + 12);
  char buf[2] = {};
  ASSERT_TRUE(file.Seek(far));
  ASSERT_EQ(file.Read(buf, 2), 2u);
  EXPECT_EQ(std::string(buf, 2), "XY");
}

TEST_F(FilesTest, WriteReplacingLeavesOnlyTheTarget) {
  std::filesystem::create_directory("Data");
  // The old contents are longer than the new, so a write that failed to truncate would leave a
  // tail. The spelling differs from the game path, so a lookup that missed it would leave a second
  // file in the listing.
  Put("Data/SAVE02.QVX", "old contents, longer than the new");

  ASSERT_TRUE(platform::WriteFileReplacing("data\\Save01.qvx", Bytes("fresh")));
  ASSERT_TRUE(platform::WriteFileReplacing("data\\save02.qvx", Bytes("new")));
  EXPECT_EQ(Slurp("Data/Save01.qvx"), "fresh");
  EXPECT_EQ(Slurp("Data/SAVE02.QVX"), "new");
  EXPECT_EQ(Listing("Data"), (std::set<std::string>{"SAVE02.QVX", "Save01.qvx"}));

  ASSERT_TRUE(platform::WriteFileReplacing("top.qvx", Bytes("")));
  EXPECT_EQ(Slurp("top.qvx"), "");
}

TEST_F(FilesTest, WriteReplacingFailsCleanly) {
  int error = 0;
  EXPECT_FALSE(platform::WriteFileReplacing("nofolder\\x.qvx", Bytes("x"), &error));
  EXPECT_EQ(error, ENOENT);
  // The target name is taken by a folder, which a file cannot replace. The listings at the end
  // show that none of the three failures leaves a temporary or a new folder behind.
  std::filesystem::create_directories("data/save01.qvx");  // a folder in the way
  EXPECT_FALSE(platform::WriteFileReplacing("data\\save01.qvx", Bytes("x"), &error));
  EXPECT_EQ(error, EISDIR);
  EXPECT_FALSE(platform::WriteFileReplacing("", Bytes("x"), &error));
  EXPECT_EQ(error, EINVAL);
  EXPECT_EQ(Listing("."), (std::set<std::string>{"data"}));
  EXPECT_EQ(Listing("data"), (std::set<std::string>{"save01.qvx"}));
}

// A kill between the temporary's creation and its rename leaves it behind; the next write into the
// folder removes those of processes that are gone, and only those.
TEST_F(FilesTest, WriteReplacingRemovesStaleTemporaries) {
  std::filesystem::create_directory("data");
  // A child that exits at once and is reaped gives a process id that no longer runs. Without the
  // waitpid it would remain a zombie, whose id still counts as existing.
  pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  // _exit skips the exit handlers and stream buffers the child inherited from the test program.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  // The number after ".yomite-" is the id of the writing process. Only this name belongs to a dead
  // one; the parent and this process are alive, "x" is no number, and keep.tmp does not follow the
  // pattern.
  const std::string stale = ".yomite-" + std::to_string(gone) + "-3.tmp";
  const std::string running = ".yomite-" + std::to_string(::getppid()) + "-0.tmp";
  const std::string own = ".yomite-" + std::to_string(::getpid()) + "-99.tmp";
  for (const std::string& name : {stale, running, own, std::string(".yomite-x-1.tmp"), std::string("keep.tmp")})
    Put("data/" + name, "half");
  // Starts at -1 so that the 0 below must have been stored by the call.
  int error = -1;
  ASSERT_TRUE(platform::WriteFileReplacing("data\\System.qvx", Bytes("x"), &error));
  EXPECT_EQ(error, 0);
  EXPECT_EQ(Listing("data"), (std::set<std::string>{"System.qvx", running, own, ".yomite-x-1.tmp", "keep.tmp"}));
}

TEST_F(FilesTest, WriteReplacingLogsTheGamePathInUtf8) {
  std::filesystem::create_directory("data");
  ASSERT_TRUE(platform::OpenEventLog("events.txt"));
  platform::SetEventTick(7);
  ASSERT_TRUE(platform::WriteFileReplacing("data\\System.qvx", Bytes("12345")));
  // The log gets the name converted to UTF-8 (E8 A1 A8), while the file on disk keeps the two
  // CP932 bytes.
  ASSERT_TRUE(platform::WriteFileReplacing("data\\\x95\x5C.qvx", Bytes("ab")));
  // A failed write adds no line, so the log ends up with two.
  EXPECT_FALSE(platform::WriteFileReplacing("missing\\x.qvx", Bytes("ab")));
  platform::CloseEventLog();
  // The tick outlives this test, so it is put back for whatever runs next in the process.
  platform::SetEventTick(0);
  EXPECT_EQ(Slurp("events.txt"), "7\twrite\tdata\\System.qvx\t5\n7\twrite\tdata\\\xE8\xA1\xA8.qvx\t2\n");
  EXPECT_EQ(Slurp("data/\x95\x5C.qvx"), "ab");
}

TEST_F(FilesTest, DirectoriesAreFoundAndMadeOnce) {
  std::filesystem::create_directory("Data");
  Put("file.txt", "x");
  EXPECT_TRUE(platform::IsDirectory("DATA"));
  EXPECT_FALSE(platform::IsDirectory("file.txt"));
  EXPECT_FALSE(platform::IsDirectory("none"));

  EXPECT_TRUE(platform::MakeDirectory("data"));  // already there under another case
  EXPECT_TRUE(platform::MakeDirectory("Data\\Sub"));
  // A file in the way is a failure, unlike an existing folder. The next call fails because a
  // missing parent is not created along with the folder.
  EXPECT_FALSE(platform::MakeDirectory("file.txt"));
  EXPECT_FALSE(platform::MakeDirectory("none\\deeper"));
  EXPECT_EQ(Listing("."), (std::set<std::string>{"Data", "file.txt"}));
  EXPECT_TRUE(std::filesystem::is_directory("Data/Sub"));
}
