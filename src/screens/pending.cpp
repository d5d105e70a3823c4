// Stand-ins for what the system screens have not built yet.
#include "screens/OptionScreen.h"
#include "screens/Screens.h"

namespace screens {

void RestoreWindowColor(int, int, int, int) {}

int GetWindowColorR() { return 0; }
int GetWindowColorG() { return 0; }
int GetWindowColorB() { return 0; }
int GetWindowColorA() { return 0; }

bool OpenConfirmPrompt(int, int) { return true; }
void ComposeOptionScreen() {}
void DrawSaveScreen() {}
void DrawChart() {}
void DrawProcessSelect() {}
void DrawCustomMenu() {}
void DrawSysMenu() {}
void DrawConfirmPrompt() {}
void FreeSaveScreenBuffers() {}
void FreeOptionOverlay() {}
bool CreateConfirmPromptBuffers() { return true; }
void ReleaseConfirmPromptBuffers() {}
void FreeVariantPanel() {}
bool IsVariantModeOn() { return false; }
int PickCharacterVariant(int row, int) { return row; }
void ForgetVariantKey(int) {}
void ResetSysMenuHover() {}

}  // namespace screens
