#pragma once
// The message window's layout (screens::WindowLayout: the frame, the buttons, the text and name
// positions and the side menu), its three fillers, the hover and click handling of its buttons and
// of the choice screen's mouse areas, and the rebuild of the window after a load.
#include <cstdint>

#include "screens/ScreenTables.h"

namespace story {

// WindowLayout records by index.
enum WindowLayoutIndex : int {
  LayoutWindowFrame = 0,
  LayoutWindowSub = 1,
  LayoutSave = 2,
  LayoutLoad = 3,
  LayoutQuickSave = 4,
  LayoutQuickLoad = 5,
  LayoutOption = 6,
  LayoutErase = 7,
  LayoutExit = 8,
  LayoutVoice = 9,
  LayoutAuto = 10,
  LayoutSkip = 11,
  LayoutLog = 12,
  LayoutChart = 13,
  LayoutIcon = 14,
  LayoutTextPosition = 15,
  LayoutNamePosition = 16,
  LayoutSideMenu = 17,    // eleventh field the open state, twelfth the show switch
  LayoutSideParts = 18,
  LayoutSideLock = 19,    // twelfth field the lock state
};

// 1 marks a button moved into the side menu.
extern uint8_t SideMenuFlags[screens::WindowLayoutCount];

// Inclusive on every edge.
bool InsideRecord(const screens::LayoutRecord& r, int x, int y);
// Enabled and holding the point.
bool ButtonHit(int index, int x, int y);

// Reads layout section of "data06.qvx"; false (after the message box, QuitFlag set) when the
// archive is missing.
bool LoadWindowLayout(int section);
// Sprite picture into the custom window picture (allocated screen-sized when missing).
void LoadWindowPicture(int picture);
// The built-in 800 x 600 layout.
void SetDefaultWindowLayout();
// Records 0 to 15 and SideMenuFlags zeroed.
void ClearWindowLayout();
// Opens or closes the side menu for the pointer; false when no side menu is defined.
bool UpdateSideMenu(int x, int y);
bool MessageWindowHover(int x, int y);
bool MessageWindowClick(int x, int y);
// After a load: the backlog moves up by one and the window's text and name plate are rebuilt from
// the script before the read position.
bool RestoreMessageWindow();

// The route chart from the window's chart part, under EngineLock: the composed screen kept as the
// background, the mode kept under the prompt, GameMode 58, the screen transition fading in at
// fadeSpeed from now and the chart's work mask black.
void OpenChartFromWindow(int fadeSpeed);

// The quick-save button: the notice and QuickSaveMark only once the file is written.
bool QuickSaveFromWindow();

// The window's buttons are up (the style record is on); the quick buttons with them.
bool ButtonsShown();
bool QuickButtonsShown();

// SKIP lit while auto-skip runs: the built-in window's SKIP button, further right while the quick
// buttons' area is up.
void LightSkipMark();

}  // namespace story
