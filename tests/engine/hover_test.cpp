// Pointer hover by mode: what lights under the pointer and when the hover sound plays.
#include <gtest/gtest.h>

#include <string>

#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "engine/Input.h"
#include "screens/PromptFixture.h"
#include "story/GameVariables.h"
#include "story/MessageWindow.h"

namespace {

using prompttest::kHoverEntry;
using prompttest::PromptFixture;
using render::EffectRecords;

// Places the pointer, runs one hover update and checks which item or button lights up and how many
// hover sounds were played. Menu items and choice rows show through HoveredItem and the highlight
// box, the message window's buttons through a separate record. The game mode decides which of
// these is tried, so tests set the mode, the tables and the run flags before hovering. These are
// globals, and several tests restore what they changed.
class Hover : public PromptFixture {
 protected:
  // One hover at the point; the hover sounds it played.
  int HoverAt(int x, int y) {
    Pointer(x, y);
    engine::UpdateMouseHover();
    return TakePlays(kHoverEntry);
  }
  static void Item(int i, int x, int y, int w, int h) {
    screens::MenuItemRecord& r = screens::MenuItemTable[i];
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    // Differs for each item, so the box's source shows which item it was taken from.
    r.hoverX = 10 * i;
    r.hoverY = 5;
    r.kind = 1;
  }
  static const render::EffectRecord& Box() { return EffectRecords[render::HighlightBox]; }
  static const render::EffectRecord& Lit() { return EffectRecords[render::LitButtonMark]; }
};

// The sound belongs to entering an item: moving within item 1 is silent, but leaving it and coming
// back sounds again. Right and bottom edges count as inside, so an item at 100 with width 200
// still lights at x 300 and not at 301.
TEST_F(Hover, MenuItemsSoundOncePerItemAndStartTheirRoll) {
  engine::GameMode = 2;
  Item(0, 100, 100, 200, 40);
  Item(1, 100, 200, 200, 40);
  screens::LayoutRecord& roll = screens::AnimeTable[0];
  roll.x = 7;
  roll.kind = 1;
  roll.item = 1;
  roll.framesPerRow = 4;
  roll.frameCount = 12;
  const struct {
    int x, y, sounds, hovered;
  } moves[] = {{150, 120, 1, 0}, {299, 140, 0, 0}, {150, 220, 1, 1}, {160, 230, 0, 1},
               {10, 10, 0, -1},  {300, 240, 1, 1}, {301, 240, 0, -1}};
  for (const auto& m : moves) {
    SCOPED_TRACE(std::to_string(m.x) + "," + std::to_string(m.y));
    EXPECT_EQ(HoverAt(m.x, m.y), m.sounds);
    EXPECT_EQ(engine::HoveredItem, m.hovered);
    EXPECT_EQ(Box().kind, m.hovered >= 0 ? 1 : 0);
    if (m.hovered >= 0) {
      EXPECT_EQ(Box().y, screens::MenuItemTable[m.hovered].y);
      EXPECT_EQ(Box().sourceX, 10 * m.hovered);
    }
    // The animation is bound to item 1 and must stop as soon as that item is left. The record
    // takes framesPerRow in subKind and frameCount in speed.
    const render::EffectRecord& r = EffectRecords[render::SelectAnimationRecord];
    EXPECT_EQ(r.kind, m.hovered == 1 ? 1 : 0);
    if (m.hovered == 1) {
      EXPECT_EQ(r.x, 7);
      EXPECT_EQ(r.subKind, 4);
      EXPECT_EQ(r.speed, 12);
    }
  }
}

// The unlock menu lights an item by the OmakeFlags entry its click and its drawing read: page
// condA, index condB.
TEST_F(Hover, UnlockMenuItemsLightByTheirOwnUnlockEntry) {
  engine::GameMode = 17;
  engine::RunFlags.ClickWaitCount = 1;
  Item(0, 100, 100, 200, 40);
  screens::MenuItemTable[0].kind = 2;
  screens::MenuItemTable[0].condA = 2;
  screens::MenuItemTable[0].condB = 9;
  story::OmakeFlags[1][9] = 1;  // the page before: not this item's entry
  // Page 1 is set but the item asks for page 2, so a lookup one page off would light it here.
  EXPECT_EQ(HoverAt(150, 120), 0);
  EXPECT_EQ(engine::HoveredItem, -1);
  story::OmakeFlags[2][9] = 1;
  EXPECT_EQ(HoverAt(150, 120), 1);
  EXPECT_EQ(engine::HoveredItem, 0);
  EXPECT_EQ(Box().kind, 1);
}

TEST_F(Hover, WindowButtonsLightSilentlyButNotWhileAutoSkipping) {
  story::SetDefaultWindowLayout();
  EffectRecords[render::WindowStyleRecord].kind = 1;
  // A click count above 0 marks the page as complete, which these buttons need.
  engine::RunFlags.ClickWaitCount = 1;
  const screens::LayoutRecord& skip = screens::WindowLayout[story::LayoutSkip];
  EXPECT_EQ(HoverAt(skip.x + 5, skip.y + 5), 0);
  EXPECT_EQ(Lit().kind, 1);
  EXPECT_EQ(Lit().x, skip.x);
  EXPECT_EQ(Lit().sourceX, skip.hoverX);
  HoverAt(10, 10);
  EXPECT_EQ(Lit().kind, 0);

  // The auto-skip light stays as it is.
  engine::RunFlags.AutoSkipFlag = 1;
  // Recognisable values: if hovering rewrote or cleared the record, x would no longer be 1.
  EffectRecords[render::LitButtonMark] = {1, 2, 3, 4, 5, 6, 255, 0, 1, 0};
  HoverAt(skip.x + 5, skip.y + 5);
  EXPECT_EQ(Lit().x, 1);
  EXPECT_EQ(Lit().kind, 1);

  // The page buttons wait for a complete page.
  engine::RunFlags.AutoSkipFlag = 0;
  engine::RunFlags.ClickWaitCount = 0;
  HoverAt(skip.x + 5, skip.y + 5);
  EXPECT_EQ(Lit().kind, 0);
}

TEST_F(Hover, UnderTheSystemLockNothingHappensInTheReadingModes) {
  screens::LayoutRecord& menu = screens::WindowLayout[story::LayoutSideMenu];
  // Cleared first, so eleventh starts at 0 and the 1 at the end must come from the hover without
  // the lock.
  menu = {};
  menu.x = 0;
  menu.y = 0;
  menu.w = 100;
  menu.h = 100;
  menu.enabled = 1;
  engine::RunFlags.SystemLock = 1;
  HoverAt(50, 50);
  EXPECT_EQ(menu.eleventh, 0);
  engine::RunFlags.SystemLock = 0;
  HoverAt(50, 50);
  EXPECT_EQ(menu.eleventh, 1);
}

// At width 800 a row is 32 high and starts one pixel below its box: 489 to 520 is row 0, 521 to
// 552 row 1. At 640 the rows are 24 apart, 393 to 415 light row 0, and 416 lies in a gap. The mode
// sets the number of rows: 553 is row 2 in mode 10 but nothing in mode 9.
TEST_F(Hover, ChoiceRowsByScreenWidth) {
  const struct {
    int width, mode, y, row;
  } cases[] = {
      {800, 10, 488, -1}, {800, 10, 489, 0}, {800, 10, 520, 0}, {800, 10, 521, 1}, {800, 10, 552, 1},
      {800, 10, 553, 2},  {800, 10, 585, -1}, {800, 9, 552, 1}, {800, 9, 553, -1}, {800, 35, 590, 3},
      {800, 28, 500, 0},
      {800, 28, 530, -1}, {640, 10, 393, 0}, {640, 10, 415, 0}, {640, 10, 416, -1}, {640, 10, 417, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " mode " + std::to_string(c.mode) + " y " + std::to_string(c.y));
    engine::SystemIni.Width = c.width;
    engine::GameMode = c.mode;
    // Reset, so a row left from the case before can't pass for this one's result.
    engine::HoveredItem = -1;
    HoverAt(300, c.y);
    EXPECT_EQ(engine::HoveredItem, c.row);
    EXPECT_EQ(Box().kind, c.row >= 0 ? 1 : 0);
    if (c.row >= 0) {
      EXPECT_EQ(Box().y, c.width == 800 ? 488 + 32 * c.row : 394 + 24 * c.row);
    }
  }
  engine::SystemIni.Width = 800;
}

TEST_F(Hover, APointerOutsideTheWidePictureChangesNothing) {
  engine::GameMode = 2;
  Item(0, 0, 0, 50, 50);
  engine::SwitchPresentMode(0, 1, 1280, 720);
  // 10, 20 would be on the item if read as a game point, but in wide mode it is on the left bar.
  // PointerState keeps the window position; only the hit test uses the mapped one, where x 170
  // becomes 10 / 1.2 = 8.
  EXPECT_EQ(HoverAt(10, 20), 0);
  EXPECT_EQ(engine::HoveredItem, -1);
  EXPECT_EQ(engine::PointerState.x, 10);
  EXPECT_EQ(HoverAt(170, 20), 1);
  EXPECT_EQ(engine::HoveredItem, 0);
  engine::SwitchPresentMode(1, 0, 800, 600);
}

TEST_F(Hover, GatedItemsLightOnlyWhenOpen) {
  Item(0, 100, 100, 100, 40);
  screens::MenuItemTable[0].condA = 5;
  screens::MenuItemTable[0].condB = 2;
  // condA picks entry 5. Modes 14 and 16 look at its flag and ignore the count; mode 15 ignores
  // the flag and needs a count above condB, so 2 stays dark and 3 lights.
  const struct {
    int mode;
    uint8_t flag, count;
    bool lit;
  } cases[] = {{14, 0, 9, false}, {14, 1, 0, true}, {16, 1, 0, true}, {15, 1, 2, false}, {15, 0, 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    engine::GameMode = c.mode;
    story::GameVariables.GameFlags[5] = c.flag;
    story::GameVariables.GameCounts[5] = c.count;
    EXPECT_EQ(HoverAt(150, 120), 0);
    EXPECT_EQ(Box().kind, c.lit ? 1 : 0);
  }
  story::GameVariables.GameFlags[5] = 0;
  story::GameVariables.GameCounts[5] = 0;
}

}  // namespace
