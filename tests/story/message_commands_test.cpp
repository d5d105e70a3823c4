// The message commands on the story screen: cells, reveal speeds, page ends, the auto delay and
// the text joined after a click.
#include "MessageFixture.h"

#include "engine/LogicTick.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "sound/SoundSettings.h"
#include "story/GameVariables.h"

namespace {

using story::ScriptArgs;

// These tests call the message commands directly and read the result from global records, so a
// test puts back or sets by hand whatever its checks depend on. In the record behind Text(), the
// fields have meanings of their own: height is the number of cells, speed the number already
// revealed, sourceX the time unit per cell and width the start time of the reveal. Kind is 0x40
// while a reveal is pending and 1 once the text stands complete.
class MessageCommands : public MessageScene {};

TEST_F(MessageCommands, CellCountsAreCutAt78AndAnEmptyTextRaisesItsBox) {
  const struct {
    int glyphs, cells;
  } cases[] = {{1, 1}, {78, 78}, {79, 78}, {80, 78}};
  // 79 and 80 glyphs are cut to 78 cells without a message box; even a single glyph leaves the
  // text record awaited.
  for (const auto& c : cases) {
    EXPECT_EQ(story::SetMessage(Args({255, 255, 255, 0, 0}, Glyphs(c.glyphs))), 1);
    EXPECT_EQ(Text().height, c.cells) << c.glyphs;
    EXPECT_EQ(Text().kind, 0x40) << c.glyphs;
    EXPECT_EQ(render::AwaitedEffect, render::MessageTextRecord);
  }
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());

  // Kind is set by hand because the loop left it at 0x40; a 1 afterwards shows that the empty text
  // started no reveal. The command still returns 1.
  Text().kind = 1;
  engine::RunFlags.ScriptGoFlag = 1;
  EXPECT_EQ(story::SetMessage(Args({1, 2, 3, 0, 0}, "")), 1);
  EXPECT_EQ(Text().height, 0);
  EXPECT_EQ(Text().kind, 1) << "the kind stays as it was";
  const auto boxes = platform::TakeRaisedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, *platform::Utf8ToCp932("SetMessage命令の文字列がありません。"));
  EXPECT_EQ(boxes[0].caption, *platform::Utf8ToCp932("文字数エラー"));
  // Colours are stored blue first, so a text that was taken would have left 3 here.
  EXPECT_EQ(story::MessageRecords[0].textColor[0], 0) << "record 0 was reset, the text not taken";
}

TEST_F(MessageCommands, RecordZeroKeepsTheVoiceAndTakesTextAndColour) {
  // These four fields are filled beforehand to tell what SetMessage keeps from what it resets:
  // voice, sound effect and name plate survive, while layoutFlag goes back to 0.
  story::MessageRecords[0].voiceNumber = 7;
  story::MessageRecords[0].seNumber = 4;
  story::MessageRecords[0].namePlateIndex = 3;
  story::MessageRecords[0].layoutFlag = 1;
  const std::string text = texttest::Sjis("あ　い");
  story::SetMessage(Args({10, 20, 30, 0, 0}, text));
  const story::MessageRecord& m = story::MessageRecords[0];
  EXPECT_EQ(m.voiceNumber, 7);
  EXPECT_EQ(m.seNumber, 4);
  EXPECT_EQ(m.namePlateIndex, 3);
  EXPECT_EQ(m.layoutFlag, 0);
  // The arguments come as red, green, blue and are stored in reverse, so 10, 20, 30 puts 30 at
  // index 0 and 10 at index 2. The strip colour uses the same order.
  EXPECT_EQ(m.textColor[0], 30);
  EXPECT_EQ(m.textColor[2], 10);
  EXPECT_EQ(std::string(m.text), texttest::Sjis("あ") + "/s" + texttest::Sjis("い")) << "spaces kept as /s";
  const uint8_t* colour = render::FrameBuffers.TextStripColor;
  EXPECT_EQ(colour[0], 30);
  EXPECT_EQ(colour[2], 10);
  EXPECT_EQ(Text().x, 55);
}

