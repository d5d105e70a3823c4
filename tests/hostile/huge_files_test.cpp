// Damaged or hostile game folders whose files are far larger than their formats: each whole-file
// reader reads what its format holds, or refuses the file as one that can't be read, and never asks
// for memory by the file's size. The files are sparse: they take no room on the disk.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/RunFlags.h"
#include "lib/LayoutArchive.h"
#include "lib/NameList.h"
#include "lib/ScenarioArchive.h"
#include "lib/SettingsFiles.h"
#include "lib/SystemIni.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/ScratchFolder.h"
#include "platform/TextCodec.h"
#include "savedata/SaveSlot.h"
#include "screens/LayoutReader.h"
#include "screens/OptionSettings.h"
#include "story/GameVariables.h"
#include "story/NameList.h"
#include "story/ScenarioStore.h"

namespace {

// Runs each whole-file reader through one table of cases. A case writes its files into the scratch
// folder, some valid bytes where it has them and zeros up to the wanted size, then calls the
// reader and checks its result, the message boxes it raised and, for some, the quit flag. One test
// body runs the cases in table order and empties the folder, the box queue, the quit flag and the
// archives between them. engine::SystemIni is not reset there: the title the first case loads is
// the one the settings and flag files are later built with.
constexpr uint64_t k64GB = uint64_t{64} << 30;
// 64 GB is 2^36, whose low 32 bits are all zero, so a size cut to 32 bits would look like an empty
// file. 3 GB lies between 2^31 and 2^32, so it fits an unsigned 32-bit count but turns negative in
// a signed one.
constexpr uint64_t k3GB = uint64_t{3} << 30;

// The length is set after the write because opening the stream truncates the file. The added tail
// reads as zeros. resize_file also shrinks, so a size below bytes.size() would cut the head.
void PutBytes(const std::string& path, const std::vector<uint8_t>& bytes, uint64_t size) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the resize.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::filesystem::resize_file(p, size);
}

std::vector<uint8_t> Ini(const std::string& title) {
  tools::SystemIniContents contents;
  contents.title = title;
  return tools::BuildSystemIni(contents, platform::Keys().SystemIniKey);
}

std::vector<uint8_t> Archive(const std::string& script) {
  return tools::BuildScenarioArchive({script}, platform::Keys().ScenarioKey);
}

// Joins each box as caption|text in UTF-8, to match the literals it is compared with. The fixture
// drops left-over boxes by the same taking call, so a case collects them once, after its last
// reader call.
std::vector<std::string> Boxes() {
  std::vector<std::string> out;
  for (const platform::QueuedMessageBox& box : platform::TakeRaisedMessageBoxes())
    out.push_back(platform::Cp932ToUtf8(box.caption) + "|" + platform::Cp932ToUtf8(box.text));
  return out;
}

struct HugeFile {
  const char* name;
  std::function<void()> put;   // the oversized file, with a valid head
  std::function<void()> read;  // the reader and what must follow
};

