#pragma once
// The system screens as the render thread and the shell call them.
#include <cstdint>
#include <span>

#include "screens/ConfirmPrompt.h"
#include "screens/CustomMenu.h"
#include "screens/ProcessSelect.h"
#include "screens/RouteChart.h"
#include "screens/SysMenu.h"

namespace screens {

void ComposeOptionScreen();
void DrawSaveScreen();
void FreeSaveScreenBuffers();
void FreeOptionOverlay();
void FreeVariantPanel();

// The system screens' click handlers by GameMode.
bool OptionScreenClick(int x, int y);
bool SaveScreenClick(int x, int y);
// The picture-variant panel's click; true when it took the click.
bool VariantPanelClick(int x, int y);

// The picture-variant panel: on while its mode is not 0; drawn over the story screen.
bool IsVariantModeOn();
// Opens the panel from a panel record (the integers of the command that asks for it).
bool OpenVariantPanel(std::span<const int32_t> record);
void SetVariantMode(int mode);
void DrawVariantPanel(uint8_t* destination);
// The picture of background bg's variant by the panel's buttons; -1 when no variant matches.
int PickBackgroundVariant(int bg);
// The plain background commands leave the panel's mode and forget its background.
void ClearVariantMode();
// The picture to load for a character's variant row shown in layer slot slot.
int PickCharacterVariant(int row, int slot);
// Forgets the characters shown in layer slot slot.
void ForgetVariantKey(int slot);
// The fill colour of the save slots.
void SetSlotFillColor(int r, int g, int b);

// The hover handlers of the system screens, with the game point.
bool OptionScreenMouseMove(int x, int y);
bool SaveScreenHover(int x, int y);
bool VariantPanelHover(int x, int y);

// The save and load of a slot.
bool SaveToSlot(int slot);
bool LoadFromSlot(int slot);

}  // namespace screens