// The rank picks the unit: 1, 3, 6 or 12. Rank 0 shows the text at once, and so does font flag 0
// when the message is read, the mode is 1 or a called scene is active; the unit then drops to 1
// whatever the rank. Font flag 1 keeps the rank's speed even for read text.
TEST_F(MessageCommands, RevealSpeedByFontRankReadMarksAndCalls) {
  story::SelectScenarioArchive(1);
  const struct {
    const char* what;
    int fontRank, fontFlag, mode;
    bool read, called;
    int32_t unit;
    bool atOnce;
  } cases[] = {
      {"rank 0", 0, 1, 0, false, false, 1, true},
      {"rank 1", 1, 1, 0, false, false, 3, false},
      {"rank 2", 2, 1, 0, false, false, 6, false},
      {"rank 3", 3, 1, 0, false, false, 12, false},
      {"read, font flag 0", 2, 0, 0, true, false, 1, true},
      {"read, font flag 1", 2, 1, 0, true, false, 6, false},
      {"mode 1, font flag 0", 3, 0, 1, false, false, 1, true},
      {"called scene, font flag 0", 1, 0, 0, false, true, 1, true},
      {"called scene, font flag 1", 1, 1, 0, false, true, 3, false},
  };
  for (const auto& c : cases) {
    screens::OptionSettings.FontRank = c.fontRank;
    screens::OptionSettings.FontFlag = c.fontFlag;
    engine::GameMode = c.mode;
    story::ReadFlags[0][0] = c.read ? 1 : 0;
    story::CallScriptRecord.active = c.called ? 1 : 0;
    story::SetMessage(Args({255, 255, 255, 0, 0}, Glyphs(10)));
    EXPECT_EQ(Text().sourceX, c.unit) << c.what;
    // At once means all 10 cells count as revealed and no start time is kept; otherwise the reveal
    // starts at cell 0 from the current time.
    EXPECT_EQ(Text().speed, c.atOnce ? 10 : 0) << c.what;
    EXPECT_EQ(Text().width, c.atOnce ? 0 : static_cast<int32_t>(platform::NowMs())) << c.what;
    EXPECT_EQ(Text().kind, 0x40) << c.what << ": the stepper ends the reveal";
  }
  story::ReadFlags[0][0] = 0;
}

TEST_F(MessageCommands, AStartCellRevealsFromThere) {
  screens::OptionSettings.FontRank = 2;
  screens::OptionSettings.FontFlag = 1;
  story::SetMessage(Args({255, 255, 255, 0, 5}, Glyphs(20)));
  EXPECT_EQ(Text().speed, 5);
  // No time has passed, so this step must add nothing to the five starting cells; after
  // Advance(60), rank 2 reveals exactly one more.
  render::StepEffectRecord();
  EXPECT_EQ(Text().speed, 5) << "five cells at once";
  Advance(60);
  render::StepEffectRecord();
  EXPECT_EQ(Text().speed, 6);
}

// Result 2 needs everything together: skipping, unread, SkipFlag 1 and mode 0. Mode 12 gives 0 and
// the other rows give 3. The click wait and the highlight box are set up the same way whatever the
// result.
TEST_F(MessageCommands, MoveAllResults) {
  story::SelectScenarioArchive(1);
  const struct {
    const char* what;
    int mode;
    bool skipping, read;
    uint8_t skipFlag;
    int result;
  } cases[] = {
      {"normal run", 0, false, false, 1, 3},
      {"skipping, unread, SkipFlag 1", 0, true, false, 1, 2},
      {"skipping, read", 0, true, true, 1, 3},
      {"skipping, unread, SkipFlag 0", 0, true, false, 0, 3},
      {"skipping in mode 1", 1, true, false, 1, 3},
      {"skipping above mode 1", 12, true, false, 1, 0},
  };
  for (const auto& c : cases) {
    engine::GameMode = c.mode;
    engine::RunFlags.AutoSkipFlag = c.skipping;
    story::ReadFlags[0][0] = c.read;
    screens::OptionSettings.SkipFlag = c.skipFlag;
    // Cleared for each row, so that kind and height can only come from this call.
    render::EffectRecords[render::HighlightBox] = {};
    EXPECT_EQ(story::MoveAll(Args({1, 0, 0})), c.result) << c.what;
    EXPECT_EQ(engine::RunFlags.ClickWaitCount, 1) << c.what;
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0) << c.what;
    EXPECT_EQ(render::EffectRecords[render::HighlightBox].kind, 1) << c.what;
    EXPECT_EQ(render::EffectRecords[render::HighlightBox].height, 32) << c.what;
  }
  story::ReadFlags[0][0] = 0;
  engine::RunFlags.AutoSkipFlag = 0;
  engine::GameMode = 0;
  // The loop left ScriptGoFlag at 0, so the 1 below shows that a count of 0 sets it again. The
  // second argument is what sets KeepVoiceMark.
  EXPECT_EQ(story::MoveAll(Args({0, 1, 0})), 3);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1) << "a count of 0 does not wait";
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0);
  EXPECT_EQ(story::KeepVoiceMark, 1);
  EXPECT_EQ(story::MoveAllInstant(Args({2})), engine::kInstantStop);
  EXPECT_EQ(engine::RunFlags.ClickWaitCount, 2);
}

