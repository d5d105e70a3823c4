#pragma once
// The system screens as the render thread and the shell call them.
#include <cstdint>
#include <span>

#include "screens/ConfirmPrompt.h"
#include "screens/CustomMenu.h"
#include "screens/OptionScreen.h"
#include "screens/ProcessSelect.h"
#include "screens/RouteChart.h"
#include "screens/SysMenu.h"
#include "screens/VariantPanel.h"

namespace screens {

void DrawSaveScreen();
void FreeSaveScreenBuffers();

// The system screens' click handlers by GameMode.
bool SaveScreenClick(int x, int y);

// The colour the save slots' date labels are laid on (SetSysFontColor), read back a byte at a time.
void SetSlotFillColor(int r, int g, int b);
uint8_t GetSlotFillColor0();  // red
uint8_t GetSlotFillColor1();  // green
uint8_t GetSlotFillColor2();  // blue

// The hover handlers of the system screens, with the game point.
bool SaveScreenHover(int x, int y);

// The save and load of a slot.
bool SaveToSlot(int slot);
bool LoadFromSlot(int slot);

}  // namespace screens
