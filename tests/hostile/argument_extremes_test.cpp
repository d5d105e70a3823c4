// Every command of the story vocabulary, in both readers, with the extremes of a 32-bit argument
// in every integer, empty and full strings, followed by a few ticks of the game; and every command
// of the menu scripts with the largest layout numbers. Run under the sanitizers: no command may
// overflow, read or write outside its tables, or hang, for any value. The lists are the
// vocabularies themselves, so a command added to one is covered here at once.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "../render/SceneFixture.h"
#include "engine/LogicTick.h"
#include "engine/RenderThread.h"
#include "engine/Shell.h"
#include "lib/PictureArchive.h"
#include "render/SlideshowLoader.h"
#include "screens/LayoutReader.h"
#include "screens/MenuCommands.h"
#include "screens/MenuScript.h"
#include "story/GameVariables.h"
#include "story/ScenarioFixture.h"
#include "story/ScenarioStore.h"
#include "story/Vocabulary.h"

namespace {

// A 12-digit number as the reader takes it: its digits wrap at 32 bits.
constexpr int32_t kTwelveDigits = static_cast<int32_t>(static_cast<uint32_t>(999'999'999'999ull));
struct Extreme {
  int32_t value;     // in every integer
  bool fullStrings;  // every string at the longest length the reader gives
};
constexpr Extreme kExtremes[] = {{INT_MIN, false}, {-1, false},           {0, false},
                                 {INT_MAX, false}, {kTwelveDigits, false}, {kTwelveDigits, true}};

// A story script to read on from: plain commands, no loop.
const char kFollowingScript[] = "%SetFlag(1);%SetFlag(2);%SetFlag(3);%SetFlag(4);";

std::string PictureArchiveBytes() {
  static const std::string bytes = [] {
    std::vector<tools::Picture> pictures;
    for (int n = 0; n < 3; ++n) pictures.push_back(tools::SolidPicture(kW, kH, {uint8_t(40 * n), 90, 200}));
    const auto archive = tools::BuildScreenArchive(pictures);
    return archive ? std::string(archive->begin(), archive->end()) : std::string();
  }();
  return bytes;
}

std::string CaseName(const ::testing::TestParamInfo<size_t>& info) {
  std::string name = std::to_string(info.param) + "_";
  for (char c : story::ScriptVocabulary[info.param].name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// A slideshow loader that a command started must be gone before the frame buffers are.
class HostileScene : public Scene {
 protected:
  void TearDown() override {
    render::StopSlideshowLoaders();
    Scene::TearDown();
  }
};

class ArgumentExtremes : public HostileScene, public ::testing::WithParamInterface<size_t> {
 protected:
  // A fresh game for each run: the fixture's reset, the game's own, an archive to read on in.
  void Fresh() {
    HostileScene::TearDown();
    SetUp();
    Put("Data00.qvx", PictureArchiveBytes());
    story::GameVariables = {};
    std::memset(story::ReadFlags, 0, sizeof story::ReadFlags);
    engine::ResetGameState();
    engine::GameMode = 0;
    story::CommandCounter = 0;
    scenario_test::UseStoryScripts({kFollowingScript, kFollowingScript});
  }
  // The command's form runs once, then the game goes on for a few ticks.
  static void RunCase(story::CommandHandler form, const story::ScriptArgs& args) {
    form(args);
    for (int tick = 0; tick < 2 && !engine::RunFlags.QuitFlag; ++tick) {
      engine::LogicTick();
      engine::RenderFrame();
    }
  }
};

TEST_P(ArgumentExtremes, EveryValueInEveryIntegerInBothReaders) {
  const story::ScriptCommand& command = story::ScriptVocabulary[GetParam()];
  const std::string fullString(story::kScriptStringBytes, 'A');
  for (story::CommandHandler form : {command.handler, command.instant}) {
    if (form == nullptr) continue;
    for (const Extreme& e : kExtremes) {
      SCOPED_TRACE(std::string(command.name) + (form == command.handler ? " normal" : " fast-forward") + " with " +
                   std::to_string(e.value) + (e.fullStrings ? ", full strings" : ", empty strings"));
      Fresh();
      story::ScriptArgs args{};
      std::strncpy(args.name, command.name.data(), std::min(command.name.size(), story::kScriptNameBytes));
      for (int32_t& integer : args.integers) integer = e.value;
      if (e.fullStrings) {
        for (auto& s : args.strings) std::memcpy(s, fullString.data(), fullString.size());
      }
      RunCase(form, args);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Vocabulary, ArgumentExtremes, ::testing::Range<size_t>(0, story::kScriptVocabularySize), CaseName);

// Scene records hold what scripts, layouts and saves put there: one record at a time with every
// field at an extreme, then the story screen composed and stepped for a few frames.
class RecordExtremes : public HostileScene, public ::testing::WithParamInterface<int> {};

TEST_P(RecordExtremes, EveryFieldOfOneRecordAtAnExtreme) {
  const int record = GetParam();
  for (int32_t value : {INT_MIN, -1, INT_MAX}) {
    for (int32_t kind : {1, -1, value}) {
      SCOPED_TRACE("record " + std::to_string(record) + " at " + std::to_string(value) + ", kind " + std::to_string(kind));
      render::EffectRecord& r = record < render::EffectRecordCount
                                    ? render::EffectRecords[record]
                                    : render::ExtraEffectRecords[record - render::EffectRecordCount];
      r = {value, value, value, value, value, value, value, value, kind, value};
      for (int frame = 0; frame < 3; ++frame) {
        render::UpdateTimedAnimations();
        engine::RenderFrame();
      }
      r = {};
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scene, RecordExtremes,
                         ::testing::Range(0, render::EffectRecordCount + render::ExtraEffectRecordCount));

// The menu scripts' commands, the block openers among them, with the largest numbers a layout
// gives (never negative: the reader skips '-'), in every group, then a frame composed from the
// tables they filled.
std::vector<std::string_view> MenuNames() {
  std::vector<std::string_view> names;
  for (const screens::MenuCommand& command : screens::MenuVocabulary()) names.push_back(command.name);
  for (std::string_view opener : screens::MenuBlockOpeners()) names.push_back(opener);
  return names;
}

class LayoutExtremes : public HostileScene, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(LayoutExtremes, EveryValueInEverySlotInEveryGroup) {
  const std::string_view name = GetParam();
  const std::string block = "%SetMenu(1,2,3,4,5,6,7,8);%else;%SetObject(1,2,3,4,5,6,7,8);%endif;$";
  const std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(block.data()), block.size());
  Put("Data00.qvx", PictureArchiveBytes());
  for (int32_t value : {0, 1, 65'535, INT_MAX - 1, INT_MAX}) {
    for (int group = 0; group < 5; ++group) {
      SCOPED_TRACE(std::string(name) + " with " + std::to_string(value) + " in group " + std::to_string(group));
      engine::ResetGameState();
      engine::GameMode = 0;
      screens::LayoutCommand command;
      command.name = name;
      command.a.fill(value);
      screens::LayoutCursor cursor{image, 0};
      screens::RunMenuCommand(command, cursor, group);
      EXPECT_LE(cursor.position, image.size());
      engine::RenderFrame();
      engine::RunFlags.QuitFlag = 0;
      platform::TakeRaisedMessageBoxes();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MenuScripts, LayoutExtremes, ::testing::ValuesIn(MenuNames()),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                           std::string out = std::to_string(info.index) + "_";
                           for (char c : info.param) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return out;
                         });

}  // namespace