// At 22 cells the delay is 800 times rank + 1, and the 23rd cell adds 25, 75 or 125 by rank: rank
// 2 gives 2400 + 125 = 2525. A voiced message gets 0, provided AutoWait and the switch of its
// character are both on.
TEST_F(MessageCommands, AutoModeDelay) {
  const struct {
    int rank, cells;
    bool voiced;
    int32_t delay;
  } cases[] = {
      {0, 22, false, 800},   {0, 23, false, 825},   {1, 22, false, 1600}, {1, 23, false, 1675},
      {2, 22, false, 2400},  {2, 23, false, 2525},  {0, 23, true, 0},     {2, 60, true, 0},
  };
  screens::OptionSettings.AutoWait = 1;
  sound::SoundSettings.on[sound::FirstVoiceSetting + 3] = 1;
  for (const auto& c : cases) {
    screens::OptionSettings.AutoRank = c.rank;
    story::MessageRecords[0].voiceNumber = c.voiced ? 9 : 0;
    story::MessageRecords[0].voiceCharacter = 3;
    EXPECT_EQ(story::AutoModeDelay(c.cells), c.delay) << c.rank << " " << c.cells << " " << c.voiced;
  }
  // Rank 2 and voice 9 remain from the last row, so each 2525 below is the unvoiced delay for 23
  // cells, with one condition for the voice removed at a time.
  sound::SoundSettings.on[sound::FirstVoiceSetting + 3] = 0;
  EXPECT_EQ(story::AutoModeDelay(23), 2525) << "the voice's switch is off";
  screens::OptionSettings.AutoWait = 0;
  sound::SoundSettings.on[sound::FirstVoiceSetting + 3] = 1;
  EXPECT_EQ(story::AutoModeDelay(23), 2525) << "AutoWait is off";
  // The number is far beyond the switch table, so it has to be checked before it is used as an
  // index.
  story::MessageRecords[0].voiceCharacter = 1'000'000;
  screens::OptionSettings.AutoWait = 1;
  EXPECT_EQ(story::AutoModeDelay(23), 2525) << "a character outside the switches has none";
  sound::SoundSettings.on[sound::FirstVoiceSetting + 3] = 0;
}

TEST_F(MessageCommands, AddMessageAfterAClickJoinsThePreviousMessage) {
  screens::OptionSettings.FontRank = 1;
  screens::OptionSettings.FontFlag = 1;
  // Each record carries its own index as voice number, which makes the shift visible: joining
  // moves every record down by one, so record 1 becomes the current message again and the message
  // number goes back from 12 to 11.
  for (int i = 1; i <= story::BacklogDepth; ++i) {
    story::CopyString512(story::MessageRecords[i].text, std::to_string(i));
    story::MessageRecords[i].voiceNumber = i;
  }
  story::CopyString512(story::MessageRecords[1].text, texttest::Sjis("あい"));
  story::MessageNumber = 12;
  // The two old cells are already revealed, so only the third is left to appear after the join;
  // the added text record keeps 2, the cell count before it.
  Text().height = 2;
  Text().speed = 2;
  EXPECT_EQ(story::AddMessage(Args({}, texttest::Sjis("う"))), 0);
  EXPECT_EQ(story::MessageNumber, 11);
  EXPECT_EQ(std::string(story::MessageRecords[0].text), texttest::Sjis("あいう"));
  EXPECT_EQ(story::MessageRecords[0].voiceNumber, 1);
  EXPECT_EQ(story::MessageRecords[1].voiceNumber, 2);
  EXPECT_EQ(story::MessageRecords[63].voiceNumber, 64);
  EXPECT_EQ(story::MessageRecords[64].voiceNumber, 64) << "record 64 keeps what it held";
  EXPECT_EQ(Text().height, 3);
  EXPECT_EQ(Text().speed, 2) << "the reveal goes on from where it was";
  EXPECT_EQ(Text().sourceX, 3);
  EXPECT_EQ(render::ExtraEffectRecords[render::AddedTextRecord].height, 2);
  EXPECT_EQ(render::ExtraEffectRecords[render::AddedTextRecord].kind, 1);
}

