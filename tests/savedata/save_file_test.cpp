/*
 * Checks saves from both ends: first the byte codec alone, then whole saves and loads through the
 * running game state. Many input files come from SaveFileBytes, a writer separate from the
 * savedata code, so a mistake shared by encoder and decoder still shows. Loading can take two
 * steps: a prepare call reads and checks the file and holds its bytes, then the load call restores
 * them; without a prepare the load call reads the file itself. The fixture's scripts number their
 * commands, which lets a test read the resume point from the script text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "SaveFixture.h"
#include "engine/Commands.h"
#include "lib/FileBytes.h"
#include "movie/MovieControl.h"
#include "platform/EventLog.h"
#include "render/ScenePictures.h"
#include "savedata/QuickSave.h"
#include "savedata/SaveFile.h"
#include "savedata/SaveLayout.h"
#include "savedata/SaveSlot.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"
#include "story/Commands.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"
#include "story/MessageWindow.h"
#include "story/ScenarioStore.h"
#include "story/ScriptControl.h"

namespace {

using render::EffectRecords;
using savetest::SaveFixture;
using tools::SaveFileContents;

std::vector<uint8_t> Read(const std::string& path) { return *tools::ReadFileBytes(path); }

// Overwrites four bytes in place and applies no key: a caller that patches a keyed field has to
// XOR the value first.
void Put32(std::vector<uint8_t>& bytes, size_t at, int32_t v) { savedata::PutLe32(bytes, at, v); }

// The number of the next command the reader takes from script 0 (%SetFlag(n);) or 1 (%SetCount(n,1);).
int NextCommand() {
  const std::string_view rest = scenario_test::Rest();
  const size_t at = rest.find('(', rest.find('%'));
  // Three characters are enough for the scripts' numbers, and stoi stops at the first one that is
  // no digit: "10)" gives 10 and "2,1" gives 2.
  return std::stoi(std::string(rest.substr(at + 1, 3)));
}

TEST(SavePairs, ValuesUpTo65279SurviveAndTheRestWrap) {
  struct Case {
    int32_t value;
    uint8_t first, second;
    int32_t back;
  };
  // A pair counts in base 255, value = first x 255 + second: 300 is 1 and 45, and the largest is
  // 255 x 255 + 254 = 65'279. One more would need a first of 256, which wraps to 0 in its byte.
  for (const Case c : {Case{0, 0, 0, 0}, Case{254, 0, 254, 254}, Case{255, 1, 0, 255}, Case{300, 1, 45, 300},
                       Case{65'279, 255, 254, 65'279}, Case{65'280, 0, 0, 0}}) {
    SCOPED_TRACE(c.value);
    const auto pair = savedata::EncodePair(c.value);
    EXPECT_EQ(pair[0], c.first);
    EXPECT_EQ(pair[1], c.second);
    EXPECT_EQ(savedata::DecodePair(pair[0], pair[1]), c.back);
  }
}

// A save of every kind of field, from the independent writer.
SaveFileContents Busy(bool slot) {
  SaveFileContents c;
  c.slotLayout = slot;
  c.mode = 1;
  c.gameFlags[3] = 1;
  c.gameCounts[7] = 200;
  c.script = 1;
  c.commandCounter = 2;
  c.title = "A title";
  // Like the message number 1000 below, this does not fit in one byte, so a field that loses its
  // upper half comes back wrong.
  c.background = 300;
  c.systemParts = 2;
  c.music = 0;
  c.namePlate = 7;
  c.menuScript = 4;
  c.messageNumber = 1000;
  c.voice = 9;
  c.windowStyle = 21;
  c.records[5] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 10};
  c.records[3] = {0, 0, 0, 0, 800, 600, 255, 1, 1, 0};
  // The negative values show whether a 32-bit field keeps its sign through the file's key.
  c.records[102] = {-1, 2, -3, 4, 0, 0, 255, 0, 0, 9};
  c.records[41] = {0, 0, 0, 0, 0, 0, 0, 0, 0, -7};
  c.stamp = {2001, 3, 3, 7, 9, 5, 30, 123};
  c.thumbnail.assign(147'456, 0);
  // The pattern repeats only every 256 bytes, so a thumbnail copied a few bytes off its place does
  // not compare equal.
  for (size_t i = 0; i < c.thumbnail.size(); ++i) c.thumbnail[i] = static_cast<uint8_t>(i * 31);
  c.randomSeEntries = {5, 6};
  c.randomSeCount = 2;
  c.randomSeMode = 1;
  c.movieName = "movie.dat";
  c.bgEffects = {0, 3};
  return c;
}

TEST(SaveCodec, BothLayoutsDecodeAndEncodeBackToTheSameBytes) {
  for (const bool slot : {true, false}) {
    SCOPED_TRACE(slot);
    const std::vector<uint8_t> bytes = tools::SaveFileBytes(Busy(slot));
    const auto kind = slot ? savedata::SaveLayoutKind::Slot : savedata::SaveLayoutKind::Quick;
    // The slot layout is 147'472 bytes longer than the quick one: the 147'456 of the thumbnail and
    // 16 more.
    ASSERT_EQ(bytes.size(), slot ? 160'790u : 13'318u);
    const auto image = savedata::DecodeSave(bytes, kind);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->commandCounter, 2);
    EXPECT_EQ(image->background, 300);
    EXPECT_EQ(image->fade.x, -1) << "the fade's key taken off on the whole number";
    EXPECT_EQ(image->fade.sourceX, -3);
    EXPECT_EQ(image->fade.speed, 9);
    EXPECT_EQ(image->layers[1].speed, -7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->title)), "A title");
    // Comparing the whole file also catches a field that is dropped or misplaced but has no check
    // of its own above.
    EXPECT_EQ(savedata::EncodeSave(*image, kind), bytes);
    // A size other than the layout's is no save of it.
    EXPECT_FALSE(savedata::DecodeSave(std::span(bytes).first(bytes.size() - 1), kind));
  }
}

class SaveFiles : public SaveFixture {
 protected:
  // A game in script 0 at counter 6, with state in most saved fields.
  void Play() {
    story::CurrentScriptNumber = 0;
    story::CommandCounter = 6;
    story::MessageNumber = 3;
    story::GameVariables.GameFlags[2] = 1;
    story::GameVariables.GameCounts[5] = 9;
    std::strcpy(story::SaveTitle, "Chapter");
    EffectRecords[render::BackgroundRecord] = {0, 0, 0, 0, 0, 0, 255, 3, 1, 0};
    EffectRecords[render::MessageWindowRecord] = {0, 434, 0, 0, 800, 166, 255, 0, 1, 0};
    EffectRecords[render::SlotARecord] = {0, 0, 0, 0, 800, 600, 255, 2, 1, 0};
    EffectRecords[render::WindowStyleRecord] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    story::MessageRecords[0].voiceNumber = 0;
    // The pictures the records name, as the commands would have loaded them.
    const auto& fb = render::FrameBuffers;
    // The numbers repeat the subKind of the records above: screen picture 3 for the background,
    // sprite 2 for slot A. Records and buffers have to agree, as they would in a running game.
    render::LoadScreenPicture(fb.BackgroundBuffer, 0, 3);
    render::LoadSprite(0, fb.SystemPartsPicture, fb.SystemPartsMask, 800, 600);
    render::LoadSprite(2, fb.SlideshowBuffer, fb.SlideshowMask, 800, 600);
    story::SetDefaultWindowLayout();
    // Mode 1 makes a load resume at the saved command itself; modes 0 and 12 would go further
    // back.
    engine::GameMode = 1;
  }
};

TEST_F(SaveFiles, SavedLoadedAndSavedAgainTheSameBytesButTheResumedCounter) {
  Play();
  ASSERT_TRUE(savedata::SaveQuick(savedata::QuickSavePath));
  ASSERT_TRUE(savedata::SaveSlot(4));
  const std::vector<uint8_t> quick = Read("data/save99.qvx");
  const std::vector<uint8_t> slot = Read("data/save04.qvx");
  ASSERT_EQ(quick.size(), 13'318u);
  ASSERT_EQ(slot.size(), 160'790u);
  EXPECT_TRUE(std::equal(quick.begin(), quick.begin() + 10'958, slot.begin())) << "the layouts share their head";
  // The last 2'360 bytes are shared too. The slot's extra bytes lie between head and tail, so a
  // tail field sits 147'472 bytes later in a slot than in a quick save.
  EXPECT_TRUE(std::equal(quick.begin() + 10'958, quick.end(), slot.begin() + 158'430));

  for (const auto& [path, bytes] : {std::pair{std::string("data\\save99.qvx"), quick}, {"data\\save04.qvx", slot}}) {
    SCOPED_TRACE(path);
    const bool isSlot = bytes.size() == slot.size();
    // Without the reset the second save could repeat what Play left in memory, even if the load
    // restored nothing.
    engine::ResetGameState();
    ASSERT_TRUE(isSlot ? savedata::LoadSlot(4) : savedata::LoadQuick(path));
    // GameMode 1 resumes at the saved command, the counter one below it.
    EXPECT_EQ(story::CommandCounter, 5);
    EXPECT_EQ(NextCommand(), 6);
    EXPECT_EQ(engine::ReturnMode, 1);
    EXPECT_STREQ(story::SaveTitle, "Chapter");
    EXPECT_EQ(render::FrameBuffers.BackgroundBuffer[0], savetest::PictureColour(3).b);
    // The load leaves the counter at 5 with command 6 still to run. No command runs here, so
    // counter and mode are set by hand; otherwise the files would differ in the counter.
    story::CommandCounter = 6;
    engine::GameMode = 1;
    ASSERT_TRUE(isSlot ? savedata::SaveSlot(4) : savedata::SaveQuick(path));
    std::vector<uint8_t> again = Read(isSlot ? "data/save04.qvx" : "data/save99.qvx");
    EXPECT_EQ(again, bytes);
  }
}

TEST_F(SaveFiles, EachWriteIsLoggedAndTheAutomaticSaveHoldsTheCommandBefore) {
  Play();
  const story::ScriptArgs none{};
  story::AutoSave(none);
  // The counter is one lower in the file only: 5 is stored while the game itself still stands at
  // 6.
  EXPECT_EQ(story::CommandCounter, 6);
  const auto image = savedata::DecodeSave(Read("data/Auto.qvx"), savedata::SaveLayoutKind::Quick);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->commandCounter, 5);
  // The log is closed so that its lines can be read back, and opened again below so that it is in
  // use as before when the test ends.
  platform::CloseEventLog();
  std::ifstream log(root_ / "events.txt");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("\twrite\tdata\\Auto.qvx\t13318\n"), std::string::npos) << text.str();
  platform::OpenEventLog((root_ / "events.txt").string());
}

TEST_F(SaveFiles, AFakeResumePointGoesIntoTheFileOnly) {
  Play();
  movie::FakeResumePoint = {3, 1, 0x10000000};
  ASSERT_TRUE(savedata::SaveQuick(savedata::QuickSavePath));
  const std::vector<uint8_t> bytes = Read("data/save99.qvx");
  // The fake point's 3 takes the place of counter 6 in the file, and its last value lands in the
  // movie record that starts at 11'054. The counter and the movie record in memory keep their own
  // values.
  EXPECT_EQ(savedata::DecodePair(bytes[202], bytes[203]), 3);
  EXPECT_EQ(savedata::GetLe32(bytes, 11'054 + 96), 0x10000000);
  EXPECT_EQ(story::CommandCounter, 6);
  EXPECT_EQ(savedata::GetLe32(std::span<const uint8_t>(movie::BackgroundMovieRecord), 96), 0);
}

TEST_F(SaveFiles, AWriteThatFailsReportsItAndLeavesWhatWasThere) {
  Play();
  // A folder where the file should be: the rename over it fails.
  std::filesystem::create_directories("data/save99.qvx/kept");
  // The failed save also has to remove its temporary file, or the listing below would find a
  // second entry.
  EXPECT_FALSE(savedata::SaveQuick(savedata::QuickSavePath));
  EXPECT_TRUE(std::filesystem::is_directory("data/save99.qvx/kept"));
  for (const auto& entry : std::filesystem::directory_iterator("data"))
    EXPECT_EQ(entry.path().filename(), "save99.qvx") << "no temporary file is left";
  EXPECT_FALSE(savedata::SaveSlot(99)) << "99 is the quick save's file";
  EXPECT_FALSE(savedata::SaveSlot(-1));
}

// The resume point by the saved mode and voice flag, for a save at counter 6 of script 0.
TEST_F(SaveFiles, TheLoadResumesByTheSavedModeAndVoice) {
  struct Case {
    int mode, voiceFlag;
    // What the load should leave. The counter is the number of commands already passed, so next is
    // counter + 1 in each row.
    int returnMode, counter, next;
  };
  const Case cases[] = {
      {0, 0, 0, 4, 5},   // one command before the saved one
      {0, 1, 0, 2, 3},   // a voiced page: three before
      {12, 0, 12, 4, 5}, {12, 1, 12, 2, 3},
      {5, 0, 0, 4, 5},   // the hidden window loads as mode 0
      {1, 1, 1, 5, 6},   // other modes: at the saved command
      {40, 0, 40, 0, 1}, // no skipping: the movie's start (script 0, counter 0) instead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " voice " << c.voiceFlag);
    SaveFileContents f;
    f.mode = c.mode;
    f.voiceFlag = c.voiceFlag;
    // From 6, resuming at the saved command gives counter 5, one command earlier gives 4 and three
    // earlier gives 2. Script 0 has ten commands, so each of these exists.
    f.commandCounter = 6;
    Write("data/save02.qvx", tools::SaveFileBytes(f));
    engine::ResetGameState();
    ASSERT_TRUE(savedata::PrepareSlotLoad(2));
    ASSERT_TRUE(savedata::LoadSlot(2));
    EXPECT_EQ(engine::ReturnMode, c.returnMode);
    EXPECT_EQ(story::CommandCounter, c.counter);
    EXPECT_EQ(story::GetScenarioArchive(), 1);
    EXPECT_EQ(NextCommand(), c.next);
    EXPECT_EQ(story::MessageRecords[0].voiceNumber, c.voiceFlag) << "the flag byte becomes the voice number";
  }
}

TEST_F(SaveFiles, FieldsTheLoadTurnsIntoState) {
  SaveFileContents f;
  f.mode = 1;
  f.commandCounter = 1;
  // A flag is not taken over as the raw byte: 0x7F loads as 1.
  f.gameFlags[0] = 0x7F;
  f.gameFlags[1] = 1;
  f.records[5] = {0, 434, 0, 0, 800, 166, 255, 0, 1 | 0x10, 0};
  f.namePlate = 7;
  f.windowStyle = 41;  // style 20, shown
  Write("data/save01.qvx", tools::SaveFileBytes(f));
  // Cleared first, so that the 1 expected below can only come from the load.
  EffectRecords[render::WindowOptionRecord].kind = 0;
  ASSERT_TRUE(savedata::LoadSlot(1));
  EXPECT_EQ(story::GameVariables.GameFlags[0], 1);
  EXPECT_EQ(story::GameVariables.GameFlags[1], 1);
  EXPECT_EQ(story::GameVariables.GameFlags[2], 0);
  EXPECT_EQ(EffectRecords[render::MessageWindowRecord].kind, 1) << "bit 0x10 only in the file";
  EXPECT_EQ(EffectRecords[render::WindowOptionRecord].kind, 1);
  const render::EffectRecord& plate = EffectRecords[render::NamePlateRecord];
  EXPECT_EQ(plate.subKind, 7);
  EXPECT_EQ(story::MessageRecords[0].namePlateIndex, 7);
  // Plate 7 is cut from column 2 and row 1, both counted from zero, in cells of 136 x 34: 2 x 136
  // = 272 across and 34 down.
  EXPECT_EQ(plate.sourceX, 2 * 136);
  EXPECT_EQ(plate.sourceY, 34);
  EXPECT_EQ(EffectRecords[render::WindowStyleRecord].subKind, 20);
  EXPECT_EQ(EffectRecords[render::ChartPartRecord].kind, 1);
  EXPECT_EQ(EffectRecords[render::QuickButtonArea].x, 670);
  EXPECT_EQ(EffectRecords[render::BackgroundRecord].kind, 1);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
}

TEST_F(SaveFiles, AnObjectPartsSpritePastEveryArchiveDecodesNothing) {
  // The second number overflows an int32_t as soon as 1502 or more is added to it, the first with
  // any addition above zero. The load must succeed for all three numbers.
  for (const int32_t sprite : {INT32_MAX, INT32_MAX - 1501, -5}) {
    SCOPED_TRACE(sprite);
    SaveFileContents f;
    f.mode = 1;
    f.commandCounter = 1;
    f.records[render::OverlayPictureRecord] = {0, 0, 0, 0, 10, 10, 255, sprite, 1, 0};
    Write("data/save03.qvx", tools::SaveFileBytes(f));
    ASSERT_TRUE(savedata::LoadSlot(3));
    // The picture still gets the record's width of 10, so the buffers exist although no sprite was
    // decoded into them.
    ASSERT_EQ(render::ObjectPartsPicture.width, 10);
    EXPECT_EQ(render::ObjectPartsPicture.pixels[0], 0);
    EXPECT_EQ(render::ObjectPartsPicture.mask[0], 0);
  }
}

TEST_F(SaveFiles, MusicZeroStartsNothingAndAnyOtherNumberPlays) {
  for (const int music : {0, 2}) {
    SCOPED_TRACE(music);
    SaveFileContents f;
    f.music = music;
    f.mode = 1;
    Write("data/save00.qvx", tools::SaveFileBytes(f));
    // Discards what was recorded so far, so that the list taken after the load holds only what the
    // load started.
    Plays();
    ASSERT_TRUE(savedata::LoadSlot(0));
    EXPECT_EQ(sound::SoundSettings.currentMusicNumber, music);
    const std::vector<std::string> plays = Plays();
    EXPECT_EQ(plays.size(), music == 0 ? 0u : 1u);
    if (music) {
      EXPECT_EQ(plays[0].substr(0, 12), "data05.qvx 2");
    }
  }
}

// Each refused file: the load is not held, the box is up, and the game is as it was.
TEST_F(SaveFiles, ADamagedSaveIsRefusedWholeBeforeAnythingChanges) {
  using Patch = std::function<void(std::vector<uint8_t>&)>;
  // Mode and title bytes are stored XORed with this value, so a patch applies it for the reader to
  // see 50 or 'x'. The script, message and counter pairs are patched as plain bytes.
  const uint8_t a = 0x53;
  // Offsets in the slot layout. They all lie behind the thumbnail, so none of them fits a quick
  // save.
  const size_t title = 158'430, record = 158'526, animation = 158'626, randomSe = 158'674, bgNames = 159'454 + 60;
  // Each patch breaks a rule in a file that is otherwise good. Pairs are in base 255: 2 and 90
  // make script 600, 4 and 4 make message 1024, 0 and 11 make a counter past the ten commands of
  // script 0. The name cases fill the whole field, which leaves no room for an ending zero.
  const std::vector<std::pair<const char*, Patch>> cases = {
      {"one byte short", [](auto& b) { b.pop_back(); }},
      {"one byte more", [](auto& b) { b.push_back(0); }},
      {"mode 50", [&](auto& b) { b[0] = 50 ^ a; }},
      {"mode 70", [&](auto& b) { b[0] = 70 ^ a; }},
      {"script 2 not in the archive", [&](auto& b) { b[title + 51] = 2; }},
      {"script 600", [&](auto& b) { b[title + 50] = 2, b[title + 51] = 90; }},
      {"message 1024", [](auto& b) { b[10'953] = 4, b[10'954] = 4; }},
      {"counter past its script", [](auto& b) { b[202] = 0, b[203] = 11; }},
      {"title not ended", [&](auto& b) { std::fill_n(b.begin() + title, 48, uint8_t{'x' ^ a}); }},
      {"movie name not ended", [&](auto& b) { std::fill_n(b.begin() + record + 48, 48, uint8_t{'x'}); }},
      {"voice archive name not ended", [&](auto& b) { std::fill_n(b.begin() + bgNames + 255, 255, uint8_t{'x'}); }},
      {"frame table frame 32", [](auto& b) { Put32(b, 462 + 1'176 * 2, 32); }},
      {"frame table last frame -1", [](auto& b) { Put32(b, 462 + 20, -1); }},
      {"animation frame count 129", [&](auto& b) { Put32(b, animation + 16 + 4, 129); }},
      {"slot frame index 128", [](auto& b) { Put32(b, 278 + 32, 0x2000), Put32(b, 278 + 36, 128); }},
      {"random sound effects count 11", [&](auto& b) { Put32(b, randomSe + 44, 11); }},
      {"random sound effects on without entries", [&](auto& b) { Put32(b, randomSe + 52, 1); }},
      {"object parts wider than the screen",
       [](auto& b) { Put32(b, 158'730 + 16, 801), Put32(b, 158'730 + 20, 10), Put32(b, 158'730 + 28, 1); }},
      {"free parts taller than the screen",
       [](auto& b) {
         // Width and height of this record are keyed with 0xE1, while subKind at 28 and kind at 32
         // are plain. The width of 10 fits, so the refusal can only come from a height of 601 on a
         // screen of 600.
         Put32(b, 158'850 + 16, 10 ^ 0xE1), Put32(b, 158'850 + 20, 601 ^ 0xE1), Put32(b, 158'850 + 28, 1),
             Put32(b, 158'850 + 32, 1);
       }},
  };
  SaveFileContents f;
  f.mode = 1;
  // The last command of script 0: the good file sits right at the limit that the counter of 11
  // above passes.
  f.commandCounter = 10;
  const std::vector<uint8_t> good = tools::SaveFileBytes(f);
  Write("data/save05.qvx", good);
  // This also leaves a checked load held, which the first refused file has to drop.
  ASSERT_TRUE(savedata::PrepareSlotLoad(5)) << "the unpatched file loads";
  for (const auto& [what, patch] : cases) {
    SCOPED_TRACE(what);
    // A fresh copy for each case, so that no patch is still there when the next one is tried.
    std::vector<uint8_t> bytes = good;
    patch(bytes);
    Write("data/save05.qvx", bytes);
    // Marks of the running game. A load that began to restore before all its checks were done
    // would overwrite the flag or the return mode.
    story::GameVariables.GameFlags[9] = 1;
    engine::ReturnMode = 3;
    // Empties the list, so that the count below is the single box of this refusal.
    platform::TakeRaisedMessageBoxes();
    EXPECT_FALSE(savedata::PrepareSlotLoad(5));
    EXPECT_FALSE(savedata::HoldsCheckedLoad("data\\save05.qvx"));
    ASSERT_EQ(platform::TakeRaisedMessageBoxes().size(), 1u);
    // With nothing held, the load reads the file itself and must refuse it by the same checks.
    EXPECT_FALSE(savedata::LoadSlot(5));
    EXPECT_EQ(story::GameVariables.GameFlags[9], 1);
    EXPECT_EQ(engine::ReturnMode, 3);
  }
  std::filesystem::remove("data/save05.qvx");
  EXPECT_FALSE(savedata::PrepareSlotLoad(5)) << "a missing file";
  EXPECT_FALSE(savedata::PrepareQuickLoad());
  // One box for each of the two missing files. A box left behind by the last refused LoadSlot
  // would make it three.
  EXPECT_EQ(platform::TakeRaisedMessageBoxes().size(), 2u);
}

TEST_F(SaveFiles, TheLoadRestoresTheCheckedBytesEvenWhenTheFileChangesMeanwhile) {
  SaveFileContents f;
  f.mode = 1;
  f.commandCounter = 3;
  Write("data/save07.qvx", tools::SaveFileBytes(f));
  ASSERT_TRUE(savedata::PrepareSlotLoad(7));
  // Three bytes are no save of either layout, so the next load can succeed only from the bytes
  // held since the prepare call.
  Write("data/save07.qvx", {1, 2, 3});
  ASSERT_TRUE(savedata::LoadSlot(7));
  // Mode 1 again resumes one below the saved counter: 3 becomes 2.
  EXPECT_EQ(story::CommandCounter, 2);
  EXPECT_FALSE(savedata::LoadSlot(7)) << "once restored, the next load reads the file again";
}

}  // namespace
