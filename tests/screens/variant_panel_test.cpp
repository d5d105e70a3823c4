/*
 * Sets up the picture-variant panel from a nine-number record and a layout section, then drives it
 * by hover, click and draw calls. Button states live in story::OmakeFlags, and the background and
 * character variants are picked by those flags. A click flips one flag and reloads the picture
 * last picked through the panel if another variant now matches. Hovering only decides whether the
 * buttons should show; each DrawVariantPanel call moves their fade one step. The panel has to be
 * opened before its mode is switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameMode.h"
#include "platform/TextCodec.h"
#include "render/CharacterLayers.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "screens/ConfirmPrompt.h"
#include "screens/MenuScreenFixture.h"
#include "screens/VariantPanel.h"

using menu_screen_test::Bgr;
using screens::VariantPanelState;

namespace {

// These are in blue, green, red order, while the tools pictures below take red, green, blue.
constexpr Bgr kBlue{255, 0, 0}, kRed{0, 0, 255}, kGreen{0, 255, 0};

// Panel (100, 400, 400 x 60), buttons on OmakeFlags page 1 from 10, its own flags at GameFlags 20.
constexpr int kPage = 1, kBase = 10, kOwn = 20;

class VariantPanel : public menu_screen_test::MenuScreen {
 protected:
  void SetUp() override {
    MenuScreen::SetUp();
    // Panel picture: sprite 5, off looks red at y 0, on looks green 40 rows lower.
    tools::Picture panel = tools::SolidPicture(800, 600, {0, 0, 0});
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 160; ++x) tools::SetPixel(panel, x, y, {255, 0, 0});
    for (int y = 40; y < 80; ++y)
      for (int x = 0; x < 160; ++x) tools::SetPixel(panel, x, y, {0, 255, 0});
    std::vector<tools::Picture> sprites(8, tools::SolidPicture(800, 600, {0, 0, 0}));
    // Place 5 is the picture that %SetMenuState(5) in Buttons() names.
    sprites[5] = panel;
    ASSERT_TRUE(tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive(sprites)));
    // Screens 1 and 2, blue and green, are the backgrounds that the click test switches between.
    ASSERT_TRUE(tools::WriteFileBytes("Data00.qvx", *tools::BuildScreenArchive({tools::SolidPicture(800, 600, {0, 0, 0}),
                                                                                 tools::SolidPicture(800, 600, {0, 0, 255}),
                                                                                 tools::SolidPicture(800, 600, {0, 255, 0})})));
  }
  void TearDown() override {
    render::FreeCharacterLayers();
    screens::FreeVariantPanel();
    // The state is global, so hover, fade and buttons would otherwise carry over into the next
    // test.
    VariantPanelState = {};
    MenuScreen::TearDown();
  }

  // Sets the panel up with count buttons from section 1.
  void Open(const std::string& section, int count = 2, int page = kPage, int base = kBase, int own = kOwn) {
    WriteLayout({"%SetMenuState(0);$", section + "$"});
    // In order: x, y, width, height, button count, flag page, first button flag, layout section,
    // and the panel's own flags.
    const int32_t record[] = {100, 400, 400, 60, count, page, base, 1, own};
    screens::OpenVariantPanel(record);
  }
  static std::string Buttons() {
    // The buttons cover x 100 to 259 and 300 to 459, leaving a gap that tests use as panel without
    // button; the last argument is the button's number.
    return "%SetMenuState(5);%SetMenuButton(100,400,160,40,0,0,0);%SetMenuButton(300,400,160,40,0,0,1);";
  }
  // A reference to button j's stored state, so a test can set it without a click.
  static uint8_t& Flag(int j) { return story::OmakeFlags[kPage][kBase + j]; }
};

TEST_F(VariantPanel, ThePanelRectangleHoldsBothEdges) {
  Open(Buttons());
  screens::SetVariantMode(1);
  // 100 + 400 = 500 and 400 + 60 = 460 still count as inside; one pixel further does not.
  for (auto [x, y, inside] : {std::tuple{100, 400, true}, {500, 460, true}, {501, 460, false}, {500, 461, false},
                              {99, 430, false}}) {
    screens::VariantPanelHover(x, y);
    EXPECT_EQ(VariantPanelState.hover, inside ? 1 : 0) << x << ", " << y;
  }
  // While a screen transition runs, even a point inside the panel is not taken as a hover.
  render::EffectRecords[render::ScreenTransitionRecord].kind = 2;
  EXPECT_FALSE(screens::VariantPanelHover(200, 420));
  EXPECT_EQ(VariantPanelState.hover, 0);
}

TEST_F(VariantPanel, TheButtonsFadeInOverElevenFramesAndOut) {
  Open(Buttons());
  screens::SetVariantMode(1);
  Fill(Frame(), kBlue);
  screens::VariantPanelHover(200, 420);
  int frames = 0;
  // The fade moves only when the panel is drawn; the limit of 20 ends the loop if it never gets
  // there.
  while (VariantPanelState.alpha < 255 && frames < 20) {
    screens::DrawVariantPanel(Frame());
    ++frames;
  }
  EXPECT_EQ(frames, 11);
  // The frame still holds the half-faded buttons, so it is refilled before the whole look is
  // checked.
  Fill(Frame(), kBlue);
  screens::DrawVariantPanel(Frame());
  EXPECT_TRUE(Near(At(Frame(), 150, 420), kRed));   // button 0 off
  EXPECT_TRUE(Near(At(Frame(), 280, 420), kBlue));  // between the buttons: no picture
  screens::VariantPanelHover(10, 10);
  frames = 0;
  while (VariantPanelState.alpha > 0 && frames < 20) {
    screens::DrawVariantPanel(Frame());
    ++frames;
  }
  EXPECT_EQ(frames, 11);
  // Showing the panel again starts from nothing.
  screens::VariantPanelHover(200, 420);
  screens::DrawVariantPanel(Frame());
  screens::SetVariantMode(1);
  EXPECT_EQ(VariantPanelState.alpha, 0);
}

TEST_F(VariantPanel, BackgroundVariantsByTheButtons) {
  // Background 3: variant 2 any state -> 12; variant 1 when button 0 on and 1 off -> 11. Background
  // 4: variant 5 when button 1 is on and 3 off; button 4 conditions no background.
  Open(Buttons() + "%SetChBackGround(12,9,9,9,9,2,3);%SetChBackGround(11,1,0,9,9,1,3);"
                   "%SetChBackGround(15,9,1,9,0,5,4);",
       5);
  // All buttons are off, so variant 1, which wants button 0 on, does not match and variant 2 does.
  EXPECT_EQ(screens::PickBackgroundVariant(3), 12);
  Flag(0) = 1;
  EXPECT_EQ(screens::PickBackgroundVariant(3), 11);  // the lower variant wins
  EXPECT_EQ(screens::PickBackgroundVariant(4), -1);
  Flag(1) = 1;
  // Only four buttons have a place in a condition, so the fifth being on must change nothing.
  Flag(4) = 1;
  EXPECT_EQ(screens::PickBackgroundVariant(4), 15);
  EXPECT_EQ(screens::PickBackgroundVariant(9), -1);  // no variant at all
  EXPECT_EQ(screens::GetVariantFlag(), 1);
  // The background asked for is remembered even when no variant was found for it.
  EXPECT_EQ(VariantPanelState.currentBackground, 9);
  screens::ClearVariantMode();
  EXPECT_EQ(screens::GetVariantFlag(), 0);
}

TEST_F(VariantPanel, AFlipReloadsTheCharacterInItsSlotAndKeepsTheRow) {
  // The flip below loads a picture into a character layer, so the layers must exist first;
  // TearDown frees them.
  ASSERT_TRUE(render::AllocCharacterLayers());
  // Button 1 picks picture 6 when off and 7 when on for character 42.
  Open(Buttons() + "%SetChCharactor(1,6,7,42);");
  screens::SetVariantMode(1);
  EXPECT_EQ(screens::PickCharacterVariant(42, 1), 6);
  EXPECT_TRUE(screens::VariantPanelClick(310, 410));  // button 1 flips character 1
  EXPECT_EQ(Flag(1), 1);
  EXPECT_EQ(render::EffectRecords[render::LayerPictureRecord + 1].subKind, 42);
  EXPECT_EQ(screens::PickCharacterVariant(42, 1), 7);
  // Breaks the tie between slot 1 and its character; the zero written next would turn back into 42
  // if the click still reloaded it.
  screens::ForgetVariantKey(1);
  render::EffectRecords[render::LayerPictureRecord + 1].subKind = 0;
  EXPECT_TRUE(screens::VariantPanelClick(310, 410));
  EXPECT_EQ(Flag(1), 0);
  EXPECT_EQ(render::EffectRecords[render::LayerPictureRecord + 1].subKind, 0);  // only the flag changed
}

TEST_F(VariantPanel, AClickSwitchesTheBackgroundChosenThroughThePanelOrKeepsIt) {
  // Button 0 off gives background 1; button 0 on with button 1 off gives background 2; both on
  // match neither, so the picture stays.
  Open(Buttons() + "%SetChBackGround(1,0,9,9,9,0,3);%SetChBackGround(2,1,0,9,9,1,3);");
  screens::SetVariantMode(1);
  EXPECT_EQ(screens::PickBackgroundVariant(3), 1);
  Fill(render::FrameBuffers.BackgroundBuffer, kBlue);
  EXPECT_TRUE(screens::VariantPanelClick(110, 410));  // button 0 on: variant 1
  EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 5, 5), kGreen);
  EXPECT_TRUE(screens::VariantPanelClick(310, 410));  // button 1 on too: nothing matches
  EXPECT_EQ(At(render::FrameBuffers.BackgroundBuffer, 5, 5), kGreen);
  EXPECT_FALSE(screens::VariantPanelClick(280, 420));  // in the panel, on no button
  EXPECT_FALSE(screens::VariantPanelClick(600, 420));  // outside it
}

TEST_F(VariantPanel, OverlappingButtonsGiveTheClickToTheFirst) {
  Open("%SetMenuButton(100,400,160,40,0,0,0);%SetMenuButton(150,400,160,40,0,0,1);");
  // x 200 lies in both buttons, which span 100 to 259 and 150 to 309.
  EXPECT_TRUE(screens::VariantPanelClick(200, 410));
  EXPECT_EQ(Flag(0), 1);
  EXPECT_EQ(Flag(1), 0);
}

TEST_F(VariantPanel, ZeroButtonsDrawAndTakeNothing) {
  // The section still defines two buttons, so the record's count of 0 is what rules.
  Open(Buttons(), 0);
  screens::SetVariantMode(1);
  Fill(Frame(), kBlue);
  screens::VariantPanelHover(150, 420);
  // Twelve frames outlast the fade of eleven, so a button drawn by mistake would be plain to see.
  for (int i = 0; i < 12; ++i) screens::DrawVariantPanel(Frame());
  EXPECT_EQ(At(Frame(), 150, 420), kBlue);
  EXPECT_FALSE(screens::VariantPanelClick(150, 420));
}

TEST_F(VariantPanel, ARecordOutsideItsTablesIsRefusedWhole) {
  // Base 1023 with two buttons would reach flag 1024, and own flag 99 would need 100 as well,
  // since the panel uses two.
  for (auto [page, base, own, count] : {std::tuple{3, 0, 0, 2}, {0, 1023, 0, 2}, {0, 0, 99, 2}}) {
    Open(Buttons(), count, page, base, own);
    EXPECT_EQ(VariantPanelState.setUp, 0) << page << " " << base << " " << own;
  }
  // Too many buttons are cut to 10 rather than refused.
  Open(Buttons(), 12);
  EXPECT_EQ(VariantPanelState.buttonCount, 10);
}

TEST_F(VariantPanel, AMissingLayoutFileSaysSoAndTheGameGoesOn) {
  const int32_t record[] = {100, 400, 400, 60, 2, kPage, kBase, 1, kOwn};
  screens::OpenVariantPanel(record);
  EXPECT_EQ(VariantPanelState.setUp, 1);
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
  const std::vector<platform::QueuedMessageBox> boxes = platform::TakeRaisedMessageBoxes();
  // Stops the test before boxes[0] is read from an empty list.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(platform::Cp932ToUtf8(boxes[0].text), "エラーコード[0x05746852]");
}

TEST_F(VariantPanel, TheReturnToTheTitleHidesThePanelAndKeepsItsBackgroundFlag) {
  Open(Buttons());
  screens::SetVariantMode(1);
  // No variant is defined for background 3, yet the pick alone sets the flag that must outlast the
  // return to the title.
  screens::PickBackgroundVariant(3);
  engine::GameMode = 0;
  ASSERT_TRUE(screens::OpenConfirmPrompt(screens::kTitleFadePrompt, 0));
  screens::ConfirmPromptYes();
  EXPECT_FALSE(screens::IsVariantModeOn());
  EXPECT_EQ(story::GameVariables.GameFlags[kOwn + 1], 0);
  EXPECT_EQ(screens::GetVariantFlag(), 1);
}

}  // namespace