// Here record 0 itself is extended. Its 90 glyphs take 180 bytes, which leaves 19 of the 199; nine
// more two-byte glyphs fit, giving 198, and the last byte stays unused rather than holding half a
// glyph.
TEST_F(MessageCommands, JoinedTextsAreKeptTo199Bytes) {
  story::CopyString512(story::MessageRecords[0].text, Glyphs(90));
  Text().height = 78;
  story::AddMessage(Args({}, Glyphs(90)));
  EXPECT_EQ(std::strlen(story::MessageRecords[0].text), 198u) << "cut before a glyph that does not fit";
  EXPECT_EQ(Text().height, 78);
}

// A line takes 26 cells of two bytes, so the second line starts at byte 52 however short the first
// one is. The mark sits right behind the last glyph, at byte 4.
TEST_F(MessageCommands, RevealCopyMarksEarlyLineEnds) {
  story::SetMessage(Args({255, 255, 255, 0, 0}, texttest::Sjis("あい") + "/r" + texttest::Sjis("う")));
  EXPECT_EQ(std::string(story::RevealCopy, 4), texttest::Sjis("あい"));
  EXPECT_EQ(std::string(story::RevealCopy + 4, 2), "/r");
  EXPECT_EQ(std::string(story::RevealCopy + 52, 2), texttest::Sjis("う")) << "the next line's first cell";
}

TEST_F(MessageCommands, EraseMessageAndPositions) {
  Text().kind = 1;
  // Argument 0 clears the record within the call and returns 1; argument 2 returns 0 and leaves
  // the record in use under another kind.
  EXPECT_EQ(story::EraseMessage(Args({0})), 1);
  EXPECT_EQ(Text().kind, 0);
  Text().kind = 1;
  EXPECT_EQ(story::EraseMessage(Args({2})), 0);
  EXPECT_EQ(Text().kind, 0x20000000);
  EXPECT_EQ(Text().subKind, 2800);

  EXPECT_EQ(story::SetFontPosition(Args({40, 100})), 0);
  // The vertical argument counts upwards from the bottom, so 100 gives y = 476 and a larger value
  // raises the text. SetNamePosition below stores its y unchanged.
  EXPECT_EQ(Text().y, 600 - 24 - 100);
  EXPECT_EQ(screens::WindowLayout[15].enabled, 1);
  screens::WindowLayout[15].enabled = 0;
  story::SetMessage(Args({255, 255, 255, 0, 0}, Glyphs(2)));
  EXPECT_EQ(Text().x, 40) << "the override holds while the layout record is off";
  EXPECT_EQ(story::SetNamePosition(Args({7, 8})), 0);
  EXPECT_EQ(render::EffectRecords[render::NamePlateRecord].x, 7);
  EXPECT_EQ(screens::WindowLayout[16].y, 8);
}

TEST_F(MessageCommands, FastForwardFormsShowAtOnce) {
  screens::OptionSettings.FontRank = 3;
  // Cleared by hand so that the later check proves the instant form awaits nothing, unlike
  // SetMessage.
  render::AwaitedEffect = 0;
  EXPECT_EQ(story::SetMessageInstant(Args({255, 255, 255, 0, 0}, Glyphs(30))), 1);
  EXPECT_EQ(Text().kind, 1);
  EXPECT_EQ(Text().speed, 30);
  EXPECT_EQ(render::AwaitedEffect, 0);
  // The joined cells count as revealed too, 30 + 3 = 33, although rank 3 is the slowest reveal.
  EXPECT_EQ(story::AddMessageInstant(Args({}, Glyphs(3))), 1);
  EXPECT_EQ(Text().speed, 33);
  EXPECT_EQ(Text().kind, 1);
}

}  // namespace
