#include "screens/Screens.h"

namespace screens {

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

}  // namespace screens
