/*
 * Writes scrambled scenario archives into a scratch folder, loads them through
 * story::LoadScenarioArchives and checks what that leaves in the global ScenarioStore, the quit
 * flag and the queue of raised message boxes. The expected contents come from PlainArchive, the
 * same scripts without the scramble, so one comparison covers a whole archive. After a load the
 * system archive is current and the position is its first byte, which is where the tests of
 * JumpToScript and SkipCommands start.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/RunFlags.h"
#include "lib/ScenarioArchive.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/ScratchFolder.h"
#include "platform/Unprivileged.h"
#include "platform/TextCodec.h"
#include "story/Navigation.h"
#include "story/ScenarioFixture.h"
#include "story/ScenarioStore.h"

using namespace scenario_test;
using story::ScenarioStore;

namespace {

class LoadScenarioArchives : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    // Boxes left by an earlier test are thrown away here, since the tests compare the complete
    // list.
    platform::TakeRaisedMessageBoxes();
    engine::RunFlags.QuitFlag = 0;
  }
  void TearDown() override {
    story::FreeScenarioArchives();
    ScratchFolder::TearDown();
  }

  static void PutArchive(const std::string& name, const std::vector<std::string>& scripts) {
    const std::vector<uint8_t> bytes = tools::BuildScenarioArchive(scripts, platform::Keys().ScenarioKey);
    Put(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  // The boxes raised so far, as UTF-8 "caption|text".
  static std::vector<std::string> Boxes() {
    // Taking the boxes also empties the queue, so in a loop over cases each call returns the boxes
    // of its own case.
    std::vector<std::string> out;
    for (const platform::QueuedMessageBox& box : platform::TakeRaisedMessageBoxes()) {
      out.push_back(platform::Cp932ToUtf8(box.caption) + "|" + platform::Cp932ToUtf8(box.text));
    }
    return out;
  }
};

// A script long enough that the scramble's (key - offset) wraps more than once.
std::string LongScript() {
  // 13 bytes of opening, 700 of text and 3 of closing make 716. The text runs from the space to
  // 'y' and so contains quotes and percent signs; it is compared here, not run.
  std::string script = "%SetMessage(\"";
  for (int i = 0; i < 700; ++i) script.push_back(static_cast<char>(' ' + i % 90));
  return script + "\");";
}

}  // namespace

TEST_F(LoadScenarioArchives, KeepsBothUnscrambledWithTheSystemArchiveCurrent) {
  PutArchive("data02.qvx", {"%Title();", LongScript()});
  PutArchive("data03.qvx", {"%Story(1);"});
  ASSERT_TRUE(story::LoadScenarioArchives());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
  EXPECT_EQ(ScenarioStore.systemArchive, PlainArchive({"%Title();", LongScript()}));
  EXPECT_EQ(ScenarioStore.storyArchive, PlainArchive({"%Story(1);"}));
  EXPECT_EQ(story::GetScenarioArchive(), 0);
  EXPECT_EQ(ScenarioStore.ScriptPosition, 0u);
  // From the first byte the first command of the data area is the first one found.
  ASSERT_TRUE(story::SkipCommands(1));
  EXPECT_EQ(Rest().substr(0, 6), "Title(");
  // The jump stays within the current archive: script 1 is the second script of data02.qvx, not
  // one of the story's.
  ASSERT_TRUE(story::JumpToScript(1));
  EXPECT_EQ(Rest(), LongScript());
}

TEST_F(LoadScenarioArchives, GameFolderNamesMatchWithoutRegardToCase) {
  PutArchive("DATA02.QVX", {"%A();"});
  PutArchive("Data03.Qvx", {"%B();"});
  EXPECT_TRUE(story::LoadScenarioArchives());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LoadScenarioArchives, EachMissingArchiveRaisesItsOwnBoxAndTheOtherStillLoads) {
  const std::string missing = "ファイルが存在しません。|エラーコード[0x08579502]";
  struct Case {
    bool system, story;
    size_t boxes;
  } cases[] = {{false, true, 1}, {true, false, 1}, {false, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.system << c.story);
    // The cases share one folder, so the files of the case before have to go first.
    std::filesystem::remove("data02.qvx");
    std::filesystem::remove("data03.qvx");
    if (c.system) PutArchive("data02.qvx", {"%Sys();"});
    if (c.story) PutArchive("data03.qvx", {"%Story();"});
    engine::RunFlags.QuitFlag = 0;
    EXPECT_FALSE(story::LoadScenarioArchives());
    EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
    // Both archives raise the same text and code, so two missing files give two equal boxes.
    EXPECT_EQ(Boxes(), std::vector<std::string>(c.boxes, missing));
    // The second case also shows that a failed load empties its archive: the story archive loaded
    // by the first case must be gone.
    EXPECT_EQ(ScenarioStore.systemArchive.empty(), !c.system);
    EXPECT_EQ(ScenarioStore.storyArchive.empty(), !c.story);
    EXPECT_EQ(story::GetScenarioArchive(), 0);
    EXPECT_EQ(ScenarioStore.ScriptPosition, 0u);
  }
}

TEST_F(LoadScenarioArchives, AnArchiveThatExistsButCannotBeReadHasItsOwnCode) {
  PutArchive("data02.qvx", {"%Sys();"});
  PutArchive("data03.qvx", {"%Story();"});
  ::chmod("data03.qvx", 0);
  // A privileged user reads the file in spite of its mode, so the load runs in a process that the
  // permission bits bind. The && order matters: the load must come before the flag and the boxes
  // are looked at.
  const std::optional<bool> refused = test_support::RunBoundByPermissions([] {
    return !story::LoadScenarioArchives() && engine::RunFlags.QuitFlag == 1 &&
           Boxes() == std::vector<std::string>{"ファイルが存在しません。|エラーコード[0x18579502]"} &&
           !ScenarioStore.systemArchive.empty();
  });
  if (!refused) GTEST_SKIP() << "no process bound by the permission bits";
  EXPECT_TRUE(*refused);
}

TEST_F(LoadScenarioArchives, AnEmptyArchiveLoadsAndEveryMoveInItIsRefused) {
  Put("data02.qvx", "");
  PutArchive("data03.qvx", {"%Story();"});
  // A file of no bytes counts as loaded, unlike one that does not exist; only the moves inside it
  // fail, and they leave the position at 0.
  EXPECT_TRUE(story::LoadScenarioArchives());
  EXPECT_FALSE(story::JumpToScript(0));
  EXPECT_FALSE(story::SkipCommands(1));
  EXPECT_EQ(ScenarioStore.ScriptPosition, 0u);
}
