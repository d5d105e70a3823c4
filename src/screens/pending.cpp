// Stand-ins for what the system screens have not built yet.
#include "screens/SaveScreen.h"
#include "screens/Screens.h"

namespace screens {


void DrawSaveScreen() {}
void FreeSaveScreenBuffers() {}
bool SaveScreenHover(int, int) { return true; }
bool SaveToSlot(int) { return true; }
bool LoadFromSlot(int) { return true; }
bool SaveScreenClick(int, int) { return true; }
bool InitSaveScreen(int, int) { return true; }
int GetSaveScreenSection() { return 0; }
int GetLoadScreenSection() { return 0; }
bool OpenSaveSystem(int, int) { return true; }
bool SaveScreenClose() { return true; }

}  // namespace screens