// Both halves are lambdas, so keys and titles are looked up when the case runs and not while this
// table is initialised, which happens before SetUp.
const HugeFile kHugeFiles[] = {
    {"System.ini of 64 GB: its few hundred bytes are read",
     [] { PutBytes("System.ini", Ini("Hostile"), k64GB); },
     [] {
       EXPECT_TRUE(engine::LoadSystemIni());
       // SetUp gave SystemIni the title Yomite, so this one can only have come from the file.
       EXPECT_STREQ(engine::SystemIni.Title, "Hostile");
     }},
    {"data02.qvx of 64 GB: refused as unreadable",
     [] {
       PutBytes("data02.qvx", Archive("%A();"), k64GB);
       // The second archive is small, so the refusal comes from the oversized first one.
       PutBytes("data03.qvx", Archive("%B();"), 64);
     },
     [] {
       EXPECT_FALSE(story::LoadScenarioArchives());
       EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
       // The whole list is compared: the failed load must raise this one box and no other.
       EXPECT_EQ(Boxes(), std::vector<std::string>{"ファイルが存在しません。|エラーコード[0x18579502]"});
       EXPECT_TRUE(story::ScenarioStore.systemArchive.empty());
     }},
    {"data03.qvx of 3 GB: refused at once",
     [] {
       PutBytes("data02.qvx", Archive("%A();"), 64);
       PutBytes("data03.qvx", Archive("%B();"), k3GB);
     },
     [] {
       EXPECT_FALSE(story::LoadScenarioArchives());
       EXPECT_EQ(Boxes(), std::vector<std::string>{"ファイルが存在しません。|エラーコード[0x18579502]"});
       EXPECT_TRUE(story::ScenarioStore.storyArchive.empty());
     }},
    {"data03.qvx just at the cap: read",
     [] {
       PutBytes("data02.qvx", Archive("%A();"), 64);
       // The cap is inclusive: a file of exactly kWholeFileCap bytes is still read whole, zeros
       // included.
       PutBytes("data03.qvx", Archive("%B();"), platform::kWholeFileCap);
     },
     [] {
       EXPECT_TRUE(story::LoadScenarioArchives());
       EXPECT_EQ(story::ScenarioStore.storyArchive.size(), platform::kWholeFileCap);
     }},
    {"data\\System.qvx and data\\Flag.qvx of 64 GB: their fixed sizes are read",
     [] {
       tools::SettingsContents s;
       s.FontRank = 3;
       PutBytes("data/System.qvx", tools::BuildSettingsFile(s, engine::SystemIni.Title), k64GB);
       // Marks the single flag [7][9]. SetUp zeroed ReadFlags, so the 1 found after loading comes
       // from this file.
       PutBytes("data/Flag.qvx", *tools::BuildFlagFile({{7, 9}}, {}, engine::SystemIni.Title), k64GB);
     },
     [] {
       EXPECT_TRUE(engine::LoadSystemFiles());
       EXPECT_EQ(screens::OptionSettings.FontRank, 3);
       EXPECT_EQ(story::ReadFlags[7][9], 1);
       EXPECT_TRUE(Boxes().empty());
     }},
    {"data01.lst of 64 GB: refused, no name found",
     [] { PutBytes("data01.lst", tools::BuildNameList({"alice", "bob"}), k64GB); },
     [] { EXPECT_EQ(story::FindInList("bob", "data01.lst", 0), -1); }},
    {"data05.lst at the cap: searched",
     [] { PutBytes("data05.lst", tools::BuildNameList({"alice", "bob"}), platform::kWholeFileCap); },
     [] { EXPECT_EQ(story::FindInList("bob", "data05.lst", 0), 1); }},
    {"data06.qvx of 64 GB: the layout's missing-file message",
     [] { PutBytes("data06.qvx", tools::BuildLayoutArchive({"%A(1);$"}, platform::Keys().LayoutKey), k64GB); },
     [] {
       EXPECT_FALSE(screens::LoadLayoutImage(screens::MissingLayoutFile::QuitWithMessage));
       EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
       EXPECT_EQ(Boxes(), std::vector<std::string>{"ファイルが存在しません。|エラーコード[0x50388778]"});
     }},
    {"data\\save01.qvx of 64 GB: refused unread, with the saves' box",
     [] { PutBytes("data/save01.qvx", {}, k64GB); },
     [] {
       EXPECT_FALSE(savedata::PrepareSlotLoad(1));
       EXPECT_FALSE(savedata::LoadSlot(1));
       // Both calls fail, yet only one box comes of the two.
       EXPECT_EQ(Boxes(), std::vector<std::string>{"ロード|セーブデータを読み込めません。"});
     }},
    {"data\\save99.qvx (the quick save) of 3 GB: refused unread",
     [] { PutBytes("data/save99.qvx", {}, k3GB); },
     [] {
       EXPECT_FALSE(savedata::PrepareQuickLoad());
       EXPECT_EQ(Boxes(), std::vector<std::string>{"ロード|セーブデータを読み込めません。"});
     }},
    {"yomite-keys.ini of 64 GB: no key changes",
     [] {
       // The value must differ from the default ScenarioKey, or the comparison with a default
       // ScrambleKeys would hold even if the override were taken.
       const std::string text = "ScenarioKey = 11\n";
       PutBytes("yomite-keys.ini", std::vector<uint8_t>(text.begin(), text.end()), k64GB);
     },
     [] {
       platform::LoadKeyOverrides();
       EXPECT_EQ(platform::Keys(), platform::ScrambleKeys{});
     }},
};

class HugeFiles : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    platform::TakeRaisedMessageBoxes();
    engine::RunFlags.QuitFlag = 0;
    std::memset(story::ReadFlags, 0, sizeof story::ReadFlags);
    screens::OptionSettings = {};
    // Parsed from memory, so the folder stays empty and SystemIni still has a title before the
    // first case.
    ASSERT_TRUE(engine::ParseSystemIni(Ini("Yomite"), engine::SystemIni));
  }
  void TearDown() override {
    story::FreeScenarioArchives();
    engine::RunFlags.QuitFlag = 0;
    platform::TakeRaisedMessageBoxes();
    ScratchFolder::TearDown();
  }
};

TEST_F(HugeFiles, EachReaderReadsWhatItsFormatHoldsOrRefuses) {
  for (const HugeFile& c : kHugeFiles) {
    SCOPED_TRACE(c.name);
    // Each case starts in an empty folder, so a reader can find only what its own put wrote.
    std::filesystem::remove_all("data");
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
    engine::RunFlags.QuitFlag = 0;
    platform::TakeRaisedMessageBoxes();
    c.put();
    c.read();
    // Frees what a successful load kept, up to a whole kWholeFileCap of it, so that no later case
    // sees or carries it.
    story::FreeScenarioArchives();
  }
}

}  // namespace
