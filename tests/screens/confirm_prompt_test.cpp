// The Yes/No prompt: its hit table, what it draws, its sounds and the actions of Yes and No.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <filesystem>

#include "PromptFixture.h"
#include "lib/SaveFile.h"
#include "platform/TextCodec.h"
#include "screens/SaveScreen.h"
#include "story/ScenarioFixture.h"
#include "engine/Input.h"
#include "screens/String256.h"

namespace {

using namespace prompttest;
using screens::PromptState;

class ConfirmPrompt : public PromptFixture {};

// Pixels are stored blue, green, red, so the bytes are matched to the colour's fields in that
// order. Each channel may differ by 1.
bool Near(const uint8_t* bgr, tools::Rgb c) {
  return std::abs(bgr[0] - c.b) <= 1 && std::abs(bgr[1] - c.g) <= 1 && std::abs(bgr[2] - c.r) <= 1;
}

TEST_F(ConfirmPrompt, HitTableOfTheButtons) {
  enum Answer { Yes, No, Nothing };
  // The pairs sit on both sides of the edges. Yes takes columns 232 to 360 and rows 305 to 329
  // with both ends included, so x 360 hits and x 361 misses. No reaches from column 440 to 568 in
  // the same rows.
  const struct {
    int x, y;
    Answer answer;
  } cases[] = {
      {360, 329, Yes}, {232, 305, Yes}, {361, 329, Nothing}, {400, 320, Nothing}, {231, 310, Nothing},
      {300, 304, Nothing}, {300, 330, Nothing}, {440, 305, No}, {568, 329, No}, {569, 320, Nothing},
      {441, 306, No},  // where a right click answers
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    // The mode has to leave 70 before each case: Yes on the quit prompt stays in mode 70, and
    // OpenConfirmPrompt refuses to open over an open prompt.
    engine::GameMode = 0;
    engine::RunFlags.QuitFlag = 0;
    ASSERT_TRUE(screens::OpenConfirmPrompt(screens::kQuitPrompt, 0));
    ASSERT_EQ(engine::GameMode, 70);
    screens::ConfirmPromptClick(c.x, c.y);
    EXPECT_EQ(engine::RunFlags.QuitFlag, c.answer == Yes ? 1 : 0);
    // Yes and a miss both leave mode 70, so only QuitFlag tells them apart. No returns to mode 0,
    // the one the prompt was opened over.
    EXPECT_EQ(engine::GameMode, c.answer == No ? 0 : 70);
  }
}

TEST_F(ConfirmPrompt, NoPromptOverAMovieOrOverAPrompt) {
  engine::GameMode = 53;
  EXPECT_FALSE(screens::OpenConfirmPrompt(screens::kQuitPrompt, 0));
  EXPECT_EQ(engine::GameMode, 53);

  engine::GameMode = 0;
  ASSERT_TRUE(screens::OpenConfirmPrompt(screens::kQuitPrompt, 0));
  // The refused second prompt must not touch the first one's state, or Yes would then run the
  // action of a prompt that was never shown.
  EXPECT_FALSE(screens::OpenConfirmPrompt(screens::kTitleFadePrompt, 0));
  EXPECT_EQ(PromptState.action, screens::kQuitPrompt);
  // No still leads back out of the prompt.
  screens::ConfirmPromptClick(500, 320);
  EXPECT_EQ(engine::GameMode, 0);
}

TEST_F(ConfirmPrompt, NoRestoresTheModeAndTheHighlightBox) {
  engine::GameMode = 3;
  // The field values all differ, so a field that is lost or swapped while the prompt borrows the
  // highlight box shows up in the byte comparison below.
  const render::EffectRecord box{11, 22, 33, 44, 55, 66, 200, 3, 1, 9};
  render::EffectRecords[render::HighlightBox] = box;
  ASSERT_TRUE(screens::OpenConfirmPrompt(screens::kTitleFadePrompt, 0));
  EXPECT_EQ(PromptState.modeUnder, 3);
  EXPECT_EQ(PromptState.action, 1);
  screens::ConfirmPromptClick(450, 310);
  EXPECT_EQ(engine::GameMode, 3);
  const render::EffectRecord& back = render::EffectRecords[render::HighlightBox];
  EXPECT_EQ(std::memcmp(&back, &box, sizeof box), 0);
  // An action of 0 marks that no prompt is open.
  EXPECT_EQ(PromptState.action, 0);
  EXPECT_EQ(TakePlays(kClickEntry), 1);
}

TEST_F(ConfirmPrompt, TheBandTheQuestionAndTheLitButtonAreDrawn) {
  const struct {
    int action;
    bool altTitle;
    // Strip and action numbers are not the same: actions 14 and 24 share strip 4, and action 5
    // shows strip 5 or, with the alternative title text, strip 7.
    int strip;
  } cases[] = {{1, false, 1}, {2, false, 2}, {13, false, 3}, {14, false, 4}, {24, false, 4},
               {5, false, 5}, {5, true, 7}, {6, false, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    engine::GameMode = 0;
    // This has to come before the opening, because OpenConfirmPrompt turns action 5 into 7 there
    // and has the question drawn by the time it returns.
    screens::SetAltTitlePromptText(c.altTitle ? 1 : 0);
    Pointer(10, 10);
    ASSERT_TRUE(screens::OpenConfirmPrompt(c.action, 0));
    EXPECT_EQ(PromptState.action, c.altTitle ? 7 : c.action);
    // Opening alone already puts the band and the question into PromptSaveUnder. The buttons are
    // lit later, in the frame buffer, by DrawConfirmPrompt.
    const uint8_t* under = screens::PromptSaveUnder;
    // The band covers rows 252 to 347, which is 96 rows. Column 700 lies to the right of the
    // question strip, so the plain band colour is seen there.
    EXPECT_TRUE(Near(Pixel(under, 700, 252), tools::PromptBandColour()));
    EXPECT_TRUE(Near(Pixel(under, 5, 347), tools::PromptBandColour()));
    EXPECT_FALSE(Near(Pixel(under, 700, 251), tools::PromptBandColour()));
    EXPECT_FALSE(Near(Pixel(under, 700, 348), tools::PromptBandColour()));
    // The two strip pixels are opposite corners, (274, 268) and (529, 299), a box of 256 by 32.
    // Column 530 is band again.
    EXPECT_TRUE(Near(Pixel(under, 274, 268), tools::PromptStripColour(c.strip)));
    EXPECT_TRUE(Near(Pixel(under, 529, 299), tools::PromptStripColour(c.strip)));
    EXPECT_TRUE(Near(Pixel(under, 530, 299), tools::PromptBandColour()));
    screens::ConfirmPromptClick(450, 310);
  }
  screens::SetAltTitlePromptText(0);

  engine::GameMode = 0;
  ASSERT_TRUE(screens::OpenConfirmPrompt(screens::kQuitPrompt, 0));
  screens::ConfirmPromptHover(300, 310);
  screens::DrawConfirmPrompt();
  const uint8_t* frame = render::FrameBuffers.FrameBuffer;
  // The lit picture is 128 pixels wide, columns 232 to 359, while the hit box also takes column
  // 360.
  EXPECT_TRUE(Near(Pixel(frame, 232, 305), tools::PromptYesColour()));
  EXPECT_TRUE(Near(Pixel(frame, 359, 328), tools::PromptYesColour()));
  // One row more than the height: the art row below the button.
  EXPECT_TRUE(Near(Pixel(frame, 300, 329), tools::PromptStripColour(1)));
  EXPECT_TRUE(Near(Pixel(frame, 300, 330), tools::PromptBandColour()));
  screens::ConfirmPromptHover(500, 310);
  screens::DrawConfirmPrompt();
  EXPECT_TRUE(Near(Pixel(frame, 500, 310), tools::PromptNoColour()));
  // Lighting No must also put the band back over Yes. Without that both buttons would look lit
  // after the pointer crosses over.
  EXPECT_TRUE(Near(Pixel(frame, 300, 310), tools::PromptBandColour()));
  // Column 400 lies in the gap between the buttons, so the next draw leaves neither of them lit.
  screens::ConfirmPromptHover(400, 310);
  screens::DrawConfirmPrompt();
  EXPECT_TRUE(Near(Pixel(frame, 500, 310), tools::PromptBandColour()));
}

TEST_F(ConfirmPrompt, TheHoverSoundPlaysOncePerEntryIntoAButton) {
  Pointer(100, 100);
  ASSERT_TRUE(screens::OpenConfirmPrompt(screens::kQuitPrompt, 0));
  EXPECT_EQ(TakePlays(kPromptEntry), 1);
  const struct {
    // Moving within Yes is silent, and so is leaving No for the gap at 400. Coming back to No
    // sounds again because the gap ended the earlier hover, and going straight from No to Yes
    // counts as a new entry.
    int x, y, sounds;
  } moves[] = {{300, 310, 1}, {310, 320, 0}, {500, 310, 1}, {400, 310, 0}, {500, 310, 1}, {300, 310, 1}};
  for (const auto& m : moves) {
    SCOPED_TRACE(std::to_string(m.x));
    Pointer(m.x, m.y);
    engine::UpdateMouseHover();
    EXPECT_EQ(TakePlays(kHoverEntry), m.sounds);
  }
  // The pointer stays on Yes while the prompt closes and a new one opens under it.
  screens::ConfirmPromptClick(500, 310);
  EXPECT_EQ(engine::GameMode, 0);
  ASSERT_TRUE(screens::OpenConfirmPrompt(screens::kQuitPrompt, 0));
  // The prompt is closed by a click given at (500, 310), but the pointer itself is still at (300,
  // 310). The hover is silent since the pointer did not enter the button anew, yet the button is
  // highlighted.
  engine::UpdateMouseHover();
  EXPECT_EQ(TakePlays(kHoverEntry), 0);
  EXPECT_EQ(render::EffectRecords[render::HighlightBox].kind, 1);
}

TEST_F(ConfirmPrompt, ThePointerIsPutOnAButton) {
  screens::MoveCursorToConfirmButton(0);
  // Both targets lie 63 columns and 15 rows inside their button: 232 + 63 = 295 for Yes, 440 + 63
  // = 503 for No, and 305 + 15 = 320.
  EXPECT_EQ(platform::CursorPos().x, 295);
  EXPECT_EQ(platform::CursorPos().y, 320);
  screens::MoveCursorToConfirmButton(1);
  EXPECT_EQ(platform::CursorPos().x, 503);
  EXPECT_EQ(platform::CursorPos().y, 320);
}

TEST_F(ConfirmPrompt, YesSoundsTheClickExceptForQuit) {
  ASSERT_TRUE(screens::OpenConfirmPrompt(screens::kQuitPrompt, 0));
  TakePlays(kPromptEntry);
  screens::ConfirmPromptClick(300, 310);
  EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
  EXPECT_EQ(TakePlays(kClickEntry), 0);

  engine::RunFlags.QuitFlag = 0;
  // The quit answer left mode 70 behind, which would block the next opening. Mode 51 then also
  // shows that Yes on the save prompt returns to the mode under it.
  engine::GameMode = 51;
  ASSERT_TRUE(screens::OpenConfirmPrompt(screens::kSavePrompt, 3));
  screens::ConfirmPromptClick(300, 310);
  EXPECT_EQ(TakePlays(kClickEntry), 1);
  EXPECT_EQ(engine::GameMode, 51);
  EXPECT_EQ(PromptState.action, 0);
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
}

TEST_F(ConfirmPrompt, TitleAndLoadActionsStartTheirFades) {
  const struct {
    int action;
    // The cast is needed because 0x80000000 does not fit a positive int32_t; the kind is the value
    // with just the sign bit set.
    int32_t record, kind;
    int awaited;
  } cases[] = {{screens::kTitleFadePrompt, 10, static_cast<int32_t>(0x80000000u), 10},
               {screens::kTitleNowPrompt, 10, 0x4000, 10},
               {screens::kQuickLoadPrompt, 25, 0x40000000, 25}};
  // The quick load asks for a save that can be read.
  scenario_test::UseStoryScripts({"%SetFlag(1);"});
  tools::SaveFileContents quick;
  quick.slotLayout = false;
  std::filesystem::create_directory("data");
  ASSERT_TRUE(tools::WriteFileBytes("data/save99.qvx", tools::SaveFileBytes(quick)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    engine::GameMode = 0;
    // The first two cases use the same record, 10, so a kind left from the case before could hide
    // a fade that was never started.
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    ASSERT_TRUE(screens::OpenConfirmPrompt(c.action, 0));
    screens::ConfirmPromptClick(300, 310);
    EXPECT_EQ(engine::GameMode, 8);
    EXPECT_EQ(render::AwaitedEffect, c.awaited);
    EXPECT_EQ(render::EffectRecords[c.record].kind, c.kind);
    EXPECT_EQ(PromptState.action, 0);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
  }
  // The quick load case leaves 25 in this global, while other tests expect 0 there.
  render::AwaitedEffect = 0;
}

// A load whose save can't be read: the prompt closes as No does, the box says so, nothing else.
TEST_F(ConfirmPrompt, ALoadOfASaveThatCantBeReadClosesAsNoAndSaysSo) {
  scenario_test::UseStoryScripts({"%SetFlag(1);"});
  std::filesystem::create_directory("data");
  // The file exists but its three bytes are no save, so a check for existence alone would let the
  // load go ahead.
  ASSERT_TRUE(tools::WriteFileBytes("data/save03.qvx", std::vector<uint8_t>{1, 2, 3}));
  // The prompt's second argument is an index, not a save number: menu item 2 and save screen
  // button 5 both carry 3, which leads to save03.
  screens::MenuItemTable[2].label = 3;
  screens::SaveScreenButtonTable[5].value = 3;
  for (const int action : {screens::kQuickLoadPrompt, screens::kMenuLoadPrompt, screens::kLoadPrompt}) {
    SCOPED_TRACE(action);
    engine::GameMode = 0;
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    // Boxes raised earlier are dropped, so the count of 1 below belongs to this case alone.
    platform::TakeRaisedMessageBoxes();
    ASSERT_TRUE(screens::OpenConfirmPrompt(action, action == screens::kLoadPrompt ? 5 : 2));
    screens::ConfirmPromptClick(300, 310);
    EXPECT_EQ(engine::GameMode, 0);
    EXPECT_EQ(PromptState.action, 0);
    EXPECT_EQ(render::AwaitedEffect, 0);
    EXPECT_EQ(render::EffectRecords[render::ScreenTransitionRecord].kind, 0);
    EXPECT_EQ(render::EffectRecords[render::QuickButtonArea].kind, 0);
    const auto boxes = platform::TakeRaisedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box text is held in code page 932 and is converted before it is compared with the UTF-8
    // literal.
    EXPECT_EQ(platform::Cp932ToUtf8(boxes[0].text), "セーブデータを読み込めません。");
  }
  screens::SaveScreenButtonTable[5] = {};
}

TEST_F(ConfirmPrompt, TheRetryFolderIsBounded) {
  const std::string longName(300, 'a');
  screens::SetExploreRetryFolder(longName.c_str());
  // Of 300 characters 259 are kept, followed by the terminator.
  EXPECT_EQ(std::string(PromptState.folder), std::string(259, 'a'));
  // The shorter name must end with its own terminator, or the tail of the long one would still
  // follow it.
  screens::SetExploreRetryFolder("movie");
  EXPECT_STREQ(PromptState.folder, "movie");
}

TEST(String256, CopiesAndFormatsWithinTheBound) {
  char text[256];
  screens::CopyString256(text, std::string(300, 'x'));
  // The terminator takes one of the 256 bytes, which leaves 255 for text.
  EXPECT_EQ(std::string(text), std::string(255, 'x'));
  // A double-byte character that would straddle the bound is left out whole.
  const std::string kanji = std::string(254, 'x') + "\x82\xa0";
  screens::CopyString256(text, kanji);
  // 254 bytes plus a two-byte character make 256, one more than fits. Copying just its first byte
  // would leave half a character at the end.
  EXPECT_EQ(std::string(text), std::string(254, 'x'));
  EXPECT_EQ(screens::FormatString256(text, "save%.2d.qvx", 7), 10);
  EXPECT_STREQ(text, "save07.qvx");
  EXPECT_EQ(screens::FormatString256(text, "%s", kanji.c_str()), 254);
  // The result is the length actually stored, 255, and not the 400 that snprintf would report for
  // the whole text.
  EXPECT_EQ(screens::FormatString256(text, "%s%s", std::string(200, 'y').c_str(), std::string(200, 'z').c_str()),
            255);
}

}  // namespace
