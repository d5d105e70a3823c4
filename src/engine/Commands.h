#pragma once
// Cells that the window commands, clicks and prompts hand to the fades that act on them.
#include <cstdint>

namespace engine {

// The slot or script number a click, screen or prompt hands to the fade that acts on it.
extern int PendingTarget;
// The script number kept by SetMenubar and used by the menu-bar jump.
extern int MenuBarPosition;
// While set, the save and load commands do nothing and the title command asks prompt 5.
extern uint8_t SaveMenuClosed;

// What the option screen restores when it closes, saved when it opens.
struct OptionReturnStateRecord {
  int GameMode = 0;
  int AwaitedEffect = 0;
  uint8_t ScriptGoFlag = 0;
  int BacklogViewIndex = 0;
};

extern OptionReturnStateRecord OptionReturnState;

// The menu bar's item: only its position is kept, the text is shown nowhere.
void SetMenuItemText(const char* text, int position);

}  // namespace engine
